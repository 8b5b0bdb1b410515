#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QStringList>
#include <QTreeView>

#include <string_view>
#include <vector>

#include "runtime/qt/BoundedFileDialog.h"
#include "runtime/qt/DialogUnits.h"

namespace dirdock::test {

inline constexpr std::string_view ToolbarKey = "Kestrova$KSTRV002";
inline constexpr std::string_view DirectoryKey = "Kestrova$KSTRV003";

// Lookups of the program's widgets as a person sees them. GUI thread only.
QMainWindow* Frame();
QMdiArea* MdiArea();
DialogUnits FrameUnits();
std::vector<QMdiSubWindow*> SubWindows(std::string_view key);
QMdiSubWindow* Toolbar();
QWidget* Control(QMdiSubWindow* window, int number);
QTreeView* List(QMdiSubWindow* window);
BoundedFileDialog* OpenDialog();
// The frame's menu item with this text in the menu with this text.
QAction* MenuItem(const QString& menu, const QString& item);

// Whether the window's procedure waits in its loop with nothing left to
// take: what it does on opening (selecting its first control, say) is done,
// and cannot land after the next step of a test.
bool ProcedureSettled(QMdiSubWindow* window);

// The texts of one column of a list, top to bottom.
QStringList ColumnTexts(QMdiSubWindow* window, int column);

} // namespace dirdock::test

/*
 * Ends the program the way its Exit item does: open-file dialogs are cancelled, then every other
 * visible top-level dialog is rejected, then the frame window is closed. The dialogs are gathered
 * into guarded pointers before any is rejected, and each is checked again before its turn.
 */
#include "ProgramEnd.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "runtime/qt/OpenFileDialog.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

void CancelEveryDialog()
{
    CloseAllOpenFileDialogs();
    QList<QPointer<QDialog>> dialogs;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && dialog->isVisible())
            dialogs.append(dialog);
    }
    // Rejecting one may close or delete others.
    for (const QPointer<QDialog>& dialog : dialogs) {
        if (dialog != nullptr && dialog->isVisible())
            dialog->reject();
    }
}

} // namespace

void EndProgramAsExitDoes()
{
    std::shared_ptr<WindowState> frame = FrameWindowState();
    if (!frame || frame->closed() || frame->gui.window == nullptr)
        return;
    CancelEveryDialog();
    // Checked again, since rejecting the dialogs runs their handlers before the frame is closed.
    if (frame->gui.window != nullptr)
        frame->gui.window->close();
}

} // namespace dirdock

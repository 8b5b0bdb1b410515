#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace dirdock {

// Keeps docked windows reachable: above every other window of the area in
// whatever arrangement (raised, maximized, dragged over them, tiled or
// cascaded), and marked while one of their controls has the keyboard focus,
// since a collapsed strip cannot show the control itself. GUI thread only.
void KeepDockedReachable(QMdiArea* area, QMdiSubWindow* sub, bool docked);

} // namespace dirdock

#pragma once

namespace dirdock {

// GUI thread: ends the program as its Exit item does, by closing the
// frame, whose procedure then ends the program. Dialogs that are open are
// cancelled first, since one shown modally holds the frame's loop in a
// loop of its own. Does nothing when there is no open frame: none has
// been prepared yet, or the program is already ending.
void EndProgramAsExitDoes();

} // namespace dirdock

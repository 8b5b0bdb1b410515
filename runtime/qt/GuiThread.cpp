/*
 * Keeps the GUI thread's id in an atomic so any thread can compare against it; the closing-down
 * flag is a plain bool used only on the GUI thread.
 */
#include "GuiThread.h"

#include <atomic>

namespace dirdock {

namespace {

std::atomic<std::thread::id> guiThread;
bool closingDown = false; // GUI thread only

} // namespace

void SetGuiThread(std::thread::id id)
{
    guiThread.store(id);
}

bool IsGuiThread()
{
    return guiThread.load() == std::this_thread::get_id();
}

bool RuntimeRunning()
{
    return !Mailbox().stopped();
}

void SetClosingDown(bool closing)
{
    closingDown = closing;
}

bool ClosingDown()
{
    return closingDown;
}

} // namespace dirdock

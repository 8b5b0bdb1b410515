// The open-file dialog as a procedure sees it: it returns when the dialog
// closes, while the GUI thread goes on serving every other window.

#include <optional>
#include <string>

#include "core/Runtime.h"
#include "runtime/qt/Condition.h"
#include "runtime/qt/GuiThread.h"
#include "runtime/qt/OpenFileDialog.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

// Where the dialog's answer meets the procedure waiting for it. Kept as
// plain bytes: no Qt data is shared with the waiting thread.
struct DialogAnswer {
    Condition given;
    bool done = false;
    std::optional<std::string> path;
};

QWidget* OwnerWidget(const std::shared_ptr<WindowState>& window)
{
    if (window && window->gui.window != nullptr)
        return window->gui.window;
    std::shared_ptr<WindowState> frame = FrameWindowState();
    return frame ? frame->gui.window.data() : nullptr;
}

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::int32_t FileDialog(std::string_view title, std::span<char> fileName, std::string_view filter,
                        std::int32_t)
{
    if (fileName.empty())
        return 0;
    const std::shared_ptr<WindowState> window = CurrentWindow();
    const std::string_view initial = TerminatedText(fileName);
    auto answer = std::make_shared<DialogAnswer>();
    // Qt's texts are made on the GUI thread, so no shared text data crosses.
    const bool started = OnGui(
        [&] {
            const OpenFileRequest request{Text(title), Text(filter),
                                          QByteArray(initial.data(), static_cast<qsizetype>(initial.size())),
                                          fileName.size()};
            StartOpenFileDialog(OwnerWidget(window), request,
                                [answer](const std::optional<QByteArray>& chosen) {
                                    std::optional<std::string> path;
                                    if (chosen)
                                        path = chosen->toStdString();
                                    answer->given.change([&] {
                                        answer->path = std::move(path);
                                        answer->done = true;
                                    });
                                });
            return true;
        },
        false);
    if (!started)
        return 0;
    // Waiting for the person is not being busy.
    if (window)
        window->setOwnerWaiting(true);
    answer->given.waitUntil([&] { return answer->done; });
    if (window)
        window->setOwnerWaiting(false);
    const std::optional<std::string> path = answer->given.read([&] { return answer->path; });
    if (!path)
        return 0;
    AssignTerminated(fileName, *path);
    return 1;
}

} // namespace dirdock

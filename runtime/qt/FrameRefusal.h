#pragma once

#include <QSize>

#include <cstdint>
#include <optional>


namespace dirdock {

// The frame's procedure decides on a resize or a restore only after Qt has
// made it: refusing means putting back what the frame had. This is that
// bookkeeping as one state machine, free of widgets: the frame reports
// what happened and applies what it is told.
class FrameRefusal {
public:
    // The change the procedure is deciding on.
    enum class Pending {
        Nothing,
        Sizing,                 // a new size, maximizing included
        RestoringFromMaximized, // refused: maximized again
        RestoringFromMinimized, // always comes back, at the defined size
    };

    // What the frame does next: put a state or a size back, tell its
    // procedure.
    struct Outcome {
        bool unmaximize = false;
        bool maximize = false;
        std::optional<QSize> resize = std::nullopt;
        std::optional<std::int32_t> post = std::nullopt;
    };

    explicit FrameRefusal(QSize defined);

    Pending pending() const { return m_pending; }
    QSize accepted() const { return m_accepted; }

    // Reports of what the person did.
    Outcome resized(QSize now, bool minimized);
    Outcome stateChanged(bool wasMaximized, bool wasMinimized, bool maximized, bool minimized);
    // The runtime sized the frame itself: that size is the one to keep.
    void sizedByRuntime(QSize size);

    // The flag that ended a pass over event, and the frame's size then.
    Outcome passEnded(std::int32_t event, std::int32_t flag, QSize now);

private:
    const QSize m_defined;
    QSize m_accepted;
    Pending m_pending = Pending::Nothing;
};

} // namespace dirdock

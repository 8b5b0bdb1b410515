#include "FrameRefusal.h"

#include "core/Runtime.h"

namespace dirdock {

FrameRefusal::FrameRefusal(QSize defined) : m_defined(defined), m_accepted(defined)
{
}

FrameRefusal::Outcome FrameRefusal::resized(QSize now, bool minimized)
{
    // Minimizing is no change of size.
    if (minimized || now == m_accepted)
        return {};
    // A restore brings a new size with it: the restore stays what is decided.
    if (m_pending == Pending::Nothing)
        m_pending = Pending::Sizing;
    return Outcome{.post = EvSizing};
}

FrameRefusal::Outcome FrameRefusal::stateChanged(bool wasMaximized, bool wasMinimized, bool maximized,
                                                 bool minimized)
{
    if (maximized && !wasMaximized) {
        m_pending = Pending::Sizing;
        return Outcome{.post = EvSizing};
    }
    if (wasMinimized && !minimized) {
        // Back from minimized always comes back whole: refusing this would
        // leave the frame with no way back.
        m_pending = Pending::RestoringFromMinimized;
        if (maximized)
            return Outcome{.post = EvRestoring};
        m_accepted = m_defined;
        return Outcome{.resize = m_defined, .post = EvRestoring};
    }
    if (wasMaximized && !maximized && !minimized) {
        m_pending = Pending::RestoringFromMaximized;
        return Outcome{.post = EvRestoring};
    }
    return {};
}

void FrameRefusal::sizedByRuntime(QSize size)
{
    m_accepted = size;
}

FrameRefusal::Outcome FrameRefusal::passEnded(std::int32_t event, std::int32_t flag, QSize now)
{
    Outcome outcome;
    if (event == EvSizing) {
        if (flag == 1) {
            outcome.unmaximize = true;
            outcome.resize = m_accepted;
        } else {
            m_accepted = now;
            outcome.post = EvResized;
        }
        if (m_pending == Pending::Sizing)
            m_pending = Pending::Nothing;
    } else if (event == EvRestoring) {
        outcome.maximize = flag == 1 && m_pending == Pending::RestoringFromMaximized;
        m_pending = Pending::Nothing;
    }
    return outcome;
}

} // namespace dirdock

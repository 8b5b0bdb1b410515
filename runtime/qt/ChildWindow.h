#pragma once

#include <QMdiSubWindow>

#include <functional>

namespace dirdock {

// A window inside the frame. Closing it by hand only tells its procedure,
// which closes and releases it.
class ChildWindow : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit ChildWindow(Qt::WindowFlags flags);

    // The size the client area gets when the whole window is outer pixels,
    // and back.
    QSize clientSize() const;
    // Sizes the client area as the runtime asks, even below the least size.
    void resizeClient(QSize client);
    // The least client size a person can make: no less than this, or than
    // the runtime last asked for if that was less.
    void setLeastClientSize(QSize client);

    std::function<void()> onCloseRequested;
    // Whether Ctrl+F4 closes it; a docked window has no close button either.
    bool closesByKey = true;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize frameExtra() const;
    void applyLeastSize(QSize client);

    QSize m_leastClient;
};

} // namespace dirdock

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
    void resizeClient(QSize client);

    std::function<void()> onCloseRequested;
    // Whether Ctrl+F4 closes it; a docked window has no close button either.
    bool closesByKey = true;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize frameExtra() const;
};

} // namespace dirdock

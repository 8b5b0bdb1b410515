#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

#include "runtime/qt/ControlLayout.h"

namespace dirdock {

// The client area of a window: paints its wallpaper, keeps region controls
// covering it and the other controls where their edges follow it, and
// tells when someone else changed its size.
class WindowContent : public QWidget {
    Q_OBJECT

public:
    explicit WindowContent(const QImage& wallpaper);

    void addCoveringChild(QWidget* child);
    // The runtime sized the window: that size is no news to the procedure.
    void acceptSize(QSize size);
    // A frame in the highlight colour, while one of its controls has the
    // keyboard focus.
    void setFocusMark(bool shown);
    bool focusMarkShown() const { return m_focusMark; }
    ControlLayout& controlLayout() { return m_layout; }

    std::function<void()> onResizedByOthers;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_wallpaper;
    std::vector<QWidget*> m_covering;
    ControlLayout m_layout;
    QSize m_acceptedSize;
    bool m_focusMark = false;
};

} // namespace dirdock

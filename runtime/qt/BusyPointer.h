#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <map>

namespace dirdock {

// Shows the busy pointer over a window whose procedure has been away from
// its loop for a noticeable time, as desktops do for a window that does not
// answer; over that window alone, and only while it lasts (GUI thread).
class BusyPointer : public QObject {
    Q_OBJECT

public:
    // Long enough that a quick pass never flickers the pointer.
    static constexpr std::chrono::milliseconds Noticeable{500};

    BusyPointer();
    ~BusyPointer() override;

    // A procedure may leave its loop now: looks until every one is back.
    void watch();

private:
    void look();
    void show(QWidget* window);
    void hide(QWidget* window);

    QTimer m_timer;
    // The widgets under each busy window that had a pointer of their own.
    struct Saved {
        QPointer<QWidget> widget;
        QCursor cursor;
    };
    std::map<QWidget*, std::pair<QPointer<QWidget>, std::vector<Saved>>> m_busy;
};

// Tells the running runtime's busy pointer, if any, that an event was
// posted (GUI thread).
void WatchForBusyWindows();
void SetBusyPointer(BusyPointer* busy);

} // namespace dirdock

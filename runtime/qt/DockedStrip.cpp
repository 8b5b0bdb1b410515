/*
 * Keeps an MDI area's docked subwindows above the rest and marks the one holding the focus.
 * KeepDockedReachable finds or creates the area's one DockedKeeper child, records docked
 * subwindows in it and installs it as event filter on the others. A show, z-order or state change
 * of any other subwindow then raises every visible docked one, and each application focus change
 * updates every docked WindowContent's focus mark.
 */
#include "DockedStrip.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <vector>

#include "runtime/qt/WindowContent.h"

namespace dirdock {

namespace {

// One for each area, its child: raises the docked windows again whenever
// another window comes up in front of them.
class DockedKeeper : public QObject {
public:
    explicit DockedKeeper(QMdiArea* area) : QObject(area)
    {
        setObjectName(QStringLiteral("dockedKeeper"));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { markFocus(now); });
    }

    // Looked up by the name set in the constructor, among direct children only, so repeated calls
    // for one area share one keeper.
    static DockedKeeper* of(QMdiArea* area)
    {
        auto* keeper = area->findChild<DockedKeeper*>(QStringLiteral("dockedKeeper"), Qt::FindDirectChildrenOnly);
        return keeper != nullptr ? keeper : new DockedKeeper(area);
    }

    // Held by QPointer, so a deleted subwindow reads as null and is skipped; entries are never
    // removed.
    void addDocked(QMdiSubWindow* sub) { m_docked.emplace_back(sub); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ZOrderChange:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            raiseDocked();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void raiseDocked()
    {
        for (const QPointer<QMdiSubWindow>& sub : m_docked) {
            if (sub != nullptr && sub->isVisible())
                sub->raise();
        }
    }

    void markFocus(QWidget* now)
    {
        for (const QPointer<QMdiSubWindow>& sub : m_docked) {
            auto* content = sub != nullptr ? qobject_cast<WindowContent*>(sub->widget()) : nullptr;
            if (content != nullptr)
                content->setFocusMark(now != nullptr && content->isAncestorOf(now));
        }
    }

    std::vector<QPointer<QMdiSubWindow>> m_docked;
};

} // namespace

void KeepDockedReachable(QMdiArea* area, QMdiSubWindow* sub, bool docked)
{
    DockedKeeper* keeper = DockedKeeper::of(area);
    if (docked)
        keeper->addDocked(sub);
    else
        sub->installEventFilter(keeper);
}

} // namespace dirdock

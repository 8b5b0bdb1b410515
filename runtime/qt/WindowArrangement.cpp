#include "WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/qt/WindowRegistry.h"
#include "runtime/qt/WindowState.h"

namespace dirdock {

namespace {

bool Docked(QMdiSubWindow* sub)
{
    std::shared_ptr<WindowState> window = WindowOfWidget(sub->widget());
    return window && window->gui.docked;
}

bool Open(QMdiSubWindow* sub)
{
    std::shared_ptr<WindowState> window = WindowOfWidget(sub->widget());
    return window && !window->closed() && !sub->isHidden();
}

// The part of the MDI area right of the docked windows.
QRect ArrangingArea(QMdiArea* area)
{
    QRect rect = area->viewport()->rect();
    int left = rect.left();
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (Docked(sub) && !sub->isHidden())
            left = std::max(left, sub->geometry().right() + 1);
    }
    rect.setLeft(std::min(left, rect.right()));
    return rect;
}

std::vector<QMdiSubWindow*> Unminimized(QMdiArea* area)
{
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : ArrangedWindows(area)) {
        if (!sub->isMinimized())
            windows.push_back(sub);
    }
    return windows;
}

// How far each window of a cascade lies from the one before: the height of
// a caption bar.
int CascadeStep(QMdiSubWindow* sub)
{
    const QStyle* style = sub->style();
    const int captionBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub)
                           + style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    return std::max(8, captionBar);
}

// The pixels between places of a cascade that a person still tells apart.
constexpr int FinestStep = 4;

// The place of window `index` of a cascade whose windows are `size` large.
// The places are the points of a fine grid over the room the area leaves
// beside a window, so that a burst of windows takes as many distinct places
// as the room holds before the cascade starts again at the top. They are
// taken in runs down the diagonal one caption bar at a time; each run
// begins at the next grid point, row by row, that no run before it covered.
QPoint CascadePosition(const QRect& rect, int step, QSize size, int index)
{
    const int perStep = std::max(1, step / FinestStep);
    const int fine = step / perStep;
    const int columns = std::max(0, rect.width() - size.width()) / fine + 1;
    const int rows = std::max(0, rect.height() - size.height()) / fine + 1;
    int place = index % (columns * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (column >= perStep && row >= perStep)
                continue; // on the run that began perStep points up and left
            const int length = std::min((columns - 1 - column) / perStep, (rows - 1 - row) / perStep) + 1;
            if (place < length)
                return rect.topLeft() + QPoint(column + place * perStep, row + place * perStep) * fine;
            place -= length;
        }
    }
    return rect.topLeft();
}

// The size a window takes in an arrangement that offers it `room`: never
// less than a person may make it, so no control is cut.
QSize ArrangedSize(QMdiSubWindow* sub, QSize room)
{
    return room.expandedTo(sub->minimumSize());
}

// Where window `index` of `count` lies along one direction of a tile whose
// cells are `cell` long. A window longer than its cell overlaps the next,
// and the windows spread evenly so that the last still ends in the area.
int TilePosition(int start, int span, int count, int cell, int length, int index)
{
    if (length <= cell || count <= 1)
        return start + index * cell;
    return start + index * std::max(0, span - length) / (count - 1);
}

} // namespace

std::vector<QMdiSubWindow*> ArrangedWindows(QMdiArea* area)
{
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!Docked(sub) && Open(sub))
            windows.push_back(sub);
    }
    return windows;
}

// Lays the windows side by side in a grid over the area; where a cell is
// smaller than a window may be, the windows overlap instead.
void Tile(QMdiArea* area)
{
    const std::vector<QMdiSubWindow*> windows = Unminimized(area);
    if (windows.empty())
        return;
    const QRect rect = ArrangingArea(area);
    const int count = static_cast<int>(windows.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    const QSize cell(rect.width() / columns, rect.height() / rows);
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = windows[i];
        const QSize size = ArrangedSize(sub, cell);
        sub->showNormal();
        sub->setGeometry(
            TilePosition(rect.left(), rect.width(), columns, cell.width(), size.width(), i % columns),
            TilePosition(rect.top(), rect.height(), rows, cell.height(), size.height(), i / columns),
            size.width(), size.height());
    }
}

// Stacks the windows, each offset from the one before, at their own size
// as far as the area leaves room for every caption bar and as far as they
// can shrink. Where the room is short the offsets shrink; where even the
// finest offsets do not fit, the cascade goes on in further runs.
void Cascade(QMdiArea* area)
{
    const std::vector<QMdiSubWindow*> windows = Unminimized(area);
    if (windows.empty())
        return;
    const QRect rect = ArrangingArea(area);
    const int captionStep = CascadeStep(windows.front());
    const int count = static_cast<int>(windows.size());
    const int offsets = (count - 1) * captionStep;
    const QSize room(std::max(rect.width() - offsets, captionStep), std::max(rect.height() - offsets, captionStep));
    std::vector<QSize> sizes;
    QSize largest(0, 0);
    for (QMdiSubWindow* sub : windows) {
        sizes.push_back(ArrangedSize(sub, sub->size().boundedTo(room)));
        largest = largest.expandedTo(sizes.back());
    }
    const int free = std::max(0, std::min(rect.width() - largest.width(), rect.height() - largest.height()));
    const int step = std::clamp(free / std::max(1, count - 1), FinestStep, captionStep);
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = windows[i];
        sub->showNormal();
        sub->setGeometry(QRect(CascadePosition(rect, step, largest, i), sizes[i]));
        sub->raise();
    }
    area->setActiveSubWindow(windows.back());
}

QPoint NewWindowPosition(QMdiArea* area, QMdiSubWindow* sub)
{
    const std::vector<QMdiSubWindow*> others = ArrangedWindows(area);
    const int index = static_cast<int>(std::count_if(others.begin(), others.end(),
                                                     [sub](QMdiSubWindow* other) { return other != sub; }));
    return CascadePosition(ArrangingArea(area), CascadeStep(sub), sub->size(), index);
}

void ArrangeIcons(QMdiArea* area)
{
    const QRect rect = ArrangingArea(area);
    int x = rect.left();
    int bottom = rect.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* sub : ArrangedWindows(area)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > rect.left() && x + size.width() > rect.right() + 1) {
            x = rect.left();
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

} // namespace dirdock

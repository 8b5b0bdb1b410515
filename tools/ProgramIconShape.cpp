/*
 * Scales the 32-unit grid's corners and widths by the canvas width, so every size is drawn afresh.
 * On a 256-pixel canvas the scale is 8, so the 4.5 outline becomes 36 pixels wide. The outline is
 * drawn before the stroke.
 */
#include "tools/ProgramIconShape.h"

#include "tools/ImageFileWriter.h"

namespace dirdock::tools {
namespace {

IndexedCanvas::Point Scaled(IndexedCanvas::Point p, double scale)
{
    return {p.x * scale, p.y * scale};
}

void DrawZigZag(IndexedCanvas& canvas, double width, int index)
{
    const double scale = canvas.width() / ProgramIconGrid;
    for (std::size_t i = 0; i + 1 < ProgramIconCorners.size(); ++i)
        canvas.line(Scaled(ProgramIconCorners[i], scale), Scaled(ProgramIconCorners[i + 1], scale), width * scale,
                    index);
}

} // namespace

void DrawProgramIcon(IndexedCanvas& canvas)
{
    DrawZigZag(canvas, ProgramIconOutlineWidth, Navy);
    DrawZigZag(canvas, ProgramIconStrokeWidth, Blue);
}

} // namespace dirdock::tools

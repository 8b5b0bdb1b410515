/*
 * Produces the program's zig-zag icon in two forms for the desktop. One is a raster image at a
 * given size, drawn through DrawSmoothly with 8 by 8 samples per pixel. The other is SVG text
 * whose polylines use the same corners, widths and palette colours. As in the raster drawing, the
 * wide Navy outline comes first and the narrow Blue stroke lies over it.
 */
#include "tools/DesktopIcons.h"

#include <cstdio>

#include "tools/ImageFileWriter.h"
#include "tools/ProgramIconShape.h"

namespace dirdock::tools {
namespace {

// Samples a pixel takes each way: enough that an edge has 64 levels.
constexpr int SamplesAcross = 8;

// %g drops trailing zeros, so 9.75 prints as "9.75" and 32.0 as "32".
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string HexColour(int index)
{
    const Rgb c = StandardPalette.at(static_cast<std::size_t>(index));
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

// Round caps and joins, as the raster's strokes have.
std::string Polyline(double width, int index)
{
    std::string points;
    for (const IndexedCanvas::Point& p : ProgramIconCorners)
        points += (points.empty() ? "" : " ") + Number(p.x) + "," + Number(p.y);
    return "  <polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + HexColour(index) +
           "\" stroke-width=\"" + Number(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
}

} // namespace

RgbaImage MakeProgramIconImage(int size)
{
    return DrawSmoothly(size, size, SamplesAcross, DrawProgramIcon);
}

std::string MakeProgramIconSvg()
{
    const std::string grid = Number(ProgramIconGrid);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + grid + "\" height=\"" + grid +
           "\" viewBox=\"0 0 " + grid + " " + grid + "\">\n" + Polyline(ProgramIconOutlineWidth, Navy) +
           Polyline(ProgramIconStrokeWidth, Blue) + "</svg>\n";
}

} // namespace dirdock::tools

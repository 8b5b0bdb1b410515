#pragma once

#include <array>

#include "tools/IndexedCanvas.h"

namespace dirdock::tools {

// The program's icon, a zig-zag drawn twice: a wide navy outline and a
// narrower blue stroke on top, both with round ends. Coordinates are on the
// 32-pixel grid of the embedded icon; every other size scales them, so each
// size is drawn afresh rather than blown up from 32 pixels.
inline constexpr double ProgramIconGrid = 32.0;
inline constexpr std::array<IndexedCanvas::Point, 5> ProgramIconCorners = {
    {{4.0, 3.5}, {28.0, 9.75}, {4.0, 16.0}, {28.0, 22.25}, {4.0, 28.5}}};
inline constexpr double ProgramIconOutlineWidth = 4.5;
inline constexpr double ProgramIconStrokeWidth = 2.5;

// Draws the zig-zag onto a square canvas of any size.
void DrawProgramIcon(IndexedCanvas& canvas);

} // namespace dirdock::tools

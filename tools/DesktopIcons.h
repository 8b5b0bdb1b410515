#pragma once

#include <array>
#include <string>

#include "tools/SmoothImage.h"

namespace dirdock::tools {

// The sizes the icon theme gets a picture of, in pixels.
inline constexpr std::array<int, 7> DesktopIconSizes = {16, 24, 32, 48, 64, 128, 256};

// The program's icon drawn at a size, with smooth edges.
RgbaImage MakeProgramIconImage(int size);

// The same drawing as a scalable image.
std::string MakeProgramIconSvg();

} // namespace dirdock::tools

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/IndexedCanvas.h"

namespace dirdock::tools {

// Pixels as 0xAARRGGBB, alpha not premultiplied, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

// Draws in the standard sixteen colours on a canvas `factor` times as large
// each way and averages every factor x factor block into one pixel, so that
// edges come out smooth at any size from the same drawing code.
RgbaImage DrawSmoothly(int width, int height, int factor, const std::function<void(IndexedCanvas&)>& draw);

} // namespace dirdock::tools

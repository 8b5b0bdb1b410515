/*
 * Supersamples an indexed drawing. The callback draws on a canvas factor times larger each way.
 * Each factor by factor block is then summed over its non-transparent samples and packed into one
 * 0xAARRGGBB pixel.
 */
#include "tools/SmoothImage.h"

#include "tools/ImageFileWriter.h"

namespace dirdock::tools {
namespace {

struct Sums {
    long red = 0;
    long green = 0;
    long blue = 0;
    long alpha = 0; // samples covered
};

Sums SumBlock(const IndexedCanvas& canvas, int left, int top, int factor)
{
    Sums sums;
    for (int y = top; y < top + factor; ++y) {
        for (int x = left; x < left + factor; ++x) {
            if (canvas.isTransparent(x, y))
                continue;
            const Rgb c = StandardPalette.at(static_cast<std::size_t>(canvas.at(x, y)));
            sums.red += c.red;
            sums.green += c.green;
            sums.blue += c.blue;
            ++sums.alpha;
        }
    }
    return sums;
}

// Colours average over the covered samples only, so that a pixel half
// covered by blue is half-transparent blue, not a darker blue.
std::uint32_t Average(const Sums& sums, int samples)
{
    // A block with no covered sample becomes fully transparent black, which also avoids dividing
    // by zero.
    if (sums.alpha == 0)
        return 0;
    // Rounds to the nearest value by adding half the divisor before dividing.
    const auto mean = [&](long sum) { return static_cast<std::uint32_t>((sum + sums.alpha / 2) / sums.alpha); };
    // Alpha is the covered share of the block, scaled to 255 and rounded. With factor 8, 32 of 64
    // samples covered gives (32 * 255 + 32) / 64 = 128.
    const auto alpha = static_cast<std::uint32_t>((sums.alpha * 255 + samples / 2) / samples);
    return alpha << 24 | mean(sums.red) << 16 | mean(sums.green) << 8 | mean(sums.blue);
}

} // namespace

RgbaImage DrawSmoothly(int width, int height, int factor, const std::function<void(IndexedCanvas&)>& draw)
{
    IndexedCanvas canvas(width * factor, height * factor);
    draw(canvas);
    RgbaImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.pixels[static_cast<std::size_t>(y) * width + x] =
                Average(SumBlock(canvas, x * factor, y * factor, factor), factor * factor);
    }
    return image;
}

} // namespace dirdock::tools

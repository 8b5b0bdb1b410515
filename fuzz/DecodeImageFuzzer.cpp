/*
 * Each input is checked twice. CheckAnyBytes decodes the raw bytes as they are. CheckWritten reads
 * the same bytes again through InputReader into a Picture, which Written turns into a bitmap or
 * icon file using one info header and palette and rows packed by Rows. Expected derives the pixels
 * from the Picture's palette, mask and alpha on its own, and the decode is compared with it. A
 * Picture's values are kept top row first, however the rows are stored.
 */
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "windows/Images.h"

// The image decoder on any bytes: what decodes has a sane size and every
// pixel, a bitmap file decodes opaque, and bytes after the image change
// nothing. And on images written here from the input: a bitmap file or an
// icon of any supported depth, row order, palette and mask decodes to the
// very pixels written, or to nothing when a pixel names a colour that the
// palette lacks. Input: any bytes; the same bytes also describe the image
// that is written.

namespace dirdock::fuzz {
namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;
constexpr int Depths[] = {1, 4, 8, 24, 32};

using Bytes = std::vector<std::uint8_t>;

// The value is written little-endian: Put(out, 0x1234, 2) appends 0x34, then 0x12.
void Put(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct Picture {
    int width = 1;
    int height = 1;
    int bits = 1;
    bool topDown = false;
    bool icon = false;
    std::uint32_t coloursUsed = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::vector<std::uint32_t> values;   // indices, or 0xAARRGGBB; top row first
    std::vector<bool> masked;            // icons only

    // At 8 bits or less this is coloursUsed if set, else 2^bits (16 at 4 bits); above 8 bits
    // coloursUsed stays 0, so there is no palette.
    std::size_t paletteSize() const { return bits <= 8 ? (coloursUsed ? coloursUsed : 1u << bits) : coloursUsed; }
};

Picture Described(InputReader& input)
{
    Picture picture;
    picture.icon = input.byte() % 2 == 1;
    picture.width = 1 + input.byte() % 19;
    picture.height = 1 + input.byte() % 19;
    picture.bits = Depths[input.byte() % 5];
    // Icons are never top-down, since their stored height is the doubled, positive height.
    picture.topDown = !picture.icon && input.byte() % 2 == 1;
    const std::uint8_t colours = input.byte();
    // About one colour byte in four sets coloursUsed within 1..2^bits: at 4 bits, 40 gives 1 + 10
    // % 16 = 11.
    if (picture.bits <= 8 && colours % 4 == 0)
        picture.coloursUsed = 1 + colours / 4 % (1u << picture.bits);
    for (std::size_t i = 0; i < picture.paletteSize(); ++i)
        picture.palette.push_back(input.u32() & 0xFFFFFF);
    // Masking keeps each index within its depth, 0..15 at 4 bits, yet it can still pass a short
    // palette, the case Expected rejects; at 24 bits the top byte is dropped.
    const std::uint32_t largest = picture.bits <= 8 ? (1u << picture.bits) - 1 : 0xFFFFFFFFu;
    for (int i = 0; i < picture.width * picture.height; ++i) {
        const std::uint32_t raw = picture.bits <= 8 ? input.byte() : input.u32();
        picture.values.push_back((picture.bits == 24 ? raw & 0xFFFFFF : raw) & largest);
        picture.masked.push_back(picture.icon && input.byte() % 3 == 0);
    }
    return picture;
}

std::size_t RowBytes(int width, int bits)
{
    // Rows are padded to 4 bytes: width 5 at 4 bits is 20 bits, and (20 + 31) / 32 * 4 = 4 bytes.
    return static_cast<std::size_t>((width * bits + 31) / 32 * 4);
}

// Rows of values packed at a depth, stored bottom row first unless topDown.
Bytes Rows(const Picture& picture, int bits, const auto& valueAt)
{
    const std::size_t rowBytes = RowBytes(picture.width, bits);
    Bytes rows(rowBytes * static_cast<std::size_t>(picture.height), 0);
    for (int row = 0; row < picture.height; ++row) {
        const int stored = picture.topDown ? row : picture.height - 1 - row;
        std::uint8_t* out = rows.data() + static_cast<std::size_t>(stored) * rowBytes;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t value = valueAt(row * picture.width + x);
            if (bits <= 8) {
                const int bit = x * bits;
                // Values are packed high bits first: at 4 bits, x = 1 gives bit 4 and a shift of 8
                // - 4 - 4 = 0, the low nibble of byte 0.
                out[bit / 8] = static_cast<std::uint8_t>(out[bit / 8] | value << (8 - bits - bit % 8));
            } else {
                // Wider values take 3 or 4 bytes little-endian, so 0x00RRGGBB is stored as B, G,
                // R.
                for (int i = 0; i < bits / 8; ++i)
                    out[static_cast<std::size_t>(x * bits / 8 + i)] = static_cast<std::uint8_t>(value >> (8 * i));
            }
        }
    }
    return rows;
}

Bytes InfoHeaderAndPalette(const Picture& picture)
{
    Bytes out;
    // An icon's header counts the colour rows and the mask rows together, while a negative height
    // marks a top-down bitmap.
    const int storedHeight = picture.icon ? 2 * picture.height : (picture.topDown ? -picture.height : picture.height);
    Put(out, 40, 4);
    Put(out, static_cast<std::uint32_t>(picture.width), 4);
    Put(out, static_cast<std::uint32_t>(storedHeight), 4);
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(picture.bits), 2);
    Put(out, 0, 4); // uncompressed
    // Image size and both resolutions are left at 0.
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, picture.coloursUsed, 4);
    Put(out, 0, 4);
    for (const std::uint32_t colour : picture.palette)
        Put(out, colour, 4);
    return out;
}

Bytes Written(const Picture& picture)
{
    const Bytes header = InfoHeaderAndPalette(picture);
    const Bytes rows = Rows(picture, picture.bits, [&](int i) { return picture.values[static_cast<std::size_t>(i)]; });
    Bytes file;
    // The icon directory has 6 bytes and its one entry 16: width and height fit a byte each since
    // both are 19 or less, then planes and depth, the data size, and the offset 22 = 6 + 16.
    if (picture.icon) {
        const Bytes mask = Rows(picture, 1, [&](int i) { return picture.masked[static_cast<std::size_t>(i)] ? 1u : 0u; });
        Put(file, 0, 2);
        Put(file, 1, 2);
        Put(file, 1, 2);
        Put(file, static_cast<std::uint32_t>(picture.width | picture.height << 8), 4);
        Put(file, static_cast<std::uint32_t>(1 | picture.bits << 16), 4);
        Put(file, static_cast<std::uint32_t>(header.size() + rows.size() + mask.size()), 4);
        Put(file, 22, 4);
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), rows.begin(), rows.end());
        file.insert(file.end(), mask.begin(), mask.end());
        return file;
    }
    // The 14-byte file header gives the total size and the offset of the rows past the header and
    // palette.
    file = {'B', 'M'};
    Put(file, static_cast<std::uint32_t>(14 + header.size() + rows.size()), 4);
    Put(file, 0, 4);
    Put(file, static_cast<std::uint32_t>(14 + header.size()), 4);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

// The pixels the written picture must decode to; empty when it must not decode.
std::vector<std::uint32_t> Expected(const Picture& picture)
{
    // A 32-bit icon with any nonzero alpha byte is expected by its alpha, with the mask ignored.
    bool alpha = false;
    if (picture.icon && picture.bits == 32) {
        for (const std::uint32_t value : picture.values)
            alpha = alpha || (value >> 24) != 0;
    }
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; i < picture.values.size(); ++i) {
        const std::uint32_t value = picture.values[i];
        // A single index past the palette means the image must not decode: 12 with coloursUsed 11.
        if (picture.bits <= 8 && value >= picture.palette.size())
            return {};
        const std::uint32_t colour = picture.bits <= 8 ? picture.palette[value] : value;
        // Otherwise, masked pixels expect 0 and the rest an opaque colour, dropping any alpha
        // byte.
        if (alpha)
            pixels.push_back(colour);
        else if (picture.masked[i])
            pixels.push_back(0);
        else
            pixels.push_back(Opaque | (colour & 0xFFFFFF));
    }
    return pixels;
}

void CheckWritten(InputReader& input)
{
    const Picture picture = Described(input);
    const DecodedImage image = DecodeImage(Written(picture));
    const std::vector<std::uint32_t> expected = Expected(picture);
    if (expected.empty()) {
        FUZZ_REQUIRE(!image.valid());
        return;
    }
    FUZZ_REQUIRE(image.width == picture.width && image.height == picture.height);
    FUZZ_REQUIRE(image.pixels == expected);
}

bool SameImage(const DecodedImage& a, const DecodedImage& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

void CheckAnyBytes(std::span<const std::uint8_t> bytes)
{
    const DecodedImage image = DecodeImage(bytes);
    if (!image.valid()) {
        FUZZ_REQUIRE(image.pixels.empty());
        return;
    }
    FUZZ_REQUIRE(image.width <= 1 << 16 && image.height <= 1 << 16);
    const auto pixels = static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height);
    FUZZ_REQUIRE(image.pixels.size() == pixels);
    // Every pixel takes at least a bit of the input.
    FUZZ_REQUIRE(pixels <= bytes.size() * 8);
    // Input starting with 'B' counts as a bitmap file, whose pixels must all be opaque.
    if (bytes[0] == 'B') {
        for (const std::uint32_t pixel : image.pixels)
            FUZZ_REQUIRE((pixel & Opaque) == Opaque);
    }
    // Appending 64 bytes of 0xA5 must leave the decode unchanged.
    Bytes longer(bytes.begin(), bytes.end());
    longer.resize(longer.size() + 64, 0xA5);
    FUZZ_REQUIRE(SameImage(DecodeImage(longer), image));
}

} // namespace
} // namespace dirdock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dirdock::fuzz::CheckAnyBytes({data, size});
    // This reads the same bytes from their start to describe the picture that is written.
    dirdock::fuzz::InputReader input(data, size);
    dirdock::fuzz::CheckWritten(input);
    return 0;
}

// Writes the program's icon for the desktop's icon theme (by default into
// the committed folder): a PNG a size and a scalable SVG, all drawn from the
// artwork of the icon the program carries.

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/DesktopIcons.h"

namespace {

namespace fs = std::filesystem;

// Pixels are copied unchanged, since RgbaImage's non-premultiplied 0xAARRGGBB matches a QRgb in
// Format_ARGB32.
QImage ToQImage(const dirdock::tools::RgbaImage& image)
{
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x)
            line[x] = image.at(x, y);
    }
    return out;
}

bool WritePng(const fs::path& path, const dirdock::tools::RgbaImage& image)
{
    fs::create_directories(path.parent_path());
    return ToQImage(image).save(QString::fromStdString(path.string()), "PNG");
}

// The stream is closed before its state is read, so a failure while flushing at close also counts
// as not written.
bool WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// Returns the result unchanged, printing each written path to stdout and each failure to stderr.
bool Report(const fs::path& path, bool written)
{
    if (written)
        std::printf("%s\n", path.c_str());
    else
        std::fprintf(stderr, "make_desktop_icons: cannot write %s\n", path.c_str());
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [icon theme folder]\n", argv[0]);
        return 2;
    }
    // The theme folder and the file name default to values fixed at build time; one argument
    // replaces only the folder.
    const fs::path theme = argc == 2 ? argv[1] : DIRDOCK_ICON_THEME_DIR;
    const std::string file = DIRDOCK_APP_ID;
    bool written = true;
    for (int size : dirdock::tools::DesktopIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path png = theme / folder / "apps" / (file + ".png");
        // Report is evaluated before the &&, so a failed size does not stop the later ones, and
        // any single failure makes the exit code 1.
        written = Report(png, WritePng(png, dirdock::tools::MakeProgramIconImage(size))) && written;
    }
    const fs::path svg = theme / "scalable" / "apps" / (file + ".svg");
    written = Report(svg, WriteText(svg, dirdock::tools::MakeProgramIconSvg())) && written;
    return written ? 0 : 1;
}

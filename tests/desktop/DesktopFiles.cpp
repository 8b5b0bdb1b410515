/*
 * Finds files under the desktop folder named at build time and loads the icon theme picture of a
 * size in one fixed pixel format. It also reads the key and value lines of a desktop entry's main
 * group, and turns the generator's RGBA picture into a QImage pixel by pixel, so tests can compare
 * committed files with what the tools make.
 */
#include "DesktopFiles.h"

#include <QFile>
#include <QTextStream>

namespace dirdock::test {

QString DesktopFile(const QString& relativePath)
{
    return QStringLiteral(DIRDOCK_DESKTOP_DIR "/") + relativePath;
}

QImage ThemePicture(int size)
{
    const QString folder = QStringLiteral("%1x%1").arg(size);
    // The folder is named after the size twice, so 48 gives icons/hicolor/48x48/apps; a missing
    // file gives a null image.
    const QImage image(DesktopFile(QStringLiteral("icons/hicolor/%1/apps/" DIRDOCK_APP_ID ".png").arg(folder)));
    // Both sides of a comparison with ToImage are then ARGB32, so equality depends on the pixels
    // and not on the format the file was loaded in.
    return image.convertToFormat(QImage::Format_ARGB32);
}

std::map<QString, QString> DesktopEntryKeys(const QString& path)
{
    std::map<QString, QString> keys;
    QFile file(path);
    // An unreadable or missing file gives an empty map.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream in(&file);
    bool inMainGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Any '[' line starts a group, and keys are kept only while it is exactly [Desktop Entry].
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals > 0 skips lines without '=' and lines with an empty key; the value keeps any
        // later '=' and a repeated key keeps its last value.
        if (inMainGroup && equals > 0)
            keys[line.left(equals)] = line.mid(equals + 1);
    }
    return keys;
}

QImage ToImage(const tools::RgbaImage& image)
{
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            out.setPixel(x, y, image.at(x, y));
    }
    return out;
}

} // namespace dirdock::test

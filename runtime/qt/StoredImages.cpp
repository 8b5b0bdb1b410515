/*
 * Turns images the program carries into Qt images and icons. A file name becomes a stored name,
 * the stored data is decoded, and its pixels are copied row by row into an ARGB32 image. The
 * program's icon instead gathers every PNG under one Qt resource directory, at whatever sizes are
 * there.
 */
#include "StoredImages.h"

#include <QDirIterator>
#include <QPixmap>

#include <cstring>

#include "windows/Images.h"

namespace dirdock {

QImage ImageNamed(std::string_view storedName)
{
    const DecodedImage decoded = DecodeImage(FindStoredImage(storedName));
    // A decoded image whose pixel count is not width times height is refused, because the row
    // copies below read exactly that many pixels; a 16×16 image must carry 256.
    if (!decoded.valid() || decoded.pixels.size() != static_cast<std::size_t>(decoded.width) * decoded.height)
        return {};
    QImage image(decoded.width, decoded.height, QImage::Format_ARGB32);
    for (int row = 0; row < decoded.height; ++row)
        std::memcpy(image.scanLine(row), decoded.pixels.data() + static_cast<std::size_t>(row) * decoded.width,
                    static_cast<std::size_t>(decoded.width) * sizeof(std::uint32_t));
    return image;
}

QImage ImageForFile(std::string_view fileName)
{
    // An empty name gives a null image without looking anything up.
    if (fileName.empty())
        return {};
    return ImageNamed(StoredImageName(fileName));
}

QIcon IconForFile(std::string_view fileName)
{
    const QImage image = ImageForFile(fileName);
    // A null image gives an empty icon, not an icon made from a null pixmap.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The pictures the icon theme gets, one a size, so that every place the
// window's icon shows takes a picture drawn for its size.
QIcon ProgramIcon()
{
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/program-icon"), {QStringLiteral("*.png")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (pictures.hasNext())
        icon.addPixmap(QPixmap(pictures.next()));
    return icon;
}

} // namespace dirdock

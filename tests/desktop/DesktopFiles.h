#pragma once

#include <QImage>
#include <QString>

#include <map>

#include "tools/SmoothImage.h"

namespace dirdock::test {

// A file of the committed desktop folder, by its path inside it.
QString DesktopFile(const QString& relativePath);

// The committed icon theme picture of a size; null when there is none.
QImage ThemePicture(int size);

// The keys of a desktop entry's main group.
std::map<QString, QString> DesktopEntryKeys(const QString& path);

// The generator's picture as an image to compare with.
QImage ToImage(const tools::RgbaImage& image);

} // namespace dirdock::test

// The icon theme's pictures of the program: the committed files are the
// artwork drawn at each size.

#include <QFile>

#include <gtest/gtest.h>

#include "DesktopFiles.h"
#include "tools/DesktopIcons.h"

namespace dirdock::test {
namespace {

// The sizes an icon theme looks for first; each must be there.
const int ThemeSizes[] = {16, 24, 32, 48, 64, 128, 256};

int Alpha(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// The blue strokes a vertical line through the middle crosses. At the
// smallest sizes the navy outlines of neighbouring strokes run together,
// but the bright strokes inside them stay apart.
int StrokesAcrossTheMiddle(const QImage& image)
{
    int strokes = 0;
    bool inStroke = false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(image.width() / 2, y);
        const bool bright = qAlpha(pixel) >= 200 && qBlue(pixel) >= 200 && qRed(pixel) == 0 && qGreen(pixel) == 0;
        strokes += bright && !inStroke ? 1 : 0;
        inStroke = bright;
    }
    return strokes;
}

// A picture blown up from 32 pixels is made of blocks of one colour each.
bool HasAMixedBlock(const QImage& image, int block)
{
    for (int top = 0; top < image.height(); top += block) {
        for (int left = 0; left < image.width(); left += block) {
            for (int y = top; y < top + block; ++y) {
                for (int x = left; x < left + block; ++x) {
                    if (image.pixel(x, y) != image.pixel(left, top))
                        return true;
                }
            }
        }
    }
    return false;
}

TEST(ThemePictures, CommittedFilesAreTheArtworkDrawnAtTheirSize)
{
    for (int size : ThemeSizes) {
        SCOPED_TRACE(size);
        const QImage committed = ThemePicture(size);
        ASSERT_FALSE(committed.isNull());
        EXPECT_EQ(committed.size(), QSize(size, size));
        EXPECT_TRUE(committed == ToImage(tools::MakeProgramIconImage(size)))
            << "run the target write_desktop_icons after changing the artwork";
    }
}

TEST(ThemePictures, ScalableFileIsTheArtwork)
{
    QFile file(DesktopFile(QStringLiteral("icons/hicolor/scalable/apps/" DIRDOCK_APP_ID ".svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), tools::MakeProgramIconSvg());
}

TEST(ThemePictures, EverySizeShowsTheWholeZigZagOnAClearGround)
{
    for (int size : ThemeSizes) {
        SCOPED_TRACE(size);
        const QImage picture = ThemePicture(size);
        ASSERT_FALSE(picture.isNull());
        const int last = size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(Alpha(picture, x, y), 0) << x << "," << y;
        EXPECT_EQ(StrokesAcrossTheMiddle(picture), 4);
    }
}

TEST(ThemePictures, EdgesAreSmoothAndLargerSizesAreNotBlownUp)
{
    for (int size : ThemeSizes) {
        SCOPED_TRACE(size);
        const QImage picture = ThemePicture(size);
        ASSERT_FALSE(picture.isNull());
        bool partlyCovered = false;
        for (int y = 0; y < size && !partlyCovered; ++y) {
            for (int x = 0; x < size && !partlyCovered; ++x)
                partlyCovered = Alpha(picture, x, y) > 0 && Alpha(picture, x, y) < 255;
        }
        EXPECT_TRUE(partlyCovered);
        if (size > 32 && size % 32 == 0) {
            EXPECT_TRUE(HasAMixedBlock(picture, size / 32));
        }
    }
}

} // namespace
} // namespace dirdock::test

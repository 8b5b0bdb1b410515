// The desktop entry, the metadata and the running program name one another
// consistently, so that menus, shells and software centres find the program,
// its icon and its windows.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

#include "DesktopFiles.h"

namespace dirdock::test {
namespace {

const int ThemeSizes[] = {16, 24, 32, 48, 64, 128, 256};

QString EntryPath()
{
    return DesktopFile(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"));
}

// The text of every element of the metadata that holds text, by element
// name; the last one wins where a name repeats.
std::map<QString, QString> MetainfoTexts()
{
    std::map<QString, QString> texts;
    QFile file(DesktopFile(QStringLiteral(DIRDOCK_APP_ID ".metainfo.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString element;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            element = xml.name().toString();
        else if (token == QXmlStreamReader::Characters && !xml.isWhitespace())
            texts[element] = xml.text().toString();
    }
    return texts;
}

TEST(ProgramWindowIcon, CarriesThePictureDrawnForEverySize)
{
    const QIcon icon = QApplication::windowIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QList<QSize> expected;
    for (int size : ThemeSizes)
        expected << QSize(size, size);
    EXPECT_EQ(sizes, expected);
    for (int size : ThemeSizes) {
        SCOPED_TRACE(size);
        // Pixmaps keep their pixels premultiplied; compare both so.
        constexpr QImage::Format Premultiplied = QImage::Format_ARGB32_Premultiplied;
        const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(Premultiplied);
        EXPECT_TRUE(shown == ThemePicture(size).convertToFormat(Premultiplied));
    }
}

TEST(DesktopEntry, IsTheOneTheProgramNamesAndNamesTheProgramAndItsIcon)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(DIRDOCK_APP_ID));
    ASSERT_TRUE(QFileInfo::exists(EntryPath())) << EntryPath().toStdString();
    std::map<QString, QString> keys = DesktopEntryKeys(EntryPath());
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Exec"], "dirdock");
    EXPECT_EQ(keys["TryExec"], "dirdock");
    EXPECT_EQ(keys["Categories"], "Utility;FileTools;");
    EXPECT_EQ(keys["Icon"], QGuiApplication::desktopFileName());
    for (int size : ThemeSizes)
        EXPECT_FALSE(ThemePicture(size).isNull()) << size;
    // Qt's X platform names the windows' class after the application, and a
    // shell matches that class against the entry's.
    EXPECT_EQ(keys["StartupWMClass"], QCoreApplication::applicationName());
}

TEST(Metainfo, NamesTheDesktopEntryTheProgramAndTheLicence)
{
    std::map<QString, QString> texts = MetainfoTexts();
    EXPECT_EQ(texts["id"], QStringLiteral(DIRDOCK_APP_ID));
    EXPECT_EQ(texts["launchable"], QFileInfo(EntryPath()).fileName());
    EXPECT_EQ(texts["binary"], DesktopEntryKeys(EntryPath())["Exec"]);
    EXPECT_EQ(texts["project_license"], "MIT");
    QFile licence(DesktopFile(QStringLiteral("../LICENSE")));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(licence.readLine().trimmed(), "MIT License");
    EXPECT_TRUE(licence.readAll().contains("Copyright (c) 2026 The dirdock developers"));
}

} // namespace
} // namespace dirdock::test

/*
 * Checks that numbers and times shown through display pictures follow a Qt locale's conventions,
 * and that the user's collation follows the environment. Each parameterised case turns a QLocale
 * into a DisplayLocale with DisplayLocaleOf and compares the formatted text, with leading spaces
 * removed, against that locale's expected time, grouping and saturated output. The environment
 * test reads its locale from the process and also checks that QueueSort orders records by the
 * user's collation.
 */
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ListRows.h"
#include "core/Runtime.h"
#include "lister/ListRecord.h"
#include "runtime/data/DirectoryEntryRecord.h"
#include "runtime/data/DisplayPicture.h"
#include "runtime/data/FixedText.h"
#include "runtime/data/Queue.h"
#include "runtime/data/VisibleText.h"
#include "runtime/qt/UserLocale.h"
#include "tests/data/TimeZoneGuard.h"

namespace dirdock::test {
namespace {

// Parses the picture, formats the number, and strips the left padding so cases compare only the
// visible text. A result made only of spaces gives an empty string.
std::string Shown(const char* picture, std::int64_t value, const DisplayLocale& locale)
{
    const std::string text = DisplayPicture::parse(picture).value().formatNumber(value, locale);
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

struct LocaleCase {
    const char* locale;
    std::string afternoon;  // 15:16:17
    std::string million;    // 1234567
    std::string fourDigits; // 1234
    std::string saturated;  // the top of a 32-bit size
    // Counted in characters, not bytes. hi_IN needs 15 positions, one more than the others, for
    // its extra group separator.
    std::size_t saturatedPositions;
    friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.locale; }
};

class UserLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// The time zone is one that has a name of its own, which must not show.
TEST_P(UserLocaleTest, FormatsAsTheLocaleDoes)
{
    const TimeZoneGuard zone("Europe/Berlin");
    const LocaleCase& c = GetParam();
    const DisplayLocale locale = DisplayLocaleOf(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(Shown("t8", TimeNumber(15, 16, 17), locale), c.afternoon);
    EXPECT_EQ(Shown("n-14", 1234567, locale), c.million);
    EXPECT_EQ(Shown("n-14", 1234, locale), c.fourDigits);
    EXPECT_EQ(Shown("n-14", INT32_MAX, locale), c.saturated);
    // The date text is the same in every locale, so the picture's own separator is used rather
    // than the locale's.
    EXPECT_EQ(Shown("d6-", 20241231, locale), "31-12-2024");
    EXPECT_EQ(CharacterCount(DisplayPicture::parse("n-14")->formatNumber(INT32_MAX, locale)), c.saturatedPositions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserLocaleTest,
    ::testing::Values(LocaleCase{"C", "15:16:17", "1,234,567", "1,234", "\u22652,147,483,647", 14},
                      LocaleCase{"en_US", "3:16:17 PM", "1,234,567", "1,234", "\u22652,147,483,647", 14},
                      LocaleCase{"de_DE", "15:16:17", "1.234.567", "1.234", "\u22652.147.483.647", 14},
                      LocaleCase{"es_ES", "15:16:17", "1.234.567", "1234", "\u22652.147.483.647", 14},
                      LocaleCase{"hi_IN", "3:16:17 PM", "12,34,567", "1,234", "\u2265" "2,14,74,83,647", 15}),
    [](const auto& info) {
        // Removing underscores turns, for example, de_DE into the test name suffix deDE.
        std::string name = info.param.locale;
        name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
        return name;
    });

TEST(UserLocaleTest, CollationNameOfALocale)
{
    EXPECT_EQ(CollationLocaleName(QLocale(QStringLiteral("sv_SE"))), "sv_SE");
    EXPECT_EQ(CollationLocaleName(QLocale::c()), "C");
}

// Run on its own, with LANG=de_DE.UTF-8 and LC_COLLATE=sv_SE.UTF-8.
TEST(UserLocaleFromTheEnvironment, FormatsByLangAndOrdersByLcCollate)
{
    const DisplayLocale locale = UserDisplayLocale();
    EXPECT_EQ(Shown("n-14", 1234567, locale), "1.234.567");
    EXPECT_EQ(Shown("t8", TimeNumber(15, 16, 17), locale), "15:16:17");
    EXPECT_EQ(CollationLocaleName(QLocale::system()), "sv_SE");
    EXPECT_GT(UserCollation().compare("\xC3\x96l", "Zitrone"), 0);
    EXPECT_LT(UserCollation().compare("\xC3\x84pfel", "\xC3\x96l"), 0);

    // The runtime's QueueSort orders as the user collates.
    ListRecord buffer{};
    // The queue works through buffer: each name is written into buffer and then added, and
    // QueueGet loads position i, counting from 1, back into buffer.
    Queue queue(&buffer, ListRecordDescription, sizeof buffer);
    for (const char* name : {"\xC3\x96l.txt", "Zitrone.txt", "Oase.txt"}) {
        ClearRecordBytes(&buffer, ListRecordDescription);
        AssignFixed(buffer.FqName, name);
        QueueAdd(queue);
    }
    QueueSort(queue, 1);
    std::vector<std::string> names;
    for (std::int32_t i = 1; i <= QueueCount(queue); ++i) {
        QueueGet(queue, i);
        names.emplace_back(TrimmedFixed(buffer.FqName));
    }
    // The expected order puts the first name last, as the two collation checks above imply.
    EXPECT_EQ(names, (std::vector<std::string>{"Oase.txt", "Zitrone.txt", "\xC3\x96l.txt"}));
}

} // namespace
} // namespace dirdock::test

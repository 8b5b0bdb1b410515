/*
 * Tests DisplayPicture. parse() turns a short picture text into a kind with width, style and
 * separator, or into nothing. formatText() shows text, and formatNumber() shows dates, times and
 * grouped numbers under a DisplayLocale. The parameterized cases cover rejected pictures, text
 * trimming, substitution and cutting, date and time validity, number padding and saturation,
 * locale time formats, separators and grouping. A final group checks widestTexts().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/data/DisplayPicture.h"

namespace dirdock {
namespace {

DisplayPicture Picture(const char* text)
{
    // A failed parse is reported, and a default picture is returned so the test keeps running.
    const auto picture = DisplayPicture::parse(text);
    EXPECT_TRUE(picture.has_value()) << text;
    return picture.value_or(DisplayPicture{});
}

TEST(DisplayPictureTest, ParsesTheKnownPictures)
{
    // s is text with a width, d a date with a style and an optional separator, t a time, and n a
    // number whose width may carry a leading minus, kept as signedMinus.
    const DisplayPicture text = Picture("s255");
    EXPECT_EQ(text.kind, DisplayPicture::Kind::Text);
    EXPECT_EQ(text.width, 255);
    const DisplayPicture date = Picture("d6-");
    EXPECT_EQ(date.kind, DisplayPicture::Kind::Date);
    EXPECT_EQ(date.style, 6);
    EXPECT_EQ(date.separator, '-');
    EXPECT_EQ(Picture("t8").kind, DisplayPicture::Kind::Time);
    const DisplayPicture number = Picture("n-14");
    EXPECT_EQ(number.kind, DisplayPicture::Kind::Number);
    EXPECT_EQ(number.width, 14);
    EXPECT_TRUE(number.signedMinus);
}

class UnknownPictureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UnknownPictureTest, GivesNothing)
{
    EXPECT_FALSE(DisplayPicture::parse(GetParam()).has_value()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownPictureTest,
                         ::testing::Values("", "s", "s0", "s-1", "s12x", "s99999999999999999999", "d", "d7",
                                           "d6x", "t", "t1", "t8 ", "n", "n-", "n--14", "x12", "@s12", "s 12"));

struct TextCase {
    const char* label;
    const char* picture;
    std::string text;
    std::string shown;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }
};

class TextPictureTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextPictureTest, Shows)
{
    EXPECT_EQ(Picture(GetParam().picture).formatText(GetParam().text), GetParam().shown);
}

// Trailing blanks go and leading ones stay. Each control byte, NUL, escape and delete included,
// becomes its own three-byte substitute. A stray byte and an unfinished two-byte start give two
// replacements, while the '(' after them is kept. Width counts characters: s13 keeps seven
// two-byte letters and six more, 20 bytes, and s3 keeps three of four tabs.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextPictureTest,
    ::testing::Values(
        TextCase{"trailingBlanksOut", "s255", "name.txt     ", "name.txt"},
        TextCase{"leadingBlanksKept", "s255", "  name", "  name"},
        TextCase{"newlineMadeVisible", "s255", "a\nb", "a\xE2\x90\x8A" "b"},
        TextCase{"nulAndEscape", "s255", std::string("\0\x1B", 2), "\xE2\x90\x80\xE2\x90\x9B"},
        TextCase{"delete", "s255", "a\x7F", "a\xE2\x90\xA1"},
        TextCase{"invalidBytesReplaced", "s255", "a\xFF\xC3(", "a\xEF\xBF\xBD\xEF\xBF\xBD("},
        TextCase{"validUtf8Kept", "s255", "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        TextCase{"cutToWidthInCharacters", "s13", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" "abcdefghij",
                 "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" "abcdef"},
        TextCase{"controlCountsAsOne", "s3", "\t\t\t\t", "\xE2\x90\x89\xE2\x90\x89\xE2\x90\x89"},
        TextCase{"blanksOnly", "s13", "     ", ""}),
    [](const auto& info) { return std::string(info.param.label); });

struct NumberCase {
    const char* label;
    const char* picture;
    std::int64_t value;
    std::string shown;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.label; }
};

class NumberPictureTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberPictureTest, Shows)
{
    DisplayLocale locale;
    EXPECT_EQ(Picture(GetParam().picture).formatNumber(GetParam().value, locale), GetParam().shown);
}

// Dates are YYYYMMDD numbers shown as day, month and a four-digit year: 10102 is year 1, month 1,
// day 2. An impossible 29 February (1900 is no leap year), zero or out-of-range parts, and
// negative or huge values give empty text. Times are hundredths since midnight plus one, up to
// 8640000 = 24 × 360000. Numbers are right-aligned in 14 characters; 2147483647 is marked as at
// least that much, one less is exact, and wider values show whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPictureTest,
    ::testing::Values(NumberCase{"date", "d6-", 20261211, "11-12-2026"},
                      NumberCase{"datePadded", "d6-", 10102, "02-01-0001"},
                      NumberCase{"dateBefore1970", "d6-", 19691231, "31-12-1969"},
                      NumberCase{"leapDay", "d6-", 20240229, "29-02-2024"},
                      NumberCase{"noLeapDay", "d6-", 20230229, ""}, NumberCase{"centuryNoLeap", "d6-", 19000229, ""},
                      NumberCase{"dateZero", "d6-", 0, ""}, NumberCase{"monthZero", "d6-", 20260011, ""},
                      NumberCase{"monthThirteen", "d6-", 20261311, ""}, NumberCase{"dayZero", "d6-", 20261200, ""},
                      NumberCase{"negativeDate", "d6-", -20261211, ""}, NumberCase{"hugeDate", "d6-", 1LL << 40, ""},
                      NumberCase{"defaultSeparator", "d6", 20261211, "11/12/2026"},
                      NumberCase{"timeMidnight", "t8", 1, "00:00:00"},
                      NumberCase{"timeAfternoon", "t8", 4953026, "13:45:30"},
                      NumberCase{"timeLast", "t8", 8640000, "23:59:59"}, NumberCase{"timeZero", "t8", 0, ""},
                      NumberCase{"timeTooLarge", "t8", 8640001, ""}, NumberCase{"timeNegative", "t8", -5, ""},
                      NumberCase{"numberPadded", "n-14", 1234567, "     1,234,567"},
                      NumberCase{"numberNegative", "n-14", -1234, "        -1,234"},
                      NumberCase{"numberZero", "n-14", 0, "             0"},
                      NumberCase{"numberThreeDigits", "n-14", 999, "           999"},
                      NumberCase{"numberMax32IsAtLeast", "n-14", 2147483647, "\u22652,147,483,647"},
                      NumberCase{"numberBelowMax32IsExact", "n-14", 2147483646, " 2,147,483,646"},
                      NumberCase{"numberMin32", "n-14", -2147483648LL, "-2,147,483,648"},
                      NumberCase{"widerShownWhole", "n-14", 123456789012345LL, "123,456,789,012,345"},
                      NumberCase{"int64Min", "n-14", INT64_MIN, "-9,223,372,036,854,775,808"}),
    [](const auto& info) { return std::string(info.param.label); });

struct TimeFormatCase {
    const char* label;
    const char* format;
    std::int32_t time;
    std::string shown;
    friend void PrintTo(const TimeFormatCase& c, std::ostream* os) { *os << c.label; }
};

class TimeFormatTest : public ::testing::TestWithParam<TimeFormatCase> {};

// Only timeFormat changes; the picture is t8 throughout. h with AP or ap gives a twelve-hour hour
// where 0 and 12 show as 12. Single letters drop padding: 3153026 - 450000 + 500 - 1 = 2703525
// hundredths is 7 h 30 min 35 s, shown as 7.30.35. Quoted text is literal, two quotes make one,
// and an open quote runs to the end. zzz shows 25 hundredths as 250. With no zone known, t is
// dropped along with the blank or brackets around it.
TEST_P(TimeFormatTest, FollowsTheLocale)
{
    DisplayLocale locale;
    locale.timeFormat = GetParam().format;
    EXPECT_EQ(Picture("t8").formatNumber(GetParam().time, locale), GetParam().shown);
}

// 4953026 is 13:45:30.25; 3153026 is 08:45:30.25; 1 is midnight.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeFormatTest,
    ::testing::Values(TimeFormatCase{"twelveHour", "h:mm:ss AP", 4953026, "1:45:30 PM"},
                      TimeFormatCase{"twelveHourMorning", "h:mm:ss AP", 3153026, "8:45:30 AM"},
                      TimeFormatCase{"midnightIsTwelve", "hh:mm ap", 1, "12:00 am"},
                      TimeFormatCase{"noonIsPm", "h:mm A", 360000 * 12 + 1, "12:00 PM"},
                      TimeFormatCase{"hWithoutAmPmIs24", "h:mm", 4953026, "13:45"},
                      TimeFormatCase{"unpadded", "H.m.s", 3153026 - 4500 * 100 + 500, "7.30.35"},
                      TimeFormatCase{"quotedText", "HH'h'mm 'min' ss", 3153026, "08h45 min 30"},
                      TimeFormatCase{"quotedQuote", "HH''mm", 3153026, "08'45"},
                      TimeFormatCase{"quotedLettersNotTokens", "'Ham' HH", 3153026, "Ham 08"},
                      TimeFormatCase{"milliseconds", "ss.zzz", 4953026, "30.250"},
                      TimeFormatCase{"zoneOmittedWhenUnknown", "HH:mm:ss t", 4953026, "13:45:30"},
                      TimeFormatCase{"zoneFirstOmitted", "t HH:mm:ss", 4953026, "13:45:30"},
                      TimeFormatCase{"bracketedZoneOmitted", "H:mm:ss (t)", 4953026, "13:45:30"},
                      TimeFormatCase{"zoneBetweenOmitted", "AP h:mm:ss t", 4953026, "PM 1:45:30"},
                      TimeFormatCase{"quotedTNotAZone", "HH:mm 't'", 4953026, "13:45 t"},
                      TimeFormatCase{"unterminatedQuote", "HH 'open", 4953026, "13 open"}),
    [](const auto& info) { return std::string(info.param.label); });

// With the zone and the afternoon text set, t shows the zone name and a shows the locale's own
// afternoon text as given.
TEST(TimeFormatTest, UsesTheLocaleTexts)
{
    DisplayLocale locale;
    locale.timeFormat = "HH:mm:ss t a";
    locale.amText = "vorm.";
    locale.pmText = "nachm.";
    locale.timeZone = "CET";
    EXPECT_EQ(Picture("t8").formatNumber(4953026, locale), "13:45:30 CET nachm.");
}

TEST(NumberPictureTest, GroupsWithTheLocaleSeparatorCountingCharacters)
{
    DisplayLocale locale;
    locale.groupSeparator = "\xE2\x80\xAF"; // narrow no-break space, three bytes
    // Each separator is one position of the fourteen.
    EXPECT_EQ(Picture("n-14").formatNumber(1234567, locale), "     1\xE2\x80\xAF" "234\xE2\x80\xAF" "567");
    locale.groupSeparator = ".";
    // -1.234.567 takes ten characters, so four blanks pad it.
    EXPECT_EQ(Picture("n-14").formatNumber(-1234567, locale), "    -1.234.567");
}

TEST(DisplayPictureTest, WidestTextsCoverEveryValueThePictureShows)
{
    DisplayLocale locale;
    locale.timeFormat = "h:mm:ss AP";
    // A text picture has no widest texts. A number picture lists the saturated maximum and the
    // minimum, and a twelve-hour time lists both its AM and PM forms. A date's widest text is 10
    // bytes: two digits, a separator, two digits, a separator and four digits.
    EXPECT_TRUE(Picture("s255").widestTexts(locale).empty());
    const std::vector<std::string> numbers = Picture("n-14").widestTexts(locale);
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), "\u22652,147,483,647"), numbers.end());
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), "-2,147,483,648"), numbers.end());
    const std::vector<std::string> times = Picture("t8").widestTexts(locale);
    EXPECT_NE(std::find(times.begin(), times.end(), "12:58:58 PM"), times.end());
    EXPECT_NE(std::find(times.begin(), times.end(), "12:58:58 AM"), times.end());
    EXPECT_EQ(Picture("d6-").widestTexts(locale).front().size(), 10u);
}

struct GroupingCase {
    const char* label;
    int first;
    int higher;
    int minimum;
    std::int64_t value;
    std::string shown;
    friend void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.label; }
};

class NumberGroupingTest : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(NumberGroupingTest, GroupsAsTheLocaleDoes)
{
    const GroupingCase& c = GetParam();
    DisplayLocale locale;
    locale.groupSeparator = ".";
    locale.firstGroupDigits = c.first;
    locale.higherGroupDigits = c.higher;
    locale.minimumGroupingDigits = c.minimum;
    // Leading padding is cut off before comparing, so only the digits and separators are checked.
    const std::string shown = Picture("n-14").formatNumber(c.value, locale);
    EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), c.shown);
}

// firstGroupDigits sizes the rightmost group and higherGroupDigits each group left of it, so 3 and
// 2 give 1.23.45.67.890. With minimumGroupingDigits 2, the four digits of 1234 stay ungrouped
// while 12345 is grouped, and the minus sign is not counted as a digit. 0 turns grouping off,
// three digits are never grouped, and the saturated maximum keeps its mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberGroupingTest,
    ::testing::Values(GroupingCase{"thousands", 3, 3, 1, 1234567, "1.234.567"},
                      GroupingCase{"thousandsFourDigits", 3, 3, 1, 1234, "1.234"},
                      GroupingCase{"indian", 3, 2, 1, 1234567890, "1.23.45.67.890"},
                      GroupingCase{"minimumTwoLeavesFourDigits", 3, 3, 2, 1234, "1234"},
                      GroupingCase{"minimumTwoGroupsFiveDigits", 3, 3, 2, 12345, "12.345"},
                      GroupingCase{"minimumTwoNegative", 3, 3, 2, -1234, "-1234"},
                      GroupingCase{"noGrouping", 0, 0, 1, 1234567, "1234567"},
                      GroupingCase{"threeDigitsNeverGrouped", 3, 3, 1, 999, "999"},
                      GroupingCase{"saturatedIndian", 3, 2, 1, 2147483647, "\u2265" "2.14.74.83.647"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace dirdock

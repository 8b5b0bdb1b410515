/*
 * Cuts one fuzz input into a picture text, a 64-bit value, five locale texts and trailing text,
 * then runs each check. A check uses the parsed picture when its kind fits and a default picture
 * otherwise. The value's low 32 bits also set the default width and give a second date and time
 * value, so short inputs still reach valid dates and times. Written must produce the notation
 * parse accepts for the round trip in CheckParsed. CheckTime compares formatNumber with directly
 * built text and hands FormatTimeOfDay the time that TimeFromNumber derives.
 */
#include <algorithm>
#include <chrono>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/Utf8Reference.h"
#include "runtime/data/DateTimeNumber.h"
#include "runtime/data/DisplayPicture.h"
#include "runtime/data/TimeFormat.h"
#include "runtime/data/VisibleText.h"

// Display pictures and what they show. A picture that reads, written out
// again, reads the same. Text shows as well-formed UTF-8 without control
// bytes, never wider than the picture. Numbers keep every digit and their
// sign. Dates show blank or as the very date the number holds; times as the
// very time, and a time format's quoted text shows as it stands. Input: a
// picture, a value, a time format, the group separator, AM, PM and zone
// texts, then text to show.

namespace dirdock::fuzz {
namespace {

using Kind = DisplayPicture::Kind;

// Compares the five fields Written can express, so a round trip that loses or alters any of them
// fails.
bool SamePicture(const DisplayPicture& a, const DisplayPicture& b)
{
    return a.kind == b.kind && a.width == b.width && a.style == b.style && a.separator == b.separator &&
           a.signedMinus == b.signedMinus;
}

// Writes the kind letter and its numbers; e.g. a Number picture with signedMinus and width 12
// becomes "n-12", and a Date picture with style 6 and separator '-' becomes "d6-".
std::string Written(const DisplayPicture& picture)
{
    switch (picture.kind) {
    case Kind::Text:
        return "s" + std::to_string(picture.width);
    case Kind::Date:
        return "d" + std::to_string(picture.style) + (picture.separator ? std::string(1, picture.separator) : "");
    case Kind::Time:
        return "t" + std::to_string(picture.style);
    case Kind::Number:
        return std::string("n") + (picture.signedMinus ? "-" : "") + std::to_string(picture.width);
    }
    return {};
}

void CheckParsed(std::string_view text, const DisplayPicture& picture)
{
    // ORing in 0x20 maps an ASCII capital to lower case, so a picture written as "D6" is checked
    // as 'd'.
    const char letter = static_cast<char>(text.front() | 0x20);
    FUZZ_REQUIRE(std::string_view("sdtn").find(letter) != std::string_view::npos);
    // Indexes "sdtn" by the kind's underlying value, so this holds only if Text, Date, Time and
    // Number are enumerated in that order.
    FUZZ_REQUIRE(letter == "sdtn"[static_cast<int>(picture.kind)]);
    if (picture.kind == Kind::Text || picture.kind == Kind::Number)
        FUZZ_REQUIRE(picture.width >= 1 && picture.width <= 9999);
    // Zero means no separator was given.
    FUZZ_REQUIRE(picture.separator == 0 || std::string_view("-./").find(picture.separator) != std::string_view::npos);
    // The canonical spelling must read back to an equal picture even when the input used capitals.
    const auto again = DisplayPicture::parse(Written(picture));
    FUZZ_REQUIRE(again && SamePicture(*again, picture));
}

bool HasControlBytes(std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80 and up are not flagged, so multibyte UTF-8 passes.
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

// Text that shows as it is: well-formed, no control bytes, no trailing blank.
bool IsPlain(std::string_view text)
{
    return IsWellFormed(text) && !HasControlBytes(text) && (text.empty() || text.back() != ' ');
}

void CheckText(const DisplayPicture& picture, std::string_view text)
{
    const std::string shown = picture.formatText(text);
    FUZZ_REQUIRE(IsWellFormed(shown));
    FUZZ_REQUIRE(!HasControlBytes(shown));
    FUZZ_REQUIRE(CharacterCount(shown) <= static_cast<std::size_t>(picture.width));
    const std::string whole = VisibleText(text, 0);
    // The shown text must be a prefix of the full visible text: the width may only shorten it,
    // never change characters.
    FUZZ_REQUIRE(whole.compare(0, shown.size(), shown) == 0);
    // E.g. "abc" under width 5 must show as "abc" exactly.
    if (IsPlain(text) && CharacterCount(text) <= static_cast<std::size_t>(picture.width))
        FUZZ_REQUIRE(shown == text);
}

// Whether text is the value's digits in groups of three from the right,
// the separator between groups, a minus first when negative.
bool GroupedDigits(std::string_view text, std::int64_t value, std::string_view separator)
{
    // For a negative value the sign is checked and stripped from both, so only the digits are
    // grouped.
    std::string digits = std::to_string(value);
    if (value < 0) {
        if (text.empty() || text.front() != '-')
            return false;
        text.remove_prefix(1);
        digits.erase(0, 1);
    }
    // The first group takes the leftover digits: "1234567" gives first 1 and, with separator ",",
    // "1,234,567"; six digits start with a full group of three.
    std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    std::string expected = digits.substr(0, first);
    for (; first < digits.size(); first += 3)
        expected += std::string(separator) + digits.substr(first, 3);
    return text == expected;
}

void CheckWhole(const DisplayPicture& picture, std::int64_t value, const DisplayLocale& locale)
{
    // The locale is fuzzed, so the separator may be empty or several bytes long.
    const std::string shown = picture.formatNumber(value, locale);
    const auto width = static_cast<std::size_t>(picture.width);
    FUZZ_REQUIRE(CharacterCount(shown) >= width);
    const std::size_t start = shown.find_first_not_of(' ');
    FUZZ_REQUIRE(start != std::string::npos);
    std::string_view grouped = std::string_view(shown).substr(start);
    // Leading blanks are exactly the padding the width needs: width 8 and "1,234" give three
    // blanks, and grouped text wider than the width gets none.
    FUZZ_REQUIRE(CharacterCount(shown) == std::max(width, CharacterCount(grouped)));
    // The saturated size reads as at least itself.
    constexpr std::string_view AtLeast = "\u2265";
    // Only exactly INT32_MAX gets the prefix; larger 64-bit values are expected as their plain
    // digits.
    if (value == INT32_MAX) {
        FUZZ_REQUIRE(grouped.starts_with(AtLeast));
        grouped.remove_prefix(AtLeast.size());
    }
    FUZZ_REQUIRE(GroupedDigits(grouped, value, locale.groupSeparator));
}

void CheckDate(const DisplayPicture& picture, std::int64_t value)
{
    const std::string shown = picture.formatNumber(value, {});
    // The value splits as yyyymmdd digits; anything outside eight digits, or with a zero year,
    // shows blank.
    const bool inRange = value >= 10000 && value <= 99991231;
    const int year = static_cast<int>(value / 10000);
    const auto month = static_cast<unsigned>(value / 100 % 100);
    const auto day = static_cast<unsigned>(value % 100);
    // ok() rejects month 0, day 0 and days past the month's end, leap years included.
    const bool real = inRange && std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                                             std::chrono::day(day)).ok();
    if (!real) {
        FUZZ_REQUIRE(shown.empty());
        return;
    }
    const char separator = picture.separator ? picture.separator : '/';
    // Always ten characters, day, month and year, the year padded to four digits, e.g. year 7 as
    // "0007".
    FUZZ_REQUIRE(shown.size() == 10 && shown[2] == separator && shown[5] == separator);
    FUZZ_REQUIRE(shown == (day < 10 ? "0" : "") + std::to_string(day) + separator + (month < 10 ? "0" : "") +
                              std::to_string(month) + separator + std::string(4 - std::to_string(year).size(), '0') +
                              std::to_string(year));
}

std::string TwoDigits(std::int64_t value)
{
    // Two ASCII digits, correct only for 0 to 99, which every hour, minute and second here stays
    // within.
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// Quoted text shows as it is, letters that would be tokens included, and
// a quoted "a" does not make the hours count to twelve.
void CheckQuoted(const CivilTime& time, std::string_view anyText, const DisplayLocale& locale)
{
    std::string text(anyText);
    // With quotes removed the text cannot close the quoted part early.
    std::erase(text, '\'');
    if (text.empty())
        return;
    DisplayLocale quoted = locale;
    quoted.timeFormat = "'" + text + "'h";
    // "h" gives the hour without a leading zero, e.g. hour 7 yields text followed by "7".
    FUZZ_REQUIRE(FormatTimeOfDay(time, quoted) == text + std::to_string(time.hour));
    // A doubled quote outside the quoted part shows as one quote, so the output gains one on each
    // side.
    quoted.timeFormat = "''" + quoted.timeFormat + "''";
    FUZZ_REQUIRE(FormatTimeOfDay(time, quoted) == "'" + text + std::to_string(time.hour) + "'");
}

void CheckTime(std::int64_t value, const DisplayLocale& fuzzed)
{
    DisplayPicture picture;
    picture.kind = Kind::Time;
    picture.style = 8;
    // Values run from 1 to 8640000, hundredths of a second plus one: (value - 1) / 100 gives 0 to
    // 86399 seconds; anything outside shows blank.
    const bool inRange = value >= 1 && value <= 24 * 360000;
    FUZZ_REQUIRE(inRange || picture.formatNumber(value, fuzzed).empty());
    if (!inRange)
        return;
    DisplayLocale fixed = fuzzed;
    // A fixed layout lets the expected text be built directly: value 366101 gives 3661 seconds and
    // "01:01:01".
    fixed.timeFormat = "HH:mm:ss";
    const std::int64_t seconds = (value - 1) / 100;
    FUZZ_REQUIRE(picture.formatNumber(value, fixed) ==
                 TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60));
    const CivilTime time = TimeFromNumber(static_cast<std::int32_t>(value));
    CheckQuoted(time, fuzzed.timeFormat, fuzzed);
    // A format with none of these token letters or a quote must show unchanged.
    if (fuzzed.timeFormat.find_first_of("HhmszAat'") == std::string::npos)
        FUZZ_REQUIRE(FormatTimeOfDay(time, fuzzed) == fuzzed.timeFormat);
}

} // namespace
} // namespace dirdock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dirdock;
    using namespace dirdock::fuzz;
    InputReader input(data, size);
    const std::string_view pictureText = input.counted();
    const std::uint64_t low = input.u32();
    // Two little-endian 32-bit reads, low half first.
    const auto value = static_cast<std::int64_t>(low | std::uint64_t{input.u32()} << 32);
    DisplayLocale locale;
    locale.timeFormat = input.counted();
    locale.groupSeparator = input.counted();
    locale.amText = input.counted();
    locale.pmText = input.counted();
    locale.timeZone = input.counted();
    const std::string_view text = input.rest();

    const auto picture = DisplayPicture::parse(pictureText);
    if (picture)
        CheckParsed(pictureText, *picture);
    DisplayPicture textPicture;
    // Width 1 to 300, reused for the default number picture.
    textPicture.width = static_cast<int>(low % 300) + 1;
    CheckText(picture && picture->kind == DisplayPicture::Kind::Text ? *picture : textPicture, text);
    DisplayPicture number;
    number.kind = DisplayPicture::Kind::Number;
    number.width = textPicture.width;
    CheckWhole(picture && picture->kind == DisplayPicture::Kind::Number ? *picture : number, value, locale);
    DisplayPicture date;
    date.kind = DisplayPicture::Kind::Date;
    date.style = 6;
    CheckDate(picture && picture->kind == DisplayPicture::Kind::Date ? *picture : date, value);
    // Keeps the value within eight digits, so random low bits often land on a real date; negatives
    // must show blank.
    CheckDate(date, static_cast<std::int32_t>(low) % 100000000);
    CheckTime(value, locale);
    // Gives 0 to 8640000; 0 lies outside the time range and must show blank.
    CheckTime(static_cast<std::int32_t>(low % 8640001), locale);
    return 0;
}

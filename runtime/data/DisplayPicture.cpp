/*
 * Turns a picture code, one letter and then digits, into a DisplayPicture, and uses that picture
 * to show values as dates, times, grouped whole numbers or width-limited text. parse picks the
 * kind from the first letter in either case, and the Parse helpers read the rest. formatNumber
 * then dispatches on the kind, giving an empty string for a date or time value it cannot show.
 * widestTexts runs a few sample values through the same formatting and strips their leading
 * padding, so they can be measured.
 */
#include "DisplayPicture.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "DateTimeNumber.h"
#include "TimeFormat.h"
#include "VisibleText.h"

namespace dirdock {

namespace {

constexpr int MaxWidth = 9999;
constexpr int DayMonthYearStyle = 6;
constexpr int LongTimeStyle = 8;
constexpr std::int32_t LastTimeNumber = 24 * 360000;
constexpr std::string_view DateSeparators = "-./";
constexpr std::int64_t SaturatedValue = INT32_MAX;
constexpr std::string_view AtLeastSign = "\u2265";

// A whole number of one to four digits that takes all of text.
std::optional<int> ReadCount(std::string_view text)
{
    int value = 0;
    // More than four characters could only give a value above MaxWidth, so they are turned away
    // before parsing; leading zeros still pass, so "0006" reads as 6.
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus, so "-5" parses and is then turned away by the lower
    // bound; anything left unconsumed, such as "12a", fails on the end check.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > MaxWidth)
        return std::nullopt;
    return value;
}

std::optional<DisplayPicture> ParseText(std::string_view rest)
{
    const std::optional<int> width = ReadCount(rest);
    if (!width)
        return std::nullopt;
    DisplayPicture picture;
    picture.kind = DisplayPicture::Kind::Text;
    picture.width = *width;
    return picture;
}

std::optional<DisplayPicture> ParseDate(std::string_view rest)
{
    char separator = 0;
    // The separator is taken off the end before the count is read: "6." gives separator '.' and
    // style 6, while "6" leaves the separator 0. An empty optional compares unequal to 6, so a bad
    // count also rejects the picture.
    if (!rest.empty() && DateSeparators.find(rest.back()) != std::string_view::npos) {
        separator = rest.back();
        rest.remove_suffix(1);
    }
    if (ReadCount(rest) != DayMonthYearStyle)
        return std::nullopt;
    DisplayPicture picture;
    picture.kind = DisplayPicture::Kind::Date;
    picture.style = DayMonthYearStyle;
    picture.separator = separator;
    return picture;
}

std::optional<DisplayPicture> ParseTime(std::string_view rest)
{
    if (ReadCount(rest) != LongTimeStyle)
        return std::nullopt;
    DisplayPicture picture;
    picture.kind = DisplayPicture::Kind::Time;
    picture.style = LongTimeStyle;
    return picture;
}

std::optional<DisplayPicture> ParseNumber(std::string_view rest)
{
    // Only a leading minus is taken, and it is only recorded in signedMinus; "n-12" gives width 12
    // with signedMinus set, and "n--12" fails in ReadCount.
    const bool minus = !rest.empty() && rest.front() == '-';
    if (minus)
        rest.remove_prefix(1);
    const std::optional<int> width = ReadCount(rest);
    if (!width)
        return std::nullopt;
    DisplayPicture picture;
    picture.kind = DisplayPicture::Kind::Number;
    picture.width = *width;
    picture.signedMinus = minus;
    return picture;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

std::string Padded(int value, std::size_t digits)
{
    std::string text = std::to_string(value);
    return std::string(digits > text.size() ? digits - text.size() : 0, '0') + text;
}

std::string FormatDate(std::int64_t value, char separator)
{
    if (value < 10101 || value > 99991231)
        return {};
    const CivilDate date = DateFromNumber(static_cast<std::int32_t>(value));
    // Month is checked first, so DaysInMonth never indexes outside its table; for example, a
    // decoded 31 April is refused because 31 > 30.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysInMonth(date.year, date.month))
        return {};
    // A date picture without a separator shows '/', and the order is always day, month, then a
    // four-digit year.
    const std::string between(1, separator ? separator : '/');
    return Padded(date.day, 2) + between + Padded(date.month, 2) + between + Padded(date.year, 4);
}

std::string FormatTime(std::int64_t value, const DisplayLocale& locale)
{
    // Values outside 1 to 24 * 360000 give an empty string instead of a time.
    if (value < 1 || value > LastTimeNumber)
        return {};
    return FormatTimeOfDay(TimeFromNumber(static_cast<std::int32_t>(value)), locale);
}

// Whether a separator goes before the digit that has `below` digits after it.
bool GroupStartsAbove(std::size_t below, std::size_t first, std::size_t higher)
{
    // Worked example with first 3 and higher 2 on "1234567": separators go before the digits with
    // 5 and 3 digits after them, giving "12,34,567". With higher 0, only the first group is split
    // off.
    return below == first || (below > first && higher > 0 && (below - first) % higher == 0);
}

// Digits grouped as the locale groups them, right to left.
std::string GroupedDigits(std::uint64_t magnitude, const DisplayLocale& locale)
{
    const std::string digits = std::to_string(magnitude);
    if (locale.firstGroupDigits < 1 || locale.groupSeparator.empty())
        return digits;
    const auto first = static_cast<std::size_t>(locale.firstGroupDigits);
    const auto higher = static_cast<std::size_t>(std::max(locale.higherGroupDigits, 0));
    const auto minimum = static_cast<std::size_t>(std::max(locale.minimumGroupingDigits, 1));
    // minimumGroupingDigits can hold grouping back. With first 3 and minimum 2, "1234" stays
    // whole, while "12345" becomes "12,345".
    if (digits.size() < first + minimum)
        return digits;
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && GroupStartsAbove(digits.size() - i, first, higher))
            text += locale.groupSeparator;
        text += digits[i];
    }
    return text;
}

// A minus before a negative value, right-aligned in width characters and
// never cut.
std::string FormatWhole(std::int64_t value, std::size_t width, const DisplayLocale& locale)
{
    const bool negative = value < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for INT64_MIN, whose negation
    // does not fit in int64_t.
    auto magnitude = static_cast<std::uint64_t>(value);
    if (negative)
        magnitude = ~magnitude + 1;
    std::string text = negative ? "-" : "";
    // INT32_MAX shows as the at-least sign before its digits, marking a size that was capped; the
    // value is positive, so no minus is lost.
    if (value == SaturatedValue)
        text = AtLeastSign;
    text += GroupedDigits(magnitude, locale);
    // Padding is measured with CharacterCount, not the byte length, because the at-least sign is
    // text, not a single digit. Text longer than width is left as it is.
    const std::size_t shown = CharacterCount(text);
    return std::string(width > shown ? width - shown : 0, ' ') + text;
}

} // namespace

std::optional<DisplayPicture> DisplayPicture::parse(std::string_view picture)
{
    if (picture.empty())
        return std::nullopt;
    const std::string_view rest = picture.substr(1);
    switch (picture.front()) {
    case 's':
    case 'S':
        return ParseText(rest);
    case 'd':
    case 'D':
        return ParseDate(rest);
    case 't':
    case 'T':
        return ParseTime(rest);
    case 'n':
    case 'N':
        return ParseNumber(rest);
    default:
        return std::nullopt;
    }
}

std::string DisplayPicture::formatText(std::string_view text) const
{
    // A width of 0 or less is passed on as 0.
    return VisibleText(text, width > 0 ? static_cast<std::size_t>(width) : 0);
}

std::string DisplayPicture::formatNumber(std::int64_t value, const DisplayLocale& locale) const
{
    switch (kind) {
    case Kind::Date:
        return FormatDate(value, separator);
    case Kind::Time:
        return FormatTime(value, locale);
    case Kind::Number:
        return FormatWhole(value, static_cast<std::size_t>(width > 0 ? width : 0), locale);
    case Kind::Text:
        return formatText(std::to_string(value));
    }
    return {};
}

// Digits are about equally wide, so a few values stand for all: the
// extremes of a signed 32-bit number (the top one shows as at least
// itself), a date, and one time in every hour, as the AM and PM texts and
// the hour's digits vary.
std::vector<std::string> DisplayPicture::widestTexts(const DisplayLocale& locale) const
{
    // Pictures of kind Text get no sample values, so the result is empty.
    std::vector<std::int64_t> values;
    if (kind == Kind::Number)
        values = {INT32_MAX, INT32_MIN};
    else if (kind == Kind::Date)
        values = {20881228, 20001231};
    else if (kind == Kind::Time)
        for (int hour = 0; hour < 24; ++hour)
            values.push_back(TimeToNumber({hour, 58, 58, 0}));
    std::vector<std::string> texts;
    for (const std::int64_t value : values) {
        const std::string text = formatNumber(value, locale);
        // The right-aligned padding from FormatWhole is removed, and a value that formats to an
        // empty or all-blank string adds an empty entry.
        const std::size_t first = text.find_first_not_of(' ');
        texts.push_back(first == std::string::npos ? std::string() : text.substr(first));
    }
    return texts;
}

} // namespace dirdock

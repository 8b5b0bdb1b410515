/*
 * Renders a time of day from a format such as "h:mm:ss AP t". FormatTimeOfDay walks the format
 * left to right: quoted runs go to WriteQuoted, known letter tokens go to a TimeWriter, and any
 * other byte is copied as it is. The writer takes its numbers from the CivilTime and its AM/PM
 * text and zone from the DisplayLocale. When the locale has no time zone, the zone letters are
 * first removed from the format, along with brackets around them alone and one blank beside them,
 * so that no stray "()" or space is left.
 */
#include "TimeFormat.h"

#include <algorithm>
#include <array>
#include <vector>

namespace dirdock {

namespace {

// Only the last two decimal digits are kept: 7 gives "07", 123 gives "23".
std::string TwoDigits(int value)
{
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// Changes ASCII letters only; other bytes, including UTF-8 sequences, pass unchanged.
std::string CaseOf(std::string text, bool upper)
{
    for (char& c : text) {
        if (upper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Adding 1000 and dropping the first character pads to three digits: hundredths 5 gives 1050, then
// "050". Without full, trailing zeros go but one digit stays: "050" becomes "05", "000" becomes
// "0".
std::string Milliseconds(const CivilTime& time, bool full)
{
    std::string digits = std::to_string(time.hundredths * 10 + 1000).substr(1);
    if (!full) {
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
    }
    return digits;
}

// TokenAt takes the first token that matches, so each longer token stands before its prefix: "HH"
// before "H", "zzz" before "z", "AP" before "A".
constexpr std::array<std::string_view, 15> Tokens = {"HH", "H", "hh", "h", "mm", "m", "ss", "s",
                                                     "zzz", "z", "AP", "A", "ap", "a", "t"};

std::string_view TokenAt(std::string_view format, std::size_t at)
{
    for (const std::string_view token : Tokens) {
        if (format.substr(at, token.size()) == token)
            return token;
    }
    return {};
}

// Whether the format shows AM and PM, which makes "h" count to 12.
bool UsesTwelveHours(std::string_view format)
{
    // Each quote flips the state, so a doubled quote leaves it as it was; the letters of "AP" and
    // "ap" count as well.
    bool quoted = false;
    for (const char c : format) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == 'A' || c == 'a'))
            return true;
    }
    return false;
}

class TimeWriter {
public:
    TimeWriter(const CivilTime& time, const DisplayLocale& locale, bool twelveHours)
        : m_time(time), m_locale(locale), m_twelveHours(twelveHours)
    {
    }

    void token(std::string_view token)
    {
        // Hours 0 and 12 show as 12, hour 13 as 1; "H" and "HH" stay on the 24-hour clock whatever
        // the format.
        const int hour12 = m_time.hour % 12 == 0 ? 12 : m_time.hour % 12;
        const int hour = m_twelveHours ? hour12 : m_time.hour;
        const std::string& meridiem = m_time.hour < 12 ? m_locale.amText : m_locale.pmText;
        if (token == "HH") m_out += TwoDigits(m_time.hour);
        else if (token == "H") m_out += std::to_string(m_time.hour);
        else if (token == "hh") m_out += TwoDigits(hour);
        else if (token == "h") m_out += std::to_string(hour);
        else if (token == "mm") m_out += TwoDigits(m_time.minute);
        else if (token == "m") m_out += std::to_string(m_time.minute);
        else if (token == "ss") m_out += TwoDigits(m_time.second);
        else if (token == "s") m_out += std::to_string(m_time.second);
        else if (token == "zzz") m_out += Milliseconds(m_time, true);
        else if (token == "z") m_out += Milliseconds(m_time, false);
        else if (token == "AP" || token == "A") m_out += CaseOf(meridiem, true);
        else if (token == "ap" || token == "a") m_out += CaseOf(meridiem, false);
        else if (token == "t") zone();
    }

    void literal(std::string_view text) { m_out += text; }
    std::string result() && { return std::move(m_out); }

private:
    void zone() { m_out += m_locale.timeZone; }

    const CivilTime& m_time;
    const DisplayLocale& m_locale;
    bool m_twelveHours;
    std::string m_out;
};

// Quoted text from the opening quote at `at`; returns where it ends.
std::size_t WriteQuoted(TimeWriter& writer, std::string_view format, std::size_t at)
{
    // Outside quotes, a doubled quote writes one quote and opens nothing.
    if (format.substr(at, 2) == "''") {
        writer.literal("'");
        return at + 2;
    }
    // Inside quotes, "''" writes one quote and a lone quote closes, so "'o''clock'" writes
    // o'clock; a quote that is never closed runs to the end of the format.
    ++at;
    while (at < format.size()) {
        if (format.substr(at, 2) == "''") {
            writer.literal("'");
            at += 2;
        } else if (format[at] == '\'') {
            return at + 1;
        } else {
            writer.literal(format.substr(at, 1));
            ++at;
        }
    }
    return at;
}

// Where the format's unquoted time-zone letters stand.
std::vector<std::size_t> ZonePositions(std::string_view format)
{
    std::vector<std::size_t> positions;
    bool quoted = false;
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format[at] == '\'')
            quoted = !quoted;
        else if (!quoted && format[at] == 't')
            positions.push_back(at);
    }
    return positions;
}

bool IsOneOf(std::string_view format, std::size_t at, std::string_view set)
{
    return at < format.size() && set.find(format[at]) != std::string_view::npos;
}

// The format without its time zone: the letter, brackets around it alone,
// and the blank that parts it from the rest ("HH:mm:ss t", "t HH:mm:ss",
// "H:mm:ss (t)" all become the time alone).
std::string WithoutZone(std::string_view format)
{
    std::string result(format);
    const std::vector<std::size_t> positions = ZonePositions(format);
    // Erasing from the last letter backward keeps the earlier positions valid. For "H:mm:ss (t)",
    // the t at 9 has '(' before it and ')' after it, so the span grows to 8..11, then takes the
    // blank at 7, leaving "H:mm:ss".
    for (auto zone = positions.rbegin(); zone != positions.rend(); ++zone) {
        std::size_t from = *zone;
        std::size_t to = from + 1;
        if (from > 0 && IsOneOf(result, from - 1, "([") && IsOneOf(result, to, ")]")) {
            --from;
            ++to;
        }
        // A blank before the zone is taken in preference to one after it, and only one of them
        // goes.
        if (from > 0 && result[from - 1] == ' ')
            --from;
        else if (IsOneOf(result, to, " "))
            ++to;
        result.erase(from, to - from);
    }
    return result;
}

} // namespace

std::string FormatTimeOfDay(const CivilTime& time, const DisplayLocale& locale)
{
    // The stripped copy is named here so that the view made from it below stays valid.
    const std::string withoutZone = locale.timeZone.empty() ? WithoutZone(locale.timeFormat) : std::string();
    const std::string_view format = locale.timeZone.empty() ? std::string_view(withoutZone) : locale.timeFormat;
    // Decided on the format actually written, so a removed part cannot switch the clock.
    TimeWriter writer(time, locale, UsesTwelveHours(format));
    std::size_t at = 0;
    while (at < format.size()) {
        if (format[at] == '\'') {
            at = WriteQuoted(writer, format, at);
            continue;
        }
        const std::string_view token = TokenAt(format, at);
        // Bytes that start no token go one at a time, so UTF-8 sequences are copied whole.
        if (token.empty()) {
            writer.literal(format.substr(at, 1));
            ++at;
        } else {
            writer.token(token);
            at += token.size();
        }
    }
    return std::move(writer).result();
}

} // namespace dirdock

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dirdock {

// What formatting depends on besides the value: passed in, so that tests fix it.
struct DisplayLocale {
    // Long time format in Qt's notation: "HH:mm:ss", "h:mm:ss AP", ...
    std::string timeFormat = "HH:mm:ss";
    std::string groupSeparator = ",";
    // Digits in the group next to the units, and in each group above it:
    // 3 and 3 write 1,234,567; 3 and 2 write 12,34,567.
    int firstGroupDigits = 3;
    int higherGroupDigits = 3;
    // Digits a number needs above its first group before it is grouped at
    // all: 1 writes 1,234; 2 writes 1234 but 12,345.
    int minimumGroupingDigits = 1;
    std::string amText = "AM";
    std::string pmText = "PM";
    // Shown for "t" in the time format; when empty, "t" is left out with
    // the blank and brackets that go with it.
    std::string timeZone;
};

// A display picture such as "s255", "d6-", "t8" or "n-14".
struct DisplayPicture {
    enum class Kind { Text, Date, Time, Number };
    Kind kind = Kind::Text;
    int width = 0;        // characters for text and numbers
    int style = 0;        // date and time style number
    char separator = 0;   // date separator, 0 for the default
    bool signedMinus = false;

    static std::optional<DisplayPicture> parse(std::string_view picture);

    // Text: control characters made visible, cut to the width.
    std::string formatText(std::string_view text) const;
    // Numbers, dates and times. Date and time number 0, and numbers that are
    // no real date or time, show blank. A number picture without "-" still
    // shows the minus of a negative value: a sign is never dropped. The top
    // value of a signed 32-bit field shows as at least itself ("\u22652,147,483,647"):
    // the runtime stores it for anything larger, such as a size over 2 GiB.
    std::string formatNumber(std::int64_t value, const DisplayLocale& locale) const;
    // Texts, without padding, as wide as any that a number, date or time
    // picture shows, for laying out a column; none for a text picture.
    std::vector<std::string> widestTexts(const DisplayLocale& locale) const;
};

} // namespace dirdock

#pragma once

#include <cstddef>
#include <string_view>

// The natural order of texts compared directly, piece by piece, for checking
// the sort keys against: ASCII letters without case, other bytes by value,
// and a run of digits as one piece that sorts where a '0' would, its numbers
// compared by value whatever their length and leading zeros.

namespace dirdock::fuzz {

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline unsigned char FoldedByte(char c)
{
    return static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
}

// The digits of the run at text[at] without leading zeros; at moves past it.
inline std::string_view SignificantDigits(std::string_view text, std::size_t& at)
{
    while (at < text.size() && text[at] == '0')
        ++at;
    const std::size_t first = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return text.substr(first, at - first);
}

// Negative, zero or positive as a comes before, with or after b.
inline int NaturalCompare(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::string_view x = SignificantDigits(a, i);
            const std::string_view y = SignificantDigits(b, j);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int byDigits = x.compare(y); byDigits != 0)
                return byDigits;
            continue;
        }
        const unsigned char x = IsDigit(a[i]) ? '0' : FoldedByte(a[i]);
        const unsigned char y = IsDigit(b[j]) ? '0' : FoldedByte(b[j]);
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    return (i < a.size()) - (j < b.size());
}

} // namespace dirdock::fuzz

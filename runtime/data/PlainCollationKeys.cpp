#include "PlainCollationKeys.h"

#include <unicode/ucol.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace dirdock {

namespace {

// The library reads at most this many digits as one number.
constexpr std::size_t LongestNumber = 254;
constexpr char LevelSeparator = '\x01';

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The two levels of one character's sort key.
struct CharacterKey {
    std::string primary;
    std::string secondary;
};

std::optional<CharacterKey> KeyOf(const UCollator* collator, char16_t character)
{
    std::uint8_t bytes[64];
    const std::int32_t length = ucol_getSortKey(collator, &character, 1, bytes, sizeof bytes);
    if (length < 2 || length > static_cast<std::int32_t>(sizeof bytes))
        return std::nullopt;
    const std::string key(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length) - 1);
    const std::size_t separator = key.find(LevelSeparator);
    if (separator == std::string::npos)
        return std::nullopt;
    return CharacterKey{key.substr(0, separator), key.substr(separator + 1)};
}

using SetPointer = std::unique_ptr<USet, decltype(&uset_close)>;

bool IsAscii(const char16_t* text, std::int32_t length)
{
    return std::all_of(text, text + length, [](char16_t c) { return c < 0x80; });
}

// Whether a tailoring touches ASCII: an ASCII character, or a text that holds
// one, among what it tailors. The library answers this from the tailoring
// alone, which is small; the other characters weigh as in the root order.
bool AsciiTailored(const UCollator* collator)
{
    UErrorCode status = U_ZERO_ERROR;
    SetPointer tailored(ucol_getTailoredSet(collator, &status), uset_close);
    if (U_FAILURE(status) || tailored == nullptr)
        return true;
    const std::int32_t items = uset_getItemCount(tailored.get());
    for (std::int32_t i = 0; i < items; ++i) {
        UChar32 start = 0;
        UChar32 end = 0;
        char16_t text[256];
        UErrorCode itemStatus = U_ZERO_ERROR;
        const std::int32_t length = uset_getItem(tailored.get(), i, &start, &end, text, 256, &itemStatus);
        if (U_FAILURE(itemStatus))
            return true;
        const bool ascii =
            length == 0 ? start < 0x80 : std::any_of(text, text + length, [](char16_t c) { return c < 0x80; });
        if (ascii)
            return true;
    }
    return false;
}

struct Weight {
    std::string primary;
    int character; // -1 for the digits
};

} // namespace

bool PlainCollationKeys::AsciiContractsOrExpands(const UCollator* collator)
{
    SetPointer contractions(uset_openEmpty(), uset_close);
    SetPointer expansions(uset_openEmpty(), uset_close);
    UErrorCode status = U_ZERO_ERROR;
    ucol_getContractionsAndExpansions(collator, contractions.get(), expansions.get(), true, &status);
    if (U_FAILURE(status))
        return true;
    for (char16_t c = 0; c < 0x80; ++c) {
        if (uset_contains(expansions.get(), c))
            return true;
    }
    const std::int32_t items = uset_getItemCount(contractions.get());
    for (std::int32_t i = 0; i < items; ++i) {
        char16_t text[256];
        UErrorCode itemStatus = U_ZERO_ERROR;
        const std::int32_t length = uset_getItem(contractions.get(), i, nullptr, nullptr, text, 256, &itemStatus);
        if (U_FAILURE(itemStatus) || (length > 0 && IsAscii(text, length)))
            return true;
    }
    return false;
}

std::optional<PlainCollationKeys> PlainCollationKeys::For(const UCollator* collator)
{
    // Listing every contraction and expansion takes the library some
    // milliseconds, the most of a small sort in a fresh process. The root
    // order has none in ASCII (a test holds the library to that), so only a
    // tailoring that touches ASCII needs the full search.
    if (collator == nullptr || (AsciiTailored(collator) && AsciiContractsOrExpands(collator)))
        return std::nullopt;
    const std::optional<CharacterKey> zero = KeyOf(collator, u'0');
    if (!zero || zero->primary.empty())
        return std::nullopt;
    const char digitLead = zero->primary.front();
    std::vector<Weight> weights{{std::string(1, digitLead), -1}};
    for (char16_t c = 0; c < 0x80; ++c) {
        const std::optional<CharacterKey> key = KeyOf(collator, c);
        if (!key)
            return std::nullopt;
        const bool ignored = key->primary.empty();
        if (ignored && key->secondary.empty())
            continue;
        // Every weighed character must weigh alike on the second level, so
        // that only the first level and the bytes part plain texts; and the
        // digits' lead byte must be theirs alone.
        if (ignored || key->secondary != zero->secondary || (key->primary.front() == digitLead) != IsDigit(static_cast<char>(c)))
            return std::nullopt;
        if (!IsDigit(static_cast<char>(c)))
            weights.push_back({key->primary, c});
    }
    std::stable_sort(weights.begin(), weights.end(), [](const Weight& a, const Weight& b) { return a.primary < b.primary; });
    PlainCollationKeys keys;
    std::uint8_t rank = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (i == 0 || weights[i].primary != weights[i - 1].primary)
            ++rank;
        if (weights[i].character < 0)
            keys.m_digitRank = rank;
        else
            keys.m_rank[static_cast<std::size_t>(weights[i].character)] = rank;
    }
    return keys;
}

bool PlainCollationKeys::IsPlain(std::string_view text)
{
    // The high bits eight bytes at a time: a sort asks this of every record.
    std::uint64_t high = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        high |= word;
    }
    for (; at < text.size(); ++at)
        high |= static_cast<unsigned char>(text[at]);
    if ((high & 0x8080808080808080ull) != 0)
        return false;
    if (text.size() <= LongestNumber)
        return true;
    std::size_t digits = 0;
    for (const char c : text) {
        digits = IsDigit(c) ? digits + 1 : 0;
        if (digits > LongestNumber)
            return false;
    }
    return true;
}

// A number is its digits' rank, its count of significant digits (at most
// 254, one byte) and those digits: shorter numbers first, equal lengths
// digit by digit, leading zeros of no account, as the library orders them.
void PlainCollationKeys::append(std::string& out, std::string_view text) const
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (!IsDigit(text[at])) {
            if (byte < m_rank.size() && m_rank[byte] != 0)
                out.push_back(static_cast<char>(m_rank[byte]));
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        std::size_t first = at;
        while (first < end && text[first] == '0')
            ++first;
        out.push_back(static_cast<char>(m_digitRank));
        out.push_back(static_cast<char>(std::min(end - first, LongestNumber)));
        out.append(text.substr(first, end - first));
        at = end;
    }
}

} // namespace dirdock

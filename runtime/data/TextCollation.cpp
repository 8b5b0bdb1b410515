#include "TextCollation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace dirdock {

namespace {

// Marks a key made of a text's own bytes, when the library could not make
// one; such keys sort after the collated ones and among themselves by byte.
constexpr char ByteKeyMark = '\xFF';

bool IsRootName(std::string_view name)
{
    const std::string_view language = name.substr(0, name.find_first_of(".@"));
    return language.empty() || language == "C" || language == "POSIX";
}

// Secondary strength: base letters, then accents. Case is left to the tie
// on bytes, which puts capitals first ("A" 0x41 before "a" 0x61), as the
// order did for ASCII names before it knew any other script. Numeric
// collation orders "file2" before "file10"; normalization makes composed
// and decomposed accents (as some file systems store them) equal.
UCollator* OpenCollator(std::string_view localeName)
{
    const std::string name = IsRootName(localeName) ? std::string("und") : std::string(localeName);
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(name.c_str(), &status);
    if (U_SUCCESS(status)) {
        ucol_setStrength(collator, UCOL_SECONDARY);
        ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    }
    if (U_FAILURE(status)) {
        ucol_close(collator);
        return nullptr;
    }
    return collator;
}

// UTF-8 to UTF-16, each ill-formed sequence read as U+FFFD. A UTF-8 text
// never takes more UTF-16 units than it has bytes.
bool ToUtf16(std::string_view text, std::vector<char16_t>& buffer, std::int32_t& length)
{
    if (text.size() > INT32_MAX / 2)
        return false;
    buffer.resize(std::max<std::size_t>(text.size(), 1));
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) {
        std::copy(text.begin(), text.end(), buffer.begin());
        length = static_cast<std::int32_t>(text.size());
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(buffer.data(), static_cast<std::int32_t>(buffer.size()), &length, text.data(),
                         static_cast<std::int32_t>(text.size()), 0xFFFD, nullptr, &status);
    return U_SUCCESS(status);
}

} // namespace

TextCollation::TextCollation(std::string_view localeName)
    : m_collator(OpenCollator(localeName)), m_plainKeys(PlainCollationKeys::For(m_collator))
{
}

TextCollation::~TextCollation()
{
    ucol_close(m_collator);
}

const TextCollation& TextCollation::Root()
{
    static const TextCollation root("");
    return root;
}

int TextCollation::compare(std::string_view a, std::string_view b) const
{
    KeyMaker maker(*this, IsPlain(a) && IsPlain(b));
    std::string keyA;
    std::string keyB;
    maker.append(keyA, a);
    maker.append(keyB, b);
    return CompareCollated(keyA, a, keyB, b);
}

TextCollation::KeyMaker::KeyMaker(const TextCollation& collation, bool plainTexts)
    : m_collation(collation), m_plainKeys(plainTexts && collation.m_plainKeys ? &*collation.m_plainKeys : nullptr)
{
}

TextCollation::KeyMaker::~KeyMaker()
{
    ucol_close(m_collator);
}

void TextCollation::KeyMaker::append(std::string& out, std::string_view text)
{
    if (m_plainKeys != nullptr && PlainCollationKeys::IsPlain(text))
        m_plainKeys->append(out, text);
    else
        appendCollated(out, text);
}

// Any failure of the library falls back to the text's bytes for that key
// alone: the record keeps its place in a total order and nothing is lost.
void TextCollation::KeyMaker::appendCollated(std::string& out, std::string_view text)
{
    if (!m_cloned && m_collation.m_collator != nullptr) {
        m_cloned = true;
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_clone(m_collation.m_collator, &status);
        if (U_FAILURE(status)) {
            ucol_close(m_collator);
            m_collator = nullptr;
        }
    }
    std::int32_t length = 0;
    if (m_collator == nullptr || !ToUtf16(text, m_utf16, length)) {
        appendBytes(out, text);
        return;
    }
    const std::size_t start = out.size();
    const auto room = static_cast<std::int32_t>(std::min<std::size_t>(text.size() * 4 + 32, INT32_MAX));
    out.resize(start + static_cast<std::size_t>(room));
    const auto* units = reinterpret_cast<const UChar*>(m_utf16.data());
    std::int32_t needed = ucol_getSortKey(m_collator, units, length, reinterpret_cast<std::uint8_t*>(out.data() + start), room);
    if (needed > room) {
        out.resize(start + static_cast<std::size_t>(needed));
        needed = ucol_getSortKey(m_collator, units, length, reinterpret_cast<std::uint8_t*>(out.data() + start), needed);
    }
    if (needed <= 0 || out.size() < start + static_cast<std::size_t>(needed)) {
        out.resize(start);
        appendBytes(out, text);
        return;
    }
    // The key's closing zero adds nothing to a comparison of known lengths.
    out.resize(start + static_cast<std::size_t>(needed) - 1);
}

void TextCollation::KeyMaker::appendBytes(std::string& out, std::string_view text) const
{
    out.push_back(ByteKeyMark);
    out.append(text);
}

int CompareCollated(std::string_view keyA, std::string_view textA, std::string_view keyB, std::string_view textB)
{
    const int byKey = keyA.compare(keyB);
    return byKey != 0 ? byKey : textA.compare(textB);
}

} // namespace dirdock

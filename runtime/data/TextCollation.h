#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PlainCollationKeys.h"

struct UCollator;

namespace dirdock {

// The order of texts in one locale's collation: base letters first; then
// accents; case and anything else only through the texts' own bytes, which
// break every remaining tie, so that only identical texts compare equal.
// Runs of digits order by their numeric value.
//
// Keys are byte strings whose plain byte order is that order: a sort makes
// each text's key once and then compares bytes only.
class TextCollation {
public:
    // localeName as "de_DE" or "sv_SE"; "", "C" and "POSIX" take the root
    // order, which is the common order of the world's scripts. An unknown
    // name also takes the root order.
    explicit TextCollation(std::string_view localeName);
    ~TextCollation();
    TextCollation(const TextCollation&) = delete;
    TextCollation& operator=(const TextCollation&) = delete;

    // The root order, made once for the whole process.
    static const TextCollation& Root();

    // Whether a text can take a plain key: all ASCII (see
    // PlainCollationKeys).
    static bool IsPlain(std::string_view text) { return PlainCollationKeys::IsPlain(text); }

    // Makes keys on one thread: each maker holds its own copy of the
    // collator, which the library asks of every thread that uses one.
    class KeyMaker {
    public:
        // With plainTexts, the caller has found every text it will key
        // plain, and keys come from a table where the collation allows:
        // they order as the library's keys do but compare only with keys of
        // a maker made the same way.
        explicit KeyMaker(const TextCollation& collation, bool plainTexts = false);
        ~KeyMaker();
        KeyMaker(const KeyMaker&) = delete;
        KeyMaker& operator=(const KeyMaker&) = delete;

        // Appends the key of text, which is UTF-8; bytes that are not are
        // read as U+FFFD, and the tie on bytes keeps such texts apart.
        void append(std::string& out, std::string_view text);

    private:
        void appendCollated(std::string& out, std::string_view text);
        void appendBytes(std::string& out, std::string_view text) const;

        const TextCollation& m_collation;
        const PlainCollationKeys* m_plainKeys = nullptr;
        bool m_cloned = false;
        UCollator* m_collator = nullptr;
        std::vector<char16_t> m_utf16;
    };

    // Compares two texts in this order: negative, 0 or positive.
    int compare(std::string_view a, std::string_view b) const;

    // True when the collation library served this locale; false when it
    // failed and keys fall back to the texts' bytes.
    bool collates() const { return m_collator != nullptr; }
    // True when plain texts take keys from a table.
    bool hasPlainKeys() const { return m_plainKeys.has_value(); }

private:
    UCollator* m_collator = nullptr;
    std::optional<PlainCollationKeys> m_plainKeys;
};

// The order of two texts given their keys from the same collation: by key,
// then by the texts' bytes.
int CompareCollated(std::string_view keyA, std::string_view textA, std::string_view keyB, std::string_view textB);

} // namespace dirdock

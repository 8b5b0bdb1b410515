#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct UCollator;

namespace dirdock {

// Collation keys for plain texts, all ASCII, made from a table instead of
// by the collation library, which takes many times as long: most file names
// are plain. A character's key byte is the rank of its primary weight among
// those of the ASCII characters, as the collator itself weighs them; a run
// of digits is the digits' place in that order followed by the number. For
// plain texts the order of these keys is the order of the library's own
// keys at secondary strength, so that one sort uses one kind or the other,
// never both.
class PlainCollationKeys {
public:
    // The table of a collator (numeric, secondary strength), or nothing when
    // it weighs some ASCII text in a way one byte a character cannot follow:
    // contractions or expansions of ASCII characters, or secondary weights
    // that differ among them.
    static std::optional<PlainCollationKeys> For(const UCollator* collator);

    // Whether some ASCII character expands to several weights, or some
    // ASCII text contracts to one ("ch" in Czech, "aa" in Danish). It lists
    // every contraction and expansion of the collator, which is slow.
    static bool AsciiContractsOrExpands(const UCollator* collator);

    // All ASCII, with no run of more digits than the library reads as one
    // number.
    static bool IsPlain(std::string_view text);

    // Appends the key of a plain text.
    void append(std::string& out, std::string_view text) const;

private:
    std::array<std::uint8_t, 128> m_rank{}; // 0: ignored
    std::uint8_t m_digitRank = 0;
};

} // namespace dirdock

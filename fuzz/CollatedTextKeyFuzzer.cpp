#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/StrictWeakOrder.h"
#include "runtime/data/TextCollation.h"

// The collated sort key, in the root order and in two locales whose
// letters order differently: keys compare as the collation compares the
// texts, only identical texts tie, a sort's order (key, then the text's
// bytes) is a strict weak order on every triple, and plain keys from the
// table order as the library's keys do. Input: texts separated by zero
// bytes; each is also taken with its case swapped and with zeros before its
// numbers, so that near-ties are common.

namespace dirdock::fuzz {
namespace {

constexpr std::size_t MaxTexts = 5;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string ZeroPadded(std::string_view text)
{
    std::string padded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsDigit(text[i]) && (i == 0 || !IsDigit(text[i - 1])))
            padded += "00";
        padded += text[i];
    }
    return padded;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

std::vector<std::string> Keys(const TextCollation& collation, const std::vector<std::string>& texts, bool plain)
{
    TextCollation::KeyMaker maker(collation, plain);
    std::vector<std::string> keys;
    for (const std::string& text : texts) {
        keys.emplace_back();
        maker.append(keys.back(), text);
    }
    return keys;
}

void CheckIn(const TextCollation& collation, const std::vector<std::string>& texts)
{
    const std::vector<std::string> keys = Keys(collation, texts, false);
    const auto order = [&](std::size_t a, std::size_t b) {
        return CompareCollated(keys[a], texts[a], keys[b], texts[b]);
    };
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = 0; b < texts.size(); ++b) {
            FUZZ_REQUIRE(Sign(order(a, b)) == Sign(collation.compare(texts[a], texts[b])));
            FUZZ_REQUIRE((order(a, b) == 0) == (texts[a] == texts[b]));
        }
    }
    CheckStrictWeakOrder(texts.size(), [&](std::size_t a, std::size_t b) { return order(a, b) < 0; });

    bool allPlain = true;
    for (const std::string& text : texts)
        allPlain = allPlain && TextCollation::IsPlain(text);
    if (allPlain) {
        const std::vector<std::string> plainKeys = Keys(collation, texts, true);
        for (std::size_t a = 0; a < texts.size(); ++a) {
            for (std::size_t b = 0; b < texts.size(); ++b)
                FUZZ_REQUIRE(Sign(CompareCollated(plainKeys[a], texts[a], plainKeys[b], texts[b])) ==
                             Sign(order(a, b)));
        }
    }

    std::string appended = "prefix";
    TextCollation::KeyMaker(collation).append(appended, texts.front());
    FUZZ_REQUIRE(appended == "prefix" + keys.front());
}

void Check(const std::vector<std::string_view>& parts)
{
    if (parts.empty())
        return;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < parts.size() && i < MaxTexts; ++i) {
        texts.emplace_back(parts[i]);
        texts.push_back(SwapCase(parts[i]));
        texts.push_back(ZeroPadded(parts[i]));
    }
    static const TextCollation german("de_DE");
    static const TextCollation swedish("sv_SE");
    CheckIn(TextCollation::Root(), texts);
    CheckIn(german, texts);
    CheckIn(swedish, texts);
}

} // namespace
} // namespace dirdock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dirdock::fuzz::Check(dirdock::fuzz::Split(dirdock::fuzz::AsText(data, size), '\0'));
    return 0;
}

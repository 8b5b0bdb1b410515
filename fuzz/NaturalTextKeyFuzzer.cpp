#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/NaturalOrder.h"
#include "fuzz/StrictWeakOrder.h"
#include "runtime/data/NaturalTextKey.h"

// The natural sort key: keys compare as the texts do in natural order, equal
// exactly for texts that differ in case or leading zeros only, and the order
// a sort uses (key, then the text's bytes) is a strict weak order on every
// triple. Input: texts separated by zero bytes; each is also taken with its
// case swapped and with zeros before its numbers, so that ties are common.

namespace dirdock::fuzz {
namespace {

constexpr std::size_t MaxTexts = 5;

std::string Key(std::string_view text)
{
    std::string key;
    AppendNaturalTextKey(key, text);
    return key;
}

std::string SwapCase(std::string_view text)
{
    std::string swapped(text);
    for (char& c : swapped) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return swapped;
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

void Check(const std::vector<std::string_view>& parts)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < parts.size() && i < MaxTexts; ++i) {
        texts.emplace_back(parts[i]);
        texts.push_back(SwapCase(parts[i]));
        texts.push_back(ZeroPadded(parts[i]));
    }
    std::vector<std::string> keys;
    for (const std::string& text : texts)
        keys.push_back(Key(text));

    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = 0; b < texts.size(); ++b)
            FUZZ_REQUIRE(Sign(keys[a].compare(keys[b])) == Sign(NaturalCompare(texts[a], texts[b])));
    }
    CheckStrictWeakOrder(texts.size(), [&](std::size_t a, std::size_t b) {
        const int byKey = keys[a].compare(keys[b]);
        return byKey != 0 ? byKey < 0 : texts[a] < texts[b];
    });

    std::string appended = "prefix";
    AppendNaturalTextKey(appended, texts.front());
    FUZZ_REQUIRE(appended == "prefix" + keys.front());
}

} // namespace
} // namespace dirdock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dirdock::fuzz::Check(dirdock::fuzz::Split(dirdock::fuzz::AsText(data, size), '\0'));
    return 0;
}

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "runtime/data/TextCollation.h"

namespace dirdock {
namespace {

std::vector<std::string> Sorted(std::vector<std::string> texts, const TextCollation& collation)
{
    std::stable_sort(texts.begin(), texts.end(),
                     [&](const std::string& a, const std::string& b) { return collation.compare(a, b) < 0; });
    return texts;
}

struct OrderCase {
    const char* label;
    const char* locale;
    std::vector<std::string> ascending;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }
};

class CollationOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Each case lists texts in the order a reader of that locale expects;
// sorting them reversed and shuffled must give that order back.
TEST_P(CollationOrderTest, SortsAsTheLocaleReads)
{
    const OrderCase& c = GetParam();
    const TextCollation collation(c.locale);
    ASSERT_TRUE(collation.collates());
    std::vector<std::string> texts(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(Sorted(texts, collation), c.ascending);
    std::shuffle(texts.begin(), texts.end(), std::mt19937(3));
    EXPECT_EQ(Sorted(texts, collation), c.ascending);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollationOrderTest,
    ::testing::Values(
        OrderCase{"germanUmlautsWithTheirBase", "de_DE",
                  {"Apfel", "\xC3\x84pfel", "Birne", "Oase", "\xC3\x96l", "Zitrone"}},
        OrderCase{"swedishUmlautsAfterZ", "sv_SE",
                  {"Apfel", "Birne", "Oase", "Zitrone", "\xC3\x84pfel", "\xC3\x96l"}},
        OrderCase{"cLocaleTakesTheRootOrder", "C",
                  {"Apfel", "\xC3\x84pfel", "Birne", "Oase", "\xC3\x96l", "Zitrone"}},
        OrderCase{"accentsBeforeCaseCapitalsFirst", "en_US", {"Apfel", "apfel", "\xC3\x84pfel", "\xC3\xA4pfel"}},
        OrderCase{"digitRunsByValue", "en_US", {"File1", "file2", "File10", "file010a", "file100"}},
        OrderCase{"leadingZerosTieOnBytes", "de_DE", {"f007", "f07", "f7", "f8"}},
        OrderCase{"blankAndPunctuationFirst", "en_US", {"a b", "a_b", "a-b", "a.b", "a1", "ab"}},
        OrderCase{"composedAndDecomposedTogether", "de_DE", {"e", "e\xCC\x81", "\xC3\xA9", "f"}},
        OrderCase{"otherScripts", "en_US", {"alpha", "omega", "\xCE\xB1\xCE\xBB\xCF\x86\xCE\xB1", "\xD0\xB1"}},
        OrderCase{"otherDigits", "en_US", {"n\xD9\xA2", "n3", "n10"}},
        OrderCase{"emptyFirst", "de_DE", {"", "0", "a"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Only identical texts compare equal, whatever their bytes: what the
// library cannot read still has one place.
TEST(TextCollationTest, ATotalOrderOverAnyBytes)
{
    std::vector<std::string> texts = {"", "\xFF", "\xFE", "a\xFF", "a\xFE", "\xC3", "\xC3(", "\xCC\x81", "\xCC\x81\xCC\x80",
                                      "\xCC\x80\xCC\x81", "\xEF\xBF\xBD", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                      std::string("\0", 1), std::string("a\0", 2), "a", "A"};
    std::mt19937 random(11);
    for (int i = 0; i < 200; ++i) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 6)(random), '\0');
        for (char& c : text)
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        texts.push_back(text);
    }
    const TextCollation collation("de_DE");
    const std::vector<std::string> sorted = Sorted(texts, collation);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            const int order = collation.compare(sorted[i], sorted[j]);
            const int expected = sorted[i] == sorted[j] ? 0 : (i < j ? -1 : 1);
            ASSERT_EQ(order < 0 ? -1 : (order > 0 ? 1 : 0), expected) << i << " " << j;
        }
    }
}

TEST(TextCollationTest, KeysCompareAsTheirTexts)
{
    const TextCollation collation("sv_SE");
    const std::vector<std::string> texts = {"\xC3\x96l", "Zitrone", "zitrone", "x10", "x9", "\xFF", ""};
    TextCollation::KeyMaker maker(collation);
    std::vector<std::string> keys;
    for (const std::string& text : texts) {
        keys.emplace_back();
        maker.append(keys.back(), text);
        EXPECT_EQ(keys.back().find('\0'), std::string::npos) << text;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = 0; j < texts.size(); ++j) {
            const int byKeys = CompareCollated(keys[i], texts[i], keys[j], texts[j]);
            const int byTexts = collation.compare(texts[i], texts[j]);
            EXPECT_EQ(byKeys < 0, byTexts < 0) << texts[i] << " " << texts[j];
            EXPECT_EQ(byKeys == 0, i == j) << texts[i] << " " << texts[j];
        }
    }
}

TEST(TextCollationTest, UnknownLocalesTakeTheRootOrder)
{
    for (const char* name : {"xx_YY", "", "POSIX", "C.UTF-8", "de_DE.UTF-8@euro"}) {
        const TextCollation collation(name);
        EXPECT_TRUE(collation.collates()) << name;
        EXPECT_LT(collation.compare("\xC3\x84pfel", "Birne"), 0) << name;
        EXPECT_LT(collation.compare("x9", "x10"), 0) << name;
    }
}

} // namespace
} // namespace dirdock

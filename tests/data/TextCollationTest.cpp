/*
 * Tests TextCollation, which orders texts as a locale reads them, and its KeyMaker, whose keys
 * compared with CompareCollated must order texts as compare does. Sorted stable-sorts texts with
 * compare, both for the locale cases and for the check that any bytes get a total order.
 * OrderByKeys sorts indices through one maker's keys, so two makers can be checked against each
 * other on random ASCII. Further tests fix where IsPlain stops and check that unknown locale names
 * still collate in a root order.
 */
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
    // Stable, so texts that compare equal keep their input order. The reversed and shuffled inputs
    // then come out alike only if distinct texts never tie.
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
    // ASSERT ends the case here if the collation reports that it cannot collate.
    ASSERT_TRUE(collation.collates());
    std::vector<std::string> texts(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(Sorted(texts, collation), c.ascending);
    std::shuffle(texts.begin(), texts.end(), std::mt19937(3));
    EXPECT_EQ(Sorted(texts, collation), c.ascending);
}

// German keeps umlaut words beside their base letter while Swedish puts them after Z, and C gives
// the German list. Digit runs compare by value, so File10 follows file2, and runs of equal value
// such as f007, f07 and f7 fall back to bytes. Accents weigh before case, with capitals first, and
// blanks and punctuation sort before digits and letters.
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
    // The fixed texts mix invalid and cut-off byte sequences, embedded NULs and case twins. 200
    // random texts of zero to six bytes follow them.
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
            // A pair at positions i < j must compare negative unless the texts are the same bytes.
            // Any tie between different texts, or any disagreement with the sort, fails.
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
        // Each text gets a fresh key from the same maker.
        maker.append(keys.back(), text);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = 0; j < texts.size(); ++j) {
            // CompareCollated receives the texts as well as the keys. It must give 0 only when an
            // entry meets itself, even for Zitrone against zitrone.
            const int byKeys = CompareCollated(keys[i], texts[i], keys[j], texts[j]);
            const int byTexts = collation.compare(texts[i], texts[j]);
            EXPECT_EQ(byKeys < 0, byTexts < 0) << texts[i] << " " << texts[j];
            EXPECT_EQ(byKeys == 0, i == j) << texts[i] << " " << texts[j];
        }
    }
}

std::string RandomPlainText(std::mt19937& random)
{
    // ASCII only, including tab, 0x01 and 0x7F. About one character in 61 is followed by a run of
    // 20 to 254 sevens, reaching toward the 254-digit limit that IsPlain accepts.
    static const std::string characters =
        "aAbBcChHiIlLsSvVwWyYzZ0123456789 \t\x01\x7F-_.,;:!?'\"()[]{}@*/\\&#%`^+<=>|~$";
    std::string text;
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 12)(random);
    for (std::size_t i = 0; i < length; ++i) {
        text += characters[std::uniform_int_distribution<std::size_t>(0, characters.size() - 1)(random)];
        if (std::uniform_int_distribution<int>(0, 60)(random) == 0)
            text += std::string(std::uniform_int_distribution<std::size_t>(20, 254)(random), '7');
    }
    return text;
}

// The order of texts by one maker's keys, ties broken by bytes.
std::vector<std::size_t> OrderByKeys(const std::vector<std::string>& texts, TextCollation::KeyMaker& maker)
{
    std::vector<std::string> keys(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        maker.append(keys[i], texts[i]);
    std::vector<std::size_t> order(texts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting indices rather than texts lets two makers' orders be compared as plain vectors.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return CompareCollated(keys[a], texts[a], keys[b], texts[b]) < 0;
    });
    return order;
}

struct PlainCase {
    const char* locale;
    bool plainKeys;
};

// Keys from the table must give exactly the library's order wherever the
// table is used; locales whose ASCII letters contract go without it.
TEST(TextCollationTest, PlainKeysOrderAsTheLibrarysKeys)
{
    // The empty name is tried as well, and every listed locale, with plain keys or without, must
    // give one order through both makers.
    const PlainCase cases[] = {{"", true},        {"en_US", true},  {"de_DE", true},  {"sv_SE", true},
                               {"fr_CA", true},   {"tr_TR", true},  {"ja_JP", true},  {"th_TH", true},
                               {"da_DK", false},  {"cs_CZ", false}, {"hu_HU", false}, {"lt_LT", false}};
    std::mt19937 random(5);
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i)
        texts.push_back(RandomPlainText(random));
    for (const std::string& text : texts)
        ASSERT_TRUE(TextCollation::IsPlain(text)) << text;
    for (const PlainCase& c : cases) {
        const TextCollation collation(c.locale);
        EXPECT_EQ(collation.hasPlainKeys(), c.plainKeys) << c.locale;
        // The makers differ only in their second argument, and their orders must match for every
        // locale.
        TextCollation::KeyMaker plain(collation, true);
        TextCollation::KeyMaker collated(collation, false);
        EXPECT_EQ(OrderByKeys(texts, plain), OrderByKeys(texts, collated)) << c.locale;
    }
}

TEST(TextCollationTest, PlainMeansAsciiWithNumbersTheLibraryReadsWhole)
{
    EXPECT_TRUE(TextCollation::IsPlain(""));
    EXPECT_TRUE(TextCollation::IsPlain("report 2024.txt"));
    // 254 digits are the longest run still plain; 255 are not.
    EXPECT_TRUE(TextCollation::IsPlain(std::string(254, '9')));
    EXPECT_FALSE(TextCollation::IsPlain(std::string(255, '9')));
    EXPECT_FALSE(TextCollation::IsPlain("caf\xC3\xA9"));
    EXPECT_FALSE(TextCollation::IsPlain("\xFF"));
}

TEST(TextCollationTest, UnknownLocalesTakeTheRootOrder)
{
    // Unknown, empty, POSIX, C.UTF-8 and a name with a modifier must all still collate, with the
    // first umlaut word before Birne and x9 before x10.
    for (const char* name : {"xx_YY", "", "POSIX", "C.UTF-8", "de_DE.UTF-8@euro"}) {
        const TextCollation collation(name);
        EXPECT_TRUE(collation.collates()) << name;
        EXPECT_LT(collation.compare("\xC3\x84pfel", "Birne"), 0) << name;
        EXPECT_LT(collation.compare("x9", "x10"), 0) << name;
    }
}

} // namespace
} // namespace dirdock

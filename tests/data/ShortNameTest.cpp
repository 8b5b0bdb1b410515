/*
 * Tests IsValidShortName, which decides whether a name already has the short 8.3 form, and
 * MakeShortNames, which gives each long name in a list one short name, result k for input k. The
 * parameterised table pins exact results for upper-casing, replacement characters, ~N numbering
 * and the shrinking of the base as N gains digits. It also covers names already in the list, which
 * generated names must avoid. The fixed tests push numbers past 9 and 99 and across base lengths,
 * and check that results are distinct, valid and the same whatever the input order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runtime/data/ShortName.h"

namespace dirdock {
namespace {

struct ValidCase {
    const char* name;
    bool valid;
    // Prints the name through PrintToString, which quotes it, so the empty and non-ASCII cases
    // read clearly in failure output.
    friend void PrintTo(const ValidCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.name)); }
};

class ValidShortNameTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidShortNameTest, Decides)
{
    EXPECT_EQ(IsValidShortName(GetParam().name), GetParam().valid) << GetParam().name;
}

// By these cases a valid name has a base of one to eight characters, an optional extension of one
// to three characters after a single dot, and no space, '+' or non-ASCII byte, while $ ~ _ ( ) are
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidShortNameTest,
    ::testing::Values(ValidCase{"README", true}, ValidCase{"readme.txt", true}, ValidCase{"ABCDEFGH.IJK", true},
                      ValidCase{"ABCDEFGHI", false}, ValidCase{"A.IJKL", false}, ValidCase{"A.B.C", false},
                      ValidCase{".profile", false}, ValidCase{"NAME.", false}, ValidCase{"A B", false},
                      ValidCase{"A+B", false}, ValidCase{"$~_(1)", true}, ValidCase{"\xC3\xA9.TXT", false},
                      ValidCase{"", false}));

// shortNames[k] is the expected result for longNames[k].
struct GenerateCase {
    const char* label;
    std::vector<std::string> longNames;
    std::vector<std::string> shortNames;
    friend void PrintTo(const GenerateCase& c, std::ostream* os) { *os << c.label; }
};

class MakeShortNamesTest : public ::testing::TestWithParam<GenerateCase> {};

// prefix + 1 .. last + suffix, for sets of names with numbers in them.
std::vector<std::string> Numbered(const std::string& prefix, int last, const std::string& suffix)
{
    std::vector<std::string> names;
    for (int i = 1; i <= last; ++i)
        names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

// Order matters, because results are compared by position and numbers go out by the byte order of
// all the names.
std::vector<std::string> Joined(std::vector<std::string> names, const std::vector<std::string>& more)
{
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Names already in the list are never produced again. An existing LONGFI~1.DOC pushes the new name
// to ~2, and AB~10.C leaves numbers 1 to 9 and 11 to 13 to the twelve spaced names. Lookalikes
// such as AB~01.C, AB~0.C and AB~X.C block nothing.
TEST_P(MakeShortNamesTest, Makes)
{
    const GenerateCase& c = GetParam();
    // The views point into the parameter's strings, which outlive the call.
    const std::vector<std::string_view> views(c.longNames.begin(), c.longNames.end());
    EXPECT_EQ(MakeShortNames(views), c.shortNames);
}

// Spaces are dropped, the base is cut so that it fits eight characters together with ~N, and the
// extension is taken after the last dot and cut to three, so archive.tar.gz gives ARCHIV~1.GZ.
// Each invalid byte and each whole UTF-8 character becomes one underscore. Numbers follow the byte
// order of the long names, not their place in the list: photo album 1.jpg takes ~1 though it is
// listed second, and notes1 10.txt sorts before notes1 2.txt and takes ~2. A valid upper-case name
// keeps itself, so ABC.TXT pushes abc.txt to ABC~1.TXT.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeShortNamesTest,
    ::testing::Values(
        GenerateCase{"validUpperCased", {"readme.txt", "Makefile"}, {"README.TXT", "MAKEFILE"}},
        GenerateCase{"longBase", {"Long filename.document"}, {"LONGFI~1.DOC"}},
        GenerateCase{"extraDotsDropped", {"archive.tar.gz"}, {"ARCHIV~1.GZ"}},
        GenerateCase{"badCharacters", {"a+b=c.txt"}, {"A_B_C~1.TXT"}},
        GenerateCase{"oneUnderscoreACharacter", {"caf\xC3\xA9 menu.txt"}, {"CAF_ME~1.TXT"}},
        GenerateCase{"umlautInTheName", {"Gr\xC3\xB6\xC3\x9F" "e.txt"}, {"GR__E~1.TXT"}},
        GenerateCase{"threeAndFourByteCharacters", {"\xE2\x82\xAC" "x\xF0\x9F\x98\x80y.\xE2\x82\xAC" "ab"},
                     {"_X_Y~1._AB"}},
        GenerateCase{"invalidBytesOneEach", {"a\xFF\xFE" "b\xC3.txt"}, {"A__B_~1.TXT"}},
        GenerateCase{"numbersByByteOrder", {"photo album 2.jpg", "photo album 1.jpg"}, {"PHOTOA~2.JPG", "PHOTOA~1.JPG"}},
        GenerateCase{"skipsExistingShortName", {"LONGFI~1.DOC", "Long filename.doc"}, {"LONGFI~1.DOC", "LONGFI~2.DOC"}},
        GenerateCase{"caseTwins", {"abc.txt", "ABC.TXT"}, {"ABC~1.TXT", "ABC.TXT"}},
        GenerateCase{"dotFile", {".profile"}, {"~1.PRO"}},
        GenerateCase{"extensionOfBadCharacters", {"x.+"}, {"X~1._"}},
        GenerateCase{"shortBaseLongExtension", {"a.html"}, {"A~1.HTM"}},
        // Stems whose bases are cut to the same five characters once their
        // numbers have two digits share those numbers, in byte order.
        GenerateCase{"stemsShareCutBases",
                     Joined(Numbered("notes1 ", 12, ".txt"),
                            Joined(Numbered("notes_ ", 12, ".txt"), {"Notes.TXT", "notes.txt"})),
                     {"NOTES1~1.TXT", "NOTES1~5.TXT", "NOTES1~6.TXT", "NOTES1~7.TXT", "NOTES1~8.TXT", "NOTES1~9.TXT",
                      "NOTES~10.TXT", "NOTES~11.TXT", "NOTES~12.TXT", "NOTES1~2.TXT", "NOTES1~3.TXT", "NOTES1~4.TXT",
                      "NOTES_~1.TXT", "NOTES_~5.TXT", "NOTES_~6.TXT", "NOTES_~7.TXT", "NOTES_~8.TXT", "NOTES_~9.TXT",
                      "NOTES~13.TXT", "NOTES~14.TXT", "NOTES~15.TXT", "NOTES_~2.TXT", "NOTES_~3.TXT", "NOTES_~4.TXT",
                      "NOTES.TXT", "NOTES~1.TXT"}},
        GenerateCase{"existingNumberedNamesSkipped",
                     Joined({"NOTES~12.TXT", "NOTES_~3.TXT"}, Numbered("notes_ ", 14, ".txt")),
                     {"NOTES~12.TXT", "NOTES_~3.TXT", "NOTES_~1.TXT", "NOTES_~8.TXT", "NOTES_~9.TXT", "NOTES~10.TXT",
                      "NOTES~11.TXT", "NOTES~13.TXT", "NOTES~14.TXT", "NOTES~15.TXT", "NOTES~16.TXT", "NOTES_~2.TXT",
                      "NOTES_~4.TXT", "NOTES_~5.TXT", "NOTES_~6.TXT", "NOTES_~7.TXT"}},
        // Taken numbers up to the last of one length move the search on to
        // the shorter base, where other numbers may be taken.
        GenerateCase{"takenToTheLastOfALength",
                     Joined({"NOTES_~8.TXT", "NOTES_~9.TXT", "NOTES~10.TXT"}, Numbered("notes_ ", 9, ".txt")),
                     {"NOTES_~8.TXT", "NOTES_~9.TXT", "NOTES~10.TXT", "NOTES_~1.TXT", "NOTES_~2.TXT", "NOTES_~3.TXT",
                      "NOTES_~4.TXT", "NOTES_~5.TXT", "NOTES_~6.TXT", "NOTES_~7.TXT", "NOTES~11.TXT", "NOTES~12.TXT"}},
        // A base shorter than the room keeps its family as numbers grow.
        GenerateCase{"wholeBaseAcrossLengths",
                     {"a b.c", "a  b.c", "a   b.c", "a    b.c", "a     b.c", "a      b.c", "a       b.c",
                      "a        b.c", "a         b.c", "a          b.c", "a           b.c", "a            b.c",
                      "AB~10.C"},
                     {"AB~13.C", "AB~12.C", "AB~11.C", "AB~9.C", "AB~8.C", "AB~7.C", "AB~6.C", "AB~5.C", "AB~4.C",
                      "AB~3.C", "AB~2.C", "AB~1.C", "AB~10.C"}},
        GenerateCase{"emptyBase", {".abca", ".abcb", ".abcc", ".abcd", ".abce", ".abcf", ".abcg", ".abch", ".abci", ".abcj", ".abck"},
                     {"~1.ABC", "~2.ABC", "~3.ABC", "~4.ABC", "~5.ABC", "~6.ABC", "~7.ABC", "~8.ABC", "~9.ABC",
                      "~10.ABC", "~11.ABC"}},
        // Numbers with a leading zero, a zero or no digits are never made.
        GenerateCase{"lookalikesTakeNoNumber", {"AB~01.C", "AB~0.C", "AB~X.C", "a b.c", "a  b.c"},
                     {"AB~01.C", "AB~0.C", "AB~X.C", "AB~2.C", "AB~1.C"}},
        GenerateCase{"withoutExtension",
                     {"data set 0", "DATA SET0", "data set0.bin", "data set 1", "DATA SET1", "data set1.bin",
                      "data set 2", "DATA SET2", "data set2.bin", "data set 3", "DATA SET3", "data set3.bin",
                      "data set 4", "DATA SET4", "data set4.bin", "data set 5", "DATA SET5", "data set5.bin"},
                     {"DATASE~7", "DATASE~1", "DATASE~1.BIN", "DATASE~8", "DATASE~2", "DATASE~2.BIN", "DATASE~9",
                      "DATASE~3", "DATASE~3.BIN", "DATAS~10", "DATASE~4", "DATASE~4.BIN", "DATAS~11", "DATASE~5",
                      "DATASE~5.BIN", "DATAS~12", "DATASE~6", "DATASE~6.BIN"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Numbers 1 to 9 get a six-character base, 10 to 99 a five-character one, and 100 onward four, so
// base plus ~N stays at eight. All 120 names have the same length, so byte order is numeric order
// and name k gets ~k+1.
TEST(MakeShortNamesTest, BaseShrinksAsTheNumberGrows)
{
    std::vector<std::string> names;
    for (int i = 0; i < 120; ++i)
        names.push_back("document number " + std::to_string(1000 + i) + ".txt");
    const std::vector<std::string_view> views(names.begin(), names.end());
    const auto shorts = MakeShortNames(views);
    EXPECT_EQ(shorts[0], "DOCUME~1.TXT");
    EXPECT_EQ(shorts[8], "DOCUME~9.TXT");
    EXPECT_EQ(shorts[9], "DOCUM~10.TXT");
    EXPECT_EQ(shorts[99], "DOCU~100.TXT");
    std::set<std::string> distinct(shorts.begin(), shorts.end());
    EXPECT_EQ(distinct.size(), shorts.size());
    for (const std::string& name : shorts)
        EXPECT_TRUE(IsValidShortName(name)) << name;
}

TEST(MakeShortNamesTest, NumbersCrossFromOneBaseLengthToTheNext)
{
    // In byte order, report 1.doc to report 106.doc fill REPORT~1 to ~9. The rest take REPOR~11
    // onward past the taken REPOR~10, so report 2.doc, the 44th, gets REPOR~44. Past REPOR~99 they
    // continue at REPO~101, beyond the taken REPO~100. The repo names land in families starting
    // REPO1, as in REPO1~1 and REPO1~12.
    std::vector<std::string> names = {"REPO~100.DOC", "REPOR~10.DOC", "REP~1000.DOC"};
    for (const std::string& name : Numbered("report ", 130, ".doc"))
        names.push_back(name);
    for (const std::string& name : Numbered("repo ", 130, ".doc"))
        names.push_back(name);
    const std::vector<std::string_view> views(names.begin(), names.end());
    const auto shorts = MakeShortNames(views);
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {0, "REPO~100.DOC"}, {3, "REPORT~1.DOC"},   {4, "REPOR~44.DOC"},   {10, "REPO~111.DOC"},
        {11, "REPO~122.DOC"}, {12, "REPORT~2.DOC"}, {72, "REPO~101.DOC"},  {100, "REPO~131.DOC"},
        {120, "REPOR~23.DOC"}, {132, "REPOR~37.DOC"}, {133, "REPO1~1.DOC"}, {250, "REPO1~12.DOC"}};
    for (const auto& [at, name] : expected)
        EXPECT_EQ(shorts[at], name) << names[at];
    std::set<std::string> distinct(shorts.begin(), shorts.end());
    EXPECT_EQ(distinct.size(), shorts.size());
    for (const std::string& name : shorts)
        EXPECT_TRUE(IsValidShortName(name)) << name;
}

TEST(MakeShortNamesTest, SameNamesWhateverTheOrder)
{
    // The list holds case twins, and MYDOCU~1.DOC is a short name that My Document.docx would
    // otherwise be given. Five reshuffles with seed 7 must give each name the same short name as
    // before.
    std::vector<std::string> names = {"My Document.docx", "my document.docx", "MYDOCU~1.DOC", "My Documents.docx",
                                      "readme",          "Readme.md",        "a b",          "a_b"};
    const std::vector<std::string_view> views(names.begin(), names.end());
    const auto reference = MakeShortNames(views);
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        std::vector<std::string_view> shuffled;
        for (const std::size_t i : order)
            shuffled.push_back(names[i]);
        const auto shorts = MakeShortNames(shuffled);
        // Position k of the shuffled input holds names[order[k]], so its result is compared with
        // that name's reference.
        for (std::size_t k = 0; k < order.size(); ++k)
            EXPECT_EQ(shorts[k], reference[order[k]]) << names[order[k]];
    }
    std::set<std::string> distinct(reference.begin(), reference.end());
    EXPECT_EQ(distinct.size(), reference.size());
}

} // namespace
} // namespace dirdock

/*
 * Tests for the fixed-width text helpers. AssignFixed fills a span with text, pads it with blanks,
 * and cuts it only where a whole character ends; each invalid byte counts as a character of its
 * own. TrimmedFixed and FixedText read such a field back without its trailing blanks.
 * AssignTerminated and TerminatedText work on buffers whose text ends at a zero byte. The two
 * assignments are driven by case tables, and each case writes into storage with guard bytes so
 * that any write outside the span is seen.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "runtime/data/FixedText.h"

namespace dirdock {
namespace {

// One AssignFixed case: writing text into a field of size bytes must leave exactly expected there.
struct FixedCase {
    const char* label;
    std::string text;
    std::size_t size;
    std::string expected;
    // With PrintTo, gtest prints the label in failure output instead of dumping the struct's
    // bytes.
    friend void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.label; }
};

class AssignFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(AssignFixedTest, CutsOrPadsAtCharacterBoundaries)
{
    const FixedCase& c = GetParam();
    // One guard byte on each side catches writes outside the field.
    std::string storage(c.size + 2, '#');
    // The span starts one byte in and is exactly size long, so a correct write touches only bytes
    // 1 to size. For size 5 the storage starts as "#" followed by five unknown bytes and a closing
    // "#".
    AssignFixed(std::span<char>(storage.data() + 1, c.size), c.text);
    EXPECT_EQ(storage.front(), '#');
    EXPECT_EQ(storage.back(), '#');
    // The compare is byte for byte, so padding counts: "ab" into 5 bytes must give "ab" followed
    // by three blanks.
    EXPECT_EQ(storage.substr(1, c.size), c.expected);
}

// In paddedIntoShorter, 256 bytes go into 255, so the cut falls inside the padding and 251 of the
// 252 blanks stay. In brokenCharacterThenBlanks, the two bytes of an incomplete sequence are two
// characters, so both fit in bytes 2 and 3, and the blanks after them are cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssignFixedTest,
    ::testing::Values(
        FixedCase{"pads", "ab", 5, "ab   "}, FixedCase{"exact", "abcde", 5, "abcde"},
        FixedCase{"cuts", "abcdefg", 5, "abcde"}, FixedCase{"empty", "", 3, "   "},
        FixedCase{"emptyField", "abc", 0, ""},
        // "é" is two bytes: at byte 4 of 5 it does not fit whole.
        FixedCase{"twoByteAtEdge", "abcd\xC3\xA9", 5, "abcd "},
        FixedCase{"twoByteFits", "abc\xC3\xA9xyz", 5, "abc\xC3\xA9"},
        FixedCase{"threeByteAtEdge", "ab\xE2\x82\xAC", 4, "ab  "},
        FixedCase{"fourByteAtEdge", "a\xF0\x9F\x98\x80", 4, "a   "},
        FixedCase{"fourByteFits", "\xF0\x9F\x98\x80z", 4, "\xF0\x9F\x98\x80"},
        // Invalid bytes are characters of their own and may be cut between.
        FixedCase{"invalidBytes", "ab\xFF\xFE\xFD", 4, "ab\xFF\xFE"},
        FixedCase{"loneContinuation", "abc\x80\x80", 4, "abc\x80"},
        FixedCase{"truncatedSequence", "ab\xE2\x82", 3, "ab\xE2"},
        FixedCase{"overlongForm", "a\xC0\xAF", 2, "a\xC0"},
        FixedCase{"overlongThreeByte", "a\xE0\x80\xAF", 2, "a\xE0"},
        FixedCase{"beyondUnicode", "a\xF4\x90\x80\x80", 2, "a\xF4"},
        FixedCase{"surrogate", "a\xED\xA0\x80", 2, "a\xED"},
        // A padded field copied into a shorter one: the padding is cut first.
        FixedCase{"paddedIntoShorter", "name" + std::string(252, ' '), 255, "name" + std::string(251, ' ')},
        FixedCase{"fullIntoShorter", std::string(254, 'a') + "\xC3\xA9", 255, std::string(254, 'a') + " "},
        FixedCase{"cutCharacterThenBlanks", "abcd\xC3\xA9   ", 5, "abcd "},
        FixedCase{"innerBlanksKept", "a  b   ", 6, "a  b  "},
        FixedCase{"brokenCharacterThenBlanks", "ab\xE2\x82  ", 4, "ab\xE2\x82"},
        FixedCase{"onlyBlanks", std::string(20, ' '), 3, "   "}),
    [](const auto& info) { return std::string(info.param.label); });

// Trailing blanks are dropped, while leading and inner blanks are kept.
TEST(FixedTextTest, TrimmedDropsOnlyTrailingBlanks)
{
    // Lengths around the eight-byte steps of the blank scan.
    for (std::size_t text = 0; text <= 17; ++text) {
        // There are 18 by 18 combinations, and a failure prints its text and blank counts.
        for (std::size_t blanks = 0; blanks <= 17; ++blanks) {
            const std::string field = std::string(text, 'x') + std::string(blanks, ' ');
            EXPECT_EQ(TrimmedFixed(field), std::string(text, 'x')) << text << " + " << blanks;
        }
    }
    // The trailing run of eight blanks is one full eight-byte step, and the inner run of seven
    // before "c" must survive it.
    EXPECT_EQ(TrimmedFixed(std::string("ab       c        ")), "ab       c");
    // The text is padded to all eight bytes. view shows the padding, and trimmed removes only that
    // padding, keeping the two leading blanks.
    FixedText<8> text("  a b");
    EXPECT_EQ(text.view(), "  a b   ");
    EXPECT_EQ(text.trimmed(), "  a b");
    // Assigning empty text leaves the field all blanks, which trims to an empty string.
    text = "";
    EXPECT_EQ(text.trimmed(), "");
    // A default FixedText holds blanks, not zero bytes.
    EXPECT_EQ(FixedText<3>().view(), "   ");
}

TEST(FixedTextTest, AssignFromItsOwnBytesIsSafe)
{
    // The source view points into the field itself: "cdef" must be read before bytes 0 to 3 are
    // overwritten, leaving "cdef" and two blanks.
    FixedText<6> text("abcdef");
    text.assign(text.view().substr(2));
    EXPECT_EQ(text.view(), "cdef  ");
}

// Here size counts the terminator, so at most size minus 1 text bytes can fit.
struct TerminatedCase {
    const char* label;
    std::string text;
    std::size_t size;
    std::string expected;
    friend void PrintTo(const TerminatedCase& c, std::ostream* os) { *os << c.label; }
};

class AssignTerminatedTest : public ::testing::TestWithParam<TerminatedCase> {};

TEST_P(AssignTerminatedTest, AlwaysLeavesRoomForTheTerminator)
{
    const TerminatedCase& c = GetParam();
    // The extra '#' past the span is the guard. In the zeroBytes case it is the only byte, and the
    // span is empty.
    std::string storage(c.size + 1, '#');
    AssignTerminated(std::span<char>(storage.data(), c.size), c.text);
    EXPECT_EQ(storage.back(), '#') << "wrote past the buffer";
    EXPECT_EQ(TerminatedText(std::span<const char>(storage.data(), c.size)), c.expected);
}

// "exactFit" puts 3 bytes plus the zero into 4 bytes. In "cutBeforeCharacter" there is room for 3
// text bytes, but the third would split the two-byte character, so only "ab" stays.
// "embeddedTerminator" is read back only up to its zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssignTerminatedTest,
    ::testing::Values(TerminatedCase{"fits", "abc", 8, "abc"}, TerminatedCase{"exactFit", "abc", 4, "abc"},
                      TerminatedCase{"cut", "abcdef", 4, "abc"}, TerminatedCase{"oneByte", "abc", 1, ""},
                      TerminatedCase{"zeroBytes", "abc", 0, ""},
                      TerminatedCase{"cutBeforeCharacter", "ab\xC3\xA9", 4, "ab"},
                      TerminatedCase{"embeddedTerminator", std::string("ab\0cd", 5), 8, "ab"}),
    [](const auto& info) { return std::string(info.param.label); });

// Without a zero byte, the text runs to the end of the span. An empty span gives empty text.
TEST(TerminatedTextTest, StopsAtTheBufferEndWithoutTerminator)
{
    const std::array<char, 6> buffer = {'a', 'b', 'c', 'd', 'e', 'f'};
    // A span over the first four bytes must not see "ef".
    EXPECT_EQ(TerminatedText(std::span<const char>(buffer.data(), 4)), "abcd");
    EXPECT_EQ(TerminatedText(std::span<const char>()), "");
}

} // namespace
} // namespace dirdock

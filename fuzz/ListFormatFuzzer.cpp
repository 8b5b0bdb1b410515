/*
 * Parses arbitrary bytes as a list format; on an error it checks only the error's shape. On
 * success it checks each column's ranges, writes the columns back out and parses them again, then
 * parses the input written twice. Written spells out every optional part, so the re-read columns
 * can be compared field by field.
 */
#include <string>

#include "fuzz/FuzzCheck.h"
#include "runtime/data/DisplayPicture.h"
#include "runtime/data/ListFormat.h"

// A list format is either a list of well-formed columns or an error inside
// the text; the columns, written out again, read back the same, and two
// well-formed formats one after the other read as both their columns.

namespace dirdock::fuzz {
namespace {

// Upper bound for width, indent and scroll width, each also required to be non-negative.
constexpr int MaxUnits = 32767;

bool SameColumn(const ListColumn& a, const ListColumn& b)
{
    // Compares every field Written emits, so a field lost in writing fails the round trip.
    return a.width == b.width && a.dataAlignment == b.dataAlignment && a.indent == b.indent &&
           a.rightLine == b.rightLine && a.resizable == b.resizable && a.header == b.header &&
           a.headerAlignment == b.headerAlignment && a.scrollWidth == b.scrollWidth && a.picture == b.picture;
}

bool SameColumns(const std::vector<ListColumn>& a, const std::vector<ListColumn>& b)
{
    // Differing counts fail at once, so a re-read that splits or merges columns fails.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameColumn(a[i], b[i]))
            return false;
    }
    return true;
}

void CheckColumn(const ListColumn& column)
{
    FUZZ_REQUIRE(column.width >= 0 && column.width <= MaxUnits);
    FUZZ_REQUIRE(column.indent >= 0 && column.indent <= MaxUnits);
    FUZZ_REQUIRE(column.scrollWidth >= 0 && column.scrollWidth <= MaxUnits);
    FUZZ_REQUIRE(column.dataAlignment == 'L' || column.dataAlignment == 'R');
    FUZZ_REQUIRE(column.headerAlignment == 0 || std::string_view("LRC").find(column.headerAlignment) !=
                                                    std::string_view::npos);
    // Neither header nor picture may hold its own delimiter, or Written's output could not be read
    // back.
    FUZZ_REQUIRE(column.header.find('~') == std::string::npos);
    FUZZ_REQUIRE(column.picture.find('@') == std::string::npos);
    FUZZ_REQUIRE(DisplayPicture::parse(column.picture).has_value());
}

// The column in the format's own notation, every optional part written out.
std::string Written(const ListColumn& column)
{
    // E.g. width 20, 'L', indent 2, a right line, header "Name" and picture "s20" give
    // "20L(2)|~Name~@s20@".
    std::string text = std::to_string(column.width) + column.dataAlignment;
    text += "(" + std::to_string(column.indent) + ")";
    if (column.rightLine)
        text += "|";
    if (column.resizable)
        text += "M";
    text += "~" + column.header + "~";
    if (column.headerAlignment)
        text += column.headerAlignment;
    // A zero scroll width is left out, so a format without S must read back as zero.
    if (column.scrollWidth)
        text += "S(" + std::to_string(column.scrollWidth) + ")";
    return text + "@" + column.picture + "@";
}

std::string Written(const std::vector<ListColumn>& columns)
{
    std::string text;
    for (const ListColumn& column : columns)
        text += Written(column);
    return text;
}

void Check(std::string_view format)
{
    const ListFormat parsed = ListFormat::parse(format);
    if (parsed.error) {
        FUZZ_REQUIRE(parsed.columns.empty());
        // The position may equal the size, pointing just past the text.
        FUZZ_REQUIRE(parsed.error->position <= format.size());
        FUZZ_REQUIRE(!parsed.error->message.empty());
        return;
    }
    // A format that reads without error must give at least one column.
    FUZZ_REQUIRE(!parsed.columns.empty());
    for (const ListColumn& column : parsed.columns)
        CheckColumn(column);

    const ListFormat again = ListFormat::parse(Written(parsed.columns));
    FUZZ_REQUIRE(!again.error);
    FUZZ_REQUIRE(SameColumns(again.columns, parsed.columns));

    // The columns need no separator: a format followed by itself must read as both lists in order,
    // with nothing merging across the join.
    const ListFormat twice = ListFormat::parse(std::string(format) + std::string(format));
    FUZZ_REQUIRE(!twice.error);
    std::vector<ListColumn> both = parsed.columns;
    both.insert(both.end(), parsed.columns.begin(), parsed.columns.end());
    FUZZ_REQUIRE(SameColumns(twice.columns, both));
}

} // namespace
} // namespace dirdock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dirdock::fuzz::Check(dirdock::fuzz::AsText(data, size));
    return 0;
}

/*
 * Parses the input with RecordLayout::parse and holds the result against the raw header bytes and
 * field entries. CheckField walks the entries and returns where each next one starts, so the walk
 * must end exactly at the stated length. The layout is then written back through Written, parsed
 * again, also parsed from its cut bytes, and compared field by field with SameLayout. CheckClear
 * and the unparsable branch both run ClearRecordBytes over a buffer prefilled with 'x', so any
 * byte written outside the fields shows up.
 */
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "runtime/data/DescriptionReader.h"
#include "runtime/data/RecordDescription.h"

// A record description read from any bytes: what reads has its header's
// field count, fields back to back inside the record, field entries that
// fill the stated length exactly; written out again it reads the same; bytes
// past its stated length change nothing; and clearing a record touches only
// its fields.
// Input: the description's bytes.

namespace dirdock::fuzz {
namespace {

// The header's record size can be up to 4 GiB, so CheckClear skips larger records rather than
// allocate them.
constexpr std::size_t LargestClearedRecord = 1 << 20;

// Four bytes, low byte first: 0x19 0x01 0x00 0x00 reads as 281.
std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return ReadLittleEndian(bytes, at, 4);
}

// Writes the low `bytes` bytes of value, low byte first: 0x16 with 2 gives 0x16 0x00.
void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The layout in the description's byte form, every length in its shortest form.
std::vector<std::uint8_t> Written(const RecordLayout& layout)
{
    std::vector<std::uint8_t> body;
    for (const FieldLayout& field : layout.fields()) {
        body.push_back(static_cast<std::uint8_t>(field.type));
        // The flag byte is always written as 0x02. The reader skips it, so an input's own flag
        // cannot change the parse.
        body.push_back(0x02);
        // The reader also accepts a two-byte form for short lengths (0x20 0x05 reads as 5), so the
        // written bytes may differ from the input while giving the same layout.
        if (field.type == FieldType::Text && field.length < 0x20) {
            body.push_back(static_cast<std::uint8_t>(field.length));
        } else if (field.type == FieldType::Text) {
            // A length of 255 is stored as 0x20FF, written as 0x20 then 0xFF.
            const std::size_t stored = field.length + 0x2000;
            body.push_back(static_cast<std::uint8_t>(stored >> 8));
            body.push_back(static_cast<std::uint8_t>(stored));
        }
        body.insert(body.end(), field.name.begin(), field.name.end());
        body.push_back(0);
    }
    std::vector<std::uint8_t> bytes;
    AppendLittleEndian(bytes, DescriptionKindRecord, 2);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(layout.recordSize()), 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(layout.fieldCount()), 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(DescriptionHeaderSize + body.size()), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

bool SameLayout(const RecordLayout& a, const RecordLayout& b)
{
    if (a.recordSize() != b.recordSize() || a.fieldCount() != b.fieldCount())
        return false;
    for (std::size_t i = 0; i < a.fieldCount(); ++i) {
        const FieldLayout& x = a.fields()[i];
        const FieldLayout& y = b.fields()[i];
        // Names are compared by content because each parse's names point into its own bytes.
        if (x.type != y.type || x.offset != y.offset || x.length != y.length || x.name != y.name)
            return false;
    }
    return true;
}

// Checks one field whose entry starts at entryAt; returns where the next
// entry starts.
std::size_t CheckField(const FieldLayout& field, std::size_t offset, std::span<const std::uint8_t> bytes,
                       std::size_t entryAt)
{
    FUZZ_REQUIRE(field.offset == offset);
    switch (field.type) {
    case FieldType::Int32:
        FUZZ_REQUIRE(field.length == 4);
        break;
    case FieldType::UInt8:
        FUZZ_REQUIRE(field.length == 1);
        break;
    case FieldType::Text:
        // The two-byte form's first byte is at most 0x3F, so 0x3FFF - 0x2000 = 0x1FFF is the
        // largest length, and the reader rejects zero.
        FUZZ_REQUIRE(field.length >= 1 && field.length < 0x2000);
        break;
    default:
        FUZZ_REQUIRE(!"a field type the reader does not know");
    }
    // Type, flag, a text's length in one or two bytes, then the name.
    const auto* start = reinterpret_cast<const char*>(bytes.data());
    FUZZ_REQUIRE(!field.name.empty());
    // The name is a view into the description's bytes, so its offset from their start locates it.
    const auto nameAt = static_cast<std::size_t>(field.name.data() - start);
    // This is used only after the next line has checked that nameAt leaves room for the type and
    // flag bytes.
    const std::size_t lengthBytes = nameAt - entryAt - 2;
    FUZZ_REQUIRE(nameAt >= entryAt + 2);
    FUZZ_REQUIRE(field.type == FieldType::Text ? lengthBytes == 1 || lengthBytes == 2 : lengthBytes == 0);
    // Strictly less than the stated length, so the terminator read two lines down lies inside the
    // description.
    FUZZ_REQUIRE(nameAt + field.name.size() < bytes.size());
    FUZZ_REQUIRE(field.name.find('\0') == std::string_view::npos);
    FUZZ_REQUIRE(field.name.data()[field.name.size()] == '\0');
    return nameAt + field.name.size() + 1;
}

void CheckClear(const RecordLayout& layout, std::span<const std::uint8_t> bytes)
{
    if (layout.recordSize() > LargestClearedRecord)
        return;
    // Prefilled with 'x' so that any byte ClearRecordBytes leaves alone can be told apart from one
    // it clears.
    std::vector<char> record(layout.recordSize(), 'x');
    ClearRecordBytes(record.data(), bytes);
    std::size_t end = 0;
    for (const FieldLayout& field : layout.fields()) {
        const char fill = field.type == FieldType::Text ? ' ' : '\0';
        for (std::size_t i = 0; i < field.length; ++i)
            FUZZ_REQUIRE(record[field.offset + i] == fill);
        // The fields were shown to be back to back from offset 0, so after the last field only the
        // tail beyond the last field's end remains to check.
        end = field.offset + field.length;
    }
    for (std::size_t i = end; i < record.size(); ++i)
        FUZZ_REQUIRE(record[i] == 'x');
}

void Check(std::span<const std::uint8_t> bytes)
{
    const std::optional<RecordLayout> layout = RecordLayout::parse(bytes);
    if (!layout) {
        // A description that does not parse must make clearing write nothing at all.
        char untouched[16];
        std::memset(untouched, 'x', sizeof untouched);
        ClearRecordBytes(untouched, bytes);
        for (const char c : untouched)
            FUZZ_REQUIRE(c == 'x');
        return;
    }
    const std::uint32_t totalLength = LittleEndian(bytes, 10);
    // The kind is two little-endian bytes, so 0x16 0x00.
    FUZZ_REQUIRE(bytes[0] == DescriptionKindRecord && bytes[1] == 0);
    FUZZ_REQUIRE(totalLength >= DescriptionHeaderSize && totalLength <= bytes.size());
    FUZZ_REQUIRE(layout->recordSize() == LittleEndian(bytes, 2));
    FUZZ_REQUIRE(layout->fieldCount() == LittleEndian(bytes, 6));
    // The field entries fill the description's stated length exactly.
    std::size_t offset = 0;
    std::size_t entryAt = DescriptionHeaderSize;
    for (const FieldLayout& field : layout->fields()) {
        // Handing on only the stated length makes the name bounds in CheckField hold to the
        // description, not to trailing input.
        entryAt = CheckField(field, offset, bytes.first(totalLength), entryAt);
        offset += field.length;
    }
    FUZZ_REQUIRE(entryAt == totalLength);
    // Fields may end short of the record size; the rest is left as padding.
    FUZZ_REQUIRE(offset <= layout->recordSize());
    // Fields are numbered from 1; 0 and one past the count give null.
    FUZZ_REQUIRE(layout->field(0) == nullptr);
    FUZZ_REQUIRE(layout->field(static_cast<int>(layout->fieldCount()) + 1) == nullptr);
    for (std::size_t i = 0; i < layout->fieldCount(); ++i)
        FUZZ_REQUIRE(layout->field(static_cast<int>(i) + 1) == &layout->fields()[i]);

    const std::vector<std::uint8_t> written = Written(*layout);
    const std::optional<RecordLayout> again = RecordLayout::parse(written);
    FUZZ_REQUIRE(again && SameLayout(*again, *layout));
    const std::optional<RecordLayout> cut = RecordLayout::parse(bytes.first(totalLength));
    FUZZ_REQUIRE(cut && SameLayout(*cut, *layout));
    // One byte fewer than the stated length must fail. totalLength is at least 14, so the
    // subtraction cannot wrap.
    FUZZ_REQUIRE(!RecordLayout::parse(bytes.first(totalLength - 1)));
    CheckClear(*layout, bytes);
}

} // namespace
} // namespace dirdock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dirdock::fuzz::Check({data, size});
    // Failures surface through FUZZ_REQUIRE; returning 0 is the fuzzing engine's convention for a
    // finished input.
    return 0;
}

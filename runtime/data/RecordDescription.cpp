/*
 * Turns a record description (a header followed by one entry per field) into field offsets, and
 * uses that layout to blank a record. RecordLayout::parse reads the header, then each field in
 * turn, placing the fields back to back from offset 0. It rejects any description whose fields
 * overrun the record size or leave bytes unread. ClearRecordBytes parses the description again on
 * every call and fills each field by its type.
 */
#include "RecordDescription.h"

#include <algorithm>
#include <cstring>

#include "DescriptionReader.h"
#include "DirectoryEntryRecord.h"

namespace dirdock {

constexpr std::array<std::uint8_t, 90> DirectoryEntryDescription = {
    0x16, 0x00,             // a record
    0x1A, 0x01, 0x00, 0x00, // 282 bytes
    0x06, 0x00, 0x00, 0x00, // 6 fields
    0x5A, 0x00, 0x00, 0x00, // 90 bytes of description
    0x12, 0x02, 0x21, 0x00, 'F', 'I', 'L', ':', 'N', 'A', 'M', 'E', 0,
    0x12, 0x02, 0x0D, 'F', 'I', 'L', ':', 'S', 'H', 'O', 'R', 'T', 'N', 'A', 'M', 'E', 0,
    0x06, 0x02, 'F', 'I', 'L', ':', 'D', 'A', 'T', 'E', 0,
    0x06, 0x02, 'F', 'I', 'L', ':', 'T', 'I', 'M', 'E', 0,
    0x06, 0x02, 'F', 'I', 'L', ':', 'S', 'I', 'Z', 'E', 0,
    0x01, 0x02, 'F', 'I', 'L', ':', 'A', 'T', 'T', 'R', 'I', 'B', 0,
};

namespace {

constexpr ExpectedField DirectoryEntryFields[] = {
    DIRDOCK_EXPECTED_FIELD(DirectoryEntryRecord, Name, Text),
    DIRDOCK_EXPECTED_FIELD(DirectoryEntryRecord, ShortName, Text),
    DIRDOCK_EXPECTED_FIELD(DirectoryEntryRecord, Date, Int32),
    DIRDOCK_EXPECTED_FIELD(DirectoryEntryRecord, Time, Int32),
    DIRDOCK_EXPECTED_FIELD(DirectoryEntryRecord, Size, Int32),
    DIRDOCK_EXPECTED_FIELD(DirectoryEntryRecord, Attrib, UInt8),
};

// The build stops if DescriptionAgrees finds the byte table and DirectoryEntryRecord apart, so the
// two must change together.
static_assert(DescriptionAgrees(DirectoryEntryDescription, sizeof(DirectoryEntryRecord), DirectoryEntryFields));

} // namespace

std::optional<RecordLayout> RecordLayout::parse(std::span<const std::uint8_t> description)
{
    const std::optional<DescriptionHeader> header = ReadDescriptionHeader(description);
    if (!header)
        return std::nullopt;
    // Bytes past the header's total length are ignored; the check after the loop requires the
    // fields to end exactly there.
    const auto body = description.first(header->totalLength);
    // Each field entry takes at least four bytes, which bounds a sane count.
    if (header->fieldCount > (body.size() - DescriptionHeaderSize) / 4)
        return std::nullopt;
    RecordLayout layout;
    layout.m_recordSize = header->recordSize;
    std::size_t cursor = DescriptionHeaderSize;
    std::size_t offset = 0;
    for (std::uint32_t i = 0; i < header->fieldCount; ++i) {
        const std::optional<DescribedField> field = ReadDescribedField(body, cursor);
        // Written as a subtraction so it cannot overflow, since offset never passes the record
        // size: with 282 bytes and offset 280, a 4-byte field fails.
        if (!field || field->length > layout.m_recordSize - offset)
            return std::nullopt;
        // The name views the description's bytes, so the layout is good only while those bytes
        // live.
        const auto* name = reinterpret_cast<const char*>(body.data() + field->nameAt);
        layout.m_fields.push_back({field->type, offset, field->length, {name, field->nameLength}});
        offset += field->length;
    }
    if (cursor != body.size())
        return std::nullopt;
    return layout;
}

const FieldLayout* RecordLayout::field(int number) const
{
    if (number < 1 || static_cast<std::size_t>(number) > m_fields.size())
        return nullptr;
    return &m_fields[static_cast<std::size_t>(number) - 1];
}

void ClearRecordBytes(void* buffer, std::span<const std::uint8_t> description)
{
    const std::optional<RecordLayout> layout = RecordLayout::parse(description);
    // A null buffer or a description that fails to parse leaves the buffer untouched; otherwise
    // the buffer must hold recordSize bytes.
    if (!buffer || !layout)
        return;
    auto* bytes = static_cast<char*>(buffer);
    for (const FieldLayout& field : layout->fields()) {
        const char fill = field.type == FieldType::Text ? ' ' : '\0';
        std::memset(bytes + field.offset, fill, field.length);
    }
}

} // namespace dirdock

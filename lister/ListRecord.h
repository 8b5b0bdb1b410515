#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/data/DescriptionReader.h"
#include "runtime/data/DirectoryEntryRecord.h"

namespace dirdock {

#pragma pack(push, 1)

// One row of the directory window's list.
struct ListRecord {
    char FqName[255];
    char FqShortName[13];
    std::int32_t FqDate;
    std::int32_t FqTime;
    std::int32_t FqSize;
    std::uint8_t FqAttrib;
};

#pragma pack(pop)

static_assert(sizeof(ListRecord) == 281);
static_assert(offsetof(ListRecord, FqName) == 0);
static_assert(offsetof(ListRecord, FqShortName) == 255);
static_assert(offsetof(ListRecord, FqDate) == 268);
static_assert(offsetof(ListRecord, FqTime) == 272);
static_assert(offsetof(ListRecord, FqSize) == 276);
static_assert(offsetof(ListRecord, FqAttrib) == 280);

// The list record's description in the runtime's byte form. It is defined
// here, not in the library, so that the data layer's queue tests can use the
// record without linking the window that owns it.
inline constexpr std::array<std::uint8_t, 102> ListRecordDescription = {
    0x16, 0x00,             // a record
    0x19, 0x01, 0x00, 0x00, // 281 bytes
    0x06, 0x00, 0x00, 0x00, // 6 fields
    0x66, 0x00, 0x00, 0x00, // 102 bytes of description
    0x12, 0x02, 0x20, 0xFF, 'L', 'O', 'C', ':', 'F', 'Q', 'N', 'A', 'M', 'E', 0,
    0x12, 0x02, 0x0D, 'L', 'O', 'C', ':', 'F', 'Q', 'S', 'H', 'O', 'R', 'T', 'N', 'A', 'M', 'E', 0,
    0x06, 0x02, 'L', 'O', 'C', ':', 'F', 'Q', 'D', 'A', 'T', 'E', 0,
    0x06, 0x02, 'L', 'O', 'C', ':', 'F', 'Q', 'T', 'I', 'M', 'E', 0,
    0x06, 0x02, 'L', 'O', 'C', ':', 'F', 'Q', 'S', 'I', 'Z', 'E', 0,
    0x01, 0x02, 'L', 'O', 'C', ':', 'F', 'Q', 'A', 'T', 'T', 'R', 'I', 'B', 0,
};

inline constexpr ExpectedField ListRecordFields[] = {
    DIRDOCK_EXPECTED_FIELD(ListRecord, FqName, Text),  DIRDOCK_EXPECTED_FIELD(ListRecord, FqShortName, Text),
    DIRDOCK_EXPECTED_FIELD(ListRecord, FqDate, Int32), DIRDOCK_EXPECTED_FIELD(ListRecord, FqTime, Int32),
    DIRDOCK_EXPECTED_FIELD(ListRecord, FqSize, Int32), DIRDOCK_EXPECTED_FIELD(ListRecord, FqAttrib, UInt8),
};

static_assert(DescriptionAgrees(ListRecordDescription, sizeof(ListRecord), ListRecordFields));

// One directory entry as a row of the list: the name and short name blank
// filled, the numbers as they are.
void CopyEntryToListRecord(const DirectoryEntryRecord& entry, ListRecord& row);

} // namespace dirdock

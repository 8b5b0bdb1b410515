#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "lister/ListRecord.h"
#include "runtime/data/TextCollation.h"
#include "runtime/data/FixedText.h"
#include "runtime/data/Queue.h"
#include "runtime/data/RecordDescription.h"

// Sorting a queue: the records come out as a stable sort by the field gives
// them (numbers by value; texts in natural order without their trailing
// blanks, then by their bytes), descending keeps equal records in their
// order too, sorting again changes nothing, and a sort by a key the records
// lack changes nothing. Input: a key, which description, records field by
// field; a field may repeat an earlier record's value, so that ties are common.

namespace dirdock::fuzz {
namespace {

constexpr std::size_t MaxRecords = 256;

struct Setup {
    std::vector<std::uint8_t> description;
    std::size_t recordSize = 0;
};

Setup ChooseDescription(InputReader& input)
{
    const std::uint8_t choice = input.byte();
    Setup setup;
    switch (choice % 4) {
    case 0:
        setup.description.assign(ListRecordDescription.begin(), ListRecordDescription.end());
        break;
    case 1:
        setup.description.assign(DirectoryEntryDescription.begin(), DirectoryEntryDescription.end());
        break;
    default: {
        const std::string_view bytes = input.counted();
        setup.description.assign(bytes.begin(), bytes.end());
        break;
    }
    }
    const auto layout = RecordLayout::parse(setup.description);
    setup.recordSize = layout ? layout->recordSize() : 0;
    // A queue may be given a record size other than its description's.
    if (choice % 4 == 3 || setup.recordSize > 4096)
        setup.recordSize = input.byte();
    return setup;
}

// One record, each field new from the input or repeated from an earlier record.
std::vector<std::byte> MakeRecord(InputReader& input, const RecordLayout& layout, std::size_t recordSize,
                                  const std::vector<std::vector<std::byte>>& earlier)
{
    std::vector<std::byte> record(recordSize, std::byte{' '});
    for (const FieldLayout& field : layout.fields()) {
        if (field.offset + field.length > recordSize)
            break;
        const std::uint8_t how = input.byte();
        std::byte* at = record.data() + field.offset;
        if (how < 96 && !earlier.empty()) {
            std::memcpy(at, earlier[how % earlier.size()].data() + field.offset, field.length);
        } else if (field.type == FieldType::Text) {
            const std::string_view text = input.text(std::min<std::size_t>(how % 32, field.length));
            std::memcpy(at, text.data(), text.size());
        } else {
            const std::string_view bytes = input.text(field.length);
            std::memset(at, 0, field.length);
            std::memcpy(at, bytes.data(), bytes.size());
        }
    }
    return record;
}

std::int64_t NumberAt(const std::byte* record, const FieldLayout& field)
{
    if (field.type == FieldType::UInt8)
        return std::to_integer<std::uint8_t>(record[field.offset]);
    std::int32_t value;
    std::memcpy(&value, record + field.offset, sizeof value);
    return value;
}

std::string_view TextAt(const std::byte* record, const FieldLayout& field)
{
    return TrimmedFixed({reinterpret_cast<const char*>(record + field.offset), field.length});
}

int CompareAt(const std::byte* a, const std::byte* b, const FieldLayout& field)
{
    if (field.type != FieldType::Text) {
        const std::int64_t x = NumberAt(a, field), y = NumberAt(b, field);
        return (x > y) - (x < y);
    }
    const std::string_view x = TextAt(a, field), y = TextAt(b, field);
    return TextCollation::Root().compare(x, y);
}

// The records as a plain stable sort orders them; unchanged when the key
// names no field that lies inside the record.
std::vector<std::byte> Expected(std::span<const std::byte> records, std::size_t recordSize,
                                const RecordLayout& layout, std::int32_t key)
{
    const FieldLayout* field = layout.field(key < 0 ? -key : key);
    const std::size_t n = recordSize ? records.size() / recordSize : 0;
    if (key == 0 || !field || field->offset + field->length > recordSize)
        return {records.begin(), records.end()};
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int byField = CompareAt(records.data() + a * recordSize, records.data() + b * recordSize, *field);
        return key < 0 ? byField > 0 : byField < 0;
    });
    std::vector<std::byte> sorted;
    for (const std::size_t i : order)
        sorted.insert(sorted.end(), records.begin() + static_cast<std::ptrdiff_t>(i * recordSize),
                      records.begin() + static_cast<std::ptrdiff_t>((i + 1) * recordSize));
    return sorted;
}

bool Same(std::span<const std::byte> a, std::span<const std::byte> b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void Check(InputReader& input)
{
    const auto key = static_cast<std::int32_t>(static_cast<std::int8_t>(input.byte()) % 8);
    const Setup setup = ChooseDescription(input);
    std::vector<std::byte> buffer(std::max<std::size_t>(setup.recordSize, 1));
    Queue queue(buffer.data(), setup.description, setup.recordSize);
    std::vector<std::vector<std::byte>> added;
    while (!input.empty() && added.size() < MaxRecords && setup.recordSize > 0) {
        added.push_back(MakeRecord(input, queue.layout(), setup.recordSize, added));
        queue.addRecord(added.back().data());
    }
    FUZZ_REQUIRE(queue.count() == static_cast<std::int32_t>(added.size()));
    const std::vector<std::byte> original(queue.records().begin(), queue.records().end());

    queue.sort(key);
    const std::vector<std::byte> expected = Expected(original, setup.recordSize, queue.layout(), key);
    FUZZ_REQUIRE(Same(queue.records(), expected));
    queue.sort(key);
    FUZZ_REQUIRE(Same(queue.records(), expected));
    queue.sort(-key);
    queue.sort(key);
    FUZZ_REQUIRE(Same(queue.records(), expected));

    for (std::int32_t n = 1; n <= queue.count(); ++n) {
        queue.get(n);
        const std::size_t at = static_cast<std::size_t>(n - 1) * setup.recordSize;
        FUZZ_REQUIRE(std::memcmp(buffer.data(), expected.data() + at, setup.recordSize) == 0);
    }
}

} // namespace
} // namespace dirdock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dirdock::fuzz::InputReader input(data, size);
    dirdock::fuzz::Check(input);
    return 0;
}

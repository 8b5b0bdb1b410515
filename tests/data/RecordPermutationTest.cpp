/*
 * Checks that PermuteRecords rearranges fixed-size records in place into the order given by a list
 * of source indices. Its result is compared with a buffer built by copying the records in that
 * order. Records makes the input, Gathered the expected bytes and Shuffled a large random order. A
 * second test passes an order that is no permutation and checks that bytes past the given span
 * stay untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "runtime/data/RecordPermutation.h"

namespace dirdock {
namespace {

// Seven bytes a record, an odd size, each record filled from its index.
constexpr std::size_t RecordSize = 7;

// Byte b of record i is (i*31 + b*7) & 0xFF, so record 2 begins 62, 69, 76, and the pattern
// repeats every 256 records.
std::vector<std::byte> Records(std::size_t n)
{
    std::vector<std::byte> records(n * RecordSize);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t b = 0; b < RecordSize; ++b)
            records[i * RecordSize + b] = static_cast<std::byte>((i * 31 + b * 7) & 0xFF);
    return records;
}

// Slot k of the result takes record order[k], so {1, 0} yields record 1 and then record 0.
std::vector<std::byte> Gathered(const std::vector<std::byte>& records, const std::vector<std::uint32_t>& order)
{
    std::vector<std::byte> gathered;
    for (const std::uint32_t from : order)
        gathered.insert(gathered.end(), records.begin() + from * RecordSize, records.begin() + (from + 1) * RecordSize);
    return gathered;
}

std::vector<std::uint32_t> Shuffled(std::size_t n, unsigned seed)
{
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    // A fixed seed gives the same thousand-element order on every run.
    std::mt19937 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

struct PermutationCase {
    const char* label;
    std::vector<std::uint32_t> order;
    friend void PrintTo(const PermutationCase& c, std::ostream* os) { *os << c.label; }
};

class PermuteRecordsTest : public ::testing::TestWithParam<PermutationCase> {};

TEST_P(PermuteRecordsTest, InPlaceGivesWhatGatheringGives)
{
    const std::vector<std::uint32_t>& order = GetParam().order;
    std::vector<std::byte> records = Records(order.size());
    // Taken before the call, since PermuteRecords rewrites records in place.
    const std::vector<std::byte> expected = Gathered(records, order);
    // The call gets a copy, so whatever it does to the order it is handed cannot reach the
    // parameter.
    std::vector<std::uint32_t> work = order;
    PermuteRecords(records, RecordSize, work);
    EXPECT_EQ(records, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PermuteRecordsTest,
    ::testing::Values(PermutationCase{"empty", {}}, PermutationCase{"one", {0}},
                      PermutationCase{"identity", {0, 1, 2, 3}}, PermutationCase{"swap", {1, 0}},
                      PermutationCase{"reverse", {4, 3, 2, 1, 0}},
                      PermutationCase{"oneLongCycle", {1, 2, 3, 4, 5, 0}},
                      PermutationCase{"cyclesAndFixedPoints", {2, 1, 0, 3, 6, 4, 5, 7}},
                      PermutationCase{"shuffledThousand", Shuffled(1000, 7)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PermuteRecordsTest, ADamagedOrderEndsAndStaysInside)
{
    // Not a permutation: the call must end without writing outside.
    std::vector<std::byte> records = Records(4);
    records.resize(records.size() + RecordSize, std::byte{0xEE});
    // Index 1 repeats, 2 and 3 are missing, and 9 lies past the four records.
    std::vector<std::uint32_t> order = {1, 1, 9, 0};
    PermuteRecords(std::span<std::byte>(records.data(), 4 * RecordSize), RecordSize, order);
    for (std::size_t b = 4 * RecordSize; b < records.size(); ++b)
        EXPECT_EQ(records[b], std::byte{0xEE});
}

} // namespace
} // namespace dirdock

/*
 * Tests RecordStore, a growable byte buffer whose copies share their bytes until one side changes.
 * Each kind of change is run on the original and on the copy, and the untouched side must keep its
 * text. Further tests cover growth across many pages, empty stores, writing in place once the last
 * copy is gone, memory returned on clear, and a copy read on another thread.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/data/RecordStore.h"

namespace dirdock {
namespace {

std::string Text(const RecordStore& store)
{
    return {reinterpret_cast<const char*>(store.bytes().data()), store.size()};
}

void Append(RecordStore& store, const std::string& text)
{
    store.append(text.data(), text.size());
}

struct ChangeCase {
    const char* label;
    std::function<void(RecordStore&)> change;
    std::string after;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.label; }
};

class RecordStoreChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(RecordStoreChangeTest, ACopyKeepsWhatItSawWhenTheOriginalChanges)
{
    RecordStore original;
    Append(original, "abcdef");
    const RecordStore copy = original;
    EXPECT_TRUE(original.shared());
    EXPECT_EQ(copy.bytes().data(), original.bytes().data()) << "a copy should share, not copy";
    GetParam().change(original);
    EXPECT_EQ(Text(copy), "abcdef");
    EXPECT_EQ(Text(original), GetParam().after);
    // Every change must end the sharing, even reserve, which keeps the text.
    EXPECT_FALSE(original.shared());
}

TEST_P(RecordStoreChangeTest, TheOriginalKeepsWhatItHadWhenACopyChanges)
{
    RecordStore original;
    Append(original, "abcdef");
    RecordStore copy = original;
    GetParam().change(copy);
    EXPECT_EQ(Text(original), "abcdef");
    EXPECT_EQ(Text(copy), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordStoreChangeTest,
    ::testing::Values(ChangeCase{"append", [](RecordStore& s) { Append(s, "gh"); }, "abcdefgh"},
                      ChangeCase{"writeInPlace", [](RecordStore& s) { s.writable()[0] = std::byte{'X'}; }, "Xbcdef"},
                      ChangeCase{"clear", [](RecordStore& s) { s.clear(); }, ""},
                      ChangeCase{"reserve", [](RecordStore& s) { s.reserve(1 << 20); }, "abcdef"},
                      ChangeCase{"assignEmpty", [](RecordStore& s) { s = RecordStore(); }, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RecordStoreTest, GrowsAcrossManyPagesKeepingEveryByte)
{
    RecordStore store;
    std::string expected;
    // 281-byte pieces straddle page boundaries all the way up.
    for (int i = 0; i < 5000; ++i) {
        const std::string piece(281, static_cast<char>('a' + i % 26));
        Append(store, piece);
        expected += piece;
    }
    EXPECT_EQ(Text(store), expected);
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Only one partly used page may follow the data: 5000 pieces of 281 bytes make 1,405,000
    // bytes, which is 344 pages of 4096 or 1,409,024 bytes, under the bound of 1,409,096.
    EXPECT_GE(store.residentBytes(), expected.size());
    EXPECT_LT(store.residentBytes(), expected.size() + page);
}

TEST(RecordStoreTest, EmptyStoresHoldNothing)
{
    RecordStore store;
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(store.bytes().empty());
    EXPECT_TRUE(store.writable().empty());
    EXPECT_FALSE(store.shared());
    EXPECT_EQ(store.residentBytes(), 0u);
    // A null pointer with zero length is accepted and adds nothing.
    store.append(nullptr, 0);
    EXPECT_EQ(store.size(), 0u);
    RecordStore moved = std::move(store);
    EXPECT_EQ(moved.size(), 0u);
}

TEST(RecordStoreTest, ACopyLetGoLeavesTheOriginalUnshared)
{
    RecordStore original;
    Append(original, "x");
    {
        // The copy dies at the end of this block, which is what lets the original stop being
        // shared.
        const RecordStore copy = original;
        EXPECT_TRUE(original.shared());
    }
    EXPECT_FALSE(original.shared());
    const std::byte* before = original.bytes().data();
    original.writable()[0] = std::byte{'y'};
    EXPECT_EQ(original.bytes().data(), before) << "an unshared store changes in place";
}

// Reads the process's resident size in KiB from the VmRSS line. stol skips the spaces after the
// six-character tag and stops at the unit, and -1 comes back when the line is missing.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

TEST(RecordStoreTest, ClearingGivesTheMemoryBackToTheSystem)
{
    constexpr std::size_t Bytes = 64 << 20;
    RecordStore store;
    store.reserve(Bytes);
    const std::string chunk(1 << 20, 'z');
    for (std::size_t i = 0; i < Bytes / chunk.size(); ++i)
        Append(store, chunk);
    // Measured after every chunk has been written. The check below wants at least 48 * 1024 KiB
    // gone, three quarters of the 64 MiB.
    const long filled = ResidentKiB();
    store.clear();
    const long cleared = ResidentKiB();
    // Most of the 64 MiB must leave the process, not stay with an allocator.
    EXPECT_GT(filled - cleared, 48 * 1024) << filled << " KiB before, " << cleared << " KiB after";
}

TEST(RecordStoreTest, AnotherThreadReadsItsCopyWhileTheOwnerChanges)
{
    RecordStore owner;
    Append(owner, std::string(10000, 'a'));
    RecordStore copy = owner;
    // The copy is moved into the thread, so only that thread holds it. Clearing it there lets go
    // of the shared bytes while the owner may still be changing its own.
    std::thread reader([shown = std::move(copy)]() mutable {
        for (int pass = 0; pass < 50; ++pass)
            ASSERT_EQ(Text(shown), std::string(10000, 'a'));
        shown.clear();
    });
    // While the reader may still hold its copy, these in-place writes and appends must leave the
    // reader's bytes as they were.
    for (int i = 0; i < 100; ++i) {
        owner.writable()[static_cast<std::size_t>(i)] = std::byte{'b'};
        Append(owner, "c");
    }
    reader.join();
    // 100 bytes overwritten with b at the front, 9900 a left, and 100 c appended.
    EXPECT_EQ(Text(owner), std::string(100, 'b') + std::string(9900, 'a') + std::string(100, 'c'));
}

} // namespace
} // namespace dirdock

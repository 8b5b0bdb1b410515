/*
 * Tests for Queue, which stores fixed-size records back to back and copies them in and out through
 * one buffer given when it is built, laid out by a record description. ListQueue pairs a Queue
 * with a ListRecord buffer so that tests can add and read whole rows, numbered from 1. The tests
 * cover adding, reading, clearing, and stable sorting by a field number, which is negative for
 * descending order. Text sorts in natural digit order or by a given collation. The tests also
 * check the remembered last sort key, and snapshots that keep their records while the queue
 * changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lister/ListRecord.h"
#include "runtime/data/DirectoryEntryRecord.h"
#include "runtime/data/FixedText.h"
#include "runtime/data/Queue.h"
#include "runtime/data/TextCollation.h"

namespace dirdock {
namespace {

// Sort keys are 1-based field numbers in ListRecordDescription: the name is field 1, date 3, size
// 5, attrib 6.
constexpr int NameKey = 1;
constexpr int DateKey = 3;
constexpr int SizeKey = 5;
constexpr int AttribKey = 6;

// Every field is first cleared by the description (blank text, zero numbers), so only name, size
// and attrib differ between rows. A name longer than the field is cut as AssignFixed cuts it.
ListRecord Row(std::string_view name, std::int32_t size = 0, std::uint8_t attrib = 0)
{
    ListRecord row;
    ClearRecordBytes(&row, ListRecordDescription);
    AssignFixed(row.FqName, name);
    row.FqSize = size;
    row.FqAttrib = attrib;
    return row;
}

// The Queue holds the address of m_buffer. add copies the buffer in as a new last record, and
// get(n) copies record n back into it.
class ListQueue {
public:
    ListQueue() : m_queue(&m_buffer, ListRecordDescription, sizeof(ListRecord)) {}

    void add(const ListRecord& row)
    {
        // add copies whatever the buffer holds at the moment of the call, so the buffer must be
        // filled first.
        m_buffer = row;
        m_queue.add();
    }
    void addNames(const std::vector<std::string>& names)
    {
        // Each row's size is its 0-based position in names, which sizes() later reads to check
        // that ties kept their order.
        for (std::size_t i = 0; i < names.size(); ++i)
            add(Row(names[i], static_cast<std::int32_t>(i)));
    }
    // For an n outside 1 to count, the buffer is left unchanged, so the previous content is
    // returned.
    ListRecord get(int n)
    {
        m_queue.get(n);
        return m_buffer;
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> result;
        for (int i = 1; i <= m_queue.count(); ++i)
            result.emplace_back(TrimmedFixed(get(i).FqName));
        return result;
    }
    // Sizes hold the order records were added in, to check stability.
    std::vector<std::int32_t> sizes()
    {
        std::vector<std::int32_t> result;
        for (int i = 1; i <= m_queue.count(); ++i)
            result.push_back(+get(i).FqSize);
        return result;
    }
    Queue& queue() { return m_queue; }
    ListRecord& buffer() { return m_buffer; }

private:
    ListRecord m_buffer{};
    Queue m_queue;
};

// records() exposes the raw bytes. The name is the first field, so the second record's bytes start
// with "two" and a padding blank.
TEST(QueueTest, KeepsRecordsBackToBackInOrder)
{
    ListQueue q;
    EXPECT_EQ(q.queue().count(), 0);
    q.addNames({"one", "two", "three"});
    ASSERT_EQ(q.queue().count(), 3);
    EXPECT_EQ(q.names(), (std::vector<std::string>{"one", "two", "three"}));
    const auto records = q.queue().records();
    ASSERT_EQ(records.size(), 3 * sizeof(ListRecord));
    EXPECT_EQ(std::memcmp(records.data() + sizeof(ListRecord), "two ", 4), 0);
}

// add must copy the buffer, so changing the buffer afterwards leaves record 1 as it was.
TEST(QueueTest, AddCopiesTheBufferSoLaterChangesDoNotLeakIn)
{
    ListQueue q;
    q.add(Row("first"));
    AssignFixed(q.buffer().FqName, "changed");
    EXPECT_EQ(TrimmedFixed(q.get(1).FqName), "first");
}

TEST(QueueTest, GetOfAMissingRecordLeavesTheBufferAlone)
{
    ListQueue q;
    q.addNames({"a", "b"});
    // These cover zero, negative, one past the end, and the int extremes; each must leave both
    // fields as set.
    for (const int n : {0, -1, 3, 1000, INT32_MIN, INT32_MAX}) {
        q.buffer() = Row("untouched", 77);
        q.queue().get(n);
        EXPECT_EQ(TrimmedFixed(q.buffer().FqName), "untouched") << n;
        EXPECT_EQ(+q.buffer().FqSize, 77) << n;
    }
}

// After clear, record 1 no longer exists, so get leaves "kept" in the buffer; adding afterwards
// starts a fresh queue.
TEST(QueueTest, ClearEmptiesAndTheQueueStaysUsable)
{
    ListQueue q;
    q.addNames({"a", "b"});
    q.queue().clear();
    EXPECT_EQ(q.queue().count(), 0);
    q.buffer() = Row("kept");
    q.queue().get(1);
    EXPECT_EQ(TrimmedFixed(q.buffer().FqName), "kept");
    q.addNames({"c"});
    EXPECT_EQ(q.names(), std::vector<std::string>{"c"});
}

// The descending check expects the exact reverse of ascending, which holds only because every
// input name differs.
struct SortCase {
    const char* label;
    std::vector<std::string> input;
    std::vector<std::string> ascending;
    friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.label; }
};

class NameSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(NameSortTest, AscendingIsNaturalAndDescendingItsReverse)
{
    const SortCase& c = GetParam();
    ListQueue q;
    q.addNames(c.input);
    q.queue().sort(NameKey);
    EXPECT_EQ(q.names(), c.ascending);
    q.queue().sort(-NameKey);
    std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(q.names(), descending);
}

// In leadingZeros, digit runs compare by value first (6 below 7 below 8), and equal values put
// more leading zeros first: f007, f07, f7. In longRunsDoNotOverflow, the 20-digit run sorts below
// both 30-digit runs, which must compare by value although they exceed 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameSortTest,
    ::testing::Values(
        SortCase{"digitRunsByValue", {"file10", "file2", "file1", "file100"}, {"file1", "file2", "file10", "file100"}},
        SortCase{"caseIgnoredThenBytes", {"b", "a", "B", "A"}, {"A", "a", "B", "b"}},
        SortCase{"leadingZeros", {"f07", "f7", "f007", "f6", "f8"}, {"f6", "f007", "f07", "f7", "f8"}},
        SortCase{"longRunsDoNotOverflow",
                 {"n123456789012345678901234567890", "n99999999999999999999", "n123456789012345678901234567889"},
                 {"n99999999999999999999", "n123456789012345678901234567889", "n123456789012345678901234567890"}},
        SortCase{"digitsBeforeLetters", {"ab", "a1", "a"}, {"a", "a1", "ab"}},
        SortCase{"numberThenText", {"x2b", "x10a", "x2a"}, {"x2a", "x2b", "x10a"}},
        SortCase{"zeroRuns", {"z00", "z0", "z", "z000a"}, {"z", "z0", "z00", "z000a"}},
        SortCase{"accentedLetterNextToItsBase", {"\xC3\xA9", "z", "\xC3\x89", "Z", "f", "e"},
                 {"e", "\xC3\x89", "\xC3\xA9", "f", "Z", "z"}},
        SortCase{"punctuationBeforeLettersAndDigits", {"ab", "a1", "a.b", "a-b", "a_b", "a b"},
                 {"a b", "a_b", "a-b", "a.b", "a1", "ab"}},
        SortCase{"emptyNamesFirst", {"b", "", "a"}, {"", "a", "b"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Compared with blanks, "a" would meet a blank against the 'b' of "ab".
TEST(QueueSortTest, TrailingBlanksDoNotCount)
{
    ListQueue q;
    q.addNames({"ab", "a"});
    q.queue().sort(NameKey);
    // "a" padded with blanks must not sort after "ab" by its blank.
    EXPECT_EQ(q.names(), (std::vector<std::string>{"a", "ab"}));
}

// Descending reverses the key order but not the order among ties: the three "same" rows stay 1, 3,
// 4 instead of becoming 4, 3, 1.
TEST(QueueSortTest, EqualKeysKeepTheirOrderBothWays)
{
    ListQueue q;
    q.add(Row("same", 1));
    q.add(Row("other", 2));
    q.add(Row("same", 3));
    q.add(Row("same", 4));
    q.queue().sort(NameKey);
    EXPECT_EQ(q.sizes(), (std::vector<std::int32_t>{2, 1, 3, 4}));
    q.queue().sort(-NameKey);
    EXPECT_EQ(q.sizes(), (std::vector<std::int32_t>{1, 3, 4, 2}));
}

// The sizes are e INT32_MIN, b and g -3, d 0, a and f 5, c INT32_MAX. Signed comparison puts e
// first, and the ties b before g and a before f hold in both directions.
TEST(QueueSortTest, NumbersByValueSignedAndStable)
{
    ListQueue q;
    const std::vector<std::int32_t> sizes = {5, -3, INT32_MAX, 0, INT32_MIN, 5, -3};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        q.add(Row(std::string(1, static_cast<char>('a' + i)), sizes[i]));
    q.queue().sort(SizeKey);
    EXPECT_EQ(q.names(), (std::vector<std::string>{"e", "b", "g", "d", "a", "f", "c"}));
    q.queue().sort(-SizeKey);
    EXPECT_EQ(q.names(), (std::vector<std::string>{"c", "a", "f", "d", "b", "g", "e"}));
}

// Read as a signed char, 0xF0 would be negative and sort before 0x01.
TEST(QueueSortTest, UnsignedByteFieldSortsAsUnsigned)
{
    ListQueue q;
    q.add(Row("high", 0, 0xF0));
    q.add(Row("low", 0, 0x01));
    q.queue().sort(AttribKey);
    EXPECT_EQ(q.names(), (std::vector<std::string>{"low", "high"}));
}

// ListRecord has six fields, so 7 and -7 name no field, just like 0 and the extremes; the order
// added must stay.
TEST(QueueSortTest, KeysOutsideTheRecordSortNothing)
{
    for (const int key : {0, 7, -7, 100, INT32_MIN, INT32_MAX}) {
        ListQueue q;
        q.addNames({"c", "a", "b"});
        q.queue().sort(key);
        EXPECT_EQ(q.names(), (std::vector<std::string>{"c", "a", "b"})) << key;
    }
}

// Six stems times six numbers give 36 names, many of them equal when case is ignored. Shuffled
// input must still give one order, so every tie must be broken by something other than input
// position.
TEST(QueueSortTest, ResultDoesNotDependOnInputOrder)
{
    std::vector<std::string> names;
    for (const char* stem : {"Report", "report", "REPORT", "data", "Data_", "img"})
        for (const char* number : {"1", "01", "2", "10", "001", ""})
            names.push_back(std::string(stem) + number + ".txt");
    ListQueue reference;
    reference.addNames(names);
    reference.queue().sort(NameKey);
    const std::vector<std::string> expected = reference.names();
    std::mt19937 random(12345);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        ListQueue q;
        q.addNames(names);
        q.queue().sort(NameKey);
        EXPECT_EQ(q.names(), expected);
        q.queue().sort(-NameKey);
        EXPECT_EQ(q.names(), std::vector<std::string>(expected.rbegin(), expected.rend()));
    }
}

// German puts the umlauted names next to their base letters, while Swedish puts them after Z. The
// second sort starts from the German order and must still give the Swedish one.
TEST(QueueSortTest, TextFollowsTheGivenCollation)
{
    const std::vector<std::string> names = {"\xC3\x96l.txt", "Zitrone.txt", "Oase.txt", "\xC3\x84pfel.txt", "Apfel.txt"};
    const TextCollation german("de_DE");
    const TextCollation swedish("sv_SE");
    ListQueue q;
    q.addNames(names);
    q.queue().sort(NameKey, german);
    EXPECT_EQ(q.names(), (std::vector<std::string>{"Apfel.txt", "\xC3\x84pfel.txt", "Oase.txt", "\xC3\x96l.txt",
                                                    "Zitrone.txt"}));
    q.queue().sort(NameKey, swedish);
    EXPECT_EQ(q.names(), (std::vector<std::string>{"Apfel.txt", "Oase.txt", "Zitrone.txt", "\xC3\x84pfel.txt",
                                                    "\xC3\x96l.txt"}));
}

// Names a directory may hold however odd: every order is total, so the
// same names give the same order from any start, and none is lost.
TEST(QueueSortTest, OddNamesInATotalOrder)
{
    // These names include bytes that are not valid UTF-8, incomplete sequences, an embedded zero
    // byte, blanks and an empty name. Twenty shuffles must all agree with the reference order.
    std::vector<std::string> names = {"\xFF", "a\xFE", "a", "\xC3", "\xC3(", "\xCC\x81", "\xCC\x81\xCC\x80",
                                      "\xCC\x80", "   ", "", "e\xCC\x81", "\xC3\xA9", std::string("a\0b", 3), "ab",
                                      "\xEF\xBF\xBD", "\xF4\x90\x80\x80", "\xED\xA0\x80"};
    ListQueue reference;
    reference.addNames(names);
    reference.queue().sort(NameKey);
    const std::vector<std::string> expected = reference.names();
    ASSERT_EQ(expected.size(), names.size());
    std::mt19937 random(99);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        ListQueue q;
        q.addNames(names);
        q.queue().sort(NameKey);
        EXPECT_EQ(q.names(), expected) << round;
    }
}

// "   " and "" both trim to empty, so they tie and keep their order 2, 3 ahead of "a" and "b".
TEST(QueueSortTest, BlankNamesSortFirstAndKeepTheirOrder)
{
    ListQueue q;
    q.add(Row("b", 1));
    q.add(Row("   ", 2));
    q.add(Row("", 3));
    q.add(Row("a", 4));
    q.queue().sort(NameKey);
    EXPECT_EQ(q.sizes(), (std::vector<std::int32_t>{2, 3, 4, 1}));
}

struct LastKeyStep {
    const char* what;
    std::function<void(ListQueue&)> step;
    std::int32_t lastKey;
};

// The remembered key resets to 0 when records are added or the queue is cleared. A key naming no
// field, or key zero, keeps the previous key. Reading a record keeps it too. Sorting an empty
// queue still records its key.
TEST(QueueSortTest, RemembersTheLastKeyWhileTheOrderHolds)
{
    const LastKeyStep steps[] = {
        {"nothing sorted yet", [](ListQueue&) {}, 0},
        {"an empty queue sorted", [](ListQueue& q) { q.queue().sort(-SizeKey); }, -SizeKey},
        {"a record added", [](ListQueue& q) { q.addNames({"b", "a"}); }, 0},
        {"sorted by name", [](ListQueue& q) { q.queue().sort(NameKey); }, NameKey},
        {"a key that is no field", [](ListQueue& q) { q.queue().sort(7); }, NameKey},
        {"key zero", [](ListQueue& q) { q.queue().sort(0); }, NameKey},
        {"sorted by date, descending", [](ListQueue& q) { q.queue().sort(-DateKey); }, -DateKey},
        {"a record read", [](ListQueue& q) { q.queue().get(1); }, -DateKey},
        {"emptied", [](ListQueue& q) { q.queue().clear(); }, 0},
    };
    ListQueue q;
    for (const LastKeyStep& s : steps) {
        s.step(q);
        EXPECT_EQ(q.queue().lastSortKey(), s.lastKey) << s.what;
    }
}

// A snapshot, as a redisplay takes it, shows the queue as it was when it was
// taken, whatever the queue does next; the queue's own records follow the change.
struct SnapshotCase {
    const char* label;
    std::function<void(ListQueue&)> change;
    std::vector<std::string> after;
    friend void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.label; }
};

class QueueSnapshotTest : public ::testing::TestWithParam<SnapshotCase> {};

// Walks the snapshot one record size at a time and ignores any partial tail. memcpy into a local
// ListRecord avoids reading a record straight out of a byte buffer.
std::vector<std::string> NamesIn(const RecordStore& snapshot)
{
    std::vector<std::string> names;
    for (std::size_t at = 0; at + sizeof(ListRecord) <= snapshot.size(); at += sizeof(ListRecord)) {
        ListRecord row;
        std::memcpy(&row, snapshot.bytes().data() + at, sizeof row);
        names.emplace_back(TrimmedFixed(row.FqName));
    }
    return names;
}

TEST_P(QueueSnapshotTest, ShowsTheRecordsAsTheyWereWhenTaken)
{
    ListQueue q;
    q.addNames({"b10", "a", "b9", "c"});
    // The snapshot is taken before each change and is compared against the names as they were
    // added.
    const RecordStore snapshot = q.queue().snapshot();
    GetParam().change(q);
    EXPECT_EQ(NamesIn(snapshot), (std::vector<std::string>{"b10", "a", "b9", "c"}));
    EXPECT_EQ(q.names(), GetParam().after);
}

// Natural order puts "b9" before "b10". The readOnly case shows that get changes neither the
// snapshot nor the queue's order.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueSnapshotTest,
    ::testing::Values(SnapshotCase{"sortByName", [](ListQueue& q) { q.queue().sort(NameKey); }, {"a", "b9", "b10", "c"}},
                      SnapshotCase{"sortDescending", [](ListQueue& q) { q.queue().sort(-NameKey); },
                                   {"c", "b10", "b9", "a"}},
                      SnapshotCase{"add", [](ListQueue& q) { q.add(Row("d")); }, {"b10", "a", "b9", "c", "d"}},
                      SnapshotCase{"clear", [](ListQueue& q) { q.queue().clear(); }, {}},
                      SnapshotCase{"clearAndRefill", [](ListQueue& q) { q.queue().clear(); q.add(Row("z")); }, {"z"}},
                      SnapshotCase{"readOnly", [](ListQueue& q) { q.queue().get(2); }, {"b10", "a", "b9", "c"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The same stable order whether the sort moves records in place or, while a
// snapshot shares them, into bytes of its own.
TEST(QueueSortTest, StableAlikeInPlaceAndWhileShared)
{
    // Both queues get the same rows, but only "shared" has a live snapshot while it sorts. Their
    // orders must match, and within each run of equal keys the sizes must rise.
    std::mt19937 random(99);
    for (const int key : {NameKey, -NameKey, AttribKey, -AttribKey}) {
        ListQueue alone, shared;
        // Few distinct keys, so that most records tie with others; the size
        // holds the order of adding.
        for (std::int32_t i = 0; i < 300; ++i) {
            // With 7 names and 3 attrib values, most of the 300 rows tie with others under either
            // key.
            const ListRecord row = Row("n" + std::to_string(random() % 7), i, static_cast<std::uint8_t>(random() % 3));
            alone.add(row);
            shared.add(row);
        }
        const RecordStore snapshot = shared.queue().snapshot();
        alone.queue().sort(key);
        shared.queue().sort(key);
        EXPECT_EQ(alone.sizes(), shared.sizes()) << key;
        for (int n = 2; n <= alone.queue().count(); ++n) {
            const ListRecord before = alone.get(n - 1);
            const ListRecord row = alone.get(n);
            // Only neighbours with equal keys are checked, since for them the size, that is the
            // order of adding, must rise.
            const bool tie = std::abs(key) == NameKey ? TrimmedFixed(before.FqName) == TrimmedFixed(row.FqName)
                                                      : before.FqAttrib == row.FqAttrib;
            if (tie) {
                EXPECT_LT(+before.FqSize, +row.FqSize) << "tied records changed places, key " << key;
            }
        }
    }
}

// A DirectoryEntryRecord queue uses its own description, where key 3 is its date field, so the
// same key numbers work for both record kinds; the dates must come out in rising numeric order.
TEST(QueueSortTest, SortsADateFieldOfADirectoryQueue)
{
    DirectoryEntryRecord buffer{};
    Queue queue(&buffer, DirectoryEntryDescription, sizeof buffer);
    for (const std::int32_t date : {20261211, 19691231, 20000101}) {
        ClearRecordBytes(&buffer, DirectoryEntryDescription);
        buffer.Date = date;
        queue.add();
    }
    queue.sort(DateKey);
    std::vector<std::int32_t> dates;
    for (int i = 1; i <= queue.count(); ++i) {
        queue.get(i);
        dates.push_back(+buffer.Date);
    }
    EXPECT_EQ(dates, (std::vector<std::int32_t>{19691231, 20000101, 20261211}));
}

} // namespace
} // namespace dirdock

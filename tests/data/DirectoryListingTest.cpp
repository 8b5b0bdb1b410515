/*
 * Tests ListDirectoryInto, which appends one DirectoryEntryRecord per matching entry to a Queue
 * for a mask made of a directory and a pattern. The fixture fills a temporary directory with plain
 * files, awkward names, a directory, a fifo and links, each with fixed times and modes, under a
 * UTC zone guard. List() runs a listing and keys the records by trimmed name. The tests cover
 * which entries are listed, every field of a record, short-name numbering, size capping, mask
 * rules, appending, the queue's record kind, many entries listed alone or with a helper thread,
 * and an unreadable directory.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "TempDirectory.h"
#include "TimeZoneGuard.h"
#include "lister/ListRecord.h"
#include "runtime/data/DirectoryEntryRecord.h"
#include "runtime/data/DirectoryListing.h"
#include "runtime/data/FixedText.h"

namespace dirdock {
namespace {

// 11 December 2026, 13:45:30.25 UTC, and 1 January 1969, 00:00 UTC.
constexpr std::time_t RecentSeconds = 1796996730;
// The Time field keeps hundredths, so these 250000000 nanoseconds appear as 25 hundredths.
constexpr long RecentNanoseconds = 250000000;
// 365 × 86400 = 31536000, so this is exactly one year before the epoch.
constexpr std::time_t Before1970Seconds = -31536000;

const std::string NewlineName = "line\nbreak.txt";
const std::string NotUtf8Name = "bad\xFF\xFEname.txt";
// 251 + 4 = 255 bytes, a name that fills the record's Name field up to its last position.
const std::string LongestName = std::string(251, 'L') + ".txt";

void MakeFile(const std::string& path, const std::string& content, std::time_t seconds, long nanoseconds = 0,
              mode_t mode = 0644)
{
    // The file is created writable and given its mode only at the end, so a read-only mode such as
    // 0444 cannot block the write or the time change.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path << ": " << std::strerror(errno);
    ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(fd);
    // The access and modification times are both set to the same instant.
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

using Listing = std::map<std::string, DirectoryEntryRecord>;

Listing List(const std::string& mask, ListingHelp help = ListingHelp::WhenACoreIsIdle)
{
    // The queue copies records in and out of this one buffer; get(i) loads record i into it,
    // counting from 1.
    DirectoryEntryRecord buffer{};
    Queue queue(&buffer, DirectoryEntryDescription, sizeof buffer);
    ListDirectoryInto(queue, mask, 0, help);
    Listing listing;
    for (int i = 1; i <= queue.count(); ++i) {
        queue.get(i);
        // emplace ignores a name that is already present, so the size check below catches any name
        // listed twice.
        listing.emplace(std::string(TrimmedFixed(buffer.Name)), buffer);
    }
    EXPECT_EQ(listing.size(), static_cast<std::size_t>(queue.count())) << "a name listed twice";
    return listing;
}

std::set<std::string> Names(const Listing& listing)
{
    std::set<std::string> names;
    for (const auto& [name, record] : listing)
        names.insert(name);
    return names;
}

class DirectoryListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.path().empty());
        MakeFile(dir / "plain.txt", "hello", RecentSeconds, RecentNanoseconds);
        MakeFile(dir / "Old File.dat", "", Before1970Seconds, 0, 0444);
        MakeFile(dir / "README", "r", RecentSeconds);
        MakeFile(dir / ".hidden", "h", RecentSeconds);
        MakeFile(dir / NewlineName, "n", RecentSeconds);
        MakeFile(dir / NotUtf8Name, "b", RecentSeconds);
        MakeFile(dir / LongestName, "l", RecentSeconds);
        ASSERT_EQ(::mkdir((dir / "subdir").c_str(), 0755), 0);
        ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
        ASSERT_EQ(::symlink("plain.txt", (dir / "link-to-file").c_str()), 0);
        ASSERT_EQ(::symlink("missing", (dir / "broken-link").c_str()), 0);
        ASSERT_EQ(::symlink("subdir", (dir / "link-to-dir").c_str()), 0);
    }

    // Declared before the directory, so the zone is in place before the files are made; the
    // expected dates and times are those of UTC.
    TimeZoneGuard zone{"UTC"};
    TempDirectory dir;
};

TEST_F(DirectoryListingTest, ListsPlainFilesAndLinksToThemOnly)
{
    // Left out are the hidden file, the directory, the fifo, the link to a directory and the
    // broken link.
    const std::set<std::string> expected = {"plain.txt",  "Old File.dat", "README",    NewlineName,
                                            NotUtf8Name, LongestName,    "link-to-file"};
    EXPECT_EQ(Names(List(dir / "*.*")), expected);
}

TEST_F(DirectoryListingTest, FillsEveryField)
{
    const Listing listing = List(dir / "*.*");
    ASSERT_EQ(listing.count("plain.txt"), 1u);
    const DirectoryEntryRecord& plain = listing.at("plain.txt");
    // Name is blank-padded: the ten bytes are the nine of the name followed by one blank.
    EXPECT_EQ(std::string(plain.Name, 10), "plain.txt ");
    // A name that already fits eight plus three characters comes back in capitals as its own short
    // name.
    EXPECT_EQ(std::string(plain.ShortName, 13), "PLAIN.TXT    ");
    EXPECT_EQ(+plain.Date, 20261211);
    // Time counts hundredths since midnight, plus one: 13×360000 + 45×6000 + 30×100 + 25 + 1 =
    // 4953026.
    EXPECT_EQ(+plain.Time, 4953026);
    EXPECT_EQ(+plain.Size, 5);
    EXPECT_EQ(plain.Attrib, AttributeArchive);

    ASSERT_EQ(listing.count("Old File.dat"), 1u);
    const DirectoryEntryRecord& old = listing.at("Old File.dat");
    EXPECT_EQ(+old.Date, 19690101);
    // 1 is midnight, the old file's time of day.
    EXPECT_EQ(+old.Time, 1);
    EXPECT_EQ(+old.Size, 0);
    // Mode 0444 adds the read-only attribute; every file in this directory carries the archive
    // attribute.
    EXPECT_EQ(old.Attrib, AttributeArchive | AttributeReadOnly);
    // The short name is the first six letters of the name with its blank removed, in capitals,
    // then ~1 and the extension.
    EXPECT_EQ(TrimmedFixed(old.ShortName), "OLDFIL~1.DAT");
}

TEST_F(DirectoryListingTest, LinkShowsItsTargetsSizeAndDate)
{
    const Listing listing = List(dir / "*.*");
    ASSERT_EQ(listing.count("link-to-file"), 1u);
    const DirectoryEntryRecord& link = listing.at("link-to-file");
    EXPECT_EQ(+link.Size, 5);
    EXPECT_EQ(+link.Date, 20261211);
    EXPECT_EQ(+link.Time, 4953026);
}

TEST_F(DirectoryListingTest, NamesKeepTheirBytes)
{
    const Listing listing = List(dir / "*.*");
    EXPECT_EQ(listing.count(NewlineName), 1u);
    EXPECT_EQ(listing.count(NotUtf8Name), 1u);
    ASSERT_EQ(listing.count(LongestName), 1u);
    const DirectoryEntryRecord& longest = listing.at(LongestName);
    EXPECT_EQ(std::string(longest.Name, 255), LongestName);
    // A 255-byte name leaves the byte after it as blank padding.
    EXPECT_EQ(longest.Name[255], ' ');
}

TEST_F(DirectoryListingTest, ShortNamesDoNotDependOnTheMask)
{
    MakeFile(dir / "Long name one.txt", "", RecentSeconds);
    MakeFile(dir / "Long name two.txt", "", RecentSeconds);
    const Listing all = List(dir / "*.*");
    const Listing some = List(dir / "*two.txt");
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(TrimmedFixed(all.at("Long name one.txt").ShortName), "LONGNA~1.TXT");
    // Numbering follows all entries of the directory, so the second file is ~2 even when the mask
    // lists only that file.
    EXPECT_EQ(TrimmedFixed(all.at("Long name two.txt").ShortName), "LONGNA~2.TXT");
    EXPECT_EQ(TrimmedFixed(some.at("Long name two.txt").ShortName), "LONGNA~2.TXT");
}

TEST_F(DirectoryListingTest, SizeBeyondTheSignedRangeIsCapped)
{
    const std::string path = dir / "huge.bin";
    MakeFile(path, "", RecentSeconds);
    // 3 × 1024³ = 3221225472 bytes, beyond 2147483647, which is the value the Size field is held
    // to.
    ASSERT_EQ(::truncate(path.c_str(), 3LL * 1024 * 1024 * 1024), 0);
    const Listing listing = List(dir / "huge.bin");
    ASSERT_EQ(listing.count("huge.bin"), 1u);
    EXPECT_EQ(+listing.at("huge.bin").Size, 2147483647);
}

struct MaskCase {
    const char* label;
    std::string suffix; // appended to the directory's path
    std::set<std::string> names;
    friend void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.label; }
};

class MaskTest : public DirectoryListingTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTest, SelectsByMask)
{
    EXPECT_EQ(Names(List(dir.path() + GetParam().suffix)), GetParam().names);
}

// *.TXT matches regardless of case, and *. matches names without an extension. Trailing blanks of
// the pattern are dropped, and five ? match the five letters of plain. Empty or blank patterns
// give nothing. Hidden files, directories and fifos stay out even when named exactly. A missing
// directory, or a file used as one, gives nothing. A doubled separator is read as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskTest,
    ::testing::Values(MaskCase{"extension", "/*.TXT", {"plain.txt", NewlineName, NotUtf8Name, LongestName}},
                      MaskCase{"noExtension", "/*.", {"README", "link-to-file"}},
                      MaskCase{"trailingBlanksDropped", "/plain.txt    ", {"plain.txt"}},
                      MaskCase{"questionMarks", "/?????.txt", {"plain.txt"}},
                      MaskCase{"caseInsensitive", "/readme", {"README"}},
                      MaskCase{"emptyPattern", "/", {}}, MaskCase{"blankPattern", "/   ", {}},
                      MaskCase{"hiddenNotEvenByName", "/.hidden", {}},
                      MaskCase{"directoryNotEvenByName", "/subdir", {}},
                      MaskCase{"fifoNotEvenByName", "/fifo", {}},
                      MaskCase{"missingDirectory", "/nowhere/*.*", {}},
                      MaskCase{"fileAsDirectory", "/plain.txt/*.*", {}},
                      MaskCase{"doubledSeparator", "//*.dat", {"Old File.dat"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DirectoryListingTest, EmptyDirectoryPartMeansTheCurrentDirectory)
{
    const std::string previous = std::filesystem::current_path().string();
    // The working directory is restored before the result is checked, so later tests do not run
    // from the temporary one.
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    const std::set<std::string> names = Names(List("*.dat"));
    ASSERT_EQ(::chdir(previous.c_str()), 0);
    EXPECT_EQ(names, std::set<std::string>{"Old File.dat"});
}

bool SameRecord(const DirectoryEntryRecord& a, const DirectoryEntryRecord& b)
{
    // Compares every byte, padding included, so both runs must fill the records identically.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Enough entries to take many reads of the directory and to be shared with
// a helper thread; the records are the same whether the listing runs alone
// or with its helper.
TEST(DirectoryManyEntriesTest, ListsEveryEntryAloneOrHelped)
{
    TempDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    std::set<std::string> expected;
    // Names are "entry", the number and 60 x's. Sizes cycle from 0 to 6 bytes by i % 7, and times
    // step one second per entry.
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "entry " + std::to_string(i) + std::string(60, 'x') + ".txt";
        MakeFile(dir / name, std::string(static_cast<std::size_t>(i % 7), 'c'), RecentSeconds + i);
        expected.insert(name);
    }
    // A directory among the files must still be skipped in both runs.
    ASSERT_EQ(::mkdir((dir / "a directory among them").c_str(), 0755), 0);
    const Listing alone = List(dir / "*.*", ListingHelp::Never);
    const Listing helped = List(dir / "*.*", ListingHelp::Always);
    EXPECT_EQ(Names(alone), expected);
    ASSERT_EQ(Names(helped), expected);
    for (const auto& [name, record] : alone)
        EXPECT_TRUE(SameRecord(record, helped.at(name))) << name;
    std::set<std::string> shortNames;
    for (const auto& [name, record] : alone)
        shortNames.emplace(TrimmedFixed(record.ShortName));
    EXPECT_EQ(shortNames.size(), expected.size()) << "two files were given the same short name";
    // 6 % 7 = 6, so entry 6 holds six bytes.
    EXPECT_EQ(+alone.at("entry 6" + std::string(60, 'x') + ".txt").Size, 6);
}

TEST_F(DirectoryListingTest, AppendsAfterRecordsAlreadyThere)
{
    DirectoryEntryRecord buffer{};
    Queue queue(&buffer, DirectoryEntryDescription, sizeof buffer);
    // The second listing appends after the first instead of replacing it.
    ListDirectoryInto(queue, dir / "plain.txt", 0);
    ListDirectoryInto(queue, dir / "README", 0);
    ASSERT_EQ(queue.count(), 2);
    queue.get(2);
    EXPECT_EQ(TrimmedFixed(buffer.Name), "README");
}

TEST_F(DirectoryListingTest, QueueOfAnotherRecordGetsNothing)
{
    ListRecord buffer{};
    // A queue described by another record kind gets no entries, and its buffer stays clear.
    ClearRecordBytes(&buffer, ListRecordDescription);
    Queue queue(&buffer, ListRecordDescription, sizeof buffer);
    ListDirectoryInto(queue, dir / "*.*", 0);
    EXPECT_EQ(queue.count(), 0);
    EXPECT_EQ(TrimmedFixed(buffer.FqName), "");
}

TEST_F(DirectoryListingTest, ListingLeavesTheBufferAlone)
{
    DirectoryEntryRecord buffer{};
    // The listing must hand its records over without leaving its own data in the caller's buffer.
    ClearRecordBytes(&buffer, DirectoryEntryDescription);
    AssignFixed(buffer.Name, "mine");
    Queue queue(&buffer, DirectoryEntryDescription, sizeof buffer);
    ListDirectoryInto(queue, dir / "*.*", 0);
    EXPECT_GT(queue.count(), 0);
    EXPECT_EQ(TrimmedFixed(buffer.Name), "mine");
}

// Counts what a process without root's rights lists, from a forked child
// that gives root up first, so the test process keeps its own rights.
std::pair<int, int> CountsAsNobody(const std::string& locked, const std::string& open)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {-1, -1};
    // The child drops to user and group 65534 only when it runs as root, which reads past
    // permissions; a non-root process is already bound by them. Exit status 2 means dropping
    // failed and 3 means the pipe write failed. _exit skips the exit handlers the child inherited.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t Nobody = 65534;
        if (::getuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(2);
        DirectoryEntryRecord buffer{};
        Queue lockedQueue(&buffer, DirectoryEntryDescription, sizeof buffer);
        Queue openQueue(&buffer, DirectoryEntryDescription, sizeof buffer);
        ListDirectoryInto(lockedQueue, locked, 0);
        ListDirectoryInto(openQueue, open, 0);
        const int counts[2] = {lockedQueue.count(), openQueue.count()};
        const bool written = ::write(pipeEnds[1], counts, sizeof counts) == sizeof counts;
        ::_exit(written ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    int counts[2] = {-1, -1};
    // A failed or short read leaves -1, -1, which matches neither count the caller expects.
    const bool read = ::read(pipeEnds[0], counts, sizeof counts) == sizeof counts;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return read ? std::pair{counts[0], counts[1]} : std::pair{-1, -1};
}

TEST(DirectoryPermissionTest, UnreadableDirectoryGivesNothing)
{
    TempDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // Made 0700 so the file can be created inside it, and locked only afterwards.
    ASSERT_EQ(::mkdir((dir / "locked").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((dir / "open").c_str(), 0755), 0);
    MakeFile(dir / "locked/secret.txt", "s", RecentSeconds);
    MakeFile(dir / "open/visible.txt", "v", RecentSeconds);
    // Others may pass through but not read it; nor may its owner.
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0311), 0);
    // The open directory is the control case: if it lists nothing, the child could not list at
    // all.
    const auto [locked, open] = CountsAsNobody(dir / "locked/*.*", dir / "open/*.*");
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(open, 1) << "the child could not list at all, so the first count proves nothing";
}

} // namespace
} // namespace dirdock

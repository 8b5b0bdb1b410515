/*
 * Drives the directory lister through scripted runtime sessions and checks the calls it makes and
 * what its window shows. Each test builds a list of steps (events, a typed path, a dialog answer),
 * runs the lister once through RunLister, and then inspects the recorded call strings, displays
 * and listings of the returned runtime. The ListedDirectory fixture fills a fresh temporary
 * directory with four files whose name, size and date orders differ, so that a wrong sort or a
 * field copied from the wrong place shows up. The parameterised DirectoryPathCuts suite covers how
 * a typed path is cut down to a directory mask within 255 characters.
 */
#include <gtest/gtest.h>

#include "ListerScripts.h"
#include "lister/ListRecord.h"

namespace dirdock::scripted {
namespace {

// A name that fills the whole 255-character name field, so a copy that drops its last characters
// is caught; its 'd' letters also sort it after the three fruit names.
const std::string LongName(255, 'd');

// Packed number fields are compared by value: a reference to one would be misaligned.
template <typename Number>
Number Value(Number field)
{
    return field;
}

// Four plain files whose name, size and date orders all differ, and a
// directory that is not listed.
class ListedDirectory : public testing::Test {
protected:
    // Sizes and times are chosen so that no two orders agree. By name: apple, banana, cherry, long
    // name. By size: long name (5), banana (10), cherry (20), apple (30). By date: apple, cherry,
    // banana, long name. By time of day alone: cherry (100 s), banana (4000 s), apple (9000 s),
    // long name (50000 s).
    void SetUp() override
    {
        // Seconds in a day, so each file lands on a different day after the start second.
        constexpr std::time_t day = 86400;
        constexpr std::time_t start = 1600000000;
        directory.write("banana.txt", 10, start + 3 * day + 4000);
        directory.write("apple.txt", 30, start + 1 * day + 9000);
        directory.write("cherry.txt", 20, start + 2 * day + 100);
        directory.write(LongName, 5, start + 4 * day + 50000);
        // Made after the files; the list must leave directories out, so every test here expects
        // exactly four rows.
        std::filesystem::create_directory(directory.path() / "emptydir");
    }

    std::string dir() const { return directory.path().string(); }
    std::string mask() const { return dir() + "/*.*"; }

    // The order of a fresh listing, which is sorted by long name.
    const std::vector<std::string> byName{"apple.txt", "banana.txt", "cherry.txt", LongName};
    TemporaryDirectory directory;
};

// Before the first event the lister clears both record buffers, prepares the list control for
// ListEntries and opens the window. The first display is the path field with no rows.
TEST(DirectoryLister, OpensWithItsBuffersClearedAndItsVariablesBound)
{
    auto runtime = RunLister(ListerScript({Event(EvOpened)}));
    const std::vector<std::string> expected{"ClearRecord(ListEntries)",
                                            "ClearRecord(DirectoryEntries)",
                                            "PrepareChildWindow(Kestrova$KSTRV003,P1$WINDOW,text,ListEntries)",
                                            "PushBindScope(0)",
                                            "LastKeyCode()",
                                            "OpenWindow(1)",
                                            "BeginEventLoop()"};
    EXPECT_EQ(OpeningCalls(*runtime), expected);
    ASSERT_EQ(runtime->displays().size(), 1u);
    // The path field is a fixed 255-character text, so an empty path shows as 255 blanks.
    EXPECT_EQ(runtime->displays()[0].text, std::string(255, ' '));
    EXPECT_TRUE(runtime->displays()[0].rows.empty());
}

// Even a browse of a directory that does not exist ends normally. Teardown closes and releases the
// window before freeing the queues, DirectoryEntries first.
TEST(DirectoryLister, ReleasesItsQueuesAfterTheWindow)
{
    auto runtime = RunLister(ListerScript({Event(EvOpened), Browse("/nonexistent-dirdock/")}));
    const std::vector<std::string> expected{"CloseWindow(1)",
                                            "PopBindScope()",
                                            "FinishEventLoops(0)",
                                            "ReleaseWindow(1)",
                                            "QueueFree(DirectoryEntries)",
                                            "QueueFree(ListEntries)"};
    EXPECT_EQ(LeavingCalls(*runtime), expected);
}

// Accepting controls 1, 2 and the list, or a pointer or key pre-alert on the browse button, must
// neither open the dialog nor list. The pass checked makes no call but EndEventPass(1).
TEST(DirectoryLister, OnlyTheBrowseButtonLists)
{
    auto runtime = RunLister(ListerScript({Event(EvAccepted, 1), Event(EvAccepted, 2), Event(EvAccepted, FileList),
                                           Event(EvPointerIn, BrowseButton), Event(EvKeyPreAlert, BrowseButton)}));
    EXPECT_TRUE(runtime->callsStartingWith("FileDialog(").empty());
    EXPECT_TRUE(runtime->callsStartingWith("ListDirectory(").empty());
    EXPECT_EQ(PassCalls(*runtime, 4), std::vector<std::string>{"EndEventPass(1)"});
}

// One typed path and the mask the lister must list and show for it; name also becomes the test's
// name.
struct PathCase {
    const char* name;
    std::string typed;
    std::string mask;
};

// Makes googletest print a case by its name instead of the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << c.name;
}

class DirectoryPathCuts : public testing::TestWithParam<PathCase> {};

// Types the path, presses browse and cancels the dialog. The single ListDirectory call must use
// the expected mask, and the last display shows that mask padded with blanks to the field's 255
// characters.
TEST_P(DirectoryPathCuts, ListAndShowTheMask)
{
    auto runtime = RunLister(ListerScript({Browse(GetParam().typed)}));
    const std::vector<std::string> listed = runtime->callsStartingWith("ListDirectory(");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], "ListDirectory(DirectoryEntries," + GetParam().mask + ",0)");
    std::string shown = GetParam().mask;
    shown.resize(255, ' ');
    EXPECT_EQ(runtime->displays().back().text, shown);
}

const std::string As(std::size_t count)
{
    return std::string(count, 'a');
}

// The SeparatorAt cases put the last '/' at 1-based position 252 to 255, and the "*.*" pattern is
// cut to what still fits in 255 characters. For example, 252 a's and '/' make 253 characters,
// which leaves room only for "*.". With the separator at 255, nothing of the pattern fits.
// Backslashes and drive letters do not count as separators, and neither does anything in a
// 255-character path without '/'; both give plain "*.*". The last case checks that cutting after
// the '/' keeps multi-byte UTF-8 characters whole.
INSTANTIATE_TEST_SUITE_P(
    DirectoryLister, DirectoryPathCuts,
    testing::Values(PathCase{"Empty", "", "*.*"}, PathCase{"BareFileName", "notes.txt", "*.*"},
                    PathCase{"DriveLetterAndBackslashesAreNoSeparators", "C:\\data\\notes.txt", "*.*"},
                    PathCase{"Directory", "/srv/data/notes.txt", "/srv/data/*.*"},
                    PathCase{"RootOnly", "/", "/*.*"}, PathCase{"ClosingSeparator", "/srv/data/", "/srv/data/*.*"},
                    PathCase{"OwnMaskReplaced", "/srv/data/*.txt", "/srv/data/*.*"},
                    PathCase{"TrailingBlanksIgnored", "/srv/data/x   ", "/srv/data/*.*"},
                    PathCase{"BlanksAfterTheSeparatorCut", "/srv/data/   ", "/srv/data/*.*"},
                    PathCase{"LeadingBlanksKept", "  /srv/data/x", "  /srv/data/*.*"},
                    PathCase{"BlanksOnly", "     ", "*.*"},
                    PathCase{"SeparatorAt252", As(251) + "/xyz", As(251) + "/*.*"},
                    PathCase{"SeparatorAt253", As(252) + "/xy", As(252) + "/*."},
                    PathCase{"SeparatorAt254", As(253) + "/x", As(253) + "/*"},
                    PathCase{"SeparatorAt255", As(254) + "/", As(254) + "/"},
                    PathCase{"FullPathWithoutSeparator", As(255), "*.*"},
                    PathCase{"MultibyteNameCut", "/srv/d\xC3\xA4ta/n\xC3\xB6tes", "/srv/d\xC3\xA4ta/*.*"}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// The dialog starts from the typed text as it is, here 1 + 253 + 1 = 255 characters, not from a
// mask. Its buffer is one byte larger than the 255-character path.
TEST(DirectoryLister, DialogStartsFromTheWholeTypedPath)
{
    const std::string typed = "/" + As(253) + "/";
    auto runtime = RunLister(ListerScript({Browse(typed)}));
    const std::vector<std::string> dialogs = runtime->callsStartingWith("FileDialog(");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "FileDialog(Choose a File," + typed + ",All Files|*.*,2)");
    EXPECT_EQ(runtime->dialogBufferSize(), 256u);
}

// The order of one cancelled browse: dialog, free both queues, list into DirectoryEntries, count
// them, sort ListEntries by its first key, then redisplay.
TEST(DirectoryLister, CancelledDialogListsTheTypedPath)
{
    auto runtime = RunLister(ListerScript({Browse("/srv/data/notes.txt")}));
    const std::vector<std::string> expected{"FileDialog(Choose a File,/srv/data/notes.txt,All Files|*.*,2)",
                                            "QueueFree(DirectoryEntries)",
                                            "QueueFree(ListEntries)",
                                            "ListDirectory(DirectoryEntries,/srv/data/*.*,0)",
                                            "QueueCount(DirectoryEntries)",
                                            "QueueSort(ListEntries,1)",
                                            "Redisplay(0,0)",
                                            "EndEventPass(0)"};
    EXPECT_EQ(PassCalls(*runtime), expected);
}

TEST(DirectoryLister, SecondBrowseStartsTheDialogFromTheMask)
{
    auto runtime = RunLister(ListerScript({Browse("/srv/data/notes.txt"), Browse()}));
    const std::vector<std::string> dialogs = runtime->callsStartingWith("FileDialog(");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1], "FileDialog(Choose a File,/srv/data/*.*,All Files|*.*,2)");
}

// With nothing typed, the dialog starts from an empty path. After a file is chosen, the
// accept-sweep property is read and the field is redisplayed with the chosen path before the
// listing starts.
TEST_F(ListedDirectory, ChoosingAFileListsItsWholeDirectoryByName)
{
    auto runtime = RunLister(ListerScript({Browse(std::nullopt, dir() + "/cherry.txt")}));
    std::vector<std::string> expected{"FileDialog(Choose a File,,All Files|*.*,2)",
                                      "GetProperty(1,0,PropAcceptSweep)",
                                      "Redisplay(0,0)",
                                      "QueueFree(DirectoryEntries)",
                                      "QueueFree(ListEntries)",
                                      "ListDirectory(DirectoryEntries," + mask() + ",0)",
                                      "QueueCount(DirectoryEntries)"};
    // Entries are fetched 1-based and each one is added to the list; the directory entry is not
    // listed, so there are four.
    for (int i = 1; i <= 4; ++i) {
        expected.push_back("QueueGet(DirectoryEntries," + std::to_string(i) + ")");
        expected.push_back("QueueAdd(ListEntries)");
    }
    expected.insert(expected.end(), {"QueueSort(ListEntries,1)", "Redisplay(0,0)", "EndEventPass(0)"});
    EXPECT_EQ(PassCalls(*runtime), expected);

    // The first display shows the chosen path and the second shows the mask the field ends with.
    ASSERT_EQ(runtime->displays().size(), 2u);
    EXPECT_EQ(TrimmedFixed(runtime->displays()[0].text), dir() + "/cherry.txt");
    EXPECT_EQ(TrimmedFixed(runtime->displays()[1].text), mask());
    EXPECT_EQ(ShownNames(*runtime, 0), byName);
}

// When the accept-sweep property of window 1, control 0 reads "1", the early redisplay after
// choosing is skipped, and only the one after listing remains.
TEST_F(ListedDirectory, ChoosingWhileAnAcceptSweepRunsDoesNotRedrawEarly)
{
    Step browse = Browse(std::nullopt, dir() + "/cherry.txt");
    browse.properties = {{1, 0, PropAcceptSweep, "1"}};
    auto runtime = RunLister(ListerScript({browse}));
    EXPECT_EQ(runtime->callsStartingWith("Redisplay(").size(), 1u);
    EXPECT_EQ(ShownNames(*runtime, 0), byName);
}

// Each shown row must equal, field by field, the raw listing's entry with the same name. The size
// is also checked against the file on disk.
TEST_F(ListedDirectory, RowsAreTheListedRecordsFieldByField)
{
    auto runtime = RunLister(ListerScript({Browse(dir() + "/")}));
    ASSERT_EQ(runtime->listings().size(), 1u);
    const std::vector<DirectoryEntryRecord> entries = RecordsOf<DirectoryEntryRecord>(runtime->listings()[0]);
    const std::vector<ListRecord> rows = ShownRows(*runtime, 0);
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_EQ(entries.size(), 4u);
    for (const ListRecord& row : rows) {
        const std::string name = NameOf(row);
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::is_regular_file(directory.path() / name));
        EXPECT_EQ(static_cast<std::uintmax_t>(row.FqSize), std::filesystem::file_size(directory.path() / name));
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const DirectoryEntryRecord& e) {
            return TrimmedFixed(e.Name) == name;
        });
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(std::string_view(row.FqShortName, 13), std::string_view(entry->ShortName, 13));
        // Value copies each packed field before comparing, because gtest would otherwise take a
        // reference to it.
        EXPECT_EQ(Value(row.FqDate), Value(entry->Date));
        EXPECT_EQ(Value(row.FqTime), Value(entry->Time));
        EXPECT_EQ(Value(row.FqSize), Value(entry->Size));
        EXPECT_EQ(Value(row.FqAttrib), Value(entry->Attrib));
    }
    // The four files differ in every field, so a field copied from the wrong
    // place cannot go unseen.
    EXPECT_NE(Value(rows[0].FqDate), Value(rows[1].FqDate));
    EXPECT_NE(Value(rows[0].FqTime), Value(rows[1].FqTime));
    EXPECT_NE(std::string_view(rows[0].FqShortName, 13), std::string_view(rows[1].FqShortName, 13));
}

// The 255-character name sorts last and must reach the list row without losing characters.
TEST_F(ListedDirectory, LongestNameIsCopiedWhole)
{
    auto runtime = RunLister(ListerScript({Browse(dir() + "/")}));
    const std::vector<std::string> names = ShownNames(*runtime, 0);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names.back(), LongName);
}

// The prefix stays under 200 characters, so the chosen path is padded with at least 55 'z's to
// exactly 255 characters. It must be shown whole and must still list its own directory.
TEST_F(ListedDirectory, ChosenPathOfFullLengthKeepsItsDirectory)
{
    const std::string prefix = dir() + "/";
    ASSERT_LT(prefix.size(), 200u);
    const std::string chosen = prefix + std::string(255 - prefix.size(), 'z');
    auto runtime = RunLister(ListerScript({Browse(std::nullopt, chosen)}));
    EXPECT_EQ(TrimmedFixed(runtime->displays()[0].text), chosen);
    EXPECT_EQ(runtime->callsStartingWith("ListDirectory("),
              std::vector<std::string>{"ListDirectory(DirectoryEntries," + mask() + ",0)"});
    EXPECT_EQ(ShownNames(*runtime, 0), byName);
}

// Changes the process's current directory for this test only. With nothing typed, the cancelled
// browse lists the bare "*.*", which then finds the four files here.
TEST_F(ListedDirectory, CancelWithEmptyPathListsTheCurrentDirectory)
{
    const CurrentDirectory inside(directory.path());
    auto runtime = RunLister(ListerScript({Browse()}));
    EXPECT_EQ(runtime->callsStartingWith("ListDirectory("),
              std::vector<std::string>{"ListDirectory(DirectoryEntries,*.*,0)"});
    EXPECT_EQ(TrimmedFixed(runtime->displays().back().text), "*.*");
    EXPECT_EQ(ShownNames(*runtime, 0), byName);
}

// The second browse lists the same directory again from the mask. Both queues are freed before
// each listing, so the list holds four names, not eight.
TEST_F(ListedDirectory, BrowsingTwiceShowsEachEntryOnce)
{
    auto runtime = RunLister(ListerScript({Browse(dir() + "/"), Browse()}));
    ASSERT_EQ(runtime->listings().size(), 2u);
    EXPECT_EQ(runtime->listings()[1].size(), 4u);
    EXPECT_EQ(ShownNames(*runtime, 0), byName);
}

// A later browse of a missing directory gives an empty listing. The list must then be emptied, not
// left with the earlier rows, and the sort still runs on each browse.
TEST_F(ListedDirectory, EmptyListingClearsTheList)
{
    auto runtime = RunLister(ListerScript({Browse(dir() + "/"), Browse("/nonexistent-dirdock/x")}));
    ASSERT_EQ(runtime->listings().size(), 2u);
    EXPECT_TRUE(runtime->listings()[1].empty());
    EXPECT_TRUE(ShownRows(*runtime, 0).empty());
    const std::vector<std::string> sorts = runtime->callsStartingWith("QueueSort(");
    EXPECT_EQ(sorts, (std::vector<std::string>{"QueueSort(ListEntries,1)", "QueueSort(ListEntries,1)"}));
}

} // namespace
} // namespace dirdock::scripted

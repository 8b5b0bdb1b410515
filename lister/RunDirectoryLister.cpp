/*
 * A window that lists the directory of a chosen file. initialiseVariables binds two queues to
 * record buffers. A press on the browse button runs the file dialog, cuts the path to a directory
 * mask, refills the entry queue, copies it into the list queue, sorts that by long name and
 * redisplays. Presses on the list's header cycle the sort through sortState. ownReleases frees
 * each queue before the buffer it was given.
 */
#include "RunDirectoryLister.h"

#include <array>
#include <memory>
#include <optional>

#include "ColumnSort.h"
#include "DirectoryMask.h"
#include "ListRecord.h"
#include "core/WindowProcedure.h"
#include "runtime/data/DirectoryEntryRecord.h"
#include "runtime/data/RecordDescription.h"

namespace dirdock {

namespace {

constexpr std::int32_t BrowseButton = 3;
constexpr std::int32_t FileList = 4;
constexpr std::int32_t LongNameKey = 1;
constexpr std::int32_t OpenFileFlags = 2;

class DirectoryLister final : public WindowProcedure {
protected:
    void initialiseVariables() override
    {
        sortState = 0;
        DirectoryPath = std::string_view{};
        AssignTerminated(DialogTitle, {});
        AssignTerminated(DialogFilter, {});
        AssignTerminated(DialogFileName, {});
        listBuffer = std::make_unique_for_overwrite<ListRecord>();
        // make_unique_for_overwrite leaves the record uninitialised, so it is cleared by its
        // description before the queue is bound to it.
        ClearRecord(listBuffer.get(), ListRecordDescription);
        ListEntries.emplace(listBuffer.get(), ListRecordDescription, sizeof(ListRecord));
        entryBuffer = std::make_unique_for_overwrite<DirectoryEntryRecord>();
        ClearRecord(entryBuffer.get(), DirectoryEntryDescription);
        DirectoryEntries.emplace(entryBuffer.get(), DirectoryEntryDescription, sizeof(DirectoryEntryRecord));
    }

    WindowRef prepareWindow() override
    {
        return PrepareChildWindow("Kestrova$KSTRV003", "P1$WINDOW", {DirectoryPath, *ListEntries});
    }

    void handleOwnEvent(std::int32_t event) override
    {
        // The runtime carries out the press first, then reports it alerted.
        if (event == EvKeyPreAlert)
            cycleFlag = 1;
        else if (event == EvKeyAlerted)
            sortByPressedHeader();
    }

    void handleControl(std::int32_t control, std::int32_t event) override
    {
        if (control == BrowseButton && event == EvAccepted)
            browseAndList();
    }

    void ownReleases() override
    {
        // Each queue holds its buffer's address, so it is freed and reset before that buffer is
        // released.
        QueueFree(*DirectoryEntries);
        DirectoryEntries.reset();
        entryBuffer.reset();
        QueueFree(*ListEntries);
        ListEntries.reset();
        listBuffer.reset();
    }

private:
    void browseAndList()
    {
        chooseFile();
        CutToDirectoryMask(DirectoryPath);
        // Both queues are emptied before refilling, so a second browse does not append to the
        // first listing.
        QueueFree(*DirectoryEntries);
        QueueFree(*ListEntries);
        ListDirectory(*DirectoryEntries, DirectoryPath.view(), 0);
        copyEntriesToList();
        QueueSort(*ListEntries, LongNameKey);
        Redisplay(0, 0);
    }

    // A cancelled dialog leaves the path as it was; the listing runs anyway.
    void chooseFile()
    {
        // The dialog opens at the current path without its blank fill.
        AssignTerminated(DialogFileName, DirectoryPath.trimmed());
        AssignTerminated(DialogTitle, "Choose a File");
        AssignTerminated(DialogFilter, "All Files|*.*");
        const std::int32_t chosen =
            FileDialog(TerminatedText(DialogTitle), DialogFileName, TerminatedText(DialogFilter), OpenFileFlags);
        // A zero return is a cancelled dialog, so the path and display stay as they were.
        if (chosen == 0)
            return;
        DirectoryPath = TerminatedText(DialogFileName);
        RefreshDisplay();
    }

    void copyEntriesToList()
    {
        const std::int32_t count = QueueCount(*DirectoryEntries);
        // Queue positions run from 1 to the count. Each QueueGet leaves entry i in entryBuffer,
        // and QueueAdd appends what was copied into listBuffer.
        for (std::int32_t i = 1; i <= count; ++i) {
            QueueGet(*DirectoryEntries, i);
            CopyEntryToListRecord(*entryBuffer, *listBuffer);
            QueueAdd(*ListEntries);
        }
    }

    // Both alerted presses of the window arrive here; only a press that the
    // list recorded on its header row sorts.
    void sortByPressedHeader()
    {
        // Row 0 is the header row; a press anywhere else is not a sort request.
        if (ToNumber(GetProperty(0, FileList, PropClickRow)) != 0)
            return;
        // Column 0 means no sortable column; the click row is still reset below.
        const std::int32_t column = PressedColumn(GetProperty(0, FileList, PropClickColumn));
        if (column != 0) {
            // The next state and key depend on the current state and the column, so repeated
            // presses on one header step through its sorts.
            const HeaderSort next = NextHeaderSort(sortState, column);
            sortState = next.state;
            QueueSort(*ListEntries, next.key);
        }
        // Setting the click row to 1 makes the second alerted report of the same press fail the
        // header test and return.
        SetProperty(0, FileList, PropClickRow, 1);
        Redisplay(FileList, 0);
    }

    FixedText<255> DirectoryPath;
    std::array<char, 256> DialogFileName{};
    std::array<char, 40> DialogTitle{};
    std::array<char, 250> DialogFilter{};
    std::unique_ptr<ListRecord> listBuffer;
    std::unique_ptr<DirectoryEntryRecord> entryBuffer;
    std::optional<Queue> ListEntries;
    std::optional<Queue> DirectoryEntries;
    // Starts at 0 on each initialiseVariables, so a new window begins unsorted.
    std::uint8_t sortState = 0;
};

} // namespace

void RunDirectoryLister()
{
    DirectoryLister().run();
}

} // namespace dirdock

#include "DirectoryListing.h"

#include <climits>
#include <future>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "DateTimeNumber.h"
#include "DirectoryReader.h"
#include "FixedText.h"
#include "Records.h"
#include "ShortName.h"

namespace dirdock {

namespace {

constexpr char Separator = '/';

std::string_view TrimTrailingBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool MayBePlainFile(EntryKind kind)
{
    return kind == EntryKind::Regular || kind == EntryKind::Link || kind == EntryKind::Unknown;
}

// What a listed file's record takes from its status, worked out while the
// short names are still being made.
struct SelectedEntry {
    std::size_t index;
    LocalDateTime modified;
    std::int32_t size;
    std::uint8_t attributes;
};

SelectedEntry Describe(std::size_t index, const FileStatus& status)
{
    SelectedEntry entry{index, ToLocalDateTime(status.modifiedSeconds, status.modifiedNanoseconds), 0,
                        AttributeArchive};
    entry.size = status.size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(status.size);
    if (!status.ownerMayWrite)
        entry.attributes |= AttributeReadOnly;
    return entry;
}

DirectoryEntryRecord MakeRecord(std::string_view name, std::string_view shortName, const SelectedEntry& entry)
{
    DirectoryEntryRecord record;
    AssignFixed(record.Name, name);
    AssignFixed(record.ShortName, shortName);
    record.Date = entry.modified.date;
    record.Time = entry.modified.time;
    record.Size = entry.size;
    record.Attrib = entry.attributes;
    return record;
}

bool Selected(std::string_view name, EntryKind kind, std::string_view pattern)
{
    return !name.empty() && name[0] != '.' && MayBePlainFile(kind) && MatchesPattern(pattern, name);
}

std::vector<SelectedEntry> SelectPlainFiles(const DirectoryReader& reader, const EntryNames& raw,
                                            std::string_view pattern)
{
    std::vector<SelectedEntry> selected;
    // Room for every entry: what is not used is never touched.
    selected.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!Selected(raw.nameView(i), raw.entries[i].kind, pattern))
            continue;
        if (const std::optional<FileStatus> status = reader.plainFileStatus(raw.name(i)))
            selected.push_back(Describe(i, *status));
    }
    return selected;
}

// Short names are made over the whole directory, so a file's short name
// does not depend on the mask or on the order the entries come in.
std::vector<std::string> ShortNamesOf(const EntryNames& raw)
{
    std::vector<std::string_view> names;
    names.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        names.push_back(raw.nameView(i));
    return MakeShortNames(names);
}

// Short names need only the names, and the status calls only the kernel,
// so the two run side by side; without a thread to spare they run in turn.
std::future<std::vector<std::string>> StartShortNames(const EntryNames& raw)
{
    try {
        return std::async(std::launch::async, [&raw] { return ShortNamesOf(raw); });
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, [&raw] { return ShortNamesOf(raw); });
    }
}

void AppendSelected(Queue& queue, DirectoryReader& reader, std::string_view pattern)
{
    const EntryNames raw = reader.readAll();
    std::future<std::vector<std::string>> pendingShortNames = StartShortNames(raw);
    const std::vector<SelectedEntry> selected = SelectPlainFiles(reader, raw, pattern);
    const std::vector<std::string> shortNames = pendingShortNames.get();
    if (selected.empty())
        return;
    // Room for exactly these records, so the queue holds no slack.
    queue.reserve(static_cast<std::size_t>(queue.count()) + selected.size());
    for (const SelectedEntry& entry : selected) {
        const DirectoryEntryRecord record = MakeRecord(raw.nameView(entry.index), shortNames[entry.index], entry);
        queue.addRecord(&record);
    }
}

} // namespace

void ListDirectoryInto(Queue& queue, std::string_view mask, std::int32_t attributes)
{
    if (attributes != 0 || queue.recordSize() != sizeof(DirectoryEntryRecord))
        return;
    mask = TrimTrailingBlanks(mask);
    if (mask.find('\0') != std::string_view::npos)
        return;
    const std::size_t split = mask.rfind(Separator);
    const std::string directory = split == std::string_view::npos ? "." : std::string(mask.substr(0, split + 1));
    const std::string_view pattern = split == std::string_view::npos ? mask : mask.substr(split + 1);
    if (pattern.empty())
        return;
    DirectoryReader reader(directory);
    if (!reader.isOpen())
        return;
    // Running out of memory keeps the records appended so far.
    try {
        AppendSelected(queue, reader, pattern);
    } catch (const std::bad_alloc&) {
        return;
    }
}

} // namespace dirdock

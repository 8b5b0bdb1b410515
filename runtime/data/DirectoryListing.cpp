#include "DirectoryListing.h"

#include <algorithm>
#include <atomic>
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

// What a listed file's record takes from its status; unlisted entries keep
// the attributes 0, which no listed file has.
struct ListedStatus {
    LocalDateTime modified;
    std::int32_t size = 0;
    std::uint8_t attributes = 0;

    bool listed() const { return attributes != 0; }
};

ListedStatus Describe(const FileStatus& status)
{
    ListedStatus entry{ToLocalDateTime(status.modifiedSeconds, status.modifiedNanoseconds), 0, AttributeArchive};
    entry.size = status.size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(status.size);
    if (!status.ownerMayWrite)
        entry.attributes |= AttributeReadOnly;
    return entry;
}

DirectoryEntryRecord MakeRecord(std::string_view name, std::string_view shortName, const ListedStatus& entry)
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

// The status calls of one listing, handed out in chunks to whichever thread
// asks next, each entry's result in its own place.
class StatusCalls {
public:
    StatusCalls(const DirectoryReader& reader, const EntryNames& raw, std::string_view pattern)
        : m_reader(reader), m_raw(raw), m_pattern(pattern), m_statuses(raw.size())
    {
    }

    // Makes status calls until none are left.
    void work()
    {
        for (;;) {
            const std::size_t start = m_next.fetch_add(Chunk, std::memory_order_relaxed);
            if (start >= m_raw.size())
                return;
            const std::size_t end = std::min(start + Chunk, m_raw.size());
            for (std::size_t i = start; i < end; ++i)
                describe(i);
        }
    }

    // Read only once every thread has finished its work.
    const std::vector<ListedStatus>& statuses() const { return m_statuses; }

private:
    static constexpr std::size_t Chunk = 256;

    void describe(std::size_t i)
    {
        if (!Selected(m_raw.nameView(i), m_raw.entries[i].kind, m_pattern))
            return;
        if (const std::optional<FileStatus> status = m_reader.plainFileStatus(m_raw.name(i)))
            m_statuses[i] = Describe(*status);
    }

    const DirectoryReader& m_reader;
    const EntryNames& m_raw;
    std::string_view m_pattern;
    std::vector<ListedStatus> m_statuses;
    std::atomic<std::size_t> m_next{0};
};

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

// A listing is one call that its window waits for as a whole, and its work
// splits cleanly: the status calls spend their time in the kernel, each on
// its own entry, and the short names need only the names. So the listing
// takes one helper thread, which makes the short names and then shares the
// status calls that are left. With a second core free the wait is about
// halved; with none the helper costs the start of a thread. Without a thread
// to spare, the same work runs in turn.
std::future<std::vector<std::string>> StartHelper(const EntryNames& raw, StatusCalls& calls)
{
    auto helper = [&raw, &calls] {
        std::vector<std::string> shortNames = ShortNamesOf(raw);
        calls.work();
        return shortNames;
    };
    try {
        return std::async(std::launch::async, helper);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, helper);
    }
}

void AppendSelected(Queue& queue, DirectoryReader& reader, std::string_view pattern)
{
    const EntryNames raw = reader.readAll();
    StatusCalls calls(reader, raw, pattern);
    std::future<std::vector<std::string>> helper = StartHelper(raw, calls);
    calls.work();
    const std::vector<std::string> shortNames = helper.get();
    const std::vector<ListedStatus>& statuses = calls.statuses();
    const auto listed = static_cast<std::size_t>(
        std::count_if(statuses.begin(), statuses.end(), [](const ListedStatus& s) { return s.listed(); }));
    if (listed == 0)
        return;
    // Room for exactly these records, so the queue holds no slack.
    queue.reserve(static_cast<std::size_t>(queue.count()) + listed);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!statuses[i].listed())
            continue;
        const DirectoryEntryRecord record = MakeRecord(raw.nameView(i), shortNames[i], statuses[i]);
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

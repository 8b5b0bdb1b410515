#include "DirectoryListing.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <future>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "DateTimeNumber.h"
#include "DirectoryEntryRecord.h"
#include "DirectoryReader.h"
#include "FixedText.h"
#include "IdleCores.h"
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

// The work of one listing once the directory is read: a status call for
// every selected entry, handed out in chunks to whichever thread asks next,
// each result in its entry's own place; and the short names, made by
// whichever thread claims them first. Whoever runs out of status calls takes
// the short names if no one has, so no thread waits for one that has not
// started. A helper may join at any point of the status calls.
class ListingWork {
public:
    ListingWork(const DirectoryReader& reader, const EntryNames& raw, std::string_view pattern)
        : m_reader(reader), m_raw(raw), m_pattern(pattern), m_statuses(raw.size())
    {
    }

    // The listing's own thread: status calls first, then the short names.
    // askForHelp is called before the first chunk and then every so many
    // chunks until it returns true; it may start a helper, which shares the
    // status calls that are left.
    void ownShare(const std::function<bool()>& askForHelp)
    {
        statusCalls(askForHelp);
        shortNames();
    }

    // A helper: the short names first, then the status calls that are left.
    void helperShare()
    {
        shortNames();
        statusCalls({});
    }

    // Status calls not yet handed out.
    std::size_t remaining() const
    {
        const std::size_t next = m_next.load(std::memory_order_relaxed);
        return next < m_raw.size() ? m_raw.size() - next : 0;
    }

    // Read only once every thread is done.
    const std::vector<ListedStatus>& statuses() const { return m_statuses; }
    const std::vector<std::string>& names() const { return m_shortNames; }

private:
    static constexpr std::size_t Chunk = 128;
    // About 8,000 status calls, some milliseconds, between two asks.
    static constexpr std::size_t ChunksBetweenAsks = 64;

    void statusCalls(std::function<bool()> askForHelp)
    {
        for (std::size_t chunks = 0;; ++chunks) {
            if (askForHelp && chunks % ChunksBetweenAsks == 0 && askForHelp())
                askForHelp = nullptr;
            const std::size_t start = m_next.fetch_add(Chunk, std::memory_order_relaxed);
            if (start >= m_raw.size())
                return;
            const std::size_t end = std::min(start + Chunk, m_raw.size());
            for (std::size_t i = start; i < end; ++i)
                describe(i);
        }
    }

    void shortNames()
    {
        if (!m_namesClaimed.exchange(true, std::memory_order_relaxed))
            m_shortNames = ShortNamesOf(m_raw);
    }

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
    std::vector<std::string> m_shortNames;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_namesClaimed{false};
};

// Below this many entries a listing takes a few milliseconds, which the
// start of a thread would mostly eat.
constexpr std::size_t EntriesWorthAHelper = 2048;

// A listing is one call that its window waits for as a whole, and its work
// splits cleanly: the status calls spend their time in the kernel, each on
// its own entry, and the short names need only the names. So when a core is
// idle the listing takes one helper thread, which about halves the wait.
// When every core is busy a helper only shares this thread's core and makes
// the wait longer (measured), so then the listing runs alone. The count of
// runnable threads is a glimpse that a thread passing by can tip, so a long
// listing asks again while it runs.
bool TakesAHelper(ListingHelp help, std::size_t entries)
{
    switch (help) {
    case ListingHelp::Never:
        return false;
    case ListingHelp::Always:
        return true;
    case ListingHelp::WhenACoreIsIdle:
        break;
    }
    return entries >= EntriesWorthAHelper && ACoreIsIdle();
}

// An invalid future when no thread could be started: the listing's own
// thread then does all the work.
std::future<void> StartHelper(ListingWork& work)
{
    try {
        return std::async(std::launch::async, [&work] { work.helperShare(); });
    } catch (const std::system_error&) {
        return {};
    }
}

void AppendSelected(Queue& queue, DirectoryReader& reader, std::string_view pattern, ListingHelp help)
{
    const EntryNames raw = reader.readAll();
    ListingWork work(reader, raw, pattern);
    std::future<void> helper;
    work.ownShare([&] {
        if (TakesAHelper(help, work.remaining()))
            helper = StartHelper(work);
        return helper.valid() || help != ListingHelp::WhenACoreIsIdle;
    });
    if (helper.valid())
        helper.get();
    const std::vector<ListedStatus>& statuses = work.statuses();
    const auto listed = static_cast<std::size_t>(
        std::count_if(statuses.begin(), statuses.end(), [](const ListedStatus& s) { return s.listed(); }));
    if (listed == 0)
        return;
    // Room for exactly these records, so the queue holds no slack.
    queue.reserve(static_cast<std::size_t>(queue.count()) + listed);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!statuses[i].listed())
            continue;
        const DirectoryEntryRecord record = MakeRecord(raw.nameView(i), work.names()[i], statuses[i]);
        queue.addRecord(&record);
    }
}

} // namespace

void ListDirectoryInto(Queue& queue, std::string_view mask, std::int32_t attributes, ListingHelp help)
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
        AppendSelected(queue, reader, pattern, help);
    } catch (const std::bad_alloc&) {
        return;
    }
}

} // namespace dirdock

#include "DirectoryListing.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "DateTimeNumber.h"
#include "DirectoryEntryRecord.h"
#include "DirectoryReader.h"
#include "FixedText.h"
#include "PageResource.h"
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

// One read of the directory: its entries and, in the same places, what
// their status calls found. A batch does not move once it is read, so one
// thread may read on while others make the status calls of the batches
// before.
struct EntryBatch {
    explicit EntryBatch(std::pmr::memory_resource* memory) : raw(memory), statuses(memory) {}
    EntryNames raw;
    std::pmr::vector<ListedStatus> statuses;
};

// Short names are made over the whole directory, so a file's short name
// does not depend on the mask or on the order the entries come in.
std::vector<std::string> ShortNamesOf(const std::vector<std::unique_ptr<EntryBatch>>& batches)
{
    std::size_t count = 0;
    for (const auto& batch : batches)
        count += batch->raw.size();
    std::vector<std::string_view> names;
    names.reserve(count);
    for (const auto& batch : batches) {
        for (std::size_t i = 0; i < batch->raw.size(); ++i)
            names.push_back(batch->raw.nameView(i));
    }
    return MakeShortNames(names);
}

// The work of one listing: reading the directory a batch at a time; a status
// call for every selected entry, handed out in chunks as the batches come
// in, each result in its entry's own place; and the short names, once every
// name is read, made by whichever thread claims them first. The listing's
// own thread reads, so a helper that joins early makes the status calls of
// the batches already read. A helper may join at any point.
class ListingWork {
public:
    ListingWork(DirectoryReader& reader, std::string_view pattern) : m_reader(reader), m_pattern(pattern) {}

    // The listing's own thread: the reading, then the short names, then the
    // status calls that are left. askForHelp is called with the work done so
    // far (entries read and status calls handed out) after every batch read
    // and every chunk of status calls, until it returns true; it may start a
    // helper.
    void ownShare(const std::function<bool(std::size_t)>& askForHelp)
    {
        std::function<bool(std::size_t)> ask = askForHelp;
        const auto askWhileWorking = [&ask](std::size_t progress) {
            if (ask && ask(progress))
                ask = nullptr;
        };
        read(askWhileWorking);
        shortNames();
        statusCalls(askWhileWorking);
    }

    // A helper: status calls as the batches come in, then the short names if
    // no one has claimed them.
    void helperShare()
    {
        statusCalls([](std::size_t) {});
        shortNames();
    }

    // Status calls not yet handed out of the batches read so far.
    std::size_t remaining()
    {
        const std::lock_guard lock(m_lock);
        return m_entriesRead - m_handedOut;
    }

    // Read only once every thread is done.
    const std::vector<std::unique_ptr<EntryBatch>>& batches() const { return m_batches; }
    const std::vector<std::string>& names() const { return m_shortNames; }

private:
    static constexpr std::size_t ChunkSize = 128;
    // About what one read of the directory and its statuses take.
    static constexpr std::size_t FirstMemoryBlock = 128 * 1024;

    struct Chunk {
        EntryBatch* batch;
        std::size_t start;
        std::size_t end;
    };

    // Ends the reading however it ends, so that a helper waiting for more
    // batches is let go.
    class ReadingEnds {
    public:
        explicit ReadingEnds(ListingWork& work) : m_work(work) {}
        ~ReadingEnds()
        {
            {
                const std::lock_guard lock(m_work.m_lock);
                m_work.m_readingDone = true;
            }
            m_work.m_moreToDo.notify_all();
        }
        ReadingEnds(const ReadingEnds&) = delete;
        ReadingEnds& operator=(const ReadingEnds&) = delete;

    private:
        ListingWork& m_work;
    };

    template <typename Ask>
    void read(const Ask& askWhileReading)
    {
        const ReadingEnds ends(*this);
        for (;;) {
            auto batch = std::make_unique<EntryBatch>(&m_memory);
            if (!m_reader.readNext(batch->raw))
                return;
            if (batch->raw.size() == 0)
                continue;
            batch->statuses.resize(batch->raw.size());
            std::size_t progress = 0;
            {
                const std::lock_guard lock(m_lock);
                m_entriesRead += batch->raw.size();
                m_batches.push_back(std::move(batch));
                progress = m_entriesRead + m_handedOut;
            }
            m_moreToDo.notify_one();
            askWhileReading(progress);
        }
    }

    template <typename Ask>
    void statusCalls(const Ask& askWhileWorking)
    {
        while (const std::optional<Chunk> chunk = nextChunk(askWhileWorking)) {
            for (std::size_t i = chunk->start; i < chunk->end; ++i)
                describe(*chunk->batch, i);
        }
    }

    // The next chunk of status calls; waits for the reading when it is not
    // done and nothing read is left. Nothing once every status call is
    // handed out.
    template <typename Ask>
    std::optional<Chunk> nextChunk(const Ask& askWhileWorking)
    {
        std::size_t progress = 0;
        std::optional<Chunk> chunk;
        {
            std::unique_lock lock(m_lock);
            m_moreToDo.wait(lock, [this] { return m_readingDone || m_handedOut < m_entriesRead; });
            if (m_handedOut == m_entriesRead)
                return std::nullopt;
            EntryBatch& batch = *m_batches[m_nextBatch];
            chunk = Chunk{&batch, m_nextEntry, std::min(m_nextEntry + ChunkSize, batch.raw.size())};
            m_handedOut += chunk->end - chunk->start;
            m_nextEntry = chunk->end;
            if (m_nextEntry == batch.raw.size()) {
                ++m_nextBatch;
                m_nextEntry = 0;
            }
            progress = m_entriesRead + m_handedOut;
        }
        askWhileWorking(progress);
        return chunk;
    }

    void shortNames()
    {
        if (!m_namesClaimed.exchange(true, std::memory_order_relaxed))
            m_shortNames = ShortNamesOf(m_batches);
    }

    void describe(EntryBatch& batch, std::size_t i) const
    {
        if (!Selected(batch.raw.nameView(i), batch.raw.entries[i].kind, m_pattern))
            return;
        if (const std::optional<FileStatus> status = m_reader.plainFileStatus(batch.raw.name(i)))
            batch.statuses[i] = Describe(*status);
    }

    DirectoryReader& m_reader;
    std::string_view m_pattern;
    // The batches' memory, taken only by the reading thread and given back
    // to the system as a whole once the listing is done.
    PageResource m_pages;
    std::pmr::monotonic_buffer_resource m_memory{FirstMemoryBlock, &m_pages};
    std::mutex m_lock;
    std::condition_variable m_moreToDo;
    // Guarded by m_lock while the reading goes on; the batches they point
    // to are not, as each entry belongs to the one thread that was handed it.
    std::vector<std::unique_ptr<EntryBatch>> m_batches;
    std::size_t m_entriesRead = 0;
    std::size_t m_handedOut = 0;
    std::size_t m_nextBatch = 0;
    std::size_t m_nextEntry = 0;
    bool m_readingDone = false;
    std::vector<std::string> m_shortNames;
    std::atomic<bool> m_namesClaimed{false};
};
// A listing is one call that its window waits for as a whole, and its work
// splits cleanly: the status calls spend their time in the kernel, each on
// its own entry, and the short names need only the names. So when a core is
// idle the listing takes one helper thread, which about halves the wait.
// When every core is busy a helper only shares this thread's core and makes
// the wait longer (measured), so then the listing runs alone. The count of
// runnable threads is a glimpse that a thread passing by can tip, so a long
// listing glimpses again as it goes.
class HelperPolicy {
public:
    HelperPolicy(ListingHelp help, ListingWork& work) : m_help(help), m_work(work) {}
    HelperPolicy(const HelperPolicy&) = delete;
    HelperPolicy& operator=(const HelperPolicy&) = delete;

    // Called with the work done so far; true once no more asking is needed:
    // a helper runs, or none is to come.
    bool ask(std::size_t progress)
    {
        switch (m_help) {
        case ListingHelp::Never:
            return true;
        case ListingHelp::Always:
            start();
            return true;
        case ListingHelp::WhenACoreIsIdle:
            break;
        }
        if (progress < m_glimpseAt)
            return false;
        m_glimpseAt = progress + WorkBetweenGlimpses;
        if (m_work.remaining() >= EntriesWorthAHelper && ACoreIsIdle())
            start();
        return m_helper.valid();
    }

    // Waits for the helper, if one was started.
    void finish()
    {
        if (m_helper.valid())
            m_helper.get();
    }

private:
    // Below this much work a listing takes a few milliseconds, which the
    // start of a thread would mostly eat.
    static constexpr std::size_t EntriesWorthAHelper = 2048;
    // About 8,000 status calls, some milliseconds, between two glimpses.
    static constexpr std::size_t WorkBetweenGlimpses = 8192;

    // Without a thread to be had, the listing's own thread does all the work.
    void start()
    {
        try {
            m_helper = std::async(std::launch::async, [this] { m_work.helperShare(); });
        } catch (const std::system_error&) {
            m_helper = {};
        }
    }

    ListingHelp m_help;
    ListingWork& m_work;
    std::size_t m_glimpseAt = EntriesWorthAHelper;
    std::future<void> m_helper;
};

std::size_t ListedCount(const std::vector<std::unique_ptr<EntryBatch>>& batches)
{
    std::size_t listed = 0;
    for (const auto& batch : batches) {
        listed += static_cast<std::size_t>(std::count_if(batch->statuses.begin(), batch->statuses.end(),
                                                         [](const ListedStatus& s) { return s.listed(); }));
    }
    return listed;
}

void AppendSelected(Queue& queue, DirectoryReader& reader, std::string_view pattern, ListingHelp help)
{
    ListingWork work(reader, pattern);
    HelperPolicy helper(help, work);
    work.ownShare([&helper](std::size_t progress) { return helper.ask(progress); });
    helper.finish();
    const std::size_t listed = ListedCount(work.batches());
    if (listed == 0)
        return;
    // Room for exactly these records, so the queue holds no slack.
    queue.reserve(static_cast<std::size_t>(queue.count()) + listed);
    std::size_t index = 0;
    for (const auto& batch : work.batches()) {
        for (std::size_t i = 0; i < batch->raw.size(); ++i, ++index) {
            if (!batch->statuses[i].listed())
                continue;
            const DirectoryEntryRecord record = MakeRecord(batch->raw.nameView(i), work.names()[index],
                                                           batch->statuses[i]);
            queue.addRecord(&record);
        }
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

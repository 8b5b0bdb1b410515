// Linux: getdents64 reads many entries a call into one buffer, and fstatat
// looks each name up relative to the open directory.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "DirectoryReader.h"

namespace dirdock {

namespace {

constexpr std::size_t ReadSize = 64 * 1024;

// Where the fields of a kernel directory entry lie (struct linux_dirent64):
// 8 bytes inode, 8 bytes offset, 2 bytes record length, 1 byte type, name.
constexpr std::size_t EntryLengthAt = 16;
constexpr std::size_t EntryTypeAt = 18;
constexpr std::size_t EntryNameAt = 19;
constexpr unsigned char TypeUnknown = 0;
constexpr unsigned char TypeRegular = 8;
constexpr unsigned char TypeLink = 10;

EntryKind KindOf(unsigned char type)
{
    switch (type) {
    case TypeUnknown:
        return EntryKind::Unknown;
    case TypeRegular:
        return EntryKind::Regular;
    case TypeLink:
        return EntryKind::Link;
    default:
        return EntryKind::Other;
    }
}

std::uint16_t EntryLength(const char* buffer, std::size_t at)
{
    std::uint16_t length;
    std::memcpy(&length, buffer + at + EntryLengthAt, sizeof length);
    return length;
}

// What one getdents64 answer holds up to its end or to the first damaged
// entry: its length in bytes, its number of entries and a bound on the bytes
// of their names, so that a batch takes its room once.
struct AnswerSize {
    std::size_t usable = 0;
    std::size_t count = 0;
    std::size_t nameBytes = 0;
};

AnswerSize MeasureAnswer(const char* buffer, std::size_t got)
{
    AnswerSize size;
    while (size.usable + EntryNameAt < got) {
        const std::uint16_t length = EntryLength(buffer, size.usable);
        if (length <= EntryNameAt || size.usable + length > got)
            return size;
        ++size.count;
        size.nameBytes += length - EntryNameAt;
        size.usable += length;
    }
    return size;
}

// Adds the entries of one getdents64 answer up to any damage; false when
// it is damaged.
bool TakeEntries(EntryNames& batch, const char* buffer, std::size_t got)
{
    const AnswerSize size = MeasureAnswer(buffer, got);
    batch.reserve(size.count, size.nameBytes);
    for (std::size_t at = 0; at < size.usable;) {
        const std::uint16_t length = EntryLength(buffer, at);
        const char* name = buffer + at + EntryNameAt;
        const std::string_view nameView(name, strnlen(name, length - EntryNameAt));
        if (nameView != "." && nameView != "..")
            batch.add(nameView, KindOf(static_cast<unsigned char>(buffer[at + EntryTypeAt])));
        at += length;
    }
    return size.usable + EntryNameAt >= got;
}

} // namespace

struct DirectoryReader::Handle {
    int fd = -1;
    // Only the reading thread touches these.
    std::vector<char> buffer;
    bool ended = false;
};

DirectoryReader::DirectoryReader(const std::string& path) : m_handle(std::make_unique<Handle>())
{
    m_handle->fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

DirectoryReader::~DirectoryReader()
{
    if (m_handle->fd >= 0)
        ::close(m_handle->fd);
}

bool DirectoryReader::isOpen() const
{
    return m_handle->fd >= 0;
}

bool DirectoryReader::readNext(EntryNames& batch)
{
    batch.clear();
    if (!isOpen() || m_handle->ended)
        return false;
    if (m_handle->buffer.empty())
        m_handle->buffer.resize(ReadSize);
    const long got = ::syscall(SYS_getdents64, m_handle->fd, m_handle->buffer.data(), m_handle->buffer.size());
    m_handle->ended = got <= 0 || !TakeEntries(batch, m_handle->buffer.data(), static_cast<std::size_t>(got));
    return got > 0;
}

std::optional<FileStatus> DirectoryReader::plainFileStatus(const char* name) const
{
    struct stat status;
    if (!isOpen() || ::fstatat(m_handle->fd, name, &status, 0) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStatus{status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_size, (status.st_mode & S_IWUSR) != 0};
}

} // namespace dirdock

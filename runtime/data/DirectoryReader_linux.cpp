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

// Adds the entries of one getdents64 answer; false when it is damaged.
bool TakeEntries(EntryNames& raw, const char* buffer, std::size_t got)
{
    std::size_t at = 0;
    while (at + EntryNameAt < got) {
        std::uint16_t length;
        std::memcpy(&length, buffer + at + EntryLengthAt, sizeof length);
        if (length <= EntryNameAt || at + length > got)
            return false;
        const char* name = buffer + at + EntryNameAt;
        const std::string_view nameView(name, strnlen(name, length - EntryNameAt));
        if (nameView != "." && nameView != "..")
            raw.add(nameView, KindOf(static_cast<unsigned char>(buffer[at + EntryTypeAt])));
        at += length;
    }
    return true;
}

} // namespace

struct DirectoryReader::Handle {
    int fd = -1;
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

EntryNames DirectoryReader::readAll()
{
    EntryNames raw;
    if (!isOpen())
        return raw;
    // The directory's own size bounds its names, so they grow in place.
    struct stat status;
    if (::fstat(m_handle->fd, &status) == 0 && status.st_size > 0)
        raw.reserveFor(static_cast<std::size_t>(status.st_size));
    std::vector<char> buffer(ReadSize);
    for (;;) {
        const long got = ::syscall(SYS_getdents64, m_handle->fd, buffer.data(), buffer.size());
        if (got <= 0 || !TakeEntries(raw, buffer.data(), static_cast<std::size_t>(got)))
            return raw;
    }
}

std::optional<FileStatus> DirectoryReader::plainFileStatus(const char* name) const
{
    struct stat status;
    if (!isOpen() || ::fstatat(m_handle->fd, name, &status, 0) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStatus{status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_size, (status.st_mode & S_IWUSR) != 0};
}

} // namespace dirdock

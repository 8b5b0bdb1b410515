// Any POSIX system: readdir reads the entries and fstatat looks each name up
// relative to the open directory. Slower than a platform's own bulk read, and
// what a platform without a file of its own uses.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "DirectoryReader.h"

namespace dirdock {

namespace {

EntryKind KindOf([[maybe_unused]] const dirent& entry)
{
#ifdef DT_UNKNOWN
    switch (entry.d_type) {
    case DT_UNKNOWN:
        return EntryKind::Unknown;
    case DT_REG:
        return EntryKind::Regular;
    case DT_LNK:
        return EntryKind::Link;
    default:
        return EntryKind::Other;
    }
#else
    // Without a type in the entry, the status call decides.
    return EntryKind::Unknown;
#endif
}

// Entries a batch at most: about what one read of a large directory gives.
constexpr std::size_t BatchEntries = 1024;

} // namespace

struct DirectoryReader::Handle {
    DIR* directory = nullptr;
    // Taken once, so that status calls on other threads do not touch the
    // stream that readdir moves on.
    int fd = -1;
};

DirectoryReader::DirectoryReader(const std::string& path) : m_handle(std::make_unique<Handle>())
{
    m_handle->directory = ::opendir(path.c_str());
    if (m_handle->directory != nullptr)
        m_handle->fd = ::dirfd(m_handle->directory);
}

DirectoryReader::~DirectoryReader()
{
    if (m_handle->directory != nullptr)
        ::closedir(m_handle->directory);
}

bool DirectoryReader::isOpen() const
{
    return m_handle->directory != nullptr;
}

bool DirectoryReader::readNext(EntryNames& batch)
{
    batch.clear();
    if (!isOpen())
        return false;
    // readdir gives no error of its own at the end: a failed read ends the
    // directory as the end does.
    while (batch.size() < BatchEntries) {
        const dirent* entry = ::readdir(m_handle->directory);
        if (entry == nullptr)
            return batch.size() > 0;
        const std::string_view name(entry->d_name, std::strlen(entry->d_name));
        if (name != "." && name != "..")
            batch.add(name, KindOf(*entry));
    }
    return true;
}

std::optional<FileStatus> DirectoryReader::plainFileStatus(const char* name) const
{
    struct stat status;
    if (!isOpen() || ::fstatat(m_handle->fd, name, &status, 0) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStatus{status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_size, (status.st_mode & S_IWUSR) != 0};
}

} // namespace dirdock

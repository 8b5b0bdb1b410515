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

} // namespace

struct DirectoryReader::Handle {
    DIR* directory = nullptr;
};

DirectoryReader::DirectoryReader(const std::string& path) : m_handle(std::make_unique<Handle>())
{
    m_handle->directory = ::opendir(path.c_str());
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

EntryNames DirectoryReader::readAll()
{
    EntryNames raw;
    if (!isOpen())
        return raw;
    // readdir gives no error of its own at the end: a failed read ends the
    // list as the end does.
    while (const dirent* entry = ::readdir(m_handle->directory)) {
        const std::string_view name(entry->d_name, std::strlen(entry->d_name));
        if (name != "." && name != "..")
            raw.add(name, KindOf(*entry));
    }
    return raw;
}

std::optional<FileStatus> DirectoryReader::plainFileStatus(const char* name) const
{
    struct stat status;
    if (!isOpen() || ::fstatat(::dirfd(m_handle->directory), name, &status, 0) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStatus{status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_size, (status.st_mode & S_IWUSR) != 0};
}

} // namespace dirdock

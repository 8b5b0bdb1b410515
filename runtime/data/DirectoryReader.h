#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a directory listing needs of the platform: the names in one directory
// and the status of a plain file among them. Each platform has a file of its
// own that implements this (DirectoryReader_linux.cpp, DirectoryReader_posix.cpp).

namespace dirdock {

// What the directory says an entry is, before any status call.
enum class EntryKind : std::uint8_t { Unknown, Regular, Link, Other };

// The entries of one directory but "." and "..": their names back to back,
// each followed by a zero so that it can be handed to a status call as it is.
// Their memory comes from the resource given.
struct EntryNames {
    struct Entry {
        std::uint32_t nameAt;
        std::uint32_t nameLength;
        EntryKind kind;
    };
    std::pmr::string names;
    std::pmr::vector<Entry> entries;

    explicit EntryNames(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : names(memory), entries(memory)
    {
    }
    void add(std::string_view name, EntryKind kind);
    void clear();
    // Room for this many entries whose names take this many bytes.
    void reserve(std::size_t entryCount, std::size_t nameBytes);
    const char* name(std::size_t i) const { return names.data() + entries[i].nameAt; }
    std::string_view nameView(std::size_t i) const { return {name(i), entries[i].nameLength}; }
    std::size_t size() const { return entries.size(); }
};

// What a listed file's record takes from its status.
struct FileStatus {
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    std::int64_t size = 0;
    bool ownerMayWrite = false;
};

class DirectoryReader {
public:
    // Opens the directory; nothing is read yet.
    explicit DirectoryReader(const std::string& path);
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    bool isOpen() const;
    // The next entries, as many as one read of the directory gives, in a
    // batch of their own; false at the end. A read that fails ends the
    // directory with what came before it.
    bool readNext(EntryNames& batch);
    // The status of the entry called name when it is a plain file, following
    // a link to its target; nothing for anything else or on failure. Safe to
    // call from several threads at once, and while one thread reads on.
    std::optional<FileStatus> plainFileStatus(const char* name) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

} // namespace dirdock

/*
 * Generates plausible file names from fixed word, separator and extension tables with a seeded
 * Mersenne Twister, and builds benchmark directories of empty sized files named with them.
 * MakeName draws one name. MakeNames and the BenchDirectory constructor both call it in a loop,
 * keep a set of names already produced so each result is distinct, and stop once the requested
 * count is reached. BenchDirectory creates a temporary parent holding a files directory and a
 * names.txt that lists the names in creation order. Its destructor removes that parent unless keep
 * was called first.
 */
#include "BenchFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>

namespace dirdock::bench {

namespace {

// Some words are capitalized or all capitals, so names already differ in case before MixCase runs.
const char* const Words[] = {"report", "invoice", "photo", "IMG", "draft", "notes", "Budget", "summary", "backup",
                             "final", "copy", "readme", "holiday", "meeting", "scan", "letter", "project", "data",
                             "Export", "music", "track", "video", "thesis", "chapter", "CV", "plan", "log",
                             "config", "index", "archive", "todo", "Quarterly", "results", "slides", "minutes"};
// Holds an empty extension, a two-part one and case variants, so some names end without a suffix
// and some differ only in the case of the suffix.
const char* const Extensions[] = {".txt", ".jpg", ".JPG", ".pdf", ".docx", ".tar.gz", ".cpp", ".h", ".png",
                                  ".xlsx", ".mp3", "", ".log", ".csv", ".Md"};
// The empty separator joins words directly, and "." puts extra dots inside a name.
const char* const Separators[] = {" ", "_", "-", "", ".", " - "};

template <typename T, std::size_t N>
const T& Pick(const T (&items)[N], std::mt19937& random)
{
    // The distribution includes both ends, so each of the N entries is equally likely; N comes
    // from the array reference at compile time.
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

std::string MixCase(std::string word, std::mt19937& random)
{
    // There are four equally likely styles: 0 and 3 keep the word as given, 1 upper-cases ASCII
    // letters and 2 lower-cases them. Half of the draws therefore leave the word unchanged.
    const int style = std::uniform_int_distribution<int>(0, 3)(random);
    for (char& c : word) {
        if (style == 1 && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (style == 2 && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return word;
}

// Example: two words drawn, "photo" and "IMG" with "_" between and style 2 on the second, give
// "photo_img". A separator "-" and the number 413 then give "photo_img-413", and ".jpg" ends it.
std::string MakeName(std::mt19937& random)
{
    std::string name;
    const int words = std::uniform_int_distribution<int>(1, 3)(random);
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            name += Pick(Separators, random);
        name += MixCase(Pick(Words, random), random);
    }
    // Draws 1 to 3 out of 0 to 3 pass, so three names in four get a number.
    if (std::uniform_int_distribution<int>(0, 3)(random) > 0)
        name += Pick(Separators, random) + std::to_string(std::uniform_int_distribution<int>(0, 20000)(random));
    // One name in twenty is long, as generated or downloaded names are.
    if (std::uniform_int_distribution<int>(0, 19)(random) == 0) {
        // Pads until the name is at least 120 characters. The extension is added afterwards, so
        // the final length can exceed 120 by up to one word, its space and the extension.
        while (name.size() < 120)
            name += " " + MixCase(Pick(Words, random), random);
    }
    return name + Pick(Extensions, random);
}

void MakeFile(const std::string& path, std::mt19937& random)
{
    // O_EXCL turns an existing path into an error, which throws, so callers must pass names not
    // yet made in this directory.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path);
    // Sparse sizes and spread-out times, as real directories have.
    const off_t size = std::uniform_int_distribution<off_t>(0, 50'000'000)(random);
    // Seconds and nanoseconds are drawn separately. The nanoseconds stay below one second, as a
    // timespec requires.
    const timespec when{std::uniform_int_distribution<time_t>(631152000, 1796996730)(random),
                        std::uniform_int_distribution<long>(0, 999999999)(random)};
    // futimens takes the access time first and the modification time second; both are set to the
    // same instant.
    const timespec times[2] = {when, when};
    // If ftruncate fails, futimens is not tried. The descriptor is closed in every case before any
    // throw.
    const bool ok = ::ftruncate(fd, size) == 0 && ::futimens(fd, times) == 0;
    ::close(fd);
    if (!ok)
        throw std::runtime_error("cannot size or date " + path);
}

} // namespace

// Duplicates are dropped but still advance the generator. A count of zero returns an empty vector
// at once.
std::vector<std::string> MakeNames(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::set<std::string> used;
    std::vector<std::string> names;
    names.reserve(count);
    while (names.size() < count) {
        std::string name = MakeName(random);
        if (used.insert(name).second)
            names.push_back(std::move(name));
    }
    return names;
}

BenchDirectory::BenchDirectory(const std::string& parent, std::size_t files, unsigned seed)
{
    std::string pattern = parent + "/dirdock-bench-XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in place, which is why it gets the string's own buffer.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a directory in " + parent);
    // The files sit one level down, so names.txt lies beside them and is never part of the
    // listing.
    m_path = pattern + "/files";
    m_nameFile = pattern + "/names.txt";
    std::filesystem::create_directory(m_path);
    std::mt19937 random(seed);
    std::set<std::string> used;
    while (m_names.size() < files) {
        const std::string name = MakeName(random);
        // A repeated name is skipped before any file is made, so MakeFile's O_EXCL never meets a
        // name from this run.
        if (!used.insert(name).second)
            continue;
        MakeFile(m_path + "/" + name, random);
        m_names.push_back(name);
    }
    std::ofstream out(m_nameFile);
    for (const std::string& name : m_names)
        out << name << '\n';
}

BenchDirectory::~BenchDirectory()
{
    if (m_kept)
        return;
    std::error_code ignored;
    // Removes the mkdtemp parent, which holds both the files directory and names.txt. The
    // error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(std::filesystem::path(m_path).parent_path(), ignored);
}

} // namespace dirdock::bench

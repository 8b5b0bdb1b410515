// The bare peer: what a short program written with the standard library
// does to list a directory's plain files with size and time, sorted by
// name. The data benchmark holds dirdock's listing against it.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct File {
    std::string name;
    off_t size;
    timespec modified;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_peer DIRECTORY\n");
        return 2;
    }
    std::vector<File> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], error)) {
        std::string name = entry.path().filename().string();
        struct stat status;
        if (name.starts_with('.') || ::stat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        files.push_back({std::move(name), status.st_size, status.st_mtim});
    }
    if (error) {
        std::fprintf(stderr, "bench_peer: %s\n", error.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.name < b.name; });
    std::printf("%zu\n", files.size());
    return 0;
}

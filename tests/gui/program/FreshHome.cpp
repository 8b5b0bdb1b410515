/*
 * Makes a new temporary root with config, cache, data and runtime folders and hands them out as
 * HOME and XDG settings, either for a child's environment or set in this process. It also lists
 * everything written below the root, and the destructor removes the whole tree.
 */
#include "FreshHome.h"

#include <stdlib.h>

#include <algorithm>

namespace dirdock::test {

namespace fs = std::filesystem;

FreshHome::FreshHome()
{
    char pattern[] = "/tmp/dirdock-home-XXXXXX";
    m_root = mkdtemp(pattern);
    for (const char* name : {"config", "cache", "data", "runtime"})
        fs::create_directory(m_root / name);
    // Owner-only access, as the XDG base directory rules ask of the runtime folder.
    fs::permissions(m_root / "runtime", fs::perms::owner_all);
}

FreshHome::~FreshHome()
{
    std::error_code ignored;
    // The error code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_root, ignored);
}

std::vector<std::string> FreshHome::environment() const
{
    return {"HOME=" + m_root.string(), "XDG_CONFIG_HOME=" + (m_root / "config").string(),
            "XDG_CACHE_HOME=" + (m_root / "cache").string(), "XDG_DATA_HOME=" + (m_root / "data").string(),
            "XDG_RUNTIME_DIR=" + (m_root / "runtime").string()};
}

void FreshHome::enter() const
{
    for (const std::string& setting : environment()) {
        const std::size_t equals = setting.find('=');
        // Splits at the first '=', and the 1 replaces any value this process already had.
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
}

std::vector<std::string> FreshHome::contents() const
{
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(m_root))
        paths.push_back(entry.path().string());
    // Sorted full paths make two listings comparable whatever order the directory walk gives.
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace dirdock::test

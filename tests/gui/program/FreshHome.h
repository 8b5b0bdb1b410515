#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dirdock::test {

// A home, configuration, cache, data and runtime folder that no program
// has used, removed afterwards.
class FreshHome {
public:
    FreshHome();
    ~FreshHome();

    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

    // HOME and the XDG folders, as NAME=value settings.
    std::vector<std::string> environment() const;
    // Sets them in this process's environment.
    void enter() const;
    // Every file and folder below the home, sorted.
    std::vector<std::string> contents() const;

private:
    std::filesystem::path m_root;
};

} // namespace dirdock::test

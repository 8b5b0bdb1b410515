#pragma once

#include <string>

#include "runtime/data/DirectoryListing.h"

namespace dirdock::bench {

// What one listing does in this process.
enum class ListingMode {
    List,   // ListDirectoryInto alone
    Window, // list, copy into the list queue, sort by name, take what the list shows
};

// Runs one listing of directory as the first thing this process does and
// prints its phases on one line of key=value pairs: each phase's time in ms
// per thousand files, the minor page faults, and the resident bytes a file at
// the peak above what the process held before. Returns the files listed.
// help pins whether the listing takes a helper thread.
int RunOneListing(const std::string& directory, ListingMode mode, ListingHelp help);

} // namespace dirdock::bench

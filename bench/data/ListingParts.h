#pragma once

#include <string>

namespace dirdock::bench {

// Times the parts of one listing of directory, each on this one thread in
// the order a listing runs them: reading the directory, asking whether a
// core is idle, a status call for every entry, the short names. Prints one
// line of key=value pairs in milliseconds; returns the entries read, or -1
// when the directory cannot be opened.
int TimeListingParts(const std::string& directory);

} // namespace dirdock::bench

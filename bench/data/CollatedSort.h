#pragma once

namespace dirdock::bench {

// Sorts the names in nameFile (one a line) by name once, in the given
// collation locale, and prints the seconds that first sort took, opening
// the collation included. Run in a fresh process, it is the first sort a
// person waits for.
int SortOnceInThisProcess(const char* nameFile, const char* locale);

// QueueSort by name in a collation, first in a fresh process and warm,
// against sort -f -V of the same names, at 100,000 and 1,000,000 names,
// and at 100,000 names some of which are not plain ASCII.
void MeasureCollatedSort(const char* self);

} // namespace dirdock::bench

/*
 * Copies one directory entry into a list row, passing each text field to AssignFixed with its
 * whole array size.
 */
#include "ListRecord.h"

#include "runtime/data/FixedText.h"

namespace dirdock {

void CopyEntryToListRecord(const DirectoryEntryRecord& entry, ListRecord& row)
{
    AssignFixed(row.FqName, {entry.Name, sizeof entry.Name});
    AssignFixed(row.FqShortName, {entry.ShortName, sizeof entry.ShortName});
    row.FqDate = entry.Date;
    row.FqTime = entry.Time;
    row.FqSize = entry.Size;
    row.FqAttrib = entry.Attrib;
}

} // namespace dirdock

#pragma once

#include "runtime/data/FixedText.h"
#include "runtime/data/Queue.h"
#include "runtime/data/Records.h"

namespace dirdock::bench {

// The two queues of a directory window, with their record buffers.
struct WindowQueues {
    DirectoryEntryRecord entryBuffer{};
    ListRecord listBuffer{};
    Queue entries{&entryBuffer, DirectoryEntryDescription, sizeof(DirectoryEntryRecord)};
    Queue list{&listBuffer, ListRecordDescription, sizeof(ListRecord)};
};

// Copies every entry into the list queue as the directory window's procedure
// does: each record through the buffers, field by field.
inline void CopyToList(WindowQueues& q)
{
    const std::int32_t n = q.entries.count();
    for (std::int32_t i = 1; i <= n; ++i) {
        q.entries.get(i);
        const DirectoryEntryRecord& entry = q.entryBuffer;
        ListRecord& row = q.listBuffer;
        AssignFixed(row.FqName, {entry.Name, sizeof entry.Name});
        AssignFixed(row.FqShortName, {entry.ShortName, sizeof entry.ShortName});
        row.FqDate = entry.Date;
        row.FqTime = entry.Time;
        row.FqSize = entry.Size;
        row.FqAttrib = entry.Attrib;
        q.list.add();
    }
}

} // namespace dirdock::bench

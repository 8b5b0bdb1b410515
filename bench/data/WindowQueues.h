#pragma once

#include "lister/ListRecord.h"
#include "runtime/data/DirectoryEntryRecord.h"
#include "runtime/data/Queue.h"

namespace dirdock::bench {

// The two queues of a directory window, with their record buffers.
struct WindowQueues {
    DirectoryEntryRecord entryBuffer{};
    ListRecord listBuffer{};
    Queue entries{&entryBuffer, DirectoryEntryDescription, sizeof(DirectoryEntryRecord)};
    Queue list{&listBuffer, ListRecordDescription, sizeof(ListRecord)};
};

// Copies every entry into the list queue as the directory window's procedure
// does: each record through the buffers, by the window's own copy.
inline void CopyToList(WindowQueues& q)
{
    const std::int32_t n = q.entries.count();
    for (std::int32_t i = 1; i <= n; ++i) {
        q.entries.get(i);
        CopyEntryToListRecord(q.entryBuffer, q.listBuffer);
        q.list.add();
    }
}

} // namespace dirdock::bench

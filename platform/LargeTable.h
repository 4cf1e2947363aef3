#pragma once

#include <cstddef>

// Memory for a large table that is filled once, front to back, right after it is allocated
// (the record tables of the store). Where the system offers large pages, the table lies on
// them, so that filling it costs a few page faults instead of one per 4 KiB page; a table of
// 10 000 records is filled within milliseconds of a program's start, and in a virtual machine a
// page fault is dear. The memory is not cleared. Plain POSIX, no Qt.
namespace LargeTable {

// At least `bytes` bytes aligned for any record type; null when memory is not available.
void* Allocate(std::size_t bytes);
// Gives back a table from Allocate (null is ignored).
void Free(void* table);

} // namespace LargeTable

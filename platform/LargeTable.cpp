#include "LargeTable.h"

#include <cstdlib>

#include <sys/mman.h>

namespace {

// The large page of the x86-64 and AArch64 kernels' transparent huge pages.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

} // namespace

namespace LargeTable {

void* Allocate(std::size_t bytes) {
    if (bytes == 0)
        bytes = 1;
    void* table = nullptr;
    if (bytes < kLargePage) {
        table = std::malloc(bytes);
        return table;
    }
    if (posix_memalign(&table, kLargePage, bytes) != 0)
        return nullptr;
#ifdef MADV_HUGEPAGE
    // Only a hint: a system without transparent huge pages keeps the small ones.
    const std::size_t pageBytes = 4096;
    ::madvise(table, (bytes + pageBytes - 1) / pageBytes * pageBytes, MADV_HUGEPAGE);
#endif
    return table;
}

void Free(void* table) {
    std::free(table);
}

} // namespace LargeTable

// The game's heap on large pages. Boot builds some 40 MiB of content and scenes; on 4 KiB
// pages that is some 6500 page faults on the way to the menu and as many pages for the
// kernel to free at exit, which cost more than everything else the process does after main.
// Before anything of the game runs, the heap is grown once, by 64 MiB, and that stretch is
// given to transparent huge pages (what the C library does itself under its hugetlb tunable,
// which a program cannot set for itself). Left untouched, the stretch costs address space
// only. Linked into the game program alone, and not in sanitizer builds, whose allocator is
// not the C library's.

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int kGrowth = 64 << 20;         // what the heap grows by beyond each request
constexpr int kOwnMappingFrom = 32 << 20; // blocks from this size on get a mapping of their own
constexpr std::uintptr_t kLargePage = 2u << 20;

// Before the program's own static objects (which allocate already), after the C library's.
__attribute__((constructor(101))) void PutTheHeapOnLargePages() {
    mallopt(M_TOP_PAD, kGrowth);
    // Large blocks from the heap as well (without this, from 128 KiB on each would be a
    // mapping of 4 KiB pages again).
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // One byte more than the free top of the heap makes it grow now (volatile: a block
    // freed unused is otherwise left out by the compiler).
    void* volatile grow = std::malloc(mallinfo2().keepcost + 1);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(grow);
    const std::uintptr_t from = (before + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = after & ~(kLargePage - 1);
    // Where the system has no huge pages this does nothing, and the heap is as before.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace

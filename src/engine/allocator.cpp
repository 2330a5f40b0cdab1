#include "engine/allocator.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace mg {

void tuneAllocator() {
#if defined(__GLIBC__)
    // By default glibc gives a thread that meets a busy arena one of its own, up to eight a core, and memory freed
    // into one arena serves only the threads that use it: the buffers of a page's icon decoders, freed on worker
    // threads, were kept beside what the game then allocated on the main thread.
    mallopt(M_ARENA_MAX, 2);
    // Buffers of a megabyte and more (atlases, pictures, pixel arrays) are mapped for themselves and handed back when
    // freed: kept in the heap, they left a game start's peak memory up to 20 MB higher, by how they happened to fit.
    // Smaller ones stay in the heap, and so does its top: the GL driver's allocations of every frame, handed back and
    // faulted in again each time, cost the walker 3 to 6 ms at its slowest frames.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

void handBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void handBackPages(const void* begin, std::size_t bytes) {
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (std::uintptr_t(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (std::uintptr_t(begin) + bytes) & ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

}  // namespace mg

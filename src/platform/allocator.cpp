#include "platform/allocator.h"

#include <malloc.h>

namespace mg {

void tuneAllocator() {
#if defined(__GLIBC__)
    // Without this, every buffer over glibc's mapping threshold is mapped afresh and returned when freed, and the
    // atlas build of each game start pays some 10 ms in page faults.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // By default glibc gives a thread that meets a busy arena one of its own, up to eight a core, and memory freed
    // into one arena serves only the threads that use it: the buffers of a page's icon decoders, freed on worker
    // threads, were kept beside what the game then allocated on the main thread, 10 to 15 MB of peak memory.
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace mg

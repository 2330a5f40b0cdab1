#include "platform/allocator.h"

#include <malloc.h>

namespace mg {

void keepLargeBuffers() {
#if defined(__GLIBC__)
    // Without this, every buffer over glibc's mapping threshold is mapped afresh and returned when freed, and the
    // atlas build of each game start pays some 10 ms in page faults.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

}  // namespace mg

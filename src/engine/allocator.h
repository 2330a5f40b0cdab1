// How the program's allocator is set up.
#pragma once

#include <cstddef>

namespace mg {

/// Sets glibc's allocator for a game: two arenas for all threads, large buffers mapped for themselves, and the
/// heap's freed top kept for the next frame. Called first in a process, before the GL driver's, the mixer's and the
/// workers' threads start.
void tuneAllocator();

/// Hands the heap's free pages back to the system now. The heap keeps them otherwise (see tuneAllocator), and
/// buffers of a megabyte and more never reuse them: worth calling once after a burst of small frees that a large
/// allocation follows, never every frame.
void handBackFreedMemory();

/// Hands the whole memory pages inside [begin, begin + bytes) back to the system at once: what they held is lost
/// (they read as zeros), the buffer stays valid to free. For a large buffer read once, front to back, before it is
/// freed, so that it does not stand beside its copy in full.
void handBackPages(const void* begin, std::size_t bytes);

}  // namespace mg

// How the program's allocator treats large buffers.
#pragma once

namespace mg {

/// Keeps freed large buffers (atlases, pixel arrays, meshes) for reuse instead of handing them back to the system,
/// so that a game start does not fault in tens of megabytes of fresh pages each time; and has every thread allocate
/// from two arenas, so that what one thread frees, the others can reuse. Called first in a process, before the GL
/// driver's, the mixer's and the workers' threads start.
void tuneAllocator();

}  // namespace mg

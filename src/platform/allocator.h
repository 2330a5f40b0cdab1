// How the program's allocator treats large buffers.
#pragma once

namespace mg {

/// Keeps freed large buffers (atlases, pixel arrays, meshes) for reuse instead of handing them back to the system,
/// so that a game start does not fault in tens of megabytes of fresh pages each time.
void keepLargeBuffers();

}  // namespace mg

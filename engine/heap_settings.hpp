#pragma once
// How the C library's allocator keeps memory: set once at start-up, before the workers start.

namespace engine {

// Large buffers (decoded pictures, surfaces, clips) go back to the system when freed instead of
// staying in the heap, and the threads share four heaps instead of one each.
void keep_heap_small();

}  // namespace engine

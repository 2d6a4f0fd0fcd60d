#include "engine/heap_settings.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine {

void keep_heap_small() {
#if defined(M_MMAP_THRESHOLD) && defined(M_ARENA_MAX)
    // A fixed threshold also stops glibc from raising it after the first large free, which would
    // leave every later picture's pixels in the heap once freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Fewer heaps than threads; two made the loading workers wait on each other's locks.
    mallopt(M_ARENA_MAX, 4);
#endif
}

}  // namespace engine

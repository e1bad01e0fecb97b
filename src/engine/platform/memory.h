#pragma once
// How the process's allocator hands memory back; set once at the start, before any thread is made.

namespace engine {

// Pictures decode on worker threads into buffers of megabytes. Under the allocator's sliding threshold, once
// a few have been freed the later ones come from the threads' own heaps and stay resident after they are
// freed; with a fixed threshold each is mapped on its own and handed back when it goes.
void mapLargeBuffersApart();

}  // namespace engine

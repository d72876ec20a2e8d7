#include "engine/platform/Heap.h"

#include <cstdlib>  // names the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// glibc raises its mapping threshold to the biggest block freed so far (up to 32 MB), and its
// trim threshold to twice that: after a big buffer has come and gone, blocks of a few megabytes
// come from the heap, and the heap's free space stays resident. A drawn battle of the full board
// peaked about 45 MB higher for it. Fixed thresholds keep those blocks mapped; the trim
// threshold is above glibc's starting 128 KB so the heap does not shrink and grow again every
// frame (that cost a frame of 750 figures a tenth of its time).
bool GiveFreedMemoryBack() {
#if defined(__GLIBC__)
  const bool mapped = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
  const bool trimmed = mallopt(M_TRIM_THRESHOLD, 4 << 20) == 1;
  return mapped && trimmed;
#else
  return false;
#endif
}

}  // namespace engine

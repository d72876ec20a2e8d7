#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/Heap.h"
#include "integration/SanitizedBuild.h"

#if defined(__GLIBC__) && !defined(MB_TESTS_SANITIZED)
#include <malloc.h>

namespace {

// Touched through a volatile pointer so the compiler keeps the blocks.
void* Touched(size_t bytes) {
  void* p = std::malloc(bytes);
  if (p) std::memset(p, 1, bytes);
  volatile char* v = static_cast<char*>(p);
  if (v) v[bytes - 1] = 2;
  return p;
}

}  // namespace

// Left to glibc, freeing a block of 8 MB would move its mapping threshold up to 8 MB, and the
// next block of 3 MB would come from the heap, whose free space stays resident.
TEST(Heap, BlocksOfAFewMegabytesStayMappedAfterABiggerOneWasFreed) {
  ASSERT_TRUE(engine::GiveFreedMemoryBack());
  std::free(Touched(8u << 20));
  const size_t mappedBefore = mallinfo2().hblkhd;
  void* block = Touched(3u << 20);
  EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (3u << 20));
  std::free(block);
  EXPECT_LT(mallinfo2().hblkhd, mappedBefore + (1u << 20));
}

#else

TEST(Heap, BlocksOfAFewMegabytesStayMappedAfterABiggerOneWasFreed) {
  GTEST_SKIP() << "the sanitizer's allocator (or a C library other than glibc) keeps its own thresholds";
}

#endif

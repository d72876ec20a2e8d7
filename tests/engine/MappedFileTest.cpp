/*
 * Writes scratch files and maps them, checking that a mapping exposes the exact bytes and that an
 * unusable path gives a null pointer and size zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "engine/platform/MappedFile.h"

using engine::MappedFile;

TEST(MappedFile, HoldsAFilesBytesAndIsEmptyForWhatCannotBeMapped) {
  ScratchFolder dir;
  std::string bytes = "glyphs";
  bytes.push_back('\0');  // binary content, not a string
  bytes += "after the zero";
  ScratchFolder::Write(dir / "face.ttc", bytes);
  ScratchFolder::Write(dir / "empty.ttc", "");
  {
    MappedFile mapped((dir / "face.ttc").string());
    ASSERT_NE(mapped.data(), nullptr);
    ASSERT_EQ(mapped.size(), bytes.size());
    // Pointer and length are both passed because a string built from the pointer alone would end
    // at the zero after "glyphs".
    EXPECT_EQ(std::string(static_cast<const char*>(mapped.data()), mapped.size()), bytes);
  }
  for (const std::string& path : {(dir / "missing.ttc").string(), (dir / "empty.ttc").string(), dir.path().string()}) {
    MappedFile mapped(path);
    EXPECT_EQ(mapped.data(), nullptr) << path;
    EXPECT_EQ(mapped.size(), 0u) << path;
  }
}

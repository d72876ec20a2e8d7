/*
 * Checks that resource lookups stay inside the data folder and that files within it are found by
 * path, with or without an extension. Before a test the fixture builds a small tree on disk, makes
 * its assets folder the process-wide root and clears the resource cache; afterwards it puts the
 * old root back and clears the cache again. Refused paths go both to AssetPath and to the
 * Resources loaders, since a check proved at one entry point says nothing about the others.
 */
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A data folder with a file outside it and links pointing out of it and within it.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is static state shared with other tests, so it is kept here for TearDown to
    // restore.
    oldRoot_ = AssetPath::Root();
    root_ = scratch_ / "assets";
    ScratchFolder::Write(root_ / "a.json", R"({"name": "a"})");
    ScratchFolder::Write(root_ / "notes.txt", "plain notes");
    ScratchFolder::Write(root_ / "Texture/UI/bg.png", "png bytes");
    ScratchFolder::Write(scratch_ / "outside/secret.json", R"({"name": "secret"})");
    fs::create_directories(root_ / "sub");
    fs::create_directory_symlink(scratch_ / "outside", root_ / "sub/link_out");
    fs::create_directory_symlink(root_ / "Texture", root_ / "sub/link_in");
    AssetPath::SetRoot(root_);
    // Cleared after the root has changed, so that nothing cached under the old root can answer for
    // the same path here.
    Resources::ClearCache();
  }
  void TearDown() override {
    AssetPath::SetRoot(oldRoot_);
    Resources::ClearCache();
  }
  ScratchFolder scratch_;
  fs::path root_, oldRoot_;
};

}  // namespace

TEST_F(ResourcesTest, PathsThatLeaveTheDataFolderAreRefused) {
  struct Case {
    // A std::string and not a char pointer, because one case holds 11 bytes with a zero byte after
    // "a.json"; read as a C string it would shrink to the allowed "a.json".
    std::string path;
    bool allowed;
  } cases[] = {
      {"a.json", true},
      {"Texture/UI/bg.png", true},
      {"Texture//UI/./bg.png", true},
      {"sub/link_in/UI/bg.png", true},  // a link that stays inside is fine
      {"missing/not_yet.json", true},   // resolving does not need the file to exist
      {"../outside/secret.json", false},
      {"Texture/../../outside/secret.json", false},
      {"Texture/../a.json", false},  // any ".." is refused, even one that would come back in
      {(scratch_ / "outside/secret.json").string(), false},
      {"/etc/passwd", false},
      {"sub/link_out/secret.json", false},
      {"", false},
      {std::string("a.json\0../x", 11), false},
  };
  for (const auto& c : cases) {
    auto resolved = AssetPath::Resolve(c.path);
    EXPECT_EQ(resolved.has_value(), c.allowed) << c.path;
    if (resolved) {
      auto canonicalRoot = fs::canonical(root_).string();
      // rfind from position 0 is a prefix test. The added slash keeps a sibling such as "assets2"
      // from passing as "assets", and the root is made canonical because the temporary folder may
      // itself lie behind a link.
      EXPECT_EQ(resolved->string().rfind(canonicalRoot + "/", 0), 0u) << *resolved;
    }
  }
  EXPECT_FALSE(AssetPath::ReadText("sub/link_out/secret.json"));
  EXPECT_FALSE(Resources::LoadText("../outside/secret.json"));
  EXPECT_FALSE(Resources::Exists("sub/link_out/secret", ".json")) << "the file exists, but outside";

  Scene scene;
  LogCapture log;
  EXPECT_EQ(Resources::Instantiate("sub/link_out/secret", scene), nullptr);
  EXPECT_EQ(log.texts(), std::vector<std::string>{
                             R"(Template "sub/link_out/secret": path refused: it leads outside the data folder)"});
  EXPECT_NE(Resources::Instantiate("a", scene), nullptr) << "the same loader reads files inside";
}

TEST_F(ResourcesTest, FilesAreFoundByPathAndExtension) {
  EXPECT_TRUE(Resources::Exists("Texture/UI/bg", ".png"));
  EXPECT_TRUE(Resources::Exists("Texture/UI/bg.png"));
  EXPECT_FALSE(Resources::Exists("Texture/UI/bg", ".jpg"));
  EXPECT_FALSE(Resources::Exists("Texture/UI")) << "a folder is not a resource";
  auto found = Resources::FindFile("Texture/UI/bg", {".jpg", ".png"});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->filename(), "bg.png");
  EXPECT_FALSE(Resources::FindFile("Texture/UI/none", {".jpg", ".png"}));

  EXPECT_EQ(Resources::LoadText("a.json"), R"({"name": "a"})");
  EXPECT_EQ(Resources::LoadText("a"), R"({"name": "a"})") << "resource paths drop the extension";
  EXPECT_EQ(Resources::LoadText("notes"), "plain notes");
  EXPECT_FALSE(Resources::LoadText("nothing"));
}

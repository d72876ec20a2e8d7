// A damaged profile gives up only what is really lost: what still reads comes along into the new
// profile, the damaged file is kept, and the player is told where.
#include "ProfileFixture.h"
#include "engine/log/Log.h"
#include "profile/RecoveryNotice.h"

using namespace profiletest;
namespace fs = std::filesystem;

namespace {

// Each case damages a closed profile that is larger than four pages, so the damage can hit the
// record while the preferences stay readable.
class ProfileSalvageTest : public ProfileTest {
 protected:
  // A returning player rich in gold, with a record big enough to fill pages of its own.
  void MakeRichPlayer() {
    UserDBManager& u = Start();
    // Subtracting the 2400 a new player starts with makes the total exactly 99993863, a value that
    // cannot be mistaken for a default.
    u.AddGold(99993863 - 2400);
    u.GameLevelAdd(4);
    u.SetCardValue("gezi_10", "qi_1");
    // These entries go straight into the record in memory, so the SaveData below is what puts them
    // in the file.
    for (int i = 0; i < 3000; ++i) u.playerVo.soldierKilled.Set("kind_" + std::to_string(i), i);
    u.SaveData();
    ProfileStorage::Close();
    // The cases damage only the main file; data left in the write-ahead log would escape the
    // damage.
    ASSERT_FALSE(fs::exists(file_.string() + "-wal") && fs::file_size(file_.string() + "-wal") > 0)
        << "everything is in the main file once the game has quit";
  }
};

}  // namespace

TEST_F(ProfileSalvageTest, WhatStillReadsIsCarriedIntoTheNewProfile) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const std::vector<Case> cases{
      {"4 KB of garbage at page 4",
       [](std::string& bytes) {
         // Pages count from 1 and are 4096 bytes long, so page 4 is bytes 12288 to 16383.
         for (size_t i = 3 * 4096; i < 4 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A ^ i);
       }},
      {"cut to 12 KB", [](std::string& bytes) { bytes.resize(12 * 1024); }},
      {"cut to 8 KB", [](std::string& bytes) { bytes.resize(8 * 1024); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshProfile();
    MakeRichPlayer();
    std::string bytes = ScratchFolder::Read(file_);
    // With more than 16 KB, page 4 exists in full and both cuts really remove something.
    ASSERT_GT(bytes.size(), 16u * 1024);
    c.damage(bytes);
    ScratchFolder::Write(file_, bytes);

    engine::LogCapture log;
    ProfileOpenResult opened = ProfileStorage::Open(file_);
    ASSERT_EQ(opened.status, ProfileOpenStatus::Recovered) << opened.message;
    EXPECT_EQ(ScratchFolder::Read(opened.movedAside), bytes) << "the damaged file is kept as it was";
    std::vector<std::string> errors = ErrorLines(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Mentions(errors[0], opened.movedAside.string())) << errors[0];
    EXPECT_TRUE(Mentions(errors[0], "with what could still be read: ")) << errors[0];

    UserDBManager& u = *UserDBManager::Instance();
    u.InitUserDB();
    EXPECT_EQ(u.gold, 99993863) << "the preference table was still readable";
    EXPECT_EQ(u.gameLevel, 5);
    // A kept board and a new one both have dao_1 on gezi_3, so this holds whether or not the
    // record could be read.
    EXPECT_EQ(u.GetCardValue("gezi_3"), "dao_1");
    // The notice is there after a recovery and names the same path as the log line.
    auto notice = RecoveryNotice::Take();
    ASSERT_TRUE(notice.has_value());
    EXPECT_TRUE(Mentions(*notice, opened.movedAside.string())) << *notice;
    fs::remove(opened.movedAside);
  }
}

// A file of zero bytes holds nothing to salvage or keep, so it is reported and then used as a new
// profile in place.
TEST_F(ProfileSalvageTest, AnEmptyFileIsSaidInTheLogAndToThePlayer) {
  ScratchFolder::Write(file_, "");
  engine::LogCapture log;
  UserDBManager& u = Start();
  EXPECT_EQ(u.gold, 2400);
  EXPECT_EQ(ErrorLines(log), std::vector<std::string>{"Profile: " + file_.string() +
                                                      " was an empty file (0 bytes); started a new profile in it"});
  EXPECT_TRUE(RecoveryNotice::Take().has_value());
  // The first Take hands the notice over and clears it.
  EXPECT_FALSE(RecoveryNotice::Take().has_value()) << "told once";

  engine::LogCapture again;
  // The first start wrote to the file, so this one is an ordinary return without log line or
  // notice.
  Restart(kHour);
  EXPECT_TRUE(ErrorLines(again).empty()) << "a profile the game wrote is no longer empty";
  EXPECT_FALSE(RecoveryNotice::Take().has_value());
}

TEST_F(ProfileSalvageTest, AMissingFolderIsNamedAndNothingIsCreated) {
  const fs::path missing = folder_ / "no" / "such";
  ProfileOpenResult opened = ProfileStorage::Open(missing / "profile.db");
  EXPECT_EQ(opened.status, ProfileOpenStatus::Failed);
  EXPECT_EQ(opened.ExitCode(), ProfileStorage::kExitFailed);
  EXPECT_EQ(opened.message, "Profile: cannot open " + (missing / "profile.db").string() + ": the folder " +
                                missing.string() + " does not exist");
  // Checks the upper folder, so a partly created path would be noticed too.
  EXPECT_FALSE(fs::exists(folder_ / "no"));
}

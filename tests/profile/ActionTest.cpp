// Player actions as single transactions: what they store together, and what is left on disk and
// in the profile when one cannot be stored.
#include <stdexcept>

#include "ProfileFixture.h"
#include "engine/log/Log.h"
#include "profile/KillAtEachWrite.h"

using namespace profiletest;

namespace {

class ProfileActionTest : public ProfileTest {
 protected:
  // The writes and commits made from now on.
  std::vector<std::string>& Listen() {
    ProfileStorage::Database().SetWriteObserver([this](const std::string& what) { heard_.push_back(what); });
    return heard_;
  }
  // The profile's stored counters and record, read back from the file once the game quits.
  killtest::StoredProfile OnDisk() {
    ProfileStorage::Close();
    return killtest::ReadStored(file_, {"gold", "diamond", "getCardNum", "gameLevel"});
  }

  std::vector<std::string> heard_;
};

// A purchase as the board makes it: the card, the counter and the price.
void Purchase(UserDBManager& u) {
  u.SetCardValue("gezi_4", "dao_1");
  u.SaveData();
  u.AddNewCard();
  u.ReduceGold(420);
}

TEST_F(ProfileActionTest, AnActionIsOneCommitAndTheActionsInsideItJoinIt) {
  UserDBManager& u = Start();
  std::vector<std::string>& heard = Listen();
  EXPECT_TRUE(u.RunAction([&] {
    Purchase(u);
    EXPECT_TRUE(u.RunAction([&] { u.AddDiamond(3); })) << "a joined action has not failed";
  }));
  EXPECT_EQ(heard, (std::vector<std::string>{"save record \"playerVo\"", "preference \"getCardNum\"",
                                             "preference \"gold\"", "preference \"diamond\"", "commit"}));
  heard.clear();
  u.AddGold(5);  // an operation on its own is an action of its own
  EXPECT_EQ(heard, (std::vector<std::string>{"preference \"gold\"", "commit"}));
  EXPECT_EQ(u.gold, 2400 - 420 + 5);

  UserDBManager& back = Restart(10);
  EXPECT_EQ(back.gold, 1985);
  EXPECT_EQ(back.diamond, 3);
  EXPECT_EQ(back.getCardNum, 2);
  EXPECT_EQ(back.GetCardValue("gezi_4"), "dao_1");
}

TEST_F(ProfileActionTest, AnActionThatCannotBeStoredLeavesDiskAndProfileAsBefore) {
  UserDBManager& u = Start();
  int restored = 0;
  ProfileEvents events;
  events.profileRestored = [&restored] { ++restored; };
  UserDBManager::SetEvents(events);
  const PlayerVo record = u.playerVo;
  ProfileStorage::Database().SetValueSizeLimit(64);  // the record no longer fits: its write fails

  engine::LogCapture log;
  EXPECT_FALSE(u.RunAction([&] { Purchase(u); }));
  EXPECT_EQ(u.gold, 2400) << "the fields went back with the disk";
  EXPECT_EQ(u.getCardNum, 1);
  EXPECT_EQ(u.playerVo, record);
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(log.Contains("Profile: a player action could not be stored; the profile is back as it was before it"));

  // An operation whose own write fails goes back the same way.
  u.BuyNewCard("dao_9");
  EXPECT_TRUE(u.IsNewCard("dao_9"));
  EXPECT_EQ(restored, 2);

  ProfileStorage::Database().SetValueSizeLimit(1 << 20);
  EXPECT_TRUE(u.RunAction([&] { Purchase(u); })) << "the next action is stored as usual";
  EXPECT_EQ(OnDisk().prefs["gold"], "1980");
}

TEST_F(ProfileActionTest, AnActionThatThrowsIsUndoneAndTheErrorPassedOn) {
  UserDBManager& u = Start();
  u.AddGold(100);
  const PlayerVo record = u.playerVo;
  EXPECT_THROW(u.RunAction([&] {
    Purchase(u);
    throw std::runtime_error("no such card");
  }),
               std::runtime_error);
  EXPECT_EQ(u.gold, 2500);
  EXPECT_EQ(u.getCardNum, 1);
  EXPECT_EQ(u.playerVo, record);
  EXPECT_FALSE(ProfileStorage::Database().InTransaction());
  killtest::StoredProfile disk = OnDisk();
  EXPECT_EQ(disk.prefs["gold"], "2500");
  EXPECT_EQ(disk.prefs["getCardNum"], "-");
}

TEST_F(ProfileActionTest, AnActionThatClosesTheProfileLeavesTheNextOneAlone) {
  UserDBManager& u = Start();
  // A restart from inside an action: the old profile object is gone and must not be touched.
  EXPECT_FALSE(u.RunAction([&] {
    u.AddGold(1);
    ProfileStorage::Close();
  }));
  UserDBManager& back = Start();
  EXPECT_EQ(back.gold, 2400) << "the action was not stored";
}

TEST_F(ProfileActionTest, ATaskClaimKilledAtAnyWriteIsStoredWholeOrNotAtAll) {
  auto prepare = [this] {
    UserDBManager& u = Start();
    u.playerVo.taskList = {"t_level"};
    u.playerVo.taskBag.Set("t_level", 5);
    u.SaveData();
  };
  auto heard = killtest::ExpectWholeAtEveryKill(file_, {"gold", "diamond"}, prepare,
                                                [] { UserDBManager::Instance()->GetTask("t_level"); });
  EXPECT_EQ(heard, (std::vector<std::string>{"preference \"gold\"", "preference \"diamond\"",
                                             "save record \"playerVo\"", "commit"}));
}

}  // namespace

// What a player action costs the profile: the snapshot taken for the way back, and the commit.
// A gold credit (idle income, a kill's jumping gold) and a purchase, on a profile in memory (the
// bookkeeping alone) and on a file (with the commit reaching the disk).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "profile/ProfileStorage.h"
#include "profile/UserDBManager.h"

namespace {

namespace fs = std::filesystem;

struct OpenProfile {
  fs::path file;
  explicit OpenProfile(bool onDisk) {
    if (onDisk) {
      file = fs::temp_directory_path() / ("mb_bench_profile_" + std::to_string(::getpid()) + ".db");
      ProfileStorage::Open(file);
    } else {
      ProfileStorage::OpenInMemory();
    }
    // A new player's board, without the configuration the full start-up reads.
    UserDBManager* db = UserDBManager::Instance();
    db->playerVo.InitData(UserDBManager::BoardCellNames(), ProfileStorage::Prefs());
    db->SaveData();
  }
  ~OpenProfile() {
    ProfileStorage::Close();
    if (!file.empty())
      for (const char* suffix : {"", "-wal", "-shm", ".lock"}) fs::remove(file.string() + suffix);
  }
};

// The bare key write a gold credit made before it became an action.
void BM_GoldKeyWrite(benchmark::State& state) {
  OpenProfile profile(state.range(0) != 0);
  int gold = 0;
  for (auto _ : state) ProfileStorage::Prefs().SetInt("gold", ++gold);
}
BENCHMARK(BM_GoldKeyWrite)->Arg(0)->Arg(1)->ArgName("onDisk");

void BM_GoldCreditAction(benchmark::State& state) {
  OpenProfile profile(state.range(0) != 0);
  UserDBManager* db = UserDBManager::Instance();
  for (auto _ : state) db->AddGold(15);
}
BENCHMARK(BM_GoldCreditAction)->Arg(0)->Arg(1)->ArgName("onDisk");

// Card, record, counter and gold in one action, the card taken off again in the next.
void BM_PurchaseAction(benchmark::State& state) {
  OpenProfile profile(state.range(0) != 0);
  UserDBManager* db = UserDBManager::Instance();
  for (auto _ : state) {
    db->RunAction([db] {
      db->SetCardValue("gezi_4", "dao_1");
      db->SaveData();
      db->AddNewCard();
      db->AddGold(-420);
    });
    db->SetCardValue("gezi_4", "empty");
  }
}
BENCHMARK(BM_PurchaseAction)->Arg(0)->Arg(1)->ArgName("onDisk");

}  // namespace

// The compose screen on a first merge, its closing effect, and the showcases it films with.
#include <gtest/gtest.h>

#include "board/ComposeUI.h"
#include "board/ShowModelCard.h"
#include "config/GameDateManager.h"
#include "core/GameLayers.h"
#include "ui/ParticlesCon.h"
#include "ui/PerfabManager.h"
#include "ui/ScreenFixture.h"

namespace uitest {
namespace {

// Merges cards by dragging on the board and follows the result into the compose screen, its
// slide-in and the effect played on the merged cell when it closes. The screen shows old and new
// card on two ShowModelCard stages, each a small scene with its own soldiers, camera and render
// texture. Closing has to empty the stages and reset the frames, because the same screen object is
// opened again for the next new card.
class ComposeScreenTest : public ScreenTest {
 protected:
  ComposeUI& Compose() { return *G().composeUI.get(); }
};

TEST_F(ComposeScreenTest, FirstMergeToACardOpensTheScreenWithTheGains) {
  // Only the dragged card is placed; the target cell is expected to hold a matching card already.
  Place({{"gezi_4", "dao_1"}});
  QuietIncome();
  Drag("gezi_4", "gezi_3");
  ASSERT_EQ(CardOn("gezi_3"), "dao_2");
  ASSERT_TRUE(Shown(G().composeUI));
  auto* config = GameDateManager::Instance();
  // Cards carry no combat figures here: each names a hero, and the gains shown are the differences
  // between the two heroes' hp and attack.
  auto oldKind = config->GetSoldierVo(config->GetCardVo("dao_1")->hero_id);
  auto newKind = config->GetSoldierVo(config->GetCardVo("dao_2")->hero_id);
  EXPECT_TRUE(Compose().levelStars.star2->activeSelf()) << "level 2 shows two stars";
  EXPECT_FALSE(Compose().levelStars.star1->activeSelf());
  EXPECT_FALSE(Compose().levelStars.moreStar->activeSelf());
  EXPECT_EQ(Compose().txtLevel->text, "2");
  EXPECT_EQ(Compose().txtHpNum->text, std::to_string(oldKind->hp));
  EXPECT_EQ(Compose().txtHpAdd->text, "+" + std::to_string(newKind->hp - oldKind->hp));
  EXPECT_EQ(Compose().txtAttackNum->text, ComposeUI::PlainNumber(oldKind->attack));
  EXPECT_EQ(Compose().txtAttackAdd->text, "+" + ComposeUI::PlainNumber(newKind->attack - oldKind->attack));
  EXPECT_EQ(Compose().showModelCardM->cardId, "dao_2");
  EXPECT_EQ(Compose().showModelCardL->cardId, "dao_1");
  EXPECT_EQ(Compose().showModelCardM->soldiers.size(), 2u);

  EXPECT_FALSE(Compose().delayShow->activeSelf()) << "the old card slides in first";
  // The slide and a small margin: afterwards the side frames give way to the delayed part of the
  // screen.
  Wait(ComposeUI::kSlideSeconds + 0.05f);
  EXPECT_TRUE(Compose().delayShow->activeSelf());
  EXPECT_FALSE(Compose().imgCardLeft->activeSelf());
  EXPECT_FALSE(Compose().imgCardRight->activeSelf());

  Click("btnClode");
  EXPECT_FALSE(Shown(G().composeUI));
  EXPECT_TRUE(Compose().showModelCardM->soldiers.empty()) << "closed screens keep no models";
  auto& effects = PerfabManager::Instance()->activeParticles["tx_card_levelUp"];
  ASSERT_EQ(effects.size(), 1u) << "the level-up effect plays on the merged cell";
  EXPECT_TRUE(effects[0]->node()->activeSelf());
  EXPECT_NEAR(effects[0]->node()->position().x, CellOf("gezi_3").node()->position().x, 1e-4);
  // The key of the merged cell is cleared once the effect has been placed there.
  EXPECT_EQ(G().composeCardKey, "empty");
}

TEST_F(ComposeScreenTest, TheSecondMergeToTheSameCardOnlyPlaysTheEffect) {
  // Prepares two separate merges into dao_2: gezi_4 onto gezi_3, then gezi_10 onto gezi_9.
  Place({{"gezi_4", "dao_1"}, {"gezi_9", "dao_1"}, {"gezi_10", "dao_1"}});
  QuietIncome();
  Drag("gezi_4", "gezi_3");
  Click("btnClode");
  // Gives the first effect time to end, so the single active one counted below belongs to the
  // second merge.
  Wait(1.5f);
  Drag("gezi_10", "gezi_9");
  EXPECT_EQ(CardOn("gezi_9"), "dao_2");
  EXPECT_FALSE(Shown(G().composeUI));
  EXPECT_EQ(PerfabManager::Instance()->activeParticles["tx_card_levelUp"].size(), 1u);
}

TEST_F(ComposeScreenTest, ReopeningSlidesTheFramesInAgain) {
  Place({{"gezi_4", "dao_1"}});
  QuietIncome();
  Drag("gezi_4", "gezi_3");
  Wait(0.6f);
  // Recorded once the slide has finished; it serves both as the reference for the return to the
  // side and as the expected end of the second slide.
  engine::Vec3 leftAtMiddle = Compose().imgCardLeft->localPosition();
  Click("btnClode");
  Wait(0.6f);
  EXPECT_LT(Compose().imgCardLeft->localPosition().x, leftAtMiddle.x - 100) << "back at its side";
  auto* config = GameDateManager::Instance();
  // Opens the screen directly with another pair, so the slide is tested without a second merge on
  // the board.
  Compose().ShowUI(*config->GetCardVo("dun_1"), *config->GetCardVo("dun_2"));
  EXPECT_TRUE(Compose().imgCardLeft->activeSelf());
  EXPECT_FALSE(Compose().delayShow->activeSelf());
  Wait(0.6f);
  EXPECT_NEAR(Compose().imgCardLeft->localPosition().x, leftAtMiddle.x, 0.01);
  EXPECT_EQ(Compose().showModelCardM->cardId, "dun_2");
}

class ShowcaseTest : public ScreenTest {};

TEST_F(ShowcaseTest, StagesSitApartAndKeepTheirModelsForTheSameCard) {
  // The stage index is shared by all stages made in this process, so the test compares with its
  // starting value and not with a fixed number.
  int before = DEFINE::SHOW_MODEL_INDEX;
  ShowModelCard* a = ShowModelCard::Make();
  ShowModelCard* b = ShowModelCard::Make();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(DEFINE::SHOW_MODEL_INDEX, before + 2);
  EXPECT_NEAR(b->node()->position().z - a->node()->position().z, ShowModelCard::kStageSpacing, 1e-3);
  EXPECT_NE(a->renderTexture, b->renderTexture);
  EXPECT_EQ(a->renderTexture->width, 400);
  EXPECT_EQ(a->myCamera->targetTexture, a->renderTexture);

  a->SetCurrentCard("dao_3");
  ASSERT_EQ(a->soldiers.size(), 3u);
  BasicSoldier* first = a->soldiers[0].get();
  // The handle turns false when its soldier is destroyed, which the raw pointer above cannot show,
  // so the later check uses the handle.
  engine::Handle<BasicSoldier> firstHandle = a->soldiers[0];
  // Setting the card already on show must not rebuild the squad; a rebuild would put a different
  // soldier in the first slot.
  a->SetCurrentCard("dao_3");
  EXPECT_EQ(a->soldiers[0].get(), first) << "the same card keeps the same models";
  EXPECT_EQ(first->node()->layer(), GameLayers::ShowModel);
  EXPECT_TRUE(a->myCamera->enabled());
  // The camera's distance comes from the card's own configuration, so it changes with the card on
  // show.
  EXPECT_NEAR(a->myCamera->node()->localPosition().z, GameDateManager::Instance()->GetCardVo("dao_3")->camera_pos[2],
              1e-4);
  a->SetCurrentCard("empty");
  // One frame runs before the checks so that the removal of the old soldiers is complete.
  Frames(1);
  EXPECT_TRUE(a->soldiers.empty());
  EXPECT_FALSE(firstHandle) << "the old models are destroyed";
  EXPECT_FALSE(a->myCamera->enabled()) << "an empty stage is not filmed";
  EXPECT_TRUE(b->soldiers.empty());
}

TEST_F(ShowcaseTest, SquadsWithoutAFormationStandOnTheStageCentre) {
  ShowModelCard* a = ShowModelCard::Make();
  engine::Vec3 centre = a->node()->position();
  // A squad of four has no offsets of its own, so all its indexes share the centre, while a squad
  // of two adds the offset listed for each index.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a->GetGeziPos(4, i), centre);
  EXPECT_EQ(a->GetGeziPos(2, 1), centre + DEFINE::CARD_OFFSET_2[1]);
}

}  // namespace
}  // namespace uitest

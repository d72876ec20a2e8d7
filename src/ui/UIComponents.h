#pragma once
// The template types of the main screen, the card screens, the pooled widgets and the effects,
// and the reset of the interface's process-wide state between two runs of the game.
namespace engine {
class ComponentRegistry;
}

// MainUI, BtnClick, CardBtnClick, MyBar, MoveSoliderShow, RewardUI, RewardCardUI, LuckUI,
// ComposeUI, ShowModelCard, JumpGold, TipsUI, ParticlesCon, HeroInfoItem, BtnHeroItem,
// GoldFlyItem, DelayDestroy, BgkMove, ParticleSystemUtill.
void RegisterUIComponents(engine::ComponentRegistry& registry);

// Releases the button lock, restarts the showcase counter and turns the music back on (the
// game's stop calls it).
void ResetUIStatics();

/*
 * Passes the reward to the running Game, or drops it without one.
 */
#include "meta/RewardedVideo.h"

#include "game/Game.h"

void RequestRewardedVideo(std::function<void()> reward) {
  if (Game* game = Game::instance) game->WatchVideo(std::move(reward));
}

#include "meta/RewardedVideo.h"

#include "engine/log/Log.h"

// The advert layer is not part of this build yet, so no video is ever loaded: the request
// ends here, as the advert manager's does when no provider has a video ready.
void RequestRewardedVideo(std::function<void()> /*reward*/) { engine::Log::Info("Rewarded video: none loaded"); }

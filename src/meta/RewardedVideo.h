#pragma once
// Where the screens of this folder ask for a rewarded video. The reward runs only when a video
// was watched to the end; with no video to show nothing happens and the screen stays as it is.
#include <functional>

void RequestRewardedVideo(std::function<void()> reward);

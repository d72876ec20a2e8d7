#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/log/Log.h"

using engine::MixerAudioBackend;

namespace {

float Peak(const std::vector<float>& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

// Sets an environment variable for one scope.
struct ScopedEnv {
  std::string name, old;
  bool had;
  ScopedEnv(const char* n, const char* value) : name(n) {
    const char* o = std::getenv(n);
    had = o != nullptr;
    old = o ? o : "";
    setenv(n, value, 1);
  }
  ~ScopedEnv() {
    if (had)
      setenv(name.c_str(), old.c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

}  // namespace

TEST(MixerAudio, EveryGameSoundIsSynthesisedAudiblyAndTheSameEachTime) {
  const int rate = 22050;
  for (const char* key : {"Soldier_Attack", "Battle_Start", "Boom_T", "Fail", "Success", "BGM_Mian"}) {
    SCOPED_TRACE(key);
    std::vector<float> s = MixerAudioBackend::Synthesize(key, rate);
    ASSERT_FALSE(s.empty());
    EXPECT_GT(Peak(s), 0.3f);
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_EQ(s, MixerAudioBackend::Synthesize(key, rate));
    float seconds = static_cast<float>(s.size()) / static_cast<float>(rate);
    if (MixerAudioBackend::IsMusicKey(key)) {
      EXPECT_GT(seconds, 8.0f) << "a loop long enough not to nag";
    } else {
      EXPECT_LT(seconds, 2.0f) << "effects are short";
    }
  }
  EXPECT_NE(MixerAudioBackend::Synthesize("Fail", rate), MixerAudioBackend::Synthesize("Success", rate));
}

TEST(MixerAudio, BackgroundLoopJoinsItsStartWithoutAClick) {
  std::vector<float> s = MixerAudioBackend::Synthesize("BGM_Mian", 22050);
  float biggestStep = 0;
  for (size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
  EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep) << "the seam is no jumpier than the music itself";
}

TEST(MixerAudio, UnknownKeysGetShortBlipsOfTheirOwn) {
  auto a = MixerAudioBackend::Synthesize("bullet_fire", 22050);
  auto b = MixerAudioBackend::Synthesize("bullet_ice", 22050);
  EXPECT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_LT(a.size(), 22050u / 2);
}

TEST(MixerAudio, PlaysOnADeviceAndFallsBackToSilenceWithOneLine) {
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::LogCapture log;
    auto backend = MixerAudioBackend::Create();
    EXPECT_FALSE(backend->silent());
    backend->PlayMusic("BGM_Mian", 0.8f);
    backend->PlaySound("Soldier_Attack", 1);
    for (int i = 0; i < 20; ++i) backend->PlaySound("Boom_T", 0.5f);  // more than there are channels
    backend->SetMusicMuted(true);
    backend->SetMasterVolume(0.5f);
    backend->StopMusic();
    EXPECT_TRUE(log.lines().empty());
  }
  ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
  engine::LogCapture log;
  auto backend = MixerAudioBackend::Create();
  EXPECT_TRUE(backend->silent());
  backend->PlaySound("Success", 1);
  backend->PlayMusic("BGM_Mian", 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("playing silently"), std::string::npos) << log.lines()[0].text;
}

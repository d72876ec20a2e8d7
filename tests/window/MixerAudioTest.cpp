/*
 * Checks which samples the mixer backend makes for a sound name, and how it plays with and without
 * an audio device. Each case picks SDL's audio driver through the environment before creating the
 * backend, so no sound card is needed. The captured log is part of the result: normal play must
 * leave it empty, and each kind of trouble may add a single line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/log/Log.h"

using engine::MixerAudioBackend;

namespace {

// Sets an environment variable for one scope.
struct ScopedEnv {
  std::string name, old;
  // Tells a variable that was unset from one set to an empty string, so the destructor can put
  // back exactly what it found.
  bool had;
  ScopedEnv(const char* n, const char* value) : name(n) {
    const char* o = std::getenv(n);
    had = o != nullptr;
    // Copied before setenv runs, since the pointer from getenv may not survive the change.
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

TEST(MixerAudio, SoundsComeFromTheTableAndOthersAreBlips) {
  auto book = std::make_shared<engine::SoundBook>();
  engine::SoundRecipe horn;
  horn.kind = engine::SoundRecipe::Kind::Tune;
  horn.notes = {{60, 1}};
  book->Add("horn", horn);
  // No device can open under this driver name, yet Samples must still answer: making the samples
  // does not depend on playback.
  ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
  engine::LogCapture log;
  auto backend = MixerAudioBackend::Create(book);
  EXPECT_EQ(backend->Samples("horn"), engine::SynthesizeSound(horn, MixerAudioBackend::kSampleRate));
  // A name missing from the book gets a blip made from the name itself.
  EXPECT_EQ(backend->Samples("bullet_fire"), engine::SynthesizeBlip("bullet_fire", MixerAudioBackend::kSampleRate));
}

TEST(MixerAudio, PlaysOnADeviceAndFallsBackToSilenceWithOneLine) {
  {
    // SDL's "dummy" driver opens like a real device but needs no hardware.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::LogCapture log;
    auto book = std::make_shared<engine::SoundBook>();
    engine::SoundRecipe loop;
    loop.kind = engine::SoundRecipe::Kind::Loop;
    loop.bars = 1;
    loop.roots = {48};
    loop.chords = {{60, 64, 67}};
    loop.melody = {72};
    book->Add("BGM_Mian", loop);
    auto backend = MixerAudioBackend::Create(book);
    EXPECT_FALSE(backend->silent());
    backend->PlayMusic("BGM_Mian", 0.8f);
    // Neither this sound nor "Boom_T" is in the book, and still nothing may be logged: only music
    // without a recipe is worth a line.
    backend->PlaySound("Soldier_Attack", 1);
    for (int i = 0; i < 20; ++i) backend->PlaySound("Boom_T", 0.5f);  // more than there are channels
    backend->SetMusicMuted(true);
    backend->SetMasterVolume(0.5f);
    backend->StopMusic();
    EXPECT_TRUE(log.lines().empty());
    backend->PlayMusic("BGM_Other", 1);  // no recipe: silence, said once
    backend->PlayMusic("BGM_Other", 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "sound: no recipe for the music \"BGM_Other\"; none plays");
  }
  // The block above has ended, so its driver setting and log capture are gone before these take
  // their place.
  ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
  engine::LogCapture log;
  auto backend = MixerAudioBackend::Create();
  EXPECT_TRUE(backend->silent());
  // Calls on a silent backend add nothing to the log, not even for music without a recipe, so the
  // one line left is the notice of the fallback.
  backend->PlaySound("Success", 1);
  backend->PlayMusic("BGM_Mian", 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("playing silently"), std::string::npos) << log.lines()[0].text;
}

#pragma once
// Sound through SDL2_mixer. Every sound is made by the program: each is synthesised from its
// recipe in the sound table the first time it is asked for (SoundRecipe.h); a sound without a
// recipe is a short blip of its own pitch, music without one stays silent. Without an audio
// device the backend stays silent and says so once. The front end creates it with the game's
// table and hands it to the facade: Audio::SetBackend(MixerAudioBackend::Create(book)).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundRecipe.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;

  // Opens the default audio device; silent (with one log line) when there is none. Sounds are
  // made from the recipes of book (none: every sound is a blip).
  static std::unique_ptr<MixerAudioBackend> Create(std::shared_ptr<const SoundBook> book = nullptr);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  bool silent() const { return !open_; }

  void PlaySound(const std::string& key, float volume) override;
  void PlayMusic(const std::string& key, float volume) override;
  void StopMusic() override;
  void SetMusicMuted(bool muted) override;
  void SetSoundMuted(bool muted) override;
  void SetMasterVolume(float volume) override;

  // The mono samples (-1..1) a key sounds like at kSampleRate: its recipe's, else a blip.
  std::vector<float> Samples(const std::string& key) const;

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* ChunkFor(const std::string& key);
  void ApplyMusicVolume();

  struct Clip {
    std::vector<int16_t> samples;  // interleaved stereo
    Mix_Chunk* chunk = nullptr;
  };
  bool open_ = false;
  bool musicMuted_ = false, soundMuted_ = false;
  float master_ = 1, musicVolume_ = 1;
  std::string musicKey_;
  std::shared_ptr<const SoundBook> book_;
  std::set<std::string> unknownMusic_;  // said once each
  std::map<std::string, std::unique_ptr<Clip>> clips_;
};

}  // namespace engine

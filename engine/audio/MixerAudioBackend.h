#pragma once
// Sound through SDL2_mixer. Every sound is made by the program: short effects and the
// background loop are synthesised from their keys the first time they are asked for (keys the
// table below does not know get a short blip of their own pitch). Without an audio device the
// backend stays silent and says so once. The front end creates it and hands it to the facade:
// Audio::SetBackend(MixerAudioBackend::Create()).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;

  // Opens the default audio device; silent (with one log line) when there is none.
  static std::unique_ptr<MixerAudioBackend> Create();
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

  // The mono samples (-1..1) a key sounds like; music keys come back as one seamless loop.
  static std::vector<float> Synthesize(const std::string& key, int sampleRate = kSampleRate);
  static bool IsMusicKey(const std::string& key);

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
  std::map<std::string, std::unique_ptr<Clip>> clips_;
};

}  // namespace engine

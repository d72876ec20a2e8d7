#pragma once
// A backend that plays nothing and records the calls, in order. It is the default backend, so
// the game runs without an audio device, and tests read back what was asked. A long session
// plays sounds without end, so only the latest calls are kept: at least kCallLimit of them.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioCallKind { PlaySound, PlayMusic, StopMusic, SetMusicMuted, SetSoundMuted, SetMasterVolume };

struct AudioCall {
  AudioCallKind kind;
  std::string key;  // sound or music key (empty for the others)
  float value = 0;  // volume, or 1/0 for the mute flags
};

class SilentAudioBackend : public AudioBackend {
 public:
  static constexpr size_t kCallLimit = 4096;

  void PlaySound(const std::string& key, float volume) override;
  void PlayMusic(const std::string& key, float volume) override;
  void StopMusic() override;
  void SetMusicMuted(bool muted) override;
  void SetSoundMuted(bool muted) override;
  void SetMasterVolume(float volume) override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  // Keys of the one-shot sounds asked for, in order.
  std::vector<std::string> SoundsPlayed() const;
  int CountSounds(const std::string& key) const;
  // The track that would be playing now (empty when stopped).
  const std::string& currentMusic() const { return currentMusic_; }
  // Forgets the recorded calls (the current track stays).
  void Clear();

 private:
  void Record(AudioCall call);
  std::vector<AudioCall> calls_;
  std::string currentMusic_;
};

}  // namespace engine

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::PlaySound(const std::string& key, float volume) {
  calls_.push_back({AudioCallKind::PlaySound, key, volume});
}

void SilentAudioBackend::PlayMusic(const std::string& key, float volume) {
  calls_.push_back({AudioCallKind::PlayMusic, key, volume});
  currentMusic_ = key;
}

void SilentAudioBackend::StopMusic() {
  calls_.push_back({AudioCallKind::StopMusic, {}, 0});
  currentMusic_.clear();
}

void SilentAudioBackend::SetMusicMuted(bool muted) {
  calls_.push_back({AudioCallKind::SetMusicMuted, {}, muted ? 1.0f : 0.0f});
}

void SilentAudioBackend::SetSoundMuted(bool muted) {
  calls_.push_back({AudioCallKind::SetSoundMuted, {}, muted ? 1.0f : 0.0f});
}

void SilentAudioBackend::SetMasterVolume(float volume) {
  calls_.push_back({AudioCallKind::SetMasterVolume, {}, volume});
}

std::vector<std::string> SilentAudioBackend::SoundsPlayed() const {
  std::vector<std::string> out;
  for (auto& c : calls_)
    if (c.kind == AudioCallKind::PlaySound) out.push_back(c.key);
  return out;
}

int SilentAudioBackend::CountSounds(const std::string& key) const {
  int n = 0;
  for (auto& c : calls_) n += (c.kind == AudioCallKind::PlaySound && c.key == key) ? 1 : 0;
  return n;
}

void SilentAudioBackend::Clear() { calls_.clear(); }

}  // namespace engine

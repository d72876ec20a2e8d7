/*
 * Every call the facade makes ends as one entry in a single list, and the queries are plain scans
 * of the entries still kept. The current track is held apart from the list, so neither trimming
 * nor Clear loses it.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <utility>

namespace engine {

// With a limit of 4096, the call that finds 8192 entries drops the oldest 4096 and then adds its
// own, leaving 4097.
void SilentAudioBackend::Record(AudioCall call) {
  // The oldest half goes at once when the record doubles, so a call costs O(1) on average.
  if (calls_.size() >= 2 * kCallLimit) calls_.erase(calls_.begin(), calls_.begin() + kCallLimit);
  calls_.push_back(std::move(call));
}

void SilentAudioBackend::PlaySound(const std::string& key, float volume) {
  Record({AudioCallKind::PlaySound, key, volume});
}

void SilentAudioBackend::PlayMusic(const std::string& key, float volume) {
  Record({AudioCallKind::PlayMusic, key, volume});
  currentMusic_ = key;
}

void SilentAudioBackend::StopMusic() {
  Record({AudioCallKind::StopMusic, {}, 0});
  currentMusic_.clear();
}

void SilentAudioBackend::SetMusicMuted(bool muted) { Record({AudioCallKind::SetMusicMuted, {}, muted ? 1.0f : 0.0f}); }

void SilentAudioBackend::SetSoundMuted(bool muted) { Record({AudioCallKind::SetSoundMuted, {}, muted ? 1.0f : 0.0f}); }

void SilentAudioBackend::SetMasterVolume(float volume) { Record({AudioCallKind::SetMasterVolume, {}, volume}); }

std::vector<std::string> SilentAudioBackend::SoundsPlayed() const {
  std::vector<std::string> out;
  for (auto& c : calls_)
    if (c.kind == AudioCallKind::PlaySound) out.push_back(c.key);
  return out;
}

// Counts within the kept entries, so a sound whose call was trimmed or cleared no longer adds to
// the number.
int SilentAudioBackend::CountSounds(const std::string& key) const {
  int n = 0;
  for (auto& c : calls_) n += (c.kind == AudioCallKind::PlaySound && c.key == key) ? 1 : 0;
  return n;
}

void SilentAudioBackend::Clear() { calls_.clear(); }

}  // namespace engine

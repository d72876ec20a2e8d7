#pragma once
// What actually makes sound. The Audio facade owns one backend and forwards every request to it;
// a backend is swapped in by the front end (a mixer when there is an audio device) or by tests.
//
// Contract for a backend:
// - Calls return at once and never fail towards the caller: a sound that cannot be found or
//   played is skipped (log it once if useful).
// - PlaySound starts a short one-shot sound over whatever else plays; volume is 0..1, already
//   clamped, and is multiplied by the master volume.
// - PlayMusic replaces the current background track with a looping one; StopMusic stops it
//   (nothing to do when none plays).
// - While music is muted the track keeps its place but is silent, so un-muting resumes it;
//   PlayMusic while muted still changes the track. While sounds are muted PlaySound is skipped.
#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void PlaySound(const std::string& key, float volume) = 0;
  virtual void PlayMusic(const std::string& key, float volume) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicMuted(bool muted) = 0;
  virtual void SetSoundMuted(bool muted) = 0;
  virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine

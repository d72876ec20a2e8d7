#pragma once
// The sound facade the game talks to. It keeps the settings (mutes, master volume, current
// track) and forwards requests to the installed backend; a newly installed backend is brought
// up to the same settings and track. Process-wide; the default backend is silent.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

class Audio {
 public:
  // volume 0..1 (clamped; not a number counts as 0).
  static void PlaySound(const std::string& key, float volume = 1);
  // Starts the looping track unless that same track already plays.
  static void PlayMusic(const std::string& key, float volume = 1);
  static void StopMusic();
  static bool IsMusicPlaying() { return !CurrentMusic().empty(); }
  static const std::string& CurrentMusic();

  static void SetMusicMuted(bool muted);
  static bool IsMusicMuted();
  static void SetSoundMuted(bool muted);
  static bool IsSoundMuted();
  static void SetMasterVolume(float volume);
  static float MasterVolume();

  // Installs a backend (nullptr: a fresh silent one) and applies the current settings to it.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& Backend();
  // Installs a fresh silent backend and returns it (tests read the calls from it).
  static SilentAudioBackend& UseSilentBackend();
  // Back to defaults: silent backend, nothing playing, unmuted, full volume.
  static void Reset();
};

}  // namespace engine

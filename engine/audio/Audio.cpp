/*
 * Holds one process-wide AudioState and passes requests on to its backend. Volumes are clamped and
 * settings stored before the backend hears of them, so the getters answer without asking it and
 * SetBackend can replay the state into a new one.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  std::string music;
  float musicVolume = 1;
  bool musicMuted = false;
  bool soundMuted = false;
  float master = 1;
};

AudioState& State() {
  static AudioState state;
  return state;
}

// NaN is tested first because std::clamp would hand it back unchanged, its comparisons all being
// false.
float ClampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void Audio::PlaySound(const std::string& key, float volume) {
  if (key.empty()) return;
  State().backend->PlaySound(key, ClampVolume(volume));
}

void Audio::PlayMusic(const std::string& key, float volume) {
  AudioState& s = State();
  if (key.empty()) return;
  float v = ClampVolume(volume);
  // Compares the clamped volume: asking for 1.5 after 1 changes nothing, while the same key at 0.5
  // goes to the backend as a new PlayMusic.
  if (s.music == key && s.musicVolume == v) return;  // restarting the same loop would stutter
  s.music = key;
  s.musicVolume = v;
  s.backend->PlayMusic(key, v);
}

void Audio::StopMusic() {
  AudioState& s = State();
  if (s.music.empty()) return;
  s.music.clear();
  s.backend->StopMusic();
}

const std::string& Audio::CurrentMusic() { return State().music; }

void Audio::SetMusicMuted(bool muted) {
  AudioState& s = State();
  s.musicMuted = muted;
  s.backend->SetMusicMuted(muted);
}
bool Audio::IsMusicMuted() { return State().musicMuted; }

void Audio::SetSoundMuted(bool muted) {
  AudioState& s = State();
  s.soundMuted = muted;
  s.backend->SetSoundMuted(muted);
}
bool Audio::IsSoundMuted() { return State().soundMuted; }

void Audio::SetMasterVolume(float volume) {
  AudioState& s = State();
  s.master = ClampVolume(volume);
  s.backend->SetMasterVolume(s.master);
}
float Audio::MasterVolume() { return State().master; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  AudioState& s = State();
  s.backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  s.backend->SetMasterVolume(s.master);
  s.backend->SetMusicMuted(s.musicMuted);
  s.backend->SetSoundMuted(s.soundMuted);
  // Comes last so that the volume and mutes are already set when the track starts.
  if (!s.music.empty()) s.backend->PlayMusic(s.music, s.musicVolume);
}

AudioBackend& Audio::Backend() { return *State().backend; }

SilentAudioBackend& Audio::UseSilentBackend() {
  auto silent = std::make_unique<SilentAudioBackend>();
  // Taken before ownership moves into the state; it stays valid until the backend is next
  // replaced.
  SilentAudioBackend& ref = *silent;
  SetBackend(std::move(silent));
  ref.Clear();  // the settings replay is not something the caller asked for
  return ref;
}

void Audio::Reset() {
  AudioState& s = State();
  s.music.clear();
  s.musicVolume = 1;
  s.musicMuted = false;
  s.soundMuted = false;
  s.master = 1;
  // Assigned directly, so the new backend gets no settings replay and the old one is destroyed
  // without a StopMusic call.
  s.backend = std::make_unique<SilentAudioBackend>();
}

}  // namespace engine

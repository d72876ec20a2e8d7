#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace engine {
namespace {

constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;  // reserved: effects never take it
constexpr int kEffectGroup = 1;

// A small deterministic noise source, so a sound is the same on every run.
struct Noise {
  uint32_t state = 0x9E3779B9u;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

float Triangle(float phase) {
  float p = phase - std::floor(phase);
  return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

// A softened square: its odd harmonics fall off fast, so it sounds round rather than harsh.
float Reed(float phase) {
  float p = 2 * kPi * phase;
  return std::sin(p) + std::sin(3 * p) / 5.0f + std::sin(5 * p) / 12.0f;
}

enum class Wave { Sine, Triangle, Reed, Pluck };

struct Writer {
  std::vector<float>& out;
  int rate;
  bool wrap;  // a loop: what runs past the end continues at the start

  void Add(size_t i, float v) {
    if (i >= out.size()) {
      if (!wrap || out.empty()) return;
      i %= out.size();
    }
    out[i] += v;
  }
  // One note with a short attack and an exponential tail.
  void Note(float start, float length, float freq, float amp, Wave wave, float vibrato = 0) {
    size_t s0 = static_cast<size_t>(start * static_cast<float>(rate));
    size_t n = static_cast<size_t>((length + 0.12f) * static_cast<float>(rate));
    float attack = wave == Wave::Pluck ? 0.004f : 0.02f;
    float phase = 0;
    for (size_t k = 0; k < n; ++k) {
      float t = static_cast<float>(k) / static_cast<float>(rate);
      float f = freq * (1 + vibrato * std::sin(2 * kPi * 5.5f * t) * std::min(1.0f, t * 4));
      phase += f / static_cast<float>(rate);
      float env = std::min(1.0f, t / attack);
      env *= wave == Wave::Pluck ? std::exp(-t * 6.0f) : (t < length ? 1.0f : std::exp(-(t - length) * 30.0f));
      float v = 0;
      switch (wave) {
        case Wave::Sine:
          v = std::sin(2 * kPi * phase);
          break;
        case Wave::Triangle:
          v = Triangle(phase);
          break;
        case Wave::Reed:
          v = Reed(phase) * 0.8f;
          break;
        case Wave::Pluck:
          v = std::sin(2 * kPi * phase) + 0.3f * std::sin(4 * kPi * phase) * std::exp(-t * 12);
          break;
      }
      Add(s0 + k, v * env * amp);
    }
  }
};

void Normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 1e-6f)
    for (float& v : s) v *= peak / m;
}

std::vector<float> Blank(float seconds, int rate) {
  return std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
}

std::vector<float> Hit(int rate) {  // a short clash: filtered noise and a bright ting
  auto s = Blank(0.18f, rate);
  Noise noise;
  float low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    low += (noise.Next() - low) * 0.35f;
    float ting = std::sin(2 * kPi * (900.0f - 900.0f * t) * t) * std::exp(-t * 28) * 0.35f;
    s[i] = low * std::exp(-t * 32) + ting;
  }
  Normalize(s, 0.7f);
  return s;
}

std::vector<float> Boom(int rate) {
  auto s = Blank(0.7f, rate);
  Noise noise;
  float low = 0, phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    phase += (35.0f + 90.0f * std::exp(-t * 7)) / static_cast<float>(rate);
    low += (noise.Next() - low) * 0.08f;
    s[i] = std::sin(2 * kPi * phase) * std::exp(-t * 4.5f) + low * 2.5f * std::exp(-t * 6);
  }
  Normalize(s, 0.85f);
  return s;
}

std::vector<float> Tune(const std::vector<std::pair<int, float>>& notes, float step, Wave wave, float vibrato,
                        int rate) {
  float total = 0;
  for (auto& n : notes) total += n.second;
  auto s = Blank(total * step + 0.3f, rate);
  Writer w{s, rate, false};
  float at = 0;
  for (auto& [note, beats] : notes) {
    w.Note(at * step, beats * step * 0.92f, Midi(note), 1.0f, wave, vibrato);
    w.Note(at * step, beats * step * 0.92f, Midi(note + 12), 0.18f, Wave::Sine);  // a little sparkle
    at += beats;
  }
  Normalize(s, 0.75f);
  return s;
}

// The main screen's loop: eight bars of a light tune over bass and soft chords, seamless.
std::vector<float> MainLoop(int rate) {
  const float bpm = 112, beat = 60.0f / bpm;
  const int bars = 8;
  std::vector<float> s(static_cast<size_t>(static_cast<float>(bars * 4) * beat * static_cast<float>(rate)), 0.0f);
  Writer w{s, rate, true};
  // C, A minor, F, G: roots and chord tones as MIDI notes.
  const int roots[4] = {48, 45, 41, 43};
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int scale[5] = {72, 74, 76, 79, 81};  // a pentatonic line never clashes with the chords
  Noise pick;
  for (int bar = 0; bar < bars; ++bar) {
    int c = bar % 4;
    float t0 = static_cast<float>(bar * 4) * beat;
    for (int n : chords[c]) w.Note(t0, 4 * beat * 0.95f, Midi(n), 0.08f, Wave::Triangle);
    w.Note(t0, beat * 0.9f, Midi(roots[c]), 0.32f, Wave::Sine);
    w.Note(t0 + 2 * beat, beat * 0.9f, Midi(roots[c]), 0.28f, Wave::Sine);
    w.Note(t0 + 3 * beat, beat * 0.45f, Midi(roots[c] + 7), 0.2f, Wave::Sine);
    for (int eighth = 0; eighth < 8; ++eighth) {
      // Mostly on the beat, sometimes resting, so the line breathes.
      float roll = pick.Next();
      if (eighth % 2 == 1 && roll < 0.1f) continue;
      int note = scale[static_cast<int>((roll + 1) * 2.49f) % 5];
      if (eighth == 0) note = chords[c][2] + 12;
      w.Note(t0 + static_cast<float>(eighth) * beat * 0.5f, beat * 0.4f, Midi(note), 0.16f, Wave::Pluck);
    }
  }
  Noise hat;
  for (int b = 0; b < bars * 8; ++b) {  // a quiet shaker on the off-beats
    if (b % 2 == 0) continue;
    size_t s0 = static_cast<size_t>(static_cast<float>(b) * beat * 0.5f * static_cast<float>(rate));
    for (size_t k = 0; k < static_cast<size_t>(0.04f * static_cast<float>(rate)) && s0 + k < s.size(); ++k)
      s[s0 + k] += hat.Next() * 0.03f * std::exp(-static_cast<float>(k) / (0.01f * static_cast<float>(rate)));
  }
  Normalize(s, 0.6f);
  return s;
}

std::vector<float> Blip(const std::string& key, int rate) {
  uint32_t h = 2166136261u;
  for (unsigned char c : key) h = (h ^ c) * 16777619u;
  float freq = 380.0f + static_cast<float>(h % 700u);
  auto s = Blank(0.14f, rate);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    phase += freq * (1 - 0.4f * t / 0.14f) / static_cast<float>(rate);
    s[i] = std::sin(2 * kPi * phase) * std::min(1.0f, t / 0.003f) * std::exp(-t * 26);
  }
  Normalize(s, 0.6f);
  return s;
}

int MixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

}  // namespace

bool MixerAudioBackend::IsMusicKey(const std::string& key) { return key.rfind("BGM", 0) == 0; }

std::vector<float> MixerAudioBackend::Synthesize(const std::string& key, int rate) {
  rate = std::clamp(rate, 8000, 192000);
  if (IsMusicKey(key)) return MainLoop(rate);
  if (key == "Soldier_Attack") return Hit(rate);
  if (key == "Boom_T") return Boom(rate);
  if (key == "Battle_Start") return Tune({{67, 1}, {72, 1}, {76, 1}, {79, 3}}, 0.12f, Wave::Reed, 0.004f, rate);
  if (key == "Success") return Tune({{72, 1}, {76, 1}, {79, 1}, {84, 4}}, 0.1f, Wave::Triangle, 0.006f, rate);
  if (key == "Fail") return Tune({{67, 2}, {66, 2}, {65, 2}, {64, 6}}, 0.11f, Wave::Reed, 0.012f, rate);
  return Blip(key, rate);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Create() {
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("sound: no audio device (") + SDL_GetError() + "), playing silently");
    return b;
  }
  // No format changes allowed: SDL converts for the device, so the synthesised clips always fit.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log::Info(std::string("sound: no audio device (") + Mix_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return b;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);
  Mix_GroupChannels(1, kChannels - 1, kEffectGroup);
  b->open_ = true;
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [key, clip] : clips_)
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::string& key) {
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second->chunk;
  auto clip = std::make_unique<Clip>();
  std::vector<float> mono = Synthesize(key, kSampleRate);
  clip->samples.reserve(mono.size() * 2);
  for (float v : mono) {
    auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f));
    clip->samples.push_back(s);
    clip->samples.push_back(s);
  }
  // The chunk borrows the samples, which the clip keeps for as long as the chunk lives.
  clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                  static_cast<Uint32>(clip->samples.size() * sizeof(int16_t)));
  Mix_Chunk* chunk = clip->chunk;
  clips_.emplace(key, std::move(clip));
  return chunk;
}

void MixerAudioBackend::PlaySound(const std::string& key, float volume) {
  if (!open_ || soundMuted_ || key.empty()) return;
  Mix_Chunk* chunk = ChunkFor(key);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(kEffectGroup);
  if (channel < 0) {  // every effect channel busy: the oldest sound gives way
    channel = Mix_GroupOldest(kEffectGroup);
    if (channel >= 0) Mix_HaltChannel(channel);
  }
  if (channel < 0) return;
  Mix_Volume(channel, MixVolume(volume * master_));
  Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioBackend::PlayMusic(const std::string& key, float volume) {
  musicVolume_ = volume;
  musicKey_ = key;
  if (!open_) return;
  Mix_HaltChannel(kMusicChannel);
  if (key.empty()) return;
  Mix_Chunk* chunk = ChunkFor(key);
  if (!chunk) return;
  ApplyMusicVolume();
  Mix_PlayChannel(kMusicChannel, chunk, -1);
}

void MixerAudioBackend::StopMusic() {
  musicKey_.clear();
  if (open_) Mix_HaltChannel(kMusicChannel);
}

void MixerAudioBackend::ApplyMusicVolume() {
  if (open_) Mix_Volume(kMusicChannel, musicMuted_ ? 0 : MixVolume(musicVolume_ * master_));
}

void MixerAudioBackend::SetMusicMuted(bool muted) {
  musicMuted_ = muted;  // the loop keeps running silently, so un-muting picks up where it is
  ApplyMusicVolume();
}

void MixerAudioBackend::SetSoundMuted(bool muted) {
  soundMuted_ = muted;
  if (open_ && muted)
    for (int c = 1; c < kChannels; ++c) Mix_HaltChannel(c);
}

void MixerAudioBackend::SetMasterVolume(float volume) {
  master_ = Clamp01(volume);
  ApplyMusicVolume();
}

}  // namespace engine

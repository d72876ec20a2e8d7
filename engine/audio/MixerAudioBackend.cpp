#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundRecipe.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace engine {
namespace {

constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;  // reserved: effects never take it
constexpr int kEffectGroup = 1;

int MixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

}  // namespace

std::vector<float> MixerAudioBackend::Samples(const std::string& key) const {
  if (const SoundRecipe* recipe = book_ ? book_->Find(key) : nullptr) return SynthesizeSound(*recipe, kSampleRate);
  return SynthesizeBlip(key, kSampleRate);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Create(std::shared_ptr<const SoundBook> book) {
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  b->book_ = book ? std::move(book) : std::make_shared<SoundBook>();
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
  std::vector<float> mono = Samples(key);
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
  if (!book_->Find(key)) {
    // A blip repeated for ever is worse than no music.
    if (unknownMusic_.insert(key).second) Log::Info("sound: no recipe for the music \"" + key + "\"; none plays");
    return;
  }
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

#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <type_traits>

#include "engine/audio/SoundRecipe.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace engine {
namespace {

constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;  // reserved: effects never take it
constexpr int kEffectGroup = 1;

int MixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

// SDL_mixer, with the decoders it brings (a few dozen libraries the game's synthesised sound
// never uses), is loaded when sound first opens, on the thread that opens it, rather than with
// the program, where it cost every start several milliseconds.
// clang-format off
#define MB_MIXER_FUNCTIONS(X) \
  X(OpenAudioDevice) \
  X(CloseAudio) \
  X(AllocateChannels) \
  X(ReserveChannels) \
  X(GroupChannels) \
  X(GroupAvailable) \
  X(GroupOldest) \
  X(QuickLoad_RAW) \
  X(FreeChunk) \
  X(PlayChannelTimed) \
  X(HaltChannel) \
  X(Volume)
// clang-format on

struct MixerLibrary {
#define MB_MIXER_FIELD(name) decltype(&Mix_##name) name = nullptr;
  MB_MIXER_FUNCTIONS(MB_MIXER_FIELD)
#undef MB_MIXER_FIELD
};

// The library once loaded (it stays for the process), or null with why not.
const MixerLibrary* LoadMixer(std::string* why) {
  static std::once_flag once;
  static MixerLibrary library;
  static const MixerLibrary* loaded = nullptr;
  static std::string error;
  std::call_once(once, [] {
    void* object = SDL_LoadObject(MB_MIXER_LIBRARY);
    if (!object) {
      error = SDL_GetError();
      return;
    }
    bool complete = true;
    auto find = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(object, name));
      if (!function && complete) error = std::string(MB_MIXER_LIBRARY " has no ") + name;
      complete = complete && function;
    };
#define MB_MIXER_FIND(name) find(library.name, "Mix_" #name);
    MB_MIXER_FUNCTIONS(MB_MIXER_FIND)
#undef MB_MIXER_FIND
    if (complete) loaded = &library;
  });
  if (!loaded && why) *why = error;
  return loaded;
}
#undef MB_MIXER_FUNCTIONS

// Only called while the device is open, which needs the library loaded.
const MixerLibrary& Mix() { return *LoadMixer(nullptr); }

}  // namespace

std::vector<float> MixerAudioBackend::Samples(const std::string& key) const {
  if (const SoundRecipe* recipe = book_ ? book_->Find(key) : nullptr) return SynthesizeSound(*recipe, kSampleRate);
  return SynthesizeBlip(key, kSampleRate);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Create(std::shared_ptr<const SoundBook> book) {
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  b->book_ = book ? std::move(book) : std::make_shared<SoundBook>();
  std::string why;
  if (!LoadMixer(&why)) {
    Log::Info("sound: the sound library could not be loaded (" + why + "), playing silently");
    return b;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("sound: no audio device (") + SDL_GetError() + "), playing silently");
    return b;
  }
  // No format changes allowed: SDL converts for the device, so the synthesised clips always fit.
  if (Mix().OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log::Info(std::string("sound: no audio device (") + SDL_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return b;
  }
  Mix().AllocateChannels(kChannels);
  Mix().ReserveChannels(1);
  Mix().GroupChannels(1, kChannels - 1, kEffectGroup);
  b->open_ = true;
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  Mix().HaltChannel(-1);
  for (auto& [key, clip] : clips_)
    if (clip->chunk) Mix().FreeChunk(clip->chunk);
  Mix().CloseAudio();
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
  clip->chunk = Mix().QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    static_cast<Uint32>(clip->samples.size() * sizeof(int16_t)));
  Mix_Chunk* chunk = clip->chunk;
  clips_.emplace(key, std::move(clip));
  return chunk;
}

void MixerAudioBackend::PlaySound(const std::string& key, float volume) {
  if (!open_ || soundMuted_ || key.empty()) return;
  Mix_Chunk* chunk = ChunkFor(key);
  if (!chunk) return;
  int channel = Mix().GroupAvailable(kEffectGroup);
  if (channel < 0) {  // every effect channel busy: the oldest sound gives way
    channel = Mix().GroupOldest(kEffectGroup);
    if (channel >= 0) Mix().HaltChannel(channel);
  }
  if (channel < 0) return;
  Mix().Volume(channel, MixVolume(volume * master_));
  Mix().PlayChannelTimed(channel, chunk, 0, -1);
}

void MixerAudioBackend::PlayMusic(const std::string& key, float volume) {
  musicVolume_ = volume;
  musicKey_ = key;
  if (!open_) return;
  Mix().HaltChannel(kMusicChannel);
  if (key.empty()) return;
  if (!book_->Find(key)) {
    // A blip repeated for ever is worse than no music.
    if (unknownMusic_.insert(key).second) Log::Info("sound: no recipe for the music \"" + key + "\"; none plays");
    return;
  }
  Mix_Chunk* chunk = ChunkFor(key);
  if (!chunk) return;
  ApplyMusicVolume();
  Mix().PlayChannelTimed(kMusicChannel, chunk, -1, -1);
}

void MixerAudioBackend::StopMusic() {
  musicKey_.clear();
  if (open_) Mix().HaltChannel(kMusicChannel);
}

void MixerAudioBackend::ApplyMusicVolume() {
  if (open_) Mix().Volume(kMusicChannel, musicMuted_ ? 0 : MixVolume(musicVolume_ * master_));
}

void MixerAudioBackend::SetMusicMuted(bool muted) {
  musicMuted_ = muted;  // the loop keeps running silently, so un-muting picks up where it is
  ApplyMusicVolume();
}

void MixerAudioBackend::SetSoundMuted(bool muted) {
  soundMuted_ = muted;
  if (open_ && muted)
    for (int c = 1; c < kChannels; ++c) Mix().HaltChannel(c);
}

void MixerAudioBackend::SetMasterVolume(float volume) {
  master_ = Clamp01(volume);
  ApplyMusicVolume();
}

}  // namespace engine

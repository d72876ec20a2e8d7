#pragma once
// How a sound is made, as data: the program ships no recorded sounds, so every effect and
// background loop is synthesised from a recipe in a table the game provides (a JSON file under
// its data folder). A SoundBook holds the table by sound key; whoever plays sounds (the mixer
// backend) reads it, and keys it does not know get a short blip of their own pitch.
//
// The file: {"sounds": {"<key>": {"kind": ..., fields of that kind}}}. Kinds and their fields
// (all optional but the notes; "peak" is the loudness after normalising, 0..1):
//   "burst" a struck sound: "seconds", a low-passed "noise" {"smooth" 0..1, "gain", "decay"} and
//           a falling "tone" {"from", "to" Hz, "sweep" per second, "gain", "decay"}
//   "tune"  a short phrase: "notes" [[midi note, beats], ...], "beat" seconds, "wave" ("sine",
//           "triangle", "reed", "pluck"), "vibrato" (fraction of the pitch), "sparkle" (the
//           octave above, 0..1)
//   "loop"  a seamless background loop: "bpm", "bars", "roots" [midi per bar of the
//           progression], "chords" [[three midi notes] per root], "melody" [midi notes to pick
//           from], "shaker" (off-beat noise, 0..1)
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class SoundWave { Sine, Triangle, Reed, Pluck };

struct SoundRecipe {
  enum class Kind { Burst, Tune, Loop };
  Kind kind = Kind::Burst;
  float peak = 0.75f;

  // burst
  float seconds = 0.2f;
  float noiseSmooth = 0.3f, noiseGain = 0, noiseDecay = 30;
  float toneFrom = 440, toneTo = 440, toneSweep = 0, toneGain = 0, toneDecay = 30;

  // tune
  std::vector<std::pair<int, float>> notes;  // midi note, beats
  float beat = 0.12f;
  SoundWave wave = SoundWave::Sine;
  float vibrato = 0;
  float sparkle = 0.18f;

  // loop
  float bpm = 112;
  int bars = 8;
  std::vector<int> roots;
  std::vector<std::vector<int>> chords;
  std::vector<int> melody;
  float shaker = 0.03f;

  bool loops() const { return kind == Kind::Loop; }
};

class SoundBook {
 public:
  // Reads a table from JSON text; `source` names it in messages. A sound whose recipe is wrong
  // is left out, and a line naming the source, the sound and the field is added to *problems.
  static SoundBook Parse(const std::string& text, const std::string& source, std::vector<std::string>* problems);
  // Reads the table at a resource path under the data folder ("Sound/sounds"); every problem,
  // a missing file included, is logged as an error line, and what could be read is kept.
  static std::shared_ptr<const SoundBook> Load(const std::string& resourcePath);

  const SoundRecipe* Find(const std::string& key) const;
  size_t size() const { return recipes_.size(); }
  void Add(std::string key, SoundRecipe recipe) { recipes_[std::move(key)] = std::move(recipe); }

 private:
  std::map<std::string, SoundRecipe> recipes_;
};

// The mono samples (-1..1) of a recipe at the sample rate (clamped to 8 to 192 kHz); the same
// every time. A loop comes back as one seamless cycle.
std::vector<float> SynthesizeSound(const SoundRecipe& recipe, int sampleRate);
// A short blip whose pitch comes from the key, for sounds without a recipe.
std::vector<float> SynthesizeBlip(const std::string& key, int sampleRate);

}  // namespace engine

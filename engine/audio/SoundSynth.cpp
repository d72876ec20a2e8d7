// The synthesiser behind the sound recipes: notes with simple envelopes, filtered noise and a
// seamless loop writer. Deterministic: the same recipe gives the same samples on every run.
#include <algorithm>
#include <cmath>

#include "engine/audio/SoundRecipe.h"
#include "engine/math/Math.h"

namespace engine {
namespace {

// A small deterministic noise source, so a sound is the same on every run.
struct Noise {
  uint32_t state = 0x9E3779B9u;
  float Next() {
    // The multiplication wraps at 32 bits by the rules of unsigned arithmetic. The upper 24 bits,
    // 0 to 16777215, fit a float exactly and map to -1 up to just below 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// Note 69 is 440 Hz and 12 notes double the pitch, so 81 gives 880. Notes above 127, as the octave
// doubling can ask for, work as well.
float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// Phase counts cycles, not radians. The wave starts at its top: phase 0 gives 1, 0.25 gives 0 and
// 0.5 gives -1.
float Triangle(float phase) {
  float p = phase - std::floor(phase);
  return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

// A softened square: its odd harmonics fall off fast, so it sounds round rather than harsh.
float Reed(float phase) {
  float p = 2 * kPi * phase;
  return std::sin(p) + std::sin(3 * p) / 5.0f + std::sin(5 * p) / 12.0f;
}

// Adds into a buffer it does not own, so overlapping notes mix. Sums may pass 1 here; Normalize
// scales them at the end.
struct Writer {
  std::vector<float>& out;
  int rate;
  bool wrap;  // a loop: what runs past the end continues at the start

  void Add(size_t i, float v) {
    // In a loop of 100 samples, index 130 lands on 30, which carries a last note's tail over the
    // seam. Without wrap it is dropped. The empty test must come before the modulo.
    if (i >= out.size()) {
      if (!wrap || out.empty()) return;
      i %= out.size();
    }
    out[i] += v;
  }
  // One note with a short attack and an exponential tail.
  void Note(float start, float length, float freq, float amp, SoundWave wave, float vibrato = 0) {
    size_t s0 = static_cast<size_t>(start * static_cast<float>(rate));
    // The extra 0.12 s holds the release: at a rate of 30 per second the level is down to about 3%
    // when the note is cut, which avoids an audible click.
    size_t n = static_cast<size_t>((length + 0.12f) * static_cast<float>(rate));
    float attack = wave == SoundWave::Pluck ? 0.004f : 0.02f;
    float phase = 0;
    for (size_t k = 0; k < n; ++k) {
      float t = static_cast<float>(k) / static_cast<float>(rate);
      // The vibrato swings 5.5 times a second and grows to full depth over the first quarter
      // second.
      float f = freq * (1 + vibrato * std::sin(2 * kPi * 5.5f * t) * std::min(1.0f, t * 4));
      // Phase is summed sample by sample because the frequency changes; computing it as frequency
      // times time would make the wave jump.
      phase += f / static_cast<float>(rate);
      float env = std::min(1.0f, t / attack);
      // A pluck fades from its start, whatever its length. The other waves hold full level for the
      // length and then release.
      env *= wave == SoundWave::Pluck ? std::exp(-t * 6.0f) : (t < length ? 1.0f : std::exp(-(t - length) * 30.0f));
      float v = 0;
      switch (wave) {
        case SoundWave::Sine:
          v = std::sin(2 * kPi * phase);
          break;
        case SoundWave::Triangle:
          v = Triangle(phase);
          break;
        case SoundWave::Reed:
          v = Reed(phase) * 0.8f;
          break;
        case SoundWave::Pluck:
          v = std::sin(2 * kPi * phase) + 0.3f * std::sin(4 * kPi * phase) * std::exp(-t * 12);
          break;
      }
      Add(s0 + k, v * env * amp);
    }
  }
};

// Scales the loudest sample to peak: a maximum of 1.5 with peak 0.75 halves everything. Near
// silence is left alone, which also avoids dividing by zero.
void Normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 1e-6f)
    for (float& v : s) v *= peak / m;
}

std::vector<float> Blank(float seconds, int rate) {
  return std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
}

// A struck sound: low-passed noise and a tone falling from one pitch towards another.
std::vector<float> Burst(const SoundRecipe& r, int rate) {
  auto s = Blank(r.seconds, rate);
  Noise noise;
  float low = 0, phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    // The gap to toneTo shrinks exponentially. From 880 to 440 with sweep 10, the pitch after 0.1
    // s is about 602 Hz; sweep 0 stays at toneFrom.
    float freq = r.toneTo + (r.toneFrom - r.toneTo) * std::exp(-r.toneSweep * t);
    phase += freq / static_cast<float>(rate);
    // A one-pole low-pass: smooth 1 lets the noise through unchanged, smaller values follow it
    // more slowly and sound duller.
    low += (noise.Next() - low) * r.noiseSmooth;
    s[i] = low * r.noiseGain * std::exp(-r.noiseDecay * t) +
           std::sin(2 * kPi * phase) * r.toneGain * std::exp(-r.toneDecay * t);
  }
  Normalize(s, r.peak);
  return s;
}

std::vector<float> Tune(const SoundRecipe& r, int rate) {
  float total = 0;
  for (auto& n : r.notes) total += n.second;
  // The added 0.3 s leaves room for the last note's release. Three beats of 0.12 s make a buffer
  // of 0.66 s.
  auto s = Blank(total * r.beat + 0.3f, rate);
  Writer w{s, rate, false};
  float at = 0;
  for (auto& [note, beats] : r.notes) {
    w.Note(at * r.beat, beats * r.beat * 0.92f, Midi(note), 1.0f, r.wave, r.vibrato);
    if (r.sparkle > 0) w.Note(at * r.beat, beats * r.beat * 0.92f, Midi(note + 12), r.sparkle, SoundWave::Sine);
    at += beats;
  }
  Normalize(s, r.peak);
  return s;
}

// A background loop: bars of a light tune over bass and soft chords, seamless.
std::vector<float> Loop(const SoundRecipe& r, int rate) {
  const float beat = 60.0f / r.bpm;
  const int bars = r.bars;
  // Four beats to the bar: 8 bars at 120 bpm are 32 beats of 0.5 s, so 16 s.
  std::vector<float> s(static_cast<size_t>(static_cast<float>(bars * 4) * beat * static_cast<float>(rate)), 0.0f);
  // A recipe built in code may lack these lists. It gets silence of the right length, and the
  // modulo and indexing below can rely on them.
  if (r.roots.empty() || r.chords.size() < r.roots.size() || r.melody.empty()) return s;
  Writer w{s, rate, true};
  const size_t progression = r.roots.size();
  const int scale = static_cast<int>(r.melody.size());
  Noise pick;
  for (int bar = 0; bar < bars; ++bar) {
    size_t c = static_cast<size_t>(bar) % progression;
    const std::vector<int>& chord = r.chords[c];
    int root = r.roots[c];
    float t0 = static_cast<float>(bar * 4) * beat;
    for (int n : chord) w.Note(t0, 4 * beat * 0.95f, Midi(n), 0.08f, SoundWave::Triangle);
    w.Note(t0, beat * 0.9f, Midi(root), 0.32f, SoundWave::Sine);
    w.Note(t0 + 2 * beat, beat * 0.9f, Midi(root), 0.28f, SoundWave::Sine);
    w.Note(t0 + 3 * beat, beat * 0.45f, Midi(root + 7), 0.2f, SoundWave::Sine);
    for (int eighth = 0; eighth < 8; ++eighth) {
      // Mostly on the beat, sometimes resting, so the line breathes.
      float roll = pick.Next();
      // The roll is drawn before the rest is decided, so each eighth uses up one number. Off-beats
      // rest about 55% of the time, and those that play have rolls from 0.1 up, hence notes from
      // the later part of the melody list.
      if (eighth % 2 == 1 && roll < 0.1f) continue;
      // Maps the roll to a list index: roll 0 with five notes gives 2.4975, so index 2. The 0.999
      // keeps the top end below the list size.
      int note = r.melody[static_cast<size_t>(static_cast<int>((roll + 1) * 0.5f * static_cast<float>(scale) * 0.999f) %
                                              scale)];
      // Each bar opens on the chord's last note an octave up, tying the melody to the harmony.
      if (eighth == 0) note = chord.back() + 12;
      w.Note(t0 + static_cast<float>(eighth) * beat * 0.5f, beat * 0.4f, Midi(note), 0.16f, SoundWave::Pluck);
    }
  }
  // A separate source, so turning the shaker on or off leaves the melody unchanged.
  Noise hat;
  for (int b = 0; b < bars * 8 && r.shaker > 0; ++b) {  // a quiet shaker on the off-beats
    if (b % 2 == 0) continue;
    size_t s0 = static_cast<size_t>(static_cast<float>(b) * beat * 0.5f * static_cast<float>(rate));
    for (size_t k = 0; k < static_cast<size_t>(0.04f * static_cast<float>(rate)) && s0 + k < s.size(); ++k)
      s[s0 + k] += hat.Next() * r.shaker * std::exp(-static_cast<float>(k) / (0.01f * static_cast<float>(rate)));
  }
  Normalize(s, r.peak);
  return s;
}

std::vector<float> BlipOf(const std::string& key, int rate) {
  uint32_t h = 2166136261u;
  // Folds each byte of the key into a hash, so a key has the same pitch on every run, from 380 to
  // 1079 Hz. Different keys may share one.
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

}  // namespace

std::vector<float> SynthesizeSound(const SoundRecipe& recipe, int rate) {
  // The result is at the clamped rate, which is not reported back, so a caller outside the range
  // would play it at the wrong speed.
  rate = std::clamp(rate, 8000, 192000);
  switch (recipe.kind) {
    case SoundRecipe::Kind::Burst:
      return Burst(recipe, rate);
    case SoundRecipe::Kind::Tune:
      return Tune(recipe, rate);
    case SoundRecipe::Kind::Loop:
      return Loop(recipe, rate);
  }
  return {};
}

std::vector<float> SynthesizeBlip(const std::string& key, int rate) {
  return BlipOf(key, std::clamp(rate, 8000, 192000));
}

}  // namespace engine

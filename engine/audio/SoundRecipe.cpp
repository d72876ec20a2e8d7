/*
 * Turns the JSON sound table into checked recipes. Load fetches the text and logs what went wrong,
 * Parse walks the entries, and ReadRecipe fills one recipe through a RecipeReader. The reader
 * holds the first error it meets and lets later reads pass without effect, so ReadRecipe can list
 * its fields in a row and test for failure once at the end. A bad recipe costs its own entry and
 * leaves the others in the book.
 */
#include "engine/audio/SoundRecipe.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

using nlohmann::json;

namespace {

// Reads one recipe; the first wrong field ends it with a message naming that field.
class RecipeReader {
 public:
  // The node is held by reference, so the parsed JSON must outlive the reader.
  RecipeReader(const json& node, std::string where) : node_(node), where_(std::move(where)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void Number(const char* field, float& out, float low, float high) { Number(node_, field, field, out, low, high); }
  // An absent field is no error: out keeps the default already in the recipe. The limits are
  // inclusive and are tested as double before narrowing to float, so a huge number is refused
  // rather than turned into infinity.
  void Number(const json& in, const char* field, const std::string& name, float& out, float low, float high) {
    if (!ok() || !in.contains(field)) return;
    const json& v = in.at(field);
    if (!v.is_number() || v.get<double>() < low || v.get<double>() > high) {
      Fail(name, "a number from " + Text(low) + " to " + Text(high));
      return;
    }
    out = v.get<float>();
  }
  // Reads through the float path and then refuses a fraction: 8.5 differs from its truncated 8.
  // The small limits used here are exact in a float. A value is stored even after a failure, which
  // is harmless because the whole recipe is then dropped.
  void Count(const char* field, int& out, int low, int high) {
    float v = static_cast<float>(out);
    Number(field, v, static_cast<float>(low), static_cast<float>(high));
    if (ok() && (v != static_cast<float>(static_cast<int>(v)))) Fail(field, "a whole number");
    out = static_cast<int>(v);
  }
  // A midi note is a whole number from 0 to 127.
  bool Note(const json& v, const std::string& name, int& out) {
    // The integer test goes by how the number is written in the JSON, so 60 passes and 60.0 does
    // not.
    if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 127) return Fail(name, "a midi note (0 to 127)");
    out = v.get<int>();
    return true;
  }
  // Unlike Number, this requires the field, since Array fails when it is missing. A bad note
  // leaves the list half filled, but the error is set by then and the recipe is not used.
  void Notes(const char* field, std::vector<int>& out, size_t atLeast) {
    if (!ok()) return;
    const json* v = Array(field, atLeast);
    if (!v) return;
    out.clear();
    for (size_t i = 0; i < v->size(); ++i) {
      int note = 0;
      if (!Note(v->at(i), std::string(field) + "[" + std::to_string(i) + "]", note)) return;
      out.push_back(note);
    }
  }
  // Does not look at earlier errors, so callers that depend on a previous field check ok() first.
  // The result points into the node and is null after a failure.
  const json* Array(const char* field, size_t atLeast) {
    if (!node_.contains(field) || !node_.at(field).is_array() || node_.at(field).size() < atLeast) {
      Fail(field, atLeast ? "a list of at least " + std::to_string(atLeast) : "a list");
      return nullptr;
    }
    return &node_.at(field);
  }
  // Null means either absent or of the wrong type, and only the second sets an error. The caller
  // can skip the group in both cases.
  const json* Object(const char* field) {
    if (!ok() || !node_.contains(field)) return nullptr;
    if (!node_.at(field).is_object()) {
      Fail(field, "an object");
      return nullptr;
    }
    return &node_.at(field);
  }
  // Keeps the first message and ignores later ones. The constant false result lets Note report and
  // return in one statement.
  bool Fail(const std::string& field, const std::string& wanted) {
    if (ok()) error_ = where_ + ": field \"" + field + "\" must be " + wanted;
    return false;
  }

 private:
  // Shortens the six decimals of to_string for messages: 0.010000 becomes 0.01. In 20000.000000
  // the point stops the stripping, so the zeros of the whole part survive, and the point is then
  // removed.
  static std::string Text(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  const json& node_;
  std::string where_;
  std::string error_;
};

std::optional<SoundWave> WaveNamed(const std::string& name) {
  if (name == "sine") return SoundWave::Sine;
  if (name == "triangle") return SoundWave::Triangle;
  if (name == "reed") return SoundWave::Reed;
  if (name == "pluck") return SoundWave::Pluck;
  return std::nullopt;
}

// Gives either a complete recipe or nothing with error set. A missing or non-text kind matches no
// branch and gets the same message as an unknown one.
std::optional<SoundRecipe> ReadRecipe(const json& node, const std::string& where, std::string& error) {
  SoundRecipe r;
  RecipeReader read(node, where);
  if (!node.is_object()) {
    error = where + ": must be an object";
    return std::nullopt;
  }
  std::string kind = node.contains("kind") && node.at("kind").is_string() ? node.at("kind").get<std::string>() : "";
  read.Number("peak", r.peak, 0.01f, 1);
  if (kind == "burst") {
    r.kind = SoundRecipe::Kind::Burst;
    read.Number("seconds", r.seconds, 0.01f, 10);
    if (const json* noise = read.Object("noise")) {
      read.Number(*noise, "smooth", "noise.smooth", r.noiseSmooth, 0.001f, 1);
      read.Number(*noise, "gain", "noise.gain", r.noiseGain, 0, 10);
      read.Number(*noise, "decay", "noise.decay", r.noiseDecay, 0, 1000);
    }
    if (const json* tone = read.Object("tone")) {
      read.Number(*tone, "from", "tone.from", r.toneFrom, 1, 20000);
      // A tone without "to" holds its pitch: "from" 880 alone gives 880 at both ends instead of
      // falling towards the default 440.
      r.toneTo = r.toneFrom;
      read.Number(*tone, "to", "tone.to", r.toneTo, 1, 20000);
      read.Number(*tone, "sweep", "tone.sweep", r.toneSweep, 0, 1000);
      read.Number(*tone, "gain", "tone.gain", r.toneGain, 0, 10);
      read.Number(*tone, "decay", "tone.decay", r.toneDecay, 0, 1000);
    }
  } else if (kind == "tune") {
    r.kind = SoundRecipe::Kind::Tune;
    if (const json* notes = read.Array("notes", 1)) {
      for (size_t i = 0; i < notes->size() && read.ok(); ++i) {
        const json& n = notes->at(i);
        std::string name = "notes[" + std::to_string(i) + "]";
        int note = 0;
        // Each entry must be a pair such as [69, 1.5]. The length is checked here, above 0 and up
        // to 64 beats, and the pitch in Note.
        if (!n.is_array() || n.size() != 2 || !n.at(1).is_number() || n.at(1).get<double>() <= 0 ||
            n.at(1).get<double>() > 64) {
          read.Fail(name, "[midi note, beats above 0]");
        } else if (read.Note(n.at(0), name, note)) {
          r.notes.emplace_back(note, n.at(1).get<float>());
        }
      }
    }
    read.Number("beat", r.beat, 0.01f, 4);
    if (read.ok() && node.contains("wave")) {
      const json& w = node.at("wave");
      auto wave = w.is_string() ? WaveNamed(w.get<std::string>()) : std::nullopt;
      if (wave)
        r.wave = *wave;
      else
        read.Fail("wave", "one of \"sine\", \"triangle\", \"reed\", \"pluck\"");
    }
    read.Number("vibrato", r.vibrato, 0, 0.5f);
    read.Number("sparkle", r.sparkle, 0, 1);
  } else if (kind == "loop") {
    r.kind = SoundRecipe::Kind::Loop;
    read.Number("bpm", r.bpm, 30, 300);
    read.Count("bars", r.bars, 1, 64);
    read.Notes("roots", r.roots, 1);
    // Every root needs its own chord, because the synthesiser uses one index for both lists: four
    // roots with three chords are refused, while spare chords are accepted.
    if (const json* chords = read.ok() ? read.Array("chords", r.roots.size()) : nullptr) {
      for (size_t i = 0; i < chords->size() && read.ok(); ++i) {
        const json& c = chords->at(i);
        std::string name = "chords[" + std::to_string(i) + "]";
        if (!c.is_array() || c.size() != 3) {
          read.Fail(name, "three midi notes");
          break;
        }
        std::vector<int> chord(3);
        for (size_t k = 0; k < 3 && read.ok(); ++k) read.Note(c.at(k), name, chord[k]);
        r.chords.push_back(chord);
      }
    }
    read.Notes("melody", r.melody, 1);
    read.Number("shaker", r.shaker, 0, 1);
  } else {
    error = where + ": field \"kind\" must be \"burst\", \"tune\" or \"loop\"";
    return std::nullopt;
  }
  if (!read.ok()) {
    error = read.error();
    return std::nullopt;
  }
  return r;
}

}  // namespace

// With a null problems pointer the bad entries are still left out, just without a message.
SoundBook SoundBook::Parse(const std::string& text, const std::string& source, std::vector<std::string>* problems) {
  SoundBook book;
  auto problem = [&](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  // The false argument turns parse exceptions off; broken text comes back as a discarded value,
  // tested next.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    problem(source + ": not valid JSON");
    return book;
  }
  if (!root.is_object() || !root.contains("sounds") || !root.at("sounds").is_object()) {
    problem(source + ": field \"sounds\" must be an object of recipes by sound key");
    return book;
  }
  for (auto it = root.at("sounds").begin(); it != root.at("sounds").end(); ++it) {
    std::string error;
    if (auto recipe = ReadRecipe(*it, source + ": sound \"" + it.key() + "\"", error))
      book.Add(it.key(), std::move(*recipe));
    else
      problem(error);
  }
  return book;
}

// The result is never null. A missing table gives an empty book, in which Find returns null for
// every key.
std::shared_ptr<const SoundBook> SoundBook::Load(const std::string& resourcePath) {
  std::optional<std::string> text = Resources::LoadText(resourcePath);
  if (!text) {
    Log::Error("sound: no sound table \"" + resourcePath + "\" in the data folder; every sound is a plain blip");
    return std::make_shared<SoundBook>();
  }
  std::vector<std::string> problems;
  auto book = std::make_shared<SoundBook>(Parse(*text, resourcePath, &problems));
  for (const std::string& line : problems) Log::Error("sound: " + line);
  return book;
}

// The pointer leads into the map and stays valid while the book lives; adding other keys does not
// move the entry.
const SoundRecipe* SoundBook::Find(const std::string& key) const {
  auto it = recipes_.find(key);
  return it == recipes_.end() ? nullptr : &it->second;
}

}  // namespace engine

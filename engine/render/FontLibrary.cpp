#include "engine/render/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/MappedFile.h"

namespace engine {
namespace {

constexpr Uint32 kProbeGlyph = 0x91D1;  // a common Chinese character (gold)

std::string RunFcMatch(const std::string& pattern) {
  // fontconfig's own matcher knows the system's fonts and their languages; the command line tool
  // saves us a library dependency and behaves the same.
  std::string cmd = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buf[512];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

const std::vector<std::string>& CjkPatterns() {
  static const std::vector<std::string> patterns = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC",
                                                    ":lang=zh-cn",         ":lang=zh-tw",      ":lang=ja"};
  return patterns;
}

// fontconfig's answer for the first pattern, the face the game is set up with, asked early on a
// thread of its own while the program starts. Each answer is a process of its own (about ten
// milliseconds of a core), so the other patterns are asked only when that face will not do.
struct FirstCandidate {
  std::mutex lock;
  std::shared_future<std::string> answer;

  static FirstCandidate& Shared() {
    static FirstCandidate c;
    return c;
  }
  // The answer asked for once (on a thread of its own, or when first waited for).
  std::shared_future<std::string> Asked(std::launch how) {
    std::lock_guard<std::mutex> hold(lock);
    if (!answer.valid()) answer = std::async(how, [] { return RunFcMatch(CjkPatterns().front()); }).share();
    return answer;
  }
  void Forget() {
    std::lock_guard<std::mutex> hold(lock);
    answer = {};
  }
};

bool HasChineseGlyphs(const std::string& file) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return false;
  TTF_Font* f = TTF_OpenFont(file.c_str(), 16);
  if (!f) return false;
  bool ok = TTF_GlyphIsProvided32(f, kProbeGlyph) != 0;
  TTF_CloseFont(f);
  return ok;
}

}  // namespace

FontLibrary::Located FontLibrary::LocateCjkFont() {
  if (TTF_Init() != 0) return {{}, std::string("cannot start the font library: ") + TTF_GetError()};
  struct Stop {
    ~Stop() { TTF_Quit(); }  // TTF_Init counts its callers
  } stop;
  Located result;
  if (const char* forced = std::getenv("MB_FONT"); forced && *forced) {
    if (HasChineseGlyphs(forced))
      result.file = forced;
    else
      result.error = std::string("MB_FONT names '") + forced + "', which is not a readable font with Chinese glyphs";
    return result;
  }
  const auto first = FirstCandidate::Shared().Asked(std::launch::deferred);  // kept while it is read
  for (size_t k = 0; k < CjkPatterns().size(); ++k) {
    std::string file = k == 0 ? first.get() : RunFcMatch(CjkPatterns()[k]);
    if (HasChineseGlyphs(file)) {
      result.file = std::move(file);
      return result;
    }
  }
  FirstCandidate::Shared().Forget();  // nothing usable: the next search asks again (a font may be installed by then)
  result.error =
      "no font with Chinese glyphs found through fontconfig: install fonts-wqy-microhei (and fontconfig), "
      "or set MB_FONT to a font file";
  return result;
}

void FontLibrary::StartSearch() {
  if (const char* forced = std::getenv("MB_FONT"); forced && *forced) return;
  FirstCandidate::Shared().Asked(std::launch::async);
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

bool FontLibrary::Ready() {
  if (!searched_) {
    searched_ = true;
    if (TTF_Init() == 0) ttfStarted_ = true;
    // The search runs fontconfig, so its answer is kept for the next renderer (per MB_FONT).
    static std::map<std::string, Located> found;
    const char* forced = std::getenv("MB_FONT");
    std::string key = forced ? forced : "";
    auto it = found.find(key);
    if (it == found.end() || it->second.file.empty()) it = found.insert_or_assign(key, LocateCjkFont()).first;
    Located result = it->second;
    file_ = result.file;
    error_ = result.error;
    if (file_.empty()) Log::Error("text: " + error_);
    if (!file_.empty()) face_ = std::make_unique<MappedFile>(file_);
  }
  return !file_.empty();
}

TTF_Font* FontLibrary::FontAt(int pxSize) {
  if (!Ready()) return nullptr;
  pxSize = std::clamp(pxSize, 4, 400);
  if (auto it = fonts_.find(pxSize); it != fonts_.end()) return it->second;
  // Read from the mapping when there is one (the font closes its reader); else from the file.
  const bool mapped = face_ && face_->data() && face_->size() <= static_cast<size_t>(INT_MAX);
  SDL_RWops* bytes = mapped ? SDL_RWFromConstMem(face_->data(), static_cast<int>(face_->size())) : nullptr;
  TTF_Font* f = bytes ? TTF_OpenFontRW(bytes, 1, pxSize) : TTF_OpenFont(file_.c_str(), pxSize);
  if (!f) {
    Log::Error("text: cannot open " + file_ + ": " + TTF_GetError());
    return nullptr;
  }
  // Unhinted: anti-aliased at the game's sizes it looks as light hinting does, and glyphs load
  // without the auto-hinter's study of the face, which each size's face would make again.
  TTF_SetFontHinting(f, TTF_HINTING_NONE);
  fonts_[pxSize] = f;
  return f;
}

SDL_Surface* FontLibrary::RenderText(const std::string& utf8, int pxSize, bool bold, int outlinePx, int wrapWidth,
                                     TextWrapAlign align) {
  if (utf8.empty()) return nullptr;
  TTF_Font* f = FontAt(pxSize);
  if (!f) return nullptr;
  TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontOutline(f, std::max(0, outlinePx));
  TTF_SetFontWrappedAlign(f, align == TextWrapAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                             : align == TextWrapAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* raw =
      TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
  TTF_SetFontOutline(f, 0);
  if (!raw) return nullptr;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return out;
}

bool FontLibrary::Measure(const std::string& utf8, int pxSize, bool bold, int& width, int& height) {
  TTF_Font* f = FontAt(pxSize);
  if (!f) return false;
  TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  return TTF_SizeUTF8(f, utf8.c_str(), &width, &height) == 0;
}

int FontLibrary::LineHeight(int pxSize) {
  TTF_Font* f = FontAt(pxSize);
  return f ? TTF_FontLineSkip(f) : pxSize;
}

}  // namespace engine

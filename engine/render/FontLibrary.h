#pragma once
// The game's text face: a system font with Chinese glyphs, found through fontconfig when first
// needed (MB_FONT names a file to use instead) and opened at each pixel size asked for. The
// file is mapped into memory once, so glyphs load from memory rather than through file reads.
// Owned by a Renderer; renders white text that the caller tints.
#include <map>
#include <memory>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class MappedFile;

enum class TextWrapAlign { Left, Center, Right };

class FontLibrary {
 public:
  struct Located {
    std::string file;   // empty when nothing usable was found
    std::string error;  // why, in words a player can act on
  };
  // Looks for a font file that has Chinese glyphs: $MB_FONT, then fontconfig's candidates.
  static Located LocateCjkFont();
  // Asks fontconfig for its first candidate on a thread now, so the first text need not wait
  // for it (the program calls it first thing when it will draw).
  static void StartSearch();

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // True once a font is open; the first call does the search.
  bool Ready();
  const std::string& error() const { return error_; }
  const std::string& file() const { return file_; }

  // White text on transparent (32-bit ARGB), or null when no font or empty text; the caller
  // frees it. wrapWidth 0 breaks only at new lines. outlinePx > 0 renders the outline only.
  SDL_Surface* RenderText(const std::string& utf8, int pxSize, bool bold, int outlinePx, int wrapWidth,
                          TextWrapAlign align);
  // Size of one line of text in pixels; false without a font.
  bool Measure(const std::string& utf8, int pxSize, bool bold, int& width, int& height);
  int LineHeight(int pxSize);

 private:
  TTF_Font* FontAt(int pxSize);

  bool searched_ = false;
  bool ttfStarted_ = false;
  std::string file_;
  std::string error_;
  std::unique_ptr<MappedFile> face_;  // outlives the fonts opened from it
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace engine

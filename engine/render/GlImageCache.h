#pragma once
// Sprites and texts for the GL renderer, packed into a few atlas pages so the UI draws in few
// batches: image files under the data folder, the sprite table's painted looks (at the size
// steps the software cache uses) and rendered text runs with their outlines. Images larger than
// an atlas slot get a texture of their own. Such a texture no frame has asked for in a few
// seconds is given back with what it held, and so is an atlas page (but the one being filled)
// little of which frames have asked for in that time.
// Owned by a GlRenderer (in its context); should the atlas still outgrow its budget, everything
// is dropped and packed again on demand.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/platform/WorkerPool.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlApi.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteTable.h"
#include "engine/render/UIPainter.h"

struct SDL_Surface;

namespace engine {

class GlImageCache {
 public:
  explicit GlImageCache(FontLibrary* fonts);
  ~GlImageCache();
  GlImageCache(const GlImageCache&) = delete;
  GlImageCache& operator=(const GlImageCache&) = delete;

  // id of a UITexture is a GLuint cast to a pointer; v grows downwards in the image.
  UITexture Sprite(const std::string& path, int pixelWidth, int pixelHeight);
  bool Text(const std::string& utf8, int pxSize, bool bold, bool outline, int wrapWidth, TextWrapAlign align,
            UITextImage& out);
  // Paints and sends the pixels of the images asked for since the last call. Until then their
  // places hold nothing: call it before drawing with what Sprite and Text returned. Writing into a
  // page that queued draws still read makes the driver finish those draws first, so a pass
  // asks for all its images, commits once, and then draws.
  void Commit();
  // Called between frames: drops the textures no frame has asked for in a while, and
  // everything once the atlas has grown past its budget.
  void EndFrame();
  void Clear();
  size_t pageCount() const { return pages_.size(); }

  static GLuint TextureOf(const UITexture& t) { return static_cast<GLuint>(reinterpret_cast<uintptr_t>(t.id)); }

 private:
  // Images go on shelves, each as tall as its images rounded up to a step, so images of about
  // one height (a counter's values) fill rows of their own and little stays empty between them.
  struct Shelf {
    int y = 0, height = 0, usedWidth = 0;
  };
  struct Page {
    GLuint texture = 0;
    std::vector<Shelf> shelves;
    int shelvesHeight = 0;   // the rows the shelves take, from the top
    int64_t placedArea = 0;  // pixels given out, with their borders
  };
  // An image the cache holds, and the frame that last asked for it.
  template <typename T>
  struct Kept {
    T image;
    uint64_t usedAt = 0;
  };
  struct Pending {
    size_t page = 0;
    int x = 0, y = 0, w = 0, h = 0;  // with the border
    std::vector<uint32_t> pixels;
  };
  UITexture Upload(SDL_Surface* surface);  // takes no ownership
  UITexture InAtlas(size_t page, int x, int y, int w, int h) const;
  // pixels null: the place stays transparent.
  void Queue(size_t page, int x, int y, int w, int h, const uint8_t* pixels, int pitch);
  // A texture of the cache's own (for an image too big for the atlas), and its pixels (null:
  // transparent).
  GLuint OwnTexture();
  static void Fill(GLuint texture, int w, int h, const void* pixels, int pitch);
  // A painted look, painted at the next Commit (with the others, in parallel) into its atlas
  // place or, too big for one, its own texture.
  struct PaintJob {
    SpriteStyle style;
    bool text = false;  // has text layers, which borrow the fonts (one thread's)
    int w = 0, h = 0;
    size_t page = 0;
    int x = 0, y = 0;
    GLuint own = 0;  // its own texture, or 0 for its atlas place
  };
  void PaintQueued();
  // Notes that this frame asks for an image.
  template <typename T>
  const T& Used(Kept<T>& kept) {
    kept.usedAt = frame_;
    return kept.image;
  }
  void DropUnused();
  bool Place(int w, int h, size_t& page, int& x, int& y);

  FontLibrary* fonts_;
  std::shared_ptr<const SpriteTable> table_;
  SpritePainter painter_;
  std::vector<Page> pages_;
  std::vector<Pending> pending_;
  std::vector<PaintJob> paintJobs_;
  std::vector<SDL_Surface*> paintedSurfaces_;
  WorkerPool paintPool_;
  std::unordered_set<GLuint> ownTextures_;  // each held by one image, whose last use is its own
  uint64_t frame_ = 0;
  std::map<std::string, Kept<UITexture>> files_;  // id null: no file
  std::map<std::pair<std::string, std::pair<int, int>>, Kept<UITexture>> painted_;
  using TextKey = std::tuple<std::string, int, bool, bool, int, int>;
  std::map<TextKey, Kept<UITextImage>> texts_;
  std::map<TextKey, bool> noText_;
  bool imageStarted_ = false;
};

}  // namespace engine

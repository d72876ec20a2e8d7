#include "engine/render/GlImageCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/AssetPath.h"

namespace engine {
namespace {

// Wide and half as tall: the first screen's pictures fit one page, and the driver clears every
// page it is given, which the first frame waits for.
constexpr int kPageWidth = 2048;
constexpr int kPageHeight = 1024;
constexpr int kMaxSlot = 512;  // bigger images get their own texture
constexpr int kPad = 1;        // transparent gap between neighbours, so filtering never bleeds
constexpr int kShelfStep = 8;  // shelf heights, in pixels
constexpr size_t kMaxPages = 8;
constexpr uint64_t kSweepFrames = 60;  // how often textures no frame asks for are looked for
constexpr uint64_t kKeptFrames = 600;  // and how long one is kept unasked (ten seconds at 60 Hz)
constexpr int64_t kLiveShare = 10;     // a page under a tenth of which was asked for in that time goes

UITexture Id(GLuint tex) {
  UITexture t;
  t.id = reinterpret_cast<const void*>(static_cast<uintptr_t>(tex));
  return t;
}

bool HasText(const SpriteStyle& style) {
  return std::any_of(style.layers.begin(), style.layers.end(),
                     [](const SpriteLayer& l) { return l.shape == SpriteLayer::Shape::Text; });
}

}  // namespace

// The pictures a screen asks for in its first frame are painted side by side on a few threads.
GlImageCache::GlImageCache(FontLibrary* fonts)
    : fonts_(fonts),
      painter_(fonts),
      paintPool_(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 7)) {
  imageStarted_ = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
  table_ = SpriteTable::FromAssets();
}

GlImageCache::~GlImageCache() {
  Clear();
  if (imageStarted_) IMG_Quit();
}

void GlImageCache::Clear() {
  for (Page& p : pages_) glDeleteTextures(1, &p.texture);
  for (GLuint texture : ownTextures_) glDeleteTextures(1, &texture);
  pages_.clear();
  pending_.clear();
  paintJobs_.clear();
  ownTextures_.clear();
  files_.clear();
  painted_.clear();
  texts_.clear();
  noText_.clear();
}

void GlImageCache::EndFrame() {
  ++frame_;
  if (pages_.size() > kMaxPages || ownTextures_.size() > 256) {
    Clear();
    return;
  }
  // Between frames nothing waits for its place: pages may go (and the others move up).
  if (frame_ % kSweepFrames == 0 && pending_.empty() && paintJobs_.empty()) DropUnused();
}

// A big picture costs a few megabytes, an atlas page eight: one no frame has asked for in a
// while (a closed panel's picture) is given back, and so is a page little of which a frame has
// asked for (most of it counters' old values): what they held is painted again if it is asked
// for again. The page being filled stays.
void GlImageCache::DropUnused() {
  // What frames asked for in that while, in pixels, by texture.
  std::unordered_map<GLuint, int64_t> live;
  auto count = [&](const UITexture& t, uint64_t usedAt) {
    if (t && frame_ - usedAt <= kKeptFrames) live[TextureOf(t)] += int64_t{t.width + 2 * kPad} * (t.height + 2 * kPad);
  };
  for (const auto& [path, kept] : files_) count(kept.image, kept.usedAt);
  for (const auto& [key, kept] : painted_) count(kept.image, kept.usedAt);
  for (const auto& [key, kept] : texts_) {
    count(kept.image.body, kept.usedAt);
    count(kept.image.outline, kept.usedAt);
  }
  std::vector<GLuint> unused;
  for (GLuint texture : ownTextures_)
    if (!live.count(texture)) unused.push_back(texture);
  for (size_t i = 0; i + 1 < pages_.size(); ++i)
    if (live[pages_[i].texture] * kLiveShare < pages_[i].placedArea) unused.push_back(pages_[i].texture);
  if (unused.empty()) return;
  auto gone = [&](const UITexture& t) {
    return t && std::find(unused.begin(), unused.end(), TextureOf(t)) != unused.end();
  };
  std::erase_if(files_, [&](const auto& e) { return gone(e.second.image); });
  std::erase_if(painted_, [&](const auto& e) { return gone(e.second.image); });
  std::erase_if(texts_, [&](const auto& e) { return gone(e.second.image.body) || gone(e.second.image.outline); });
  std::erase_if(pages_, [&](const Page& p) { return gone(Id(p.texture)); });
  for (GLuint texture : unused) {
    glDeleteTextures(1, &texture);
    ownTextures_.erase(texture);
  }
}

bool GlImageCache::Place(int w, int h, size_t& page, int& x, int& y) {
  w += 2 * kPad;
  h += 2 * kPad;
  const int shelfHeight = (h + kShelfStep - 1) / kShelfStep * kShelfStep;
  auto put = [&](size_t i, Shelf& shelf) {
    page = i;
    x = shelf.usedWidth + kPad;
    y = shelf.y + kPad;
    shelf.usedWidth += w;
    pages_[i].placedArea += int64_t{w} * h;
    return true;
  };
  // The lowest shelf of a page with room for the image and at most `tallest` high.
  auto lowest = [&](Page& p, int tallest) {
    Shelf* best = nullptr;
    for (Shelf& shelf : p.shelves)
      if (shelf.height >= h && shelf.height <= tallest && shelf.usedWidth + w <= kPageWidth &&
          (!best || shelf.height < best->height))
        best = &shelf;
    return best;
  };
  for (size_t i = 0; i < pages_.size(); ++i) {
    Page& p = pages_[i];
    // One that wastes under a quarter of its height on the image, or a new one; on a page with
    // no room left for a new one, any tall enough, before another page.
    if (Shelf* shelf = lowest(p, std::max(shelfHeight, h + h / 4))) return put(i, *shelf);
    if (p.shelvesHeight + shelfHeight <= kPageHeight) {
      p.shelves.push_back({p.shelvesHeight, shelfHeight, 0});
      p.shelvesHeight += shelfHeight;
      return put(i, p.shelves.back());
    }
    if (Shelf* shelf = lowest(p, kPageHeight)) return put(i, *shelf);
  }
  // Left undefined: every image arrives with its transparent border, and nothing samples
  // outside one, so the page is neither cleared nor (by the driver) given memory it never uses.
  Page p;
  glGenTextures(1, &p.texture);
  glBindTexture(GL_TEXTURE_2D, p.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageWidth, kPageHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  p.shelves.push_back({0, shelfHeight, 0});
  p.shelvesHeight = shelfHeight;
  pages_.push_back(std::move(p));
  return put(pages_.size() - 1, pages_.back().shelves.back());
}

void GlImageCache::Queue(size_t page, int x, int y, int w, int h, const uint8_t* pixels, int pitch) {
  // The image and the transparent ring around it, one block to send.
  Pending p;
  p.page = page;
  p.x = x - kPad;
  p.y = y - kPad;
  p.w = w + 2 * kPad;
  p.h = h + 2 * kPad;
  p.pixels.assign(static_cast<size_t>(p.w) * static_cast<size_t>(p.h), 0u);
  for (int row = 0; pixels && row < h; ++row)
    std::memcpy(&p.pixels[static_cast<size_t>(row + kPad) * static_cast<size_t>(p.w) + kPad],
                pixels + static_cast<size_t>(row) * static_cast<size_t>(pitch), static_cast<size_t>(w) * 4);
  pending_.push_back(std::move(p));
}

void GlImageCache::PaintQueued() {
  // Text layers borrow the fonts, which serve one thread: styles with text paint here.
  paintedSurfaces_.assign(paintJobs_.size(), nullptr);
  paintPool_.ForEach(paintJobs_.size(), [this](size_t i) {
    const PaintJob& job = paintJobs_[i];
    if (!job.text) paintedSurfaces_[i] = painter_.Paint(job.style, job.w, job.h);
  });
  for (size_t i = 0; i < paintJobs_.size(); ++i) {
    const PaintJob& job = paintJobs_[i];
    SDL_Surface* surf = job.text ? painter_.Paint(job.style, job.w, job.h) : paintedSurfaces_[i];
    if (surf && SDL_MUSTLOCK(surf)) SDL_LockSurface(surf);
    const bool fits = surf && surf->format->format == SDL_PIXELFORMAT_ARGB8888 && surf->w == job.w && surf->h == job.h;
    const void* pixels = fits ? surf->pixels : nullptr;
    if (job.own)
      Fill(job.own, job.w, job.h, pixels, fits ? surf->pitch : 0);
    else
      Queue(job.page, job.x, job.y, job.w, job.h, static_cast<const uint8_t*>(pixels), fits ? surf->pitch : 0);
    if (surf && SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    if (surf) SDL_FreeSurface(surf);
  }
  paintJobs_.clear();
}

void GlImageCache::Commit() {
  if (!paintJobs_.empty()) PaintQueued();
  if (pending_.empty()) return;
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  GLuint bound = 0;
  for (const Pending& p : pending_) {
    if (p.page >= pages_.size()) continue;
    if (pages_[p.page].texture != bound) {
      bound = pages_[p.page].texture;
      glBindTexture(GL_TEXTURE_2D, bound);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.w, p.h, GL_BGRA, GL_UNSIGNED_BYTE, p.pixels.data());
  }
  pending_.clear();
}

UITexture GlImageCache::InAtlas(size_t page, int x, int y, int w, int h) const {
  UITexture t = Id(pages_[page].texture);
  const float su = 1.0f / static_cast<float>(kPageWidth), sv = 1.0f / static_cast<float>(kPageHeight);
  t.u0 = static_cast<float>(x) * su;
  t.v0 = static_cast<float>(y) * sv;
  t.u1 = static_cast<float>(x + w) * su;
  t.v1 = static_cast<float>(y + h) * sv;
  return t;
}

GLuint GlImageCache::OwnTexture() {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  ownTextures_.insert(tex);
  return tex;
}

void GlImageCache::Fill(GLuint texture, int w, int h, const void* pixels, int pitch) {
  const uint32_t clear = 0;
  if (!pixels) {  // nothing to show: one transparent texel
    w = h = 1;
    pixels = &clear;
    pitch = 4;
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

UITexture GlImageCache::Upload(SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return {};
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return {};
  int w = argb->w, h = argb->h;
  if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
  UITexture t;
  if (w > kMaxSlot || h > kMaxSlot) {
    const GLuint tex = OwnTexture();
    Fill(tex, w, h, argb->pixels, argb->pitch);
    t = Id(tex);
  } else {
    size_t page = 0;
    int x = 0, y = 0;
    Place(w, h, page, x, y);
    Queue(page, x, y, w, h, static_cast<const uint8_t*>(argb->pixels), argb->pitch);
    t = InAtlas(page, x, y, w, h);
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  t.width = w;
  t.height = h;
  return t;
}

UITexture GlImageCache::Sprite(const std::string& path, int pixelWidth, int pixelHeight) {
  if (path.empty()) return {};
  auto file = files_.find(path);
  if (file == files_.end()) {
    UITexture s;
    for (const char* ext : {".png", ".jpg", ""}) {
      auto resolved = AssetPath::Resolve(path + ext);
      std::error_code ec;
      if (!resolved || !std::filesystem::is_regular_file(*resolved, ec)) continue;
      SDL_Surface* surf = IMG_Load(resolved->string().c_str());
      if (!surf) {
        Log::Error("sprites: cannot read " + resolved->string() + ": " + IMG_GetError());
        continue;
      }
      s = Upload(surf);
      s.fromFile = true;
      SDL_FreeSurface(surf);
      break;
    }
    file = files_.emplace(path, Kept<UITexture>{s, frame_}).first;
  }
  if (file->second.image) return Used(file->second);

  int w = SpriteCache::SizeStep(pixelWidth), h = SpriteCache::SizeStep(pixelHeight);
  auto key = std::make_pair(path, std::make_pair(w, h));
  auto it = painted_.find(key);
  if (it == painted_.end()) {
    UITexture t;
    SpriteStyle style = table_->Resolve(path);
    if (!style.layers.empty()) {
      PaintJob job{std::move(style), false, w, h};
      job.text = HasText(job.style);
      if (w <= kMaxSlot && h <= kMaxSlot) {
        Place(w, h, job.page, job.x, job.y);
        t = InAtlas(job.page, job.x, job.y, w, h);
      } else {  // too big for a place: a texture of its own
        job.own = OwnTexture();
        t = Id(job.own);
      }
      paintJobs_.push_back(std::move(job));
    }
    t.width = w;
    t.height = h;
    it = painted_.emplace(key, Kept<UITexture>{t, frame_}).first;
  }
  return Used(it->second);
}

bool GlImageCache::Text(const std::string& utf8, int pxSize, bool bold, bool outline, int wrapWidth,
                        TextWrapAlign align, UITextImage& out) {
  if (utf8.empty() || !fonts_) return false;
  TextKey key{utf8, pxSize, bold, outline, wrapWidth, static_cast<int>(align)};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    if (noText_.count(key)) return false;
    UITextImage e;
    SDL_Surface* body = fonts_->RenderText(utf8, pxSize, bold, 0, wrapWidth, align);
    if (!body) {
      noText_[key] = true;
      return false;
    }
    e.width = body->w;
    e.height = body->h;
    e.body = Upload(body);
    SDL_FreeSurface(body);
    if (outline && e.body) {
      e.outlinePx = std::max(1, pxSize / 14);
      if (SDL_Surface* o = fonts_->RenderText(utf8, pxSize, bold, e.outlinePx, wrapWidth, align)) {
        e.outline = Upload(o);
        SDL_FreeSurface(o);
      }
    }
    it = texts_.emplace(std::move(key), Kept<UITextImage>{e, frame_}).first;
  }
  if (!it->second.image.body) return false;
  out = Used(it->second);
  return true;
}

}  // namespace engine

#pragma once
// The UI pass's drawing for the GL renderer: every quad and triangle goes into one vertex batch
// (pixel positions, atlas coordinates, colour), cut into runs only where the texture or the clip
// changes, so a screen of sprites and texts from one atlas page is a handful of draw calls. The
// pass is drawn at its end, after the atlas received every image it asked for: a write into a
// page that queued draws still read would make the driver finish them first. Owned by a
// GlRenderer.
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/UIPainter.h"

namespace engine {

class GlImageCache;
class GlRenderer;

class GlUIPainter : public UIPainter {
 public:
  GlUIPainter(GlImageCache& images, GlRenderer& owner);
  ~GlUIPainter() override;
  bool ok() const { return program_ != 0; }
  const std::string& error() const { return error_; }

  // Around one UI pass: the output's size, then everything still batched goes out.
  void Begin(int width, int height);
  void End();
  size_t drawCalls() const { return draws_; }

  UITexture Sprite(const std::string& path, int pixelWidth, int pixelHeight) override;
  bool Text(const std::string& utf8, int pxSize, bool bold, bool outline, int wrapWidth, TextWrapAlign align,
            UITextImage& out) override;
  UITexture Target(const std::shared_ptr<RenderTexture>& rt) override;
  void SetClip(const SDL_Rect* clip) override;
  void Copy(const UITexture& tex, const SDL_FRect& dst, SDL_Color c) override;
  void Triangles(const UITexture* tex, const std::vector<SDL_Vertex>& corners) override;

 private:
  struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  struct Run {
    GLuint texture = 0;
    bool clipped = false;
    SDL_Rect clip{};
    size_t first = 0, count = 0;  // vertices
  };
  void Use(GLuint texture);
  void Draw();
  void Push(const UITexture* t, float x, float y, float u, float v, SDL_Color c);

  GlImageCache& images_;
  GlRenderer& owner_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
  GLint sizeLoc_ = -1, texLoc_ = -1;
  std::string error_;
  std::vector<Vertex> batch_;
  std::vector<Run> runs_;
  bool clipped_ = false;
  SDL_Rect clip_{};
  int width_ = 0, height_ = 0;
  size_t draws_ = 0;
  double area_ = 0;  // pixels covered this pass (profiling)
};

}  // namespace engine

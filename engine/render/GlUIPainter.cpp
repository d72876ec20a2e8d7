/*
 * Collects the UI's quads and triangles in one vertex list and sends them to GL when the pass
 * ends. Copy and Triangles first call Use, which continues the last run or opens a new one for the
 * current texture and clip, then Push, which adds vertices to that run. Runs are drawn in the
 * order they were queued, so later items cover earlier ones. Begin must come before the first quad
 * and End after the last.
 */
#include "engine/render/GlUIPainter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/render/GlImageCache.h"
#include "engine/render/GlRenderer.h"

namespace engine {
namespace {

// Turns pixels counted from the top left into clip space, flipping y. On an 800x600 output, (0, 0)
// becomes (-1, 1) and (400, 150) becomes (0, 0.5).
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = vColor * texture(uTex, vUv); }
)";

}  // namespace

// If the program does not build, the other GL names stay 0: ok() is false, Draw skips its draw
// calls and the destructor has nothing to delete.
GlUIPainter::GlUIPainter(GlImageCache& images, GlRenderer& owner) : images_(images), owner_(owner) {
  program_ = gl::BuildProgram(kVertexShader, kFragmentShader, &error_);
  if (!program_) return;
  sizeLoc_ = glGetUniformLocation(program_, "uSize");
  texLoc_ = glGetUniformLocation(program_, "uTex");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A vertex is four floats and four bytes, 20 in all, with the colour at offset 16. The attribute
  // calls must match the Vertex struct; GL_TRUE scales a colour byte of 255 to 1.0.
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  // One white texel lets untextured shapes use the same shader: multiplying by it leaves the
  // vertex colour unchanged.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint32_t px = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlUIPainter::~GlUIPainter() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (white_) glDeleteTextures(1, &white_);
  if (program_) glDeleteProgram(program_);
}

// Also drops any clip left from the last pass.
void GlUIPainter::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  draws_ = 0;
  batch_.clear();
  runs_.clear();
  clipped_ = false;
}

void GlUIPainter::End() {
  Draw();
  static const bool profile = std::getenv("MB_GL_PROFILE") != nullptr;
  if (profile) std::fprintf(stderr, "gl: ui area %.0f px (%.1f screens)\n", area_, area_ / (width_ * height_));
  area_ = 0;
  batch_.clear();
  runs_.clear();
}

void GlUIPainter::Draw() {
  // Every image the pass asked for is in the atlas before the first of its draws reads it.
  images_.Commit();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has factors of its own so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
  // colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The state above is set even when there is nothing to draw.
  if (batch_.empty() || !program_) return;
  glUseProgram(program_);
  glUniform2f(sizeLoc_, static_cast<float>(width_), static_cast<float>(height_));
  glUniform1i(texLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
  bool scissor = false;
  for (const Run& run : runs_) {
    // Use opens a run before any vertex arrives, so the last one can be empty, for example after
    // Triangles with no corners.
    if (run.count == 0) continue;
    if (run.clipped != scissor) {
      scissor = run.clipped;
      if (scissor)
        glEnable(GL_SCISSOR_TEST);
      else
        glDisable(GL_SCISSOR_TEST);
    }
    // GL counts the scissor box from the bottom: with height 600, a clip at y 100 and 50 high
    // starts at 450. Negative sizes are a GL error, hence the clamp to 0.
    if (scissor)
      glScissor(run.clip.x, height_ - (run.clip.y + run.clip.h), std::max(0, run.clip.w), std::max(0, run.clip.h));
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++draws_;
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

// Must come before Push, which counts into the last run. Texture 0 stands for the white texel, and
// clip rectangles are compared only while clipping is on.
void GlUIPainter::Use(GLuint texture) {
  if (texture == 0) texture = white_;
  if (!runs_.empty() && runs_.back().texture == texture && runs_.back().clipped == clipped_ &&
      (!clipped_ || SDL_RectEquals(&runs_.back().clip, &clip_)))
    return;
  // A run that received no vertices is replaced, not kept.
  if (!runs_.empty() && runs_.back().count == 0) runs_.pop_back();
  Run run;
  run.texture = texture;
  run.clipped = clipped_;
  run.clip = clip_;
  run.first = batch_.size();
  runs_.push_back(run);
}

UITexture GlUIPainter::Sprite(const std::string& path, int w, int h) { return images_.Sprite(path, w, h); }

bool GlUIPainter::Text(const std::string& utf8, int px, bool bold, bool outline, int wrap, TextWrapAlign align,
                       UITextImage& out) {
  return images_.Text(utf8, px, bold, outline, wrap, align, out);
}

UITexture GlUIPainter::Target(const std::shared_ptr<RenderTexture>& rt) {
  UITexture t;
  GLuint tex = owner_.TargetFor(rt);
  if (!tex) return t;
  // The id carries the GL texture name in a pointer, not an address to read from.
  t.id = reinterpret_cast<const void*>(static_cast<uintptr_t>(tex));
  t.v0 = 1;  // a framebuffer's first row is its bottom
  t.v1 = 0;
  t.width = rt->width;
  t.height = rt->height;
  return t;
}

void GlUIPainter::SetClip(const SDL_Rect* clip) {
  // Takes effect from the next quad on; the runs keep their own clip.
  clipped_ = clip != nullptr;
  // A null clip leaves the old rectangle in place; Use ignores it while clipped_ is false.
  if (clip) clip_ = *clip;
}

void GlUIPainter::Push(const UITexture* t, float x, float y, float u, float v, SDL_Color c) {
  float tu = t ? t->u0 + u * (t->u1 - t->u0) : 0, tv = t ? t->v0 + v * (t->v1 - t->v0) : 0;
  batch_.push_back({x, y, tu, tv, c.r, c.g, c.b, c.a});
  ++runs_.back().count;
}

// Two triangles share the diagonal from top left to bottom right, six vertices as there is no
// index buffer.
void GlUIPainter::Copy(const UITexture& tex, const SDL_FRect& d, SDL_Color c) {
  area_ += d.w * d.h;
  Use(GlImageCache::TextureOf(tex));
  Push(&tex, d.x, d.y, 0, 0, c);
  Push(&tex, d.x + d.w, d.y, 1, 0, c);
  Push(&tex, d.x + d.w, d.y + d.h, 1, 1, c);
  Push(&tex, d.x, d.y, 0, 0, c);
  Push(&tex, d.x + d.w, d.y + d.h, 1, 1, c);
  Push(&tex, d.x, d.y + d.h, 0, 1, c);
}

void GlUIPainter::Triangles(const UITexture* tex, const std::vector<SDL_Vertex>& corners) {
  // Half the cross product of two edges is the area: (0,0), (10,0), (0,4) gives 20. It feeds only
  // the profile line, and overlapping or clipped parts count in full.
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    const SDL_FPoint a = corners[i].position, b = corners[i + 1].position, e = corners[i + 2].position;
    area_ += std::fabs((b.x - a.x) * (e.y - a.y) - (e.x - a.x) * (b.y - a.y)) * 0.5;
  }
  Use(tex ? GlImageCache::TextureOf(*tex) : 0);
  for (const SDL_Vertex& v : corners) Push(tex, v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y, v.color);
}

}  // namespace engine

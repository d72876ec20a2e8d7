// The page figures' pictures are painted into and shown from (see GlWorldPictures.cpp): tiles
// of colour and depth, painted with the camera's own projection moved and scaled in clip space
// so that a figure's box on screen lands on its tile pixel for pixel.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/GlWorldPass.h"

namespace engine {
namespace {

// Splits one square page of colour and depth into small and large tiles, lends them out, paints
// queued figures into them and draws the results on screen. PreparePictures builds programs and
// buffers once, and the page whenever it is absent. Each draw, ChoosePictures fills jobs_,
// figureSolids_ and showVertices_; PaintPictures then turns the jobs into texels and ShowPictures
// draws the quads. Painting must come before showing, because a figure painted this draw already
// has its quad queued.
const char* kShowVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aShift;
flat out ivec2 vShift;
void main() {
  vShift = ivec2(aShift);
  gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

// The shift is the tile's corner minus the box's corner: with the box at x 300 and the tile at x
// 128 it is -172, so screen pixel 310 reads texel 138. Alpha zero marks a texel no piece covered;
// discarding it keeps both colour and depth of what lies behind.
const char* kShowFragment = R"(#version 330 core
uniform sampler2D uColor;
uniform sampler2D uDepth;
flat in ivec2 vShift;
out vec4 oColor;
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy) + vShift;
  vec4 c = texelFetch(uColor, at, 0);
  if (c.a == 0.0) discard;
  gl_FragDepth = texelFetch(uDepth, at, 0).r;
  oColor = c;
}
)";

}  // namespace

// Gives x, y, width and height in page texels. Indices below kSmallTiles lie in rows from the
// bottom; the rest are large and start at half the page's height. The integer division picks the
// row, so large tile number kLargePerRow is the first of the second large row.
void GlWorldPass::TileRect(int tile, int rect[4]) const {
  if (tile < kSmallTiles) {
    rect[0] = tile % kSmallPerRow * kSmallTile;
    rect[1] = tile / kSmallPerRow * kSmallTile;
    rect[2] = rect[3] = kSmallTile;
  } else {
    const int t = tile - kSmallTiles;
    rect[0] = t % kLargePerRow * kLargeTile;
    rect[1] = kPagePx / 2 + t / kLargePerRow * kLargeTile;
    rect[2] = rect[3] = kLargeTile;
  }
}

// One side over kSmallTile is enough to need a large tile. Returns -1 when nothing fits, and the
// figure then stays drawn as pieces. Sizes above kLargeTile are not checked here, since LookOf
// turns such boxes away first.
int GlWorldPass::TakeTile(int w, int h) {
  const bool small = w <= kSmallTile && h <= kSmallTile;
  std::vector<int>& pool = small ? freeSmall_ : freeLarge_;
  if (pool.empty()) {
    if (!small || freeLarge_.empty()) return -1;
    return TakeTile(kLargeTile, kLargeTile);  // the small ones are all taken: a large one serves
  }
  const int tile = pool.back();
  pool.pop_back();
  return tile;
}

// The pool follows from the index, not from the figure's size, so a large tile lent to a small
// figure returns to the large pool. A picture that never got a tile holds a negative index and is
// passed over. The caller must forget the tile afterwards, or it could be lent twice.
void GlWorldPass::FreeTile(int tile) {
  if (tile >= 0) (tile < kSmallTiles ? freeSmall_ : freeLarge_).push_back(tile);
}

bool GlWorldPass::PreparePictures() {
  if (pageFbo_) return true;
  if (picturesBroken_) return false;
  // Set first so that any early return leaves it set, and later draws do not try the failing build
  // again.
  picturesBroken_ = true;  // until everything below is made
  if (!showProgram_ && !PreparePicturePrograms()) return false;
  if (!MakePage()) return false;
  picturesBroken_ = false;
  return true;
}

bool GlWorldPass::PreparePicturePrograms() {
  std::string why;
  // The index matters later: PaintPictures draws program 0 with back faces culled and program 1
  // without culling.
  for (int sided = 0; sided < 2; ++sided)
    if (!Build(paintPrograms_[sided], false, true, false, sided == 1, &why, true)) {
      Log::Error("gl: the figure picture shaders did not build: " + why);
      return false;
    }
  showProgram_ = gl::BuildProgram(kShowVertex, kShowFragment, &why);
  if (!showProgram_) {
    Log::Error("gl: the figure picture shaders did not build: " + why);
    return false;
  }
  // Sampler units are stored in the program, so setting them once is enough. They must match the
  // units ShowPictures binds: colour on 0, depth on 1.
  glUseProgram(showProgram_);
  glUniform1i(glGetUniformLocation(showProgram_, "uColor"), 0);
  glUniform1i(glGetUniformLocation(showProgram_, "uDepth"), 1);
  glUseProgram(0);
  MakePictureBuffers();
  return true;
}

bool GlWorldPass::MakePage() {
  glGenTextures(1, &pageColor_);
  glBindTexture(GL_TEXTURE_2D, pageColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPagePx, kPagePx, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and without them the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenTextures(1, &pageDepth_);
  glBindTexture(GL_TEXTURE_2D, pageDepth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kPagePx, kPagePx, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Binding GL_FRAMEBUFFER replaces both the draw and the read binding, which may differ, so each
  // is saved and put back by itself.
  GLint drawn = 0, read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGenFramebuffers(1, &pageFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, pageFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pageColor_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, pageDepth_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  if (!complete) {
    Log::Error("gl: the figure picture page could not be made; figures are drawn as pieces");
    ReleasePage();
    return false;
  }
  // Pushed from last to first because TakeTile pops from the back, so the lowest index goes out
  // first. Large indices start at kSmallTiles, as TileRect expects.
  for (int t = kSmallTiles - 1; t >= 0; --t) freeSmall_.push_back(t);
  for (int t = kLargeTiles - 1; t >= 0; --t) freeLarge_.push_back(kSmallTiles + t);
  return true;
}

// While no figure is shown from a picture for a while (a battle, where everybody moves), the
// page is given back; it is made again when figures stand.
void GlWorldPass::ReleasePage() {
  const GLuint textures[] = {pageColor_, pageDepth_};
  glDeleteTextures(2, textures);
  glDeleteFramebuffers(1, &pageFbo_);
  // A zero pageFbo_ is what makes PreparePictures build the page again; the programs and buffers
  // are kept for that.
  pageColor_ = pageDepth_ = pageFbo_ = 0;
  drawsWithoutPictures_ = 0;
  pictures_.clear();
  // MakePage refills both pools, so leftovers here would put the same tile in twice and let two
  // figures share it.
  freeSmall_.clear();
  freeLarge_.clear();
}

void GlWorldPass::MakePictureBuffers() {
  glGenVertexArrays(1, &paintVao_);
  glGenBuffers(1, &paintVbo_);
  glGenBuffers(1, &paintIbo_);
  glBindVertexArray(paintVao_);
  glBindBuffer(GL_ARRAY_BUFFER, paintVbo_);
  // The vertex array remembers this index buffer binding, which is why PaintPictures can upload
  // indices without binding the buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, paintIbo_);
  PointAtBatchVertices(sizeof(PaintVertex), offsetof(PaintVertex, v));
  auto at = [](size_t bytes) { return reinterpret_cast<void*>(bytes); };
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(PaintVertex), at(offsetof(PaintVertex, crop)));
  glGenVertexArrays(1, &showVao_);
  glGenBuffers(1, &showVbo_);
  glBindVertexArray(showVao_);
  glBindBuffer(GL_ARRAY_BUFFER, showVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ShowVertex), at(offsetof(ShowVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ShowVertex), at(offsetof(ShowVertex, shiftX)));
  glBindVertexArray(0);
}

// Jobs hold positions in figureSolids_, which in turn index items_, so neither may change between
// ChoosePictures and this call.
void GlWorldPass::PaintPictures() {
  lastPainted_ = jobs_.size();
  if (jobs_.empty()) return;
  paintVertices_.clear();
  for (auto& list : paintIndices_) list.clear();
  std::vector<BatchVertex>& placed = batchScratch_;
  for (const PictureJob& job : jobs_) {
    const Picture& p = *job.picture;
    int rect[4];
    TileRect(p.tile, rect);
    // The screen's clip space into the page's: the box's pixels onto the tile's.
    const float pw = static_cast<float>(kPagePx);
    // Scale, then offset, for x and y. With a screen 1000 wide, a page of 2000, box x 100 and tile
    // x 300, the scale is 0.5 and the offset 1400 / 2000 - 1 = -0.3. Screen pixel 100 is -0.8 in
    // clip space, becomes -0.7, and lands on page pixel 300.
    const float crop[4] = {static_cast<float>(p.width) / pw, static_cast<float>(p.height) / pw,
                           static_cast<float>(p.width + 2 * (rect[0] - p.boxX)) / pw - 1,
                           static_cast<float>(p.height + 2 * (rect[1] - p.boxY)) / pw - 1};
    for (size_t k = job.first; k < job.first + job.count; ++k) {
      const Item& it = items_[figureSolids_[k]];
      const Mesh& mesh = *it.mesh;
      const size_t corners = mesh.corners.size() / 8;
      placed.resize(corners);
      PlaceCorners(mesh, it.inst, it.mirrored, placed.data());
      const auto base = static_cast<uint32_t>(paintVertices_.size());
      // Every vertex carries its figure's crop, so figures bound for different tiles share one
      // draw call.
      for (const BatchVertex& bv : placed) paintVertices_.push_back({bv, {crop[0], crop[1], crop[2], crop[3]}});
      AppendTriangles(mesh, base, it.mirrored, paintIndices_[it.twoSided ? 1 : 0]);
    }
  }
  GLint drawn = 0, read = 0, viewport[4] = {};
  GLfloat clear[4] = {};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  glBindFramebuffer(GL_FRAMEBUFFER, pageFbo_);
  glViewport(0, 0, kPagePx, kPagePx);
  glClearColor(0, 0, 0, 0);
  // The viewport does not limit glClear; the scissor does, and so tiles painted in earlier draws
  // keep their pictures.
  glEnable(GL_SCISSOR_TEST);
  for (const PictureJob& job : jobs_) {
    int rect[4];
    TileRect(job.picture->tile, rect);
    glScissor(rect[0], rect[1], rect[2], rect[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  // Taken before the two-sided indices are appended, as it marks where they begin. With 300
  // one-sided and 60 two-sided indices the ranges are {0, 300} and {300, 60}.
  const size_t oneSided = paintIndices_[0].size();
  paintIndices_[0].insert(paintIndices_[0].end(), paintIndices_[1].begin(), paintIndices_[1].end());
  glBindVertexArray(paintVao_);
  glBindBuffer(GL_ARRAY_BUFFER, paintVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(paintVertices_.size() * sizeof(PaintVertex)),
               paintVertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(paintIndices_[0].size() * sizeof(uint32_t)),
               paintIndices_[0].data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);
  const size_t ranges[2][2] = {{0, oneSided}, {oneSided, paintIndices_[0].size() - oneSided}};
  for (int sided = 0; sided < 2; ++sided) {
    if (ranges[sided][1] == 0) continue;
    const Program& pr = paintPrograms_[sided];
    glUseProgram(pr.id);
    glUniformMatrix4fv(pr.viewProj, 1, GL_FALSE, viewProj_.m);
    glUniform3f(pr.light, light_.x, light_.y, light_.z);
    if (sided == 0) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    } else {
      glDisable(GL_CULL_FACE);
    }
    // The start is a byte offset into the index buffer: index 300 is byte 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ranges[sided][1]), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(ranges[sided][0] * sizeof(uint32_t)));
    ++lastDraws_;
    Submitted(ranges[sided][1] / 3);
  }
  glBindVertexArray(0);
  // Framebuffers, viewport and clear colour go back to the caller's values; depth, blend, culling
  // and program state stay as set here.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
}

void GlWorldPass::ShowPictures() {
  if (showVertices_.empty()) return;
  glBindVertexArray(showVao_);
  glBindBuffer(GL_ARRAY_BUFFER, showVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(showVertices_.size() * sizeof(ShowVertex)),
               showVertices_.data(), GL_STREAM_DRAW);
  glUseProgram(showProgram_);
  // Unit 1 is bound first so that unit 0 is left active.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, pageDepth_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, pageColor_);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // The quad writes the picture's own depth, so what is drawn later is hidden by the figure as by
  // its pieces.
  glDepthMask(GL_TRUE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(showVertices_.size()));
  ++lastDraws_;
  Submitted(showVertices_.size() / 3);
  glBindVertexArray(0);
}

}  // namespace engine

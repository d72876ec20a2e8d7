#include "engine/render/GlWorldPass.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/render/GlImageCache.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The software pass's lighting, per vertex. Each program is built in variants with only the
// interpolated values its draws need (a texture's coordinates, the back faces' colour of
// two-sided planes): llvmpipe's triangle setup pays for every one of them on every triangle.
const char* kCommon = R"(
uniform mat4 uViewProj;
uniform vec3 uLight;
out vec4 vFront;
#if TWO_SIDED
out vec4 vBack;
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if FLAT
// Each flat level lies a few depth steps nearer than the one below it: glPolygonOffset's factor
// and units, a unit being two steps of the 24-bit depth buffer as Mesa counts it.
flat out vec2 vDepthOffset;
void Level(float level) { vDepthOffset = vec2(-0.05 * level, -8.0 * (level + 1.0) / 16777215.0); }
#endif
float Bright(vec3 n) {
  float lambert = max(0.0, dot(n, -uLight));
  return min(1.0, 0.56 + 0.5 * lambert + 0.06 * (n.y * 0.5 + 0.5));
}
void Shade(vec3 n, bool lit, vec4 color, vec2 uv) {
  float f = lit ? Bright(n) : 1.0;
  vFront = vec4(color.rgb * f, color.a);
#if TWO_SIDED
  float b = lit ? Bright(-n) : 1.0;
  vBack = vec4(color.rgb * b, color.a);
#endif
#if TEXTURED
  vUv = uv;
#endif
}
)";

// Per object: the three rows of its affine model matrix, its colour and its atlas rectangle
// (the rectangle's width is raised by 2 for unlit objects). Normals go through the cofactor
// matrix (the inverse transpose up to its determinant, whose sign uMirror gives), so no normal
// matrix travels with each object: llvmpipe fetches every attribute again for every corner.
const char* kInstancedVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iR0;
layout(location = 4) in vec4 iR1;
layout(location = 5) in vec4 iR2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iUv;
#if FLAT
layout(location = 8) in float iLevel;
#endif
uniform float uMirror;
void main() {
#if FLAT
  Level(iLevel);
#endif
  vec4 p = vec4(aPos, 1.0);
  gl_Position = uViewProj * vec4(dot(iR0, p), dot(iR1, p), dot(iR2, p), 1.0);
  vec3 c0 = vec3(iR0.x, iR1.x, iR2.x), c1 = vec3(iR0.y, iR1.y, iR2.y), c2 = vec3(iR0.z, iR1.z, iR2.z);
  vec3 n = normalize(mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal) * uMirror;
  bool lit = iUv.z < 2.0;
  Shade(n, lit, iColor, iUv.xy + aUv * vec2(lit ? iUv.z : iUv.z - 2.0, iUv.w));
}
)";

// Small meshes (a box, a low-detail ball) with many copies come already placed in the world,
// written by the CPU into one buffer per frame: llvmpipe spends more per instance than on the
// few corners of such a part. A zero normal marks an unlit corner.
const char* kBatchedVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#if FLAT
layout(location = 4) in float aLevel;
#endif
#if CROPPED
layout(location = 5) in vec4 aCrop;
#endif
void main() {
#if FLAT
  Level(aLevel);
#endif
  gl_Position = uViewProj * vec4(aPos, 1.0);
#if CROPPED
  gl_Position.xy = gl_Position.xy * aCrop.xy + aCrop.zw * gl_Position.w;
#endif
  bool lit = dot(aNormal, aNormal) > 1e-12;
  Shade(lit ? normalize(aNormal) : vec3(0.0, 1.0, 0.0), lit, aColor, aUv);
}
)";

const char* kFragment = R"(
in vec4 vFront;
#if TWO_SIDED
in vec4 vBack;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#if FLAT
// Ground markings are pulled towards the eye a little more per level, as glPolygonOffset would
// (factor times the depth slope, plus units already in depth steps). Passed along with each
// marking, not the fixed state: llvmpipe compiles its triangle setup anew for every offset it
// meets and keeps only a few dozen, and markings of many levels then share one draw call.
flat in vec2 vDepthOffset;
#endif
out vec4 oColor;
void main() {
#if FLAT
  float z = gl_FragCoord.z;
  gl_FragDepth = z + vDepthOffset.x * max(abs(dFdx(z)), abs(dFdy(z))) + vDepthOffset.y;
#endif
#if TWO_SIDED
  vec4 c = gl_FrontFacing ? vFront : vBack;
#else
  vec4 c = vFront;
#endif
#if TEXTURED
  c *= texture(uTex, vUv);
#endif
  oColor = c;
}
)";

// Column-major projection for a left-handed view space (x right, y up, z forward): depth -1 at
// the near plane, +1 at the far one.
Mat4 Projection(float t, float aspect, float n, float f) {
  Mat4 p;
  for (float& x : p.m) x = 0;
  p.At(0, 0) = t / aspect;
  p.At(1, 1) = t;
  p.At(2, 2) = (f + n) / (f - n);
  p.At(2, 3) = -2 * f * n / (f - n);
  p.At(3, 2) = 1;
  return p;
}

}  // namespace

GlWorldPass::GlWorldPass(GlImageCache& images) : images_(images) {
  // The plain variant now, to know the shaders build here; the others when a frame first
  // needs them (a start-up draws few of them).
  Program& plain = programs_[0][0][0][0];
  if (!Build(plain, false, false, false, false, &error_)) return;
  program_ = plain.id;
  glGenVertexArrays(1, &batchVao_);
  glGenBuffers(1, &batchVbo_);
  glGenBuffers(1, &batchIbo_);
  glBindVertexArray(batchVao_);
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
  PointAtBatchVertices(sizeof(BatchVertex), 0);
  glBindVertexArray(0);
  glGenBuffers(1, &instanceVbo_);
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint32_t px = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The bound vertex array reads a BatchVertex at `offset` in vertices `stride` bytes apart.
void GlWorldPass::PointAtBatchVertices(GLsizei stride, size_t offset) {
  auto at = [offset](size_t field) { return reinterpret_cast<void*>(offset + field); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, n)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(BatchVertex, c)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, level)));
}

bool GlWorldPass::Build(Program& pr, bool flat, bool batched, bool textured, bool twoSided, std::string* error,
                        bool cropped) {
  std::string head = std::string("#version 330 core\n#define TEXTURED ") + (textured ? "1" : "0") +
                     "\n#define TWO_SIDED " + (twoSided ? "1" : "0") + "\n#define FLAT " + (flat ? "1" : "0") +
                     "\n#define CROPPED " + (cropped ? "1" : "0") + "\n";
  std::string vs = head + kCommon + (batched ? kBatchedVertex : kInstancedVertex);
  std::string fs = head + kFragment;
  pr.built = true;
  pr.id = gl::BuildProgram(vs.c_str(), fs.c_str(), error);
  if (!pr.id) return false;
  pr.viewProj = glGetUniformLocation(pr.id, "uViewProj");
  pr.light = glGetUniformLocation(pr.id, "uLight");
  pr.tex = glGetUniformLocation(pr.id, "uTex");
  pr.mirror = glGetUniformLocation(pr.id, "uMirror");
  return true;
}

const GlWorldPass::Program& GlWorldPass::Use(bool flat, bool batched, bool textured, bool twoSided) {
  Program& pr = programs_[flat ? 1 : 0][batched ? 1 : 0][textured ? 1 : 0][twoSided ? 1 : 0];
  if (!pr.built) {
    std::string why;
    if (!Build(pr, flat, batched, textured, twoSided, &why)) Log::Error("gl: a world shader did not build: " + why);
  }
  glUseProgram(pr.id);
  if (pr.id && pr.frame != frame_) {
    glUniformMatrix4fv(pr.viewProj, 1, GL_FALSE, viewProj_.m);
    glUniform3f(pr.light, light_.x, light_.y, light_.z);
    if (pr.tex >= 0) glUniform1i(pr.tex, 0);
    pr.frame = frame_;
  }
  return pr;
}

GlWorldPass::~GlWorldPass() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (white_) glDeleteTextures(1, &white_);
  for (auto& byFlat : programs_)
    for (auto& byBatch : byFlat)
      for (auto& byTexture : byBatch)
        for (Program& pr : byTexture)
          if (pr.id) glDeleteProgram(pr.id);
  if (batchVao_) glDeleteVertexArrays(1, &batchVao_);
  if (batchVbo_) glDeleteBuffers(1, &batchVbo_);
  if (batchIbo_) glDeleteBuffers(1, &batchIbo_);
  for (Program& pr : paintPrograms_)
    if (pr.id) glDeleteProgram(pr.id);
  if (showProgram_) glDeleteProgram(showProgram_);
  const GLuint vaos[] = {paintVao_, showVao_}, buffers[] = {paintVbo_, paintIbo_, showVbo_},
               textures[] = {pageColor_, pageDepth_};
  glDeleteVertexArrays(2, vaos);
  glDeleteBuffers(3, buffers);
  glDeleteTextures(2, textures);
  if (pageFbo_) glDeleteFramebuffers(1, &pageFbo_);
}

const GlWorldPass::Mesh& GlWorldPass::MeshFor(MeshShape shape, int detail, Vec3 capsule) {
  // Every part of every figure asks for its mesh each frame: the shapes one unit mesh serves
  // are kept by shape and detail in a table, only capsules (one mesh per size) go to the map.
  const int s = static_cast<int>(shape);
  const bool tabled = shape != MeshShape::Capsule && s < kTabledShapes && detail >= 0 && detail < kTabledDetails;
  if (tabled && tabled_[s][detail]) return *tabled_[s][detail];
  MeshKey key{s, detail, capsule.x, capsule.y, capsule.z};
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  // Shapes other than the capsule scale with their size, so one unit mesh serves every size;
  // boxes and planes need no splitting with a depth buffer (a zero world scale keeps one piece).
  std::vector<MeshTriangle> tris;
  Vec3 size = shape == MeshShape::Capsule ? capsule : Vec3{1, 1, 1};
  MeshBuilder::Build(shape, size, {0, 0, 0}, {0, 0, 0}, tris, shape == MeshShape::Box ? 0 : detail);
  if (shape == MeshShape::Box && detail > 0) {
    // A box seen from one place shows at most one face of each pair: `detail` names which
    // (per axis, three states: 0 none, 1 the + face, 2 the - face, x + 3y + 9z), the rest are
    // left out before any corner is shaded.
    int state[3] = {detail % 3, detail / 3 % 3, detail / 9 % 3};
    std::vector<MeshTriangle> kept;
    for (const MeshTriangle& t : tris) {
      Vec3 n = t.v[0].normal;
      float c[3] = {n.x, n.y, n.z};
      for (int a = 0; a < 3; ++a)
        if (std::fabs(c[a]) > 0.5f && state[a] == (c[a] > 0 ? 1 : 2)) kept.push_back(t);
    }
    tris.swap(kept);
  }
  // Corners shared between triangles are stored once and indexed: the rasteriser then shades
  // each corner once per instance, not once per triangle that uses it.
  std::vector<float> data;
  std::vector<uint16_t> indices;
  std::map<std::array<float, 8>, uint16_t> seen;
  for (MeshTriangle& t : tris) {
    // Wound so the face's cross product agrees with its normals: front faces are then
    // clockwise on screen in this left-handed view.
    Vec3 face = Cross(t.v[1].position - t.v[0].position, t.v[2].position - t.v[0].position);
    if (Dot(face, t.v[0].normal + t.v[1].normal + t.v[2].normal) < 0) std::swap(t.v[1], t.v[2]);
    for (const MeshVertex& v : t.v) {
      std::array<float, 8> corner{v.position.x, v.position.y, v.position.z, v.normal.x,
                                  v.normal.y,   v.normal.z,   v.uv.x,       v.uv.y};
      auto [found, fresh] = seen.emplace(corner, static_cast<uint16_t>(seen.size()));
      if (fresh) data.insert(data.end(), corner.begin(), corner.end());
      indices.push_back(found->second);
    }
  }
  Mesh m;
  m.vertices = static_cast<GLsizei>(indices.size());
  m.corners = data;
  m.indices = indices;
  m.id = static_cast<uint32_t>(meshes_.size());
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  for (GLuint a = 3; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  triangleCounts_[key] = tris.size();
  const Mesh& made = meshes_.emplace(key, m).first->second;
  if (tabled) tabled_[s][detail] = &made;
  return made;
}

GLuint GlWorldPass::TextureFor(const std::string& sprite, int px, float uv[4]) {
  UITexture t = images_.Sprite(sprite, px, px);
  if (!t) return 0;
  uv[0] = t.u0;
  uv[1] = t.v0;
  uv[2] = t.u1 - t.u0;
  uv[3] = t.v1 - t.v0;
  return GlImageCache::TextureOf(t);
}

void GlWorldPass::Draw(Scene& scene, const Camera& camera, int width, int height,
                       const std::vector<WorldBillboard>& billboards) {
  auto collectStart = std::chrono::steady_clock::now();
  items_.clear();
  lastTriangles_ = lastInstances_ = lastDraws_ = sinceFlush_ = 0;
  if (!program_) return;
  View v;
  v.view = camera.ViewMatrix();
  v.t = 1.0f / std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  v.aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  v.nearClip = std::max(1e-3f, camera.nearClip);
  v.farClip = std::max(v.nearClip + 1e-3f, camera.farClip);
  v.width = width;
  v.height = height;
  Mat4 pose = v.view.Inverse();
  v.right = pose.MultiplyVector({1, 0, 0});
  v.up = pose.MultiplyVector({0, 1, 0});
  v.forward = pose.MultiplyVector({0, 0, 1});
  v.eye = pose.MultiplyPoint({0, 0, 0});

  viewProj_ = Projection(v.t, v.aspect, v.nearClip, v.farClip) * v.view;
  light_ = WorldPass::LightDirection();
  Collect(scene, camera, v, billboards);
  ++frame_;  // each program takes this draw's uniforms when first used in it
  ChoosePictures(camera, width, height);

  // Three passes, each cut into runs that share a mesh and its drawing state.
  flats_.clear();
  solids_.clear();
  ordered_.clear();
  for (const Item& it : items_)
    if (!it.pictured) (it.flat ? flats_ : it.blended ? ordered_ : solids_).push_back(&it);
  std::sort(flats_.begin(), flats_.end(), [](const Item* a, const Item* b) {
    if (a->flatHeight != b->flatHeight) return a->flatHeight < b->flatHeight;
    if (a->flatArea != b->flatArea) return a->flatArea < b->flatArea;
    return a->order < b->order;
  });
  // Solids by what their runs share, in hierarchy order within a run: sorted as plain keys and
  // item numbers (an item's number is its order), not through pointers into the items.
  solidKeys_.clear();
  for (const Item* it : solids_) solidKeys_.push_back({it->runKey, it->order});
  solidOrder_.Sort(solidKeys_);
  for (size_t k = 0; k < solidKeys_.size(); ++k) solids_[k] = &items_[solidKeys_[k].second];
  std::sort(ordered_.begin(), ordered_.end(), [](const Item* a, const Item* b) {
    if (a->sortKey != b->sortKey) return a->sortKey < b->sortKey;
    return a->order < b->order;
  });
  upload_.clear();
  runs_.clear();
  // The run key holds the mesh, the texture, the winding and the sidedness.
  auto same = [](const Item* a, const Item* b) { return a->runKey == b->runKey && a->blended == b->blended; };
  // Each level of flat things carries its own pull towards the eye, so levels need not be drawn
  // apart: the solid ones, which the depth buffer keeps apart by those pulls, go by what they
  // share (a battle's shadows and rings would each be a draw call of its own otherwise), the
  // see-through ones after them, lowest level first.
  int level = -1;
  const Item* levelKey = nullptr;
  solidKeys_.clear();
  seeThroughFlats_.clear();
  for (const Item* it : flats_) {
    if (!levelKey || it->flatHeight != levelKey->flatHeight || it->flatArea != levelKey->flatArea) {
      ++level;
      levelKey = it;
    }
    items_[it->order].inst.level = static_cast<float>(level);
    if (it->blended)
      seeThroughFlats_.push_back(it);
    else
      solidKeys_.push_back({it->runKey, it->order});
  }
  flatOrder_.Sort(solidKeys_);
  flats_.clear();
  for (const auto& key : solidKeys_) flats_.push_back(&items_[key.second]);
  flats_.insert(flats_.end(), seeThroughFlats_.begin(), seeThroughFlats_.end());
  size_t firstOrderedRun = 0;
  for (const auto* list : {&flats_, &solids_, &ordered_}) {
    size_t firstRun = runs_.size();
    if (list == &ordered_) firstOrderedRun = firstRun;
    for (const Item* it : *list) {
      if (runs_.size() == firstRun || !same(runs_.back().first, it))
        runs_.push_back({it, upload_.size(), 0, list == &flats_});
      upload_.push_back(it->inst);
      ++runs_.back().count;
    }
  }
  lastInstances_ = upload_.size();
  if (upload_.empty() && showVertices_.empty()) return;
  static const bool profile = std::getenv("MB_GL_PROFILE") != nullptr;
  if (profile)
    std::fprintf(stderr, "gl: world collect %.1f ms\n",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - collectStart).count());

  // A board standing still gives the same instances frame after frame: what the buffer already
  // holds is not sent again.
  const bool instancesSame = upload_.size() == uploaded_.size() &&
                             std::memcmp(upload_.data(), uploaded_.data(), upload_.size() * sizeof(Instance)) == 0;
  if (!instancesSame) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
                 GL_STREAM_DRAW);
  }
  BuildBatches(instancesSame);  // compares with the last frame's instances
  if (!instancesSame) uploaded_ = upload_;
  images_.Commit();  // the sprites the walk asked for, before a draw reads them
  PaintPictures();
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  size_t frameTriangles = 0;
  for (const Run& run : runs_)
    frameTriangles += run.batched ? run.indexCount / 3 : static_cast<size_t>(run.first->mesh->vertices / 3) * run.count;
  flushEvery_ = std::max(kFlushTriangles, frameTriangles / kFlushesPerFrame + 1);
  const bool handOverGround = frameTriangles < flushEvery_;
  for (size_t r = 0; r < runs_.size(); ++r) {
    if (r == firstOrderedRun) ShowPictures();  // solid, before what is seen through
    // The ground and its markings cover the screen: in a frame too small to be handed over in
    // shares, the rasterising threads start on them while the rest is binned.
    if (handOverGround && r > 0 && runs_[r - 1].flat && !runs_[r].flat && sinceFlush_ > 0) {
      glFlush();
      sinceFlush_ = 0;
    }
    const Run& run = runs_[r];
    const Item& it = *run.first;
    const bool flat = run.flat;
    glDepthMask(it.blended ? GL_FALSE : GL_TRUE);
    // Blending costs per pixel in a software rasteriser: solid runs go without it.
    if (it.blended || it.shape == MeshShape::Billboard)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    bool textured = it.texture && it.texture != white_;
    if (it.twoSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    // The batch's mirrored pieces are wound back when placed: every batched run winds alike.
    glFrontFace(it.mirrored && !run.batched ? GL_CCW : GL_CW);
    glBindTexture(GL_TEXTURE_2D, it.texture ? it.texture : white_);
    const Program& pr = Use(flat, run.batched, textured, it.twoSided);
    if (run.batched) {
      // The runs after it that lie next to it in the batch and draw alike go in the same call:
      // llvmpipe pays for every call about what it pays for a few hundred triangles.
      size_t indexEnd = run.indexOffset + run.indexCount;
      while (r + 1 < runs_.size() && r + 1 != firstOrderedRun) {
        const Run& next = runs_[r + 1];
        const Item& n = *next.first;
        if (!next.batched || next.flat != flat || next.indexOffset != indexEnd || n.blended != it.blended ||
            n.texture != it.texture || n.twoSided != it.twoSided || n.shape == MeshShape::Billboard ||
            it.shape == MeshShape::Billboard)
          break;
        indexEnd += next.indexCount;
        ++r;
      }
      glBindVertexArray(batchVao_);
      for (size_t done = 0; done < indexEnd - run.indexOffset;) {
        const size_t n = std::min(indexEnd - run.indexOffset - done, flushEvery_ * 3);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>((run.indexOffset + done) * sizeof(uint32_t)));
        ++lastDraws_;
        Submitted(n / 3);
        done += n;
      }
      continue;
    }
    glBindVertexArray(it.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(Instance);
    glUniform1f(pr.mirror, it.mirrored ? -1.0f : 1.0f);
    const size_t perInstance = static_cast<size_t>(it.mesh->vertices / 3);
    const size_t chunk = std::max<size_t>(1, flushEvery_ / std::max<size_t>(1, perInstance));
    for (size_t done = 0; done < run.count;) {
      const size_t n = std::min(run.count - done, chunk);
      auto at = [&](size_t floats) {
        return reinterpret_cast<void*>((run.begin + done) * sizeof(Instance) + floats * sizeof(float));
      };
      for (GLuint k = 0; k < 5; ++k) glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride, at(k * 4));
      glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride, at(20));
      glDrawElementsInstanced(GL_TRIANGLES, it.mesh->vertices, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(n));
      ++lastDraws_;
      Submitted(perInstance * n);
      done += n;
    }
  }
  if (firstOrderedRun >= runs_.size()) ShowPictures();
  if (sinceFlush_ > 0) glFlush();  // the last of the world draws while the UI is being binned
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
}

// llvmpipe bins a frame's triangles on the drawing thread and only sets its rasterising threads
// to work on what it has binned when told to (or when its bins fill up): left alone they wait
// for the whole world and then the thread waits for them. Handing over a share of the frame's
// triangles at a time lets them draw while the rest is still being binned; only a few shares,
// as every hand-over wakes every thread, which costs when the cores are busy with other work.
void GlWorldPass::Submitted(size_t triangles) {
  lastTriangles_ += triangles;
  sinceFlush_ += triangles;
  if (sinceFlush_ < flushEvery_) return;
  glFlush();
  sinceFlush_ = 0;
}

void GlWorldPass::SortMemo::Sort(std::vector<std::pair<uint64_t, uint32_t>>& keys) {
  // A board standing still lists the same keys frame after frame: last frame's order serves.
  if (keys == unsorted) {
    keys = sorted;
    return;
  }
  unsorted = keys;
  std::sort(keys.begin(), keys.end());
  sorted = keys;
}

void GlWorldPass::BuildBatches(bool instancesSame) {
  // Where each batched run lands, and a key of the runs' meshes and places among the instances:
  // when the instances are those of the last frame and the key matches the one the buffers
  // were built from, they are drawn again as they are.
  batchKey_.clear();
  size_t indexAt = 0;
  auto keep = [this](const void* p, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(p);
    batchKey_.insert(batchKey_.end(), b, b + bytes);
  };
  for (Run& run : runs_) {
    const Mesh& mesh = *run.first->mesh;
    run.batched = mesh.corners.size() / 8 <= kBatchedCorners && run.count > 1;
    if (!run.batched) continue;
    run.indexOffset = indexAt;
    run.indexCount = mesh.indices.size() * run.count;
    indexAt += run.indexCount;
    const Mesh* m = &mesh;
    keep(&m, sizeof m);
    keep(&run.first->mirrored, sizeof(bool));
    keep(&run.begin, sizeof run.begin);
    keep(&run.count, sizeof run.count);
  }
  const bool sameLayout = batchKey_ == builtBatchKey_;
  if (instancesSame && sameLayout) return;
  if (sameLayout && uploaded_.size() == upload_.size()) {
    // The same runs in the same places: only the corners of instances that changed (a figure
    // breathing, a squad walking) are placed again.
    size_t cursor = 0, dirtyFrom = SIZE_MAX, dirtyTo = 0;
    for (const Run& run : runs_) {
      if (!run.batched) continue;
      const Mesh& mesh = *run.first->mesh;
      const size_t corners = mesh.corners.size() / 8;
      for (size_t k = 0; k < run.count; ++k, cursor += corners) {
        const size_t at = run.begin + k;
        if (std::memcmp(&upload_[at], &uploaded_[at], sizeof(Instance)) == 0) continue;
        PlaceCorners(mesh, upload_[at], run.first->mirrored, &batchVertices_[cursor]);
        dirtyFrom = std::min(dirtyFrom, cursor);
        dirtyTo = cursor + corners;
      }
    }
    if (dirtyTo > dirtyFrom) {
      glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(dirtyFrom * sizeof(BatchVertex)),
                      static_cast<GLsizeiptr>((dirtyTo - dirtyFrom) * sizeof(BatchVertex)), &batchVertices_[dirtyFrom]);
    }
    return;
  }
  batchKey_.swap(builtBatchKey_);
  batchVertices_.clear();
  batchIndices_.clear();
  for (Run& run : runs_) {
    if (!run.batched) continue;
    const Mesh& mesh = *run.first->mesh;
    const size_t corners = mesh.corners.size() / 8;
    run.indexOffset = batchIndices_.size();
    for (size_t k = 0; k < run.count; ++k) {
      const uint32_t base = static_cast<uint32_t>(batchVertices_.size());
      batchVertices_.resize(base + corners);
      PlaceCorners(mesh, upload_[run.begin + k], run.first->mirrored, &batchVertices_[base]);
      AppendTriangles(mesh, base, run.first->mirrored, batchIndices_);
    }
    run.indexCount = batchIndices_.size() - run.indexOffset;
  }
  if (batchIndices_.empty()) return;
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVertices_.size() * sizeof(BatchVertex)),
               batchVertices_.data(), GL_STREAM_DRAW);
  glBindVertexArray(batchVao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchIndices_.size() * sizeof(uint32_t)),
               batchIndices_.data(), GL_STREAM_DRAW);
  glBindVertexArray(0);
}

// A placed mesh's triangles, its corners numbered from `base`; a mirrored one's are turned back,
// so that every placed piece winds alike.
void GlWorldPass::AppendTriangles(const Mesh& mesh, uint32_t base, bool mirrored, std::vector<uint32_t>& out) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    out.push_back(base + mesh.indices[i]);
    out.push_back(base + mesh.indices[i + (mirrored ? 2 : 1)]);
    out.push_back(base + mesh.indices[i + (mirrored ? 1 : 2)]);
  }
}

// One instance's corners in the world, lit as the instanced shader would light them.
void GlWorldPass::PlaceCorners(const Mesh& mesh, const Instance& in, bool mirrored, BatchVertex* out) {
  const float mirror = mirrored ? -1.0f : 1.0f;
  const float* r = in.rows;
  // Cofactor columns: the normal matrix up to the determinant, whose sign `mirror` is.
  Vec3 c0{r[0], r[4], r[8]}, c1{r[1], r[5], r[9]}, c2{r[2], r[6], r[10]};
  Vec3 n0 = Cross(c1, c2) * mirror, n1 = Cross(c2, c0) * mirror, n2 = Cross(c0, c1) * mirror;
  bool lit = in.uv[2] < 2.0f;
  float uw = lit ? in.uv[2] : in.uv[2] - 2.0f, uh = in.uv[3];
  auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const uint8_t col[4] = {byte(in.color[0]), byte(in.color[1]), byte(in.color[2]), byte(in.color[3])};
  const size_t corners = mesh.corners.size() / 8;
  for (size_t c = 0; c < corners; ++c) {
    const float* q = &mesh.corners[c * 8];
    BatchVertex& bv = out[c];
    bv.p[0] = r[0] * q[0] + r[1] * q[1] + r[2] * q[2] + r[3];
    bv.p[1] = r[4] * q[0] + r[5] * q[1] + r[6] * q[2] + r[7];
    bv.p[2] = r[8] * q[0] + r[9] * q[1] + r[10] * q[2] + r[11];
    if (lit) {
      Vec3 n = n0 * q[3] + n1 * q[4] + n2 * q[5];
      float len = std::sqrt(Dot(n, n));
      n = len > 0 ? n / len : Vec3{0, 1, 0};
      bv.n[0] = n.x;
      bv.n[1] = n.y;
      bv.n[2] = n.z;
    } else {
      bv.n[0] = bv.n[1] = bv.n[2] = 0;
    }
    bv.uv[0] = in.uv[0] + q[6] * uw;
    bv.uv[1] = in.uv[1] + q[7] * uh;
    std::copy(col, col + 4, bv.c);
    bv.level = in.level;
  }
}

}  // namespace engine

// What the GL world pass draws: the scene walked for its mesh renderers (on the pass's threads,
// see Collect), each placed, culled and given its level of detail, then its mesh and picture.
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/camera/Camera.h"
#include "engine/render/FigureRoot.h"
#include "engine/render/GlWorldPass.h"
#include "engine/render/WorldTransform.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kMeshTextureSize = 128;
constexpr float kSmallestFacePixels = 1.0f;  // projected area of a box face worth drawing

bool RoundShape(MeshShape s) {
  return s == MeshShape::Sphere || s == MeshShape::Cylinder || s == MeshShape::Cone || s == MeshShape::Capsule;
}

void FillInstance(float rows[12], const Mat4& m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) rows[r * 4 + c] = m.At(r, c);
}

float Determinant3(const Mat4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// model * translate(offset) * scale(s) for an affine model, without the two 4x4 products.
Mat4 OffsetAndScaled(const Mat4& model, Vec3 offset, Vec3 s) {
  Mat4 m = model;
  const float k[3] = {s.x, s.y, s.z};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) m.At(r, c) = model.At(r, c) * k[c];
  for (int r = 0; r < 3; ++r)
    m.At(r, 3) = model.At(r, 0) * offset.x + model.At(r, 1) * offset.y + model.At(r, 2) * offset.z + model.At(r, 3);
  return m;
}

float NonZero(float v) { return std::fabs(v) < 1e-5f ? (v < 0 ? -1e-5f : 1e-5f) : v; }

bool IsFigureRoot(const Node& n) {
  for (const auto& comp : n.components())
    if (ComponentCast<FigureRoot>(comp.get()) && !comp->IsDestroyed()) return true;
  return false;
}

}  // namespace

// Each level's outline strays from the true circle by about a pixel and a half at most (a
// circle of d pixels drawn with n segments misses it by d/2 (1 - cos(pi/n))).
int GlWorldPass::DetailFor(float px) { return px >= 96 ? 0 : px >= 56 ? 1 : px >= 32 ? 2 : px >= 16 ? 3 : 4; }

void GlWorldPass::AddComponents(Node& n, const Mat4& world, Vec3 scale, const Camera& camera, const View& v,
                                const Node* figure, std::vector<Item>& out) const {
  if (!camera.SeesLayer(n.layer())) return;
  const size_t before = out.size();
  for (const auto& comp : n.components()) {
    if (comp->IsDestroyed()) continue;
    if (const auto* mr = ComponentCast<MeshRenderer>(comp.get())) AddMesh(*mr, world, scale, v, out);
  }
  for (size_t k = before; k < out.size(); ++k) out[k].figure = figure;
}

void GlWorldPass::WalkInto(Node& parent, const Mat4& parentWorld, Vec3 parentScale, const Camera& camera, const View& v,
                           const Node* figure, std::vector<Item>& out, std::vector<const Node*>& standing) const {
  for (auto& chPtr : parent.children()) {
    Node& ch = *chPtr;
    if (!ch.ActiveInScene()) continue;
    Mat4 world = ChildWorld(parentWorld, ch.localPosition(), ch.localRotation(), ch.localScale());
    Vec3 scale = parentScale.Scaled(ch.localScale());
    const Node* within = figure || !IsFigureRoot(ch) ? figure : &ch;
    if (within == &ch && WalkStanding(ch, world, scale, camera, v, out)) {
      standing.push_back(&ch);
      continue;
    }
    AddComponents(ch, world, scale, camera, v, within, out);
    WalkInto(ch, world, scale, camera, v, within, out, standing);
  }
}

void GlWorldPass::Plan(Node& root) {
  // Whole subtrees of the root's children first; while that makes too few units to share, each
  // unit with children is opened (its own meshes, then each child's subtree), level by level,
  // so that a battle's army deep in the tree is cut up as well as a board's figures.
  units_.clear();
  const Mat4 rootWorld = root.LocalToWorld();
  const Vec3 rootScale = root.lossyScale();
  auto childUnits = [](Node& parent, const Mat4& world, Vec3 scale, std::vector<Unit>& out) {
    for (auto& chPtr : parent.children()) {
      Node& ch = *chPtr;
      if (!ch.ActiveInScene()) continue;
      out.push_back({&ch, ChildWorld(world, ch.localPosition(), ch.localRotation(), ch.localScale()),
                     scale.Scaled(ch.localScale()), true});
    }
  };
  childUnits(root, rootWorld, rootScale, units_);
  for (int level = 0; level < kSplitLevels && units_.size() < kEnoughUnits; ++level) {
    opened_.clear();
    bool any = false;
    for (const Unit& u : units_) {
      // A figure stays whole: its items must come out of the walk together.
      if (!u.subtree || u.node->children().empty() || IsFigureRoot(*u.node)) {
        opened_.push_back(u);
        continue;
      }
      opened_.push_back({u.node, u.world, u.scale, false});
      childUnits(*u.node, u.world, u.scale, opened_);
      any = true;
    }
    units_.swap(opened_);
    if (!any) break;
  }
}

void GlWorldPass::Collect(Scene& scene, const Camera& camera, const View& v,
                          const std::vector<WorldBillboard>& billboards) {
  // The walk is cut into units in the order it meets them: the nodes near the root one by one,
  // and below them whole subtrees (a squad, a cell with its figures). The units run on the
  // pool's threads into lists of their own, joined in order, so the items come out as one
  // walk would give them.
  Plan(scene.root());
  if (unitItems_.size() < units_.size()) {
    unitItems_.resize(units_.size());
    unitStanding_.resize(units_.size());
  }
  pool_.ForEach(units_.size(), [&](size_t i) {
    const Unit& u = units_[i];
    std::vector<Item>& out = unitItems_[i];
    std::vector<const Node*>& standing = unitStanding_[i];
    out.clear();
    standing.clear();
    const Node* figure = u.subtree && IsFigureRoot(*u.node) ? u.node : nullptr;
    if (figure && WalkStanding(*u.node, u.world, u.scale, camera, v, out)) {
      standing.push_back(figure);
      return;
    }
    AddComponents(*u.node, u.world, u.scale, camera, v, figure, out);
    if (u.subtree) WalkInto(*u.node, u.world, u.scale, camera, v, figure, out, standing);
  });
  billboardItems_.clear();
  for (const auto& b : billboards) {
    if (!camera.SeesLayer(b.layer)) continue;
    AddBillboard(b.position, b.size, b.size, b.color, b.sprite ? b.sprite : "engine/particle", 32, v, billboardItems_);
  }
  for (size_t i = 0; i < units_.size(); ++i) Finish(unitItems_[i]);
  Finish(billboardItems_);
}

// Joins a list to the frame's items with what only this thread may make: meshes and pictures
// (GL objects, the atlas).
void GlWorldPass::Finish(std::vector<Item>& found) {
  for (Item& it : found) {
    it.mesh = &MeshFor(it.shape, it.detail, it.capsule);
    if (it.sprite) {
      it.texture = TextureFor(it.sprite, it.texturePx, it.inst.uv);
      if (!it.texture) continue;  // a transparent sprite hides it
    } else if (it.shape == MeshShape::Billboard) {
      it.texture = white_;  // a plain coloured square
    }
    if (it.unlit) it.inst.uv[2] += 2;
    it.order = static_cast<uint32_t>(items_.size());
    it.runKey = RunKey(it);
    items_.push_back(it);
  }
}

void GlWorldPass::AddBillboard(Vec3 c, float width, float height, Color col, const char* sprite, int texturePx,
                               const View& v, std::vector<Item>& out) const {
  Vec3 viewCentre = v.view.MultiplyPoint(c);
  if (viewCentre.z <= v.nearClip || viewCentre.z > v.farClip) return;
  Item it{};
  it.shape = MeshShape::Billboard;
  it.sprite = sprite;
  it.texturePx = texturePx;
  it.unlit = true;
  it.blended = true;
  it.twoSided = true;
  it.sortKey = -viewCentre.z;
  // Turned to the camera: the quad's x and y follow the camera's right and up.
  Mat4 m;
  Vec3 r = v.right * width, u = v.up * height, f = v.forward;
  const Vec3 cols[4] = {r, u, f, c};
  for (int k = 0; k < 4; ++k) {
    m.At(0, k) = cols[k].x;
    m.At(1, k) = cols[k].y;
    m.At(2, k) = cols[k].z;
  }
  FillInstance(it.inst.rows, m);
  it.inst.color[0] = col.r;
  it.inst.color[1] = col.g;
  it.inst.color[2] = col.b;
  it.inst.color[3] = col.a;
  out.push_back(it);
}

GlWorldPass::Placement GlWorldPass::Place(const MeshRenderer& mr, const Mat4& model) {
  // Local placement of the unit mesh: offset, then size (a plane keeps its zero height apart).
  Placement pl;
  Vec3 size = mr.size;
  Vec3 s{1, 1, 1};
  if (mr.shape == MeshShape::Capsule)
    pl.capsule = {std::round(size.x * 1e4f) / 1e4f, std::round(size.y * 1e4f) / 1e4f, std::round(size.z * 1e4f) / 1e4f};
  else
    s = {NonZero(size.x), mr.shape == MeshShape::Plane ? 1.0f : NonZero(size.y), NonZero(size.z)};
  const Mat4 full = OffsetAndScaled(model, mr.offset, s);
  pl.full = full;
  // Bounds: the unit cube (or the capsule's box) through the full transform.
  Vec3 lo{-0.5f, -0.5f, -0.5f}, hi{0.5f, 0.5f, 0.5f};
  if (mr.shape == MeshShape::Plane) lo.y = hi.y = 0;
  if (mr.shape == MeshShape::Capsule) {
    lo = pl.capsule * -0.5f;
    hi = pl.capsule * 0.5f;
  }
  // World bounds without walking the corners: the centre, and the half size the columns span.
  Vec3 h = (hi - lo) * 0.5f, mid = (hi + lo) * 0.5f;
  Vec3 col[3] = {{full.At(0, 0), full.At(1, 0), full.At(2, 0)},
                 {full.At(0, 1), full.At(1, 1), full.At(2, 1)},
                 {full.At(0, 2), full.At(1, 2), full.At(2, 2)}};
  pl.centre = {full.At(0, 3) + col[0].x * mid.x + col[1].x * mid.y + col[2].x * mid.z,
               full.At(1, 3) + col[0].y * mid.x + col[1].y * mid.y + col[2].y * mid.z,
               full.At(2, 3) + col[0].z * mid.x + col[1].z * mid.y + col[2].z * mid.z};
  auto absv = [](Vec3 a) { return Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}; };
  pl.half = absv(col[0]) * h.x + absv(col[1]) * h.y + absv(col[2]) * h.z;
  pl.mirrored = Determinant3(full) < 0;
  return pl;
}

bool GlWorldPass::LiesFlat(MeshShape shape, Vec3 extent) {
  return shape == MeshShape::Plane ? extent.y <= 0.25f * std::max(extent.x, extent.z) + 1e-3f
                                   : extent.y <= 0.25f * std::min(extent.x, extent.z);
}

void GlWorldPass::AddMesh(const MeshRenderer& mr, const Mat4& model, Vec3 scale, const View& v,
                          std::vector<Item>& out) const {
  if (!mr.enabled() || !mr.visible) return;
  const Material& mat = mr.material;
  if (mat.color.a <= 0.001f) return;
  if (mr.shape == MeshShape::Billboard) {
    Vec3 c = model.MultiplyPoint(mr.offset);
    AddBillboard(c, mr.size.x * std::fabs(scale.x), mr.size.y * std::fabs(scale.y), mat.color,
                 mat.mainTexture.empty() ? nullptr : mat.mainTexture.c_str(), kMeshTextureSize, v, out);
    return;
  }
  const Placement pl = Place(mr, model);
  const Mat4& full = pl.full;
  const Vec3 capsule = pl.capsule, wc = pl.centre, we = pl.half;
  const Vec3 col[3] = {{full.At(0, 0), full.At(1, 0), full.At(2, 0)},
                       {full.At(0, 1), full.At(1, 1), full.At(2, 1)},
                       {full.At(0, 2), full.At(1, 2), full.At(2, 2)}};
  Vec3 wlo = wc - we, whi = wc + we;
  // The same box in view space (its bounds again), tested against each side of the view.
  const Mat4& vw = v.view;
  Vec3 vc{vw.At(0, 0) * wc.x + vw.At(0, 1) * wc.y + vw.At(0, 2) * wc.z + vw.At(0, 3),
          vw.At(1, 0) * wc.x + vw.At(1, 1) * wc.y + vw.At(1, 2) * wc.z + vw.At(1, 3),
          vw.At(2, 0) * wc.x + vw.At(2, 1) * wc.y + vw.At(2, 2) * wc.z + vw.At(2, 3)};
  Vec3 ve{std::fabs(vw.At(0, 0)) * we.x + std::fabs(vw.At(0, 1)) * we.y + std::fabs(vw.At(0, 2)) * we.z,
          std::fabs(vw.At(1, 0)) * we.x + std::fabs(vw.At(1, 1)) * we.y + std::fabs(vw.At(1, 2)) * we.z,
          std::fabs(vw.At(2, 0)) * we.x + std::fabs(vw.At(2, 1)) * we.y + std::fabs(vw.At(2, 2)) * we.z};
  const float guard = 1.6f, tx = guard * v.aspect / v.t, ty = guard / v.t;
  bool outMask = vc.z + ve.z < v.nearClip || vc.z - ve.z > v.farClip || tx * (vc.z + ve.z) - vc.x + ve.x < 0 ||
                 tx * (vc.z + ve.z) + vc.x + ve.x < 0 || ty * (vc.z + ve.z) - vc.y + ve.y < 0 ||
                 ty * (vc.z + ve.z) + vc.y + ve.y < 0;
  if (outMask) return;  // wholly beyond one side of the view

  Item it{};
  it.mirrored = pl.mirrored;
  Vec3 centre = vc;
  int detail = 0;
  if (RoundShape(mr.shape)) {
    float radius = (whi - wlo).Length() * 0.5f;
    float px = centre.z > v.nearClip ? radius / centre.z * v.t * static_cast<float>(v.height) : 1e9f;
    detail = DetailFor(px);
  }
  if (mr.shape == MeshShape::Box) {
    // Which face of each pair faces the eye: the eye lies outside that face's plane. A face
    // seen so small or so edge-on that it covers less than a pixel would colour about no
    // pixel centre: left out (a late board's figures are made of thousands of such faces), but
    // the box keeps its biggest face so that it never vanishes.
    Vec3 c = wc;
    const Vec3* axis = col;
    float sign = it.mirrored ? -1.0f : 1.0f;
    const float pixelsPerUnit = 0.5f * v.t * static_cast<float>(v.height);  // at distance 1
    int code = 0, weight = 1, biggest = 0, biggestState = 0;
    float biggestArea = -1;
    for (int a = 0; a < 3; ++a, weight *= 3) {
      Vec3 n = Cross(axis[(a + 1) % 3], axis[(a + 2) % 3]) * sign;  // outward, as long as the face's area
      int st = 0;
      Vec3 toEye = v.eye - (c + axis[a] * 0.5f);
      if (Dot(n, toEye) > 0) {
        st = 1;
      } else {
        toEye = v.eye - (c - axis[a] * 0.5f);
        if (Dot(-n, toEye) > 0) st = 2;
      }
      if (st == 0) continue;
      const float d2 = std::max(1e-12f, Dot(toEye, toEye));
      const float area = std::fabs(Dot(n, toEye)) / (d2 * std::sqrt(d2)) * pixelsPerUnit * pixelsPerUnit;
      if (area > biggestArea) {
        biggestArea = area;
        biggest = weight;
        biggestState = st;
      }
      if (area >= kSmallestFacePixels) code += st * weight;
    }
    if (code == 0 && biggestState) code = biggestState * biggest;
    detail = code == 0 ? 1 : code;  // the eye inside the box: nothing of it faces out (keep one face)
  }
  it.shape = mr.shape;
  it.detail = detail;
  it.capsule = capsule;
  if (!mat.mainTexture.empty()) {
    it.sprite = mat.mainTexture.c_str();
    it.texturePx = kMeshTextureSize;
  }
  it.twoSided = mr.shape == MeshShape::Plane;
  it.blended = SeenThrough(mat);
  Vec3 extent = whi - wlo;
  it.flat = LiesFlat(mr.shape, extent);
  // Heights within a hair count as one, so coplanar things fall back on their size.
  it.flatHeight = std::round(whi.y * 1000.0f) / 1000.0f;
  it.flatArea = -extent.x * extent.z;
  it.sortKey = -centre.z;
  it.lo = wlo;
  it.hi = whi;
  FillInstance(it.inst.rows, full);
  it.inst.color[0] = mat.color.r;
  it.inst.color[1] = mat.color.g;
  it.inst.color[2] = mat.color.b;
  it.inst.color[3] = mat.color.a;
  it.unlit = mat.unlit;
  out.push_back(it);
}

}  // namespace engine

/*
 * Draws the scene by painter's order, without a depth buffer. Walk visits the nodes, DrawMesh and
 * AddBillboard bring shapes into view space, and EmitPolygon clips, projects and stores the
 * triangles; Draw then sorts them and sends them in batches. SetObject has to run before an
 * object's first triangle, because its keys are copied into the triangles and the span that
 * follow. corners_ keeps creation order throughout, and each triangle finds its corners by its
 * sequence number.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kAmbient = 0.56f;
constexpr float kDiffuse = 0.5f;
constexpr float kGuard = 1.6f;  // clip a little outside the view so SDL never sees huge coordinates
constexpr int kMeshTextureSize = 128;

SDL_Color ToSdl(Color c) {
  // Rounds half away from zero like lround (the sum is exact in double), without the libm call.
  auto b = [](float f) { return static_cast<Uint8>(static_cast<double>(Clamp01(f) * 255.0f) + 0.5); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Normal transform: the inverse transpose of the upper 3x3.
Vec3 TransformNormal(const Mat4& inverse, Vec3 n) {
  // Under uneven scale the model matrix itself would tilt normals away from their surface.
  return Vec3{inverse.At(0, 0) * n.x + inverse.At(1, 0) * n.y + inverse.At(2, 0) * n.z,
              inverse.At(0, 1) * n.x + inverse.At(1, 1) * n.y + inverse.At(2, 1) * n.z,
              inverse.At(0, 2) * n.x + inverse.At(1, 2) * n.y + inverse.At(2, 2) * n.z}
      .Normalized();
}

}  // namespace

void CollectParticleBillboards(Scene& scene, std::vector<WorldBillboard>& out) {
  // Cleared before the lookup, so a scene without a ParticleWorld yields an empty list instead of
  // the previous contents.
  out.clear();
  auto* world = scene.FindSystem<ParticleWorld>();
  if (!world) return;
  world->ForEachSystem([&](const ParticleSystem& ps) {
    int layer = ps.node() ? ps.node()->layer() : 0;
    for (const Particle& p : ps.particles()) {
      // The alpha limit is about one step of an 8-bit channel.
      if (p.color.a <= 0.004f || p.size <= 0) continue;
      out.push_back({p.position, p.size, p.color, nullptr, layer});
    }
  });
}

Vec3 WorldPass::LightDirection() { return Vec3{0.35f, -1.0f, 0.55f}.Normalized(); }

float WorldPass::Brightness(Vec3 n) {
  // The light direction points away from the light, hence the minus; faces turned away get zero. A
  // face pointing straight down ends at 0.56, while one pointing straight up sums to about 1.04
  // and is capped at 1.
  float lambert = std::max(0.0f, Dot(n, -LightDirection()));
  float sky = 0.06f * (n.y * 0.5f + 0.5f);  // faces turned up read a touch brighter
  return std::min(1.0f, kAmbient + kDiffuse * lambert + sky);
}

void WorldPass::Draw(Scene& scene, const Camera& camera, int width, int height,
                     const std::vector<WorldBillboard>& billboards) {
  tris_.clear();
  // Has to restart together with corners_, since sequence * 3 is the index of a triangle's first
  // corner.
  sequence_ = 0;
  View v;
  v.view = camera.ViewMatrix();
  // The clamp keeps the tangent finite and above zero; a field of view of 90 degrees gives t = 1.
  v.t = 1.0f / std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  v.aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  // A near distance above zero keeps the projection's division by z valid, and the far plane is
  // held beyond it.
  v.nearClip = std::max(1e-3f, camera.nearClip);
  v.farClip = std::max(v.nearClip + 1e-3f, camera.farClip);
  v.width = width;
  v.height = height;
  corners_.clear();
  spans_.clear();
  // Makes the first triangle open a span; otherwise EmitPolygon would call back() on the emptied
  // spans_.
  objectOpen_ = true;
  Node& root = scene.root();
  // Walk handles children only, so components on the root itself are not drawn.
  Walk(root, root.LocalToWorld(), root.lossyScale(), camera, v);
  for (const auto& b : billboards) {
    if (!camera.SeesLayer(b.layer)) continue;
    Vec3 c = v.view.MultiplyPoint(b.position);
    // Keys sort ascending, so depth is negated: a centre at depth 10 has key -10 and is drawn
    // before one at depth 2.
    SetObject(1, -c.z);
    SDL_Texture* tex = sprites_.Get(b.sprite ? b.sprite : "engine/particle", 32, 32).texture;
    AddBillboard(c, b.size * 0.5f, b.size * 0.5f, b.color, tex, v);
  }

  SortBackToFront();
  lastTriangles_ = tris_.size();
  // Plain triangles without any see-through corner are drawn with blending off: the picture is
  // the same, and the software rasteriser then skips a scratch surface per triangle.
  auto opaque = [&](const Tri& t) {
    // A texture can carry its own alpha, so an opaque vertex colour is not enough to turn blending
    // off.
    if (t.texture) return false;
    const SDL_Vertex* c = &corners_[size_t{t.sequence} * 3];
    return c[0].color.a == 255 && c[1].color.a == 255 && c[2].color.a == 255;
  };
  size_t i = 0;
  while (i < tris_.size()) {
    SDL_Texture* tex = tris_[i].texture;
    bool solid = opaque(tris_[i]);
    batch_.clear();
    // Only neighbours in the sorted order are joined. Textures A, A, B, A take three calls;
    // gathering all of A into one would break the back-to-front order.
    for (; i < tris_.size() && tris_[i].texture == tex && opaque(tris_[i]) == solid; ++i) {
      const SDL_Vertex* c = &corners_[size_t{tris_[i].sequence} * 3];
      batch_.insert(batch_.end(), c, c + 3);
    }
    SDL_SetRenderDrawBlendMode(renderer_, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, tex, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void WorldPass::SortBackToFront() {
  // Sorting whole objects first and then the triangles inside each gives the same order as one
  // sort by (rank, object key, tie key, depth, sequence) on every triangle, in far fewer steps.
  // Objects whose keys are equal are merged before their triangles are sorted.
  std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) {
    if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
    if (a.objectKey != b.objectKey) return a.objectKey < b.objectKey;
    if (a.tieKey != b.tieKey) return a.tieKey < b.tieKey;
    return a.begin < b.begin;
  });
  // std::sort is not stable, so the sequence number settles equal depths and keeps the order the
  // same from frame to frame.
  auto byDepth = [](const Tri& a, const Tri& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  };
  sorted_.clear();
  size_t i = 0;
  while (i < spans_.size()) {
    size_t from = sorted_.size();
    const Span& first = spans_[i];
    for (; i < spans_.size() && spans_[i].layerRank == first.layerRank && spans_[i].objectKey == first.objectKey &&
           spans_[i].tieKey == first.tieKey;
         ++i)
      sorted_.insert(sorted_.end(), tris_.begin() + spans_[i].begin, tris_.begin() + spans_[i].end);
    std::sort(sorted_.begin() + static_cast<std::ptrdiff_t>(from), sorted_.end(), byDepth);
  }
  // From here tris_ is in draw order and the ranges in spans_ no longer match it, so this runs
  // once, after the last triangle is made.
  tris_.swap(sorted_);
}

void WorldPass::Walk(Node& parent, const Mat4& parentWorld, Vec3 parentScale, const Camera& camera, const View& v) {
  // World matrices and scales go down the tree once instead of each node walking up to the root.
  for (auto& chPtr : parent.children()) {
    Node& ch = *chPtr;
    // Skips the whole subtree, whereas the layer test below hides only this node's own meshes and
    // still visits its children.
    if (!ch.ActiveInScene()) continue;
    Mat4 world = parentWorld * Mat4::TRS(ch.localPosition(), ch.localRotation(), ch.localScale());
    Vec3 scale = parentScale.Scaled(ch.localScale());
    if (camera.SeesLayer(ch.layer())) {
      for (const auto& comp : ch.components()) {
        if (comp->IsDestroyed()) continue;
        if (auto* mr = ComponentCast<MeshRenderer>(comp.get())) DrawMesh(*mr, world, scale, v);
      }
    }
    Walk(ch, world, scale, camera, v);
  }
}

void WorldPass::DrawMesh(const MeshRenderer& mr, const Mat4& model, Vec3 scale, const View& v) {
  if (!mr.enabled() || !mr.visible) return;
  const Material& mat = mr.material;
  if (mat.color.a <= 0.001f) return;
  SDL_Texture* tex =
      mat.mainTexture.empty() ? nullptr : sprites_.Get(mat.mainTexture, kMeshTextureSize, kMeshTextureSize).texture;
  if (!mat.mainTexture.empty() && !tex) return;  // a transparent sprite hides the mesh
  if (mr.shape == MeshShape::Billboard) {
    // The offset follows the full model matrix, but the size takes only the scale, so node
    // rotation does not turn a billboard. The absolute value keeps a mirrored scale from swapping
    // its corners.
    Vec3 c = v.view.MultiplyPoint(model.MultiplyPoint(mr.offset));
    SetObject(1, -c.z);
    AddBillboard(c, mr.size.x * std::fabs(scale.x) * 0.5f, mr.size.y * std::fabs(scale.y) * 0.5f, mat.color, tex, v);
    return;
  }
  Mat4 modelView = v.view * model;
  const MeshCache::Mesh& mesh = meshes_.Get(mr.shape, mr.size, mr.offset, scale);
  if (mesh.triangles.empty() || OutsideView(modelView, mesh, v)) return;
  Mat4 inverse = model.Inverse();
  bool twoSided = mr.shape == MeshShape::Plane;
  // Sets the sort keys, so it comes before the first EmitPolygon call of this mesh.
  ClassifyObject(mr.shape, model, mesh, v);
  for (const MeshTriangle& t : mesh.triangles) {
    Vec3 p[3];
    for (int k = 0; k < 3; ++k) p[k] = modelView.MultiplyPoint(t.v[k].position);
    Vec3 centre = (p[0] + p[1] + p[2]) / 3.0f;
    // Drops only triangles more than 1000 units behind the eye; closer ones may reach across the
    // near plane and are left to the clipping.
    if (centre.z < -1e3f) continue;
    Vec3 face = Cross(p[1] - p[0], p[2] - p[0]);
    Vec3 avg = modelView.MultiplyVector(t.v[0].normal + t.v[1].normal + t.v[2].normal);
    // The vertex normals decide which way the face points, so neither the winding of the mesh nor
    // a mirrored scale can turn it inside out.
    if (Dot(face, avg) < 0) face = -face;
    // centre is also the line of sight: a face (0, 0, -1) at (0, 0, 5) gives -5 and is seen from
    // the front. Edge-on counts as back.
    bool back = Dot(face, centre) >= 0;  // the eye sits at the view-space origin
    if (back && !twoSided) continue;
    polyA_.clear();
    for (int k = 0; k < 3; ++k) {
      Vec3 n = TransformNormal(inverse, t.v[k].normal);
      // The far side of a plane is lit by the normal facing the viewer.
      if (back) n = -n;
      float light = mat.unlit ? 1.0f : Brightness(n);
      Color c{mat.color.r * light, mat.color.g * light, mat.color.b * light, mat.color.a};
      polyA_.push_back({p[k], c, t.v[k].uv});
    }
    EmitPolygon(polyA_, centre.z, tex, v);
  }
}

bool WorldPass::OutsideView(const Mat4& modelView, const MeshCache::Mesh& mesh, const View& v) {
  // The mesh lies inside its bounding box, so when all eight corners are beyond one clip plane
  // every triangle would be clipped away anyway.
  float tx = kGuard * v.aspect / v.t, ty = kGuard / v.t;
  int outMask = 0x3f;
  for (int i = 0; i < 8 && outMask; ++i) {
    Vec3 corner{i & 1 ? mesh.hi.x : mesh.lo.x, i & 2 ? mesh.hi.y : mesh.lo.y, i & 4 ? mesh.hi.z : mesh.lo.z};
    Vec3 p = modelView.MultiplyPoint(corner);
    int out = 0;
    if (p.z - v.nearClip < 0) out |= 1;
    if (v.farClip - p.z < 0) out |= 2;
    if (tx * p.z - p.x < 0) out |= 4;
    if (tx * p.z + p.x < 0) out |= 8;
    if (ty * p.z - p.y < 0) out |= 16;
    if (ty * p.z + p.y < 0) out |= 32;
    // A bit survives only if every corner is beyond that plane: masks 5 and 4 leave 4, so the mesh
    // is outside, while 4 and 8 leave 0 and it is kept. A box that merely misses the view
    // diagonally may pass, and its triangles are clipped later.
    outMask &= out;
  }
  return outMask != 0;
}

void WorldPass::ClassifyObject(MeshShape shape, const Mat4& model, const MeshCache::Mesh& mesh, const View& v) {
  // World bounds decide whether the object lies flat (ground, tiles, rings, shadows): those
  // are drawn before anything standing, lowest first, which painter's sorting by triangle
  // cannot get right where flat things overlap.
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (Vec3 local : mesh.points) {
    Vec3 p = model.MultiplyPoint(local);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  Vec3 extent = hi - lo;
  float footprint = std::min(extent.x, extent.z);
  // A plane is measured against its longer side, other shapes against their shorter one. A 4 by 4
  // slab 0.5 high is flat (limit 1), but a wall 10 long, 0.2 thick and 1 high is standing (limit
  // 0.05).
  bool flat = shape == MeshShape::Plane ? extent.y <= 0.25f * std::max(extent.x, extent.z) + 1e-3f
                                        : extent.y <= 0.25f * footprint;
  if (flat) {
    // Heights within a hair count as one, so coplanar things fall back on their size.
    SetObject(0, std::round(hi.y * 1000.0f) / 1000.0f, -extent.x * extent.z);
  } else {
    Vec3 centre = v.view.MultiplyPoint((lo + hi) * 0.5f);
    SetObject(1, -centre.z);
  }
}

void WorldPass::AddBillboard(Vec3 c, float hw, float hh, Color col, SDL_Texture* tex, const View& v) {
  // All four corners share one depth, so the near plane takes the whole square or none of it. The
  // caller has already set the sort keys.
  if (c.z <= v.nearClip) return;
  polyA_.clear();
  polyA_.push_back({{c.x - hw, c.y - hh, c.z}, col, {0, 1}});
  polyA_.push_back({{c.x + hw, c.y - hh, c.z}, col, {1, 1}});
  polyA_.push_back({{c.x + hw, c.y + hh, c.z}, col, {1, 0}});
  polyA_.push_back({{c.x - hw, c.y + hh, c.z}, col, {0, 0}});
  EmitPolygon(polyA_, c.z, tex, v);
}

// Cuts a convex polygon by the six view planes in turn and stores what is left as a fan of
// triangles. poly is used as working space and swapped with polyB_, so it must not be polyB_
// itself, and its contents are changed on return. depth comes from the caller, so clipping does
// not alter the sort order.
void WorldPass::EmitPolygon(std::vector<ClipVertex>& poly, float depth, SDL_Texture* texture, const View& v) {
  float tx = kGuard * v.aspect / v.t, ty = kGuard / v.t;
  const float nearZ = v.nearClip, farZ = v.farClip;
  auto clipBy = [&](auto dist) {
    polyB_.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const ClipVertex& a = poly[i];
      const ClipVertex& b = poly[(i + 1) % poly.size()];
      float da = dist(a.p), db = dist(b.p);
      if (da >= 0) polyB_.push_back(a);
      if ((da >= 0) != (db >= 0)) {
        // da = 1 and db = -3 give s = 0.25. Colour and uv are blended in view space, before the
        // perspective division, where they still vary linearly.
        float s = da / (da - db);
        polyB_.push_back({Lerp(a.p, b.p, s),
                          {Lerp(a.c.r, b.c.r, s), Lerp(a.c.g, b.c.g, s), Lerp(a.c.b, b.c.b, s), Lerp(a.c.a, b.c.a, s)},
                          {Lerp(a.uv.x, b.uv.x, s), Lerp(a.uv.y, b.uv.y, s)}});
      }
    }
    poly.swap(polyB_);
    return poly.size() >= 3;
  };
  auto inside = [&](const ClipVertex& cv) {
    Vec3 p = cv.p;
    return p.z - nearZ >= 0 && farZ - p.z >= 0 && tx * p.z - p.x >= 0 && tx * p.z + p.x >= 0 && ty * p.z - p.y >= 0 &&
           ty * p.z + p.y >= 0;
  };
  if (!std::all_of(poly.begin(), poly.end(), inside)) {  // most polygons need no clipping
    if (!clipBy([&](Vec3 p) { return p.z - nearZ; })) return;
    if (!clipBy([&](Vec3 p) { return farZ - p.z; })) return;
    if (!clipBy([&](Vec3 p) { return tx * p.z - p.x; })) return;
    if (!clipBy([&](Vec3 p) { return tx * p.z + p.x; })) return;
    if (!clipBy([&](Vec3 p) { return ty * p.z - p.y; })) return;
    if (!clipBy([&](Vec3 p) { return ty * p.z + p.y; })) return;
  }

  auto project = [&](const ClipVertex& cv) {
    // With t = 1, a square 800 pixel target and the point (5, 5, 10), both coordinates are 0.5,
    // landing at pixel (600, 200); y is flipped because screen rows grow downwards.
    float ndcX = v.t / v.aspect * cv.p.x / cv.p.z, ndcY = v.t * cv.p.y / cv.p.z;
    SDL_Vertex out;
    out.position = {(ndcX * 0.5f + 0.5f) * static_cast<float>(v.width),
                    (0.5f - ndcY * 0.5f) * static_cast<float>(v.height)};
    out.color = ToSdl(cv.c);
    out.tex_coord = {cv.uv.x, cv.uv.y};
    return out;
  };
  SDL_Vertex first = project(poly[0]);
  SDL_Vertex prev = project(poly[1]);
  for (size_t i = 2; i < poly.size(); ++i) {
    SDL_Vertex cur = project(poly[i]);
    corners_.push_back(first);
    corners_.push_back(prev);
    corners_.push_back(cur);
    // The span opens with the first surviving triangle, so an object clipped away entirely leaves
    // none. Until sorting, sequence_ equals the index in tris_, which lets begin and end serve as
    // a range there.
    if (objectOpen_) {
      spans_.push_back({rank_, objectKey_, tieKey_, sequence_, sequence_});
      objectOpen_ = false;
    }
    ++spans_.back().end;
    tris_.push_back({rank_, objectKey_, tieKey_, depth, texture, sequence_++});
    prev = cur;
  }
}

}  // namespace engine

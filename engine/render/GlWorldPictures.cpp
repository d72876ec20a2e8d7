// Figures drawn from pictures. A late board holds hundreds of small figures of a dozen or more
// parts each, and llvmpipe's cost follows the triangles; yet such a figure standing on the
// board looks the same frame after frame (its breathing lifts it by a fraction of a pixel).
// So a figure (FigureRoot) small on screen whose solid pieces stand as they stood the draw
// before is painted once, colour and depth, into a tile of a page: with the camera's own
// projection, only moved and scaled in clip space so that its box on screen lands on the tile
// pixel for pixel. Later draws show it with one quad over that box, each pixel taking its own
// texel's colour and depth, so it is what drawing the pieces would give, hidden by and hiding
// the rest of the world by depth as they would. A piece that changes (a new pose, a flash, a
// move of half a pixel or more) sends the figure back to being drawn as pieces until it stands
// still again. Planes lying flat (shadows, rings) and see-through pieces are always drawn as
// they are.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/render/GlWorldPass.h"
#include "engine/render/WorldTransform.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr size_t kPaintsPerDraw = 96;       // pictures painted in one draw at most
constexpr uint64_t kPictureKeptDraws = 16;  // a figure unseen for this many draws lets its tile go
constexpr uint64_t kPageKeptDraws = 600;    // the page, when no picture was shown for this many

constexpr size_t kValuesPerPiece = 20;  // an instance: three rows, colour, atlas rectangle

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * (1 + std::fabs(a)); }

uint32_t PieceCode(MeshShape shape, bool mirrored) { return static_cast<uint32_t>(shape) << 1 | (mirrored ? 1 : 0); }

// Where a world point lands on a screen of width x height, in pixels from the lower left; false
// when it lies outside the depth range.
bool ToScreen(const Mat4& m, Vec3 p, int width, int height, float& x, float& y) {
  const float cx = m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3);
  const float cy = m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3);
  const float cz = m.At(2, 0) * p.x + m.At(2, 1) * p.y + m.At(2, 2) * p.z + m.At(2, 3);
  const float cw = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
  if (cw <= 1e-6f || cz < -cw || cz > cw) return false;
  x = (cx / cw + 1) * 0.5f * static_cast<float>(width);
  y = (cy / cw + 1) * 0.5f * static_cast<float>(height);
  return true;
}

bool WithinHalfAPixel(float x0, float y0, float x1, float y1) {
  return std::fabs(x0 - x1) < 0.5f && std::fabs(y0 - y1) < 0.5f;
}

}  // namespace

// What a figure's picture holds: its opaque pieces, but for planes lying on the ground (its
// shadow, its ring), which keep their place among the ground's markings.
bool GlWorldPass::InPicture(MeshShape shape, bool blended, bool flat) {
  return !blended && shape != MeshShape::Billboard && !(flat && shape == MeshShape::Plane);
}

bool GlWorldPass::Look::SameAs(const Look& o) const {
  if (keys != o.keys || values.size() != o.values.size()) return false;
  for (size_t k = 0; k < values.size(); ++k)
    if (!Near(values[k], o.values[k])) return false;
  return true;
}

bool GlWorldPass::LookOf(size_t first, size_t end, int width, int height, Look& look, int box[4]) const {
  look.keys.clear();
  look.pieces.clear();
  look.values.clear();
  const float inf = std::numeric_limits<float>::infinity();
  Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
  const float* ref = items_[figureSolids_[first]].inst.rows;
  const float rx = ref[3], ry = ref[7], rz = ref[11];
  for (size_t k = first; k < end; ++k) {
    const Item& it = items_[figureSolids_[k]];
    lo = {std::min(lo.x, it.lo.x), std::min(lo.y, it.lo.y), std::min(lo.z, it.lo.z)};
    hi = {std::max(hi.x, it.hi.x), std::max(hi.y, it.hi.y), std::max(hi.z, it.hi.z)};
    look.keys.push_back(it.runKey);
    look.pieces.push_back(PieceCode(it.shape, it.mirrored));
    const Instance& in = it.inst;
    look.values.insert(look.values.end(), in.rows, in.rows + 12);
    float* moved = &look.values[look.values.size() - 12];
    moved[3] -= rx;
    moved[7] -= ry;
    moved[11] -= rz;
    look.values.insert(look.values.end(), in.color, in.color + 4);
    look.values.insert(look.values.end(), in.uv, in.uv + 4);
  }
  // The box on screen: every corner of the world bounds in front of the near plane.
  auto toScreen = [&](Vec3 p, float& x, float& y) { return ToScreen(viewProj_, p, width, height, x, y); };
  float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
  for (int c = 0; c < 8; ++c) {
    Vec3 p{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
    float x, y;
    if (!toScreen(p, x, y)) return false;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  if (!toScreen({rx, ry, rz}, look.x, look.y)) return false;
  // A pixel of margin each side: a pixel whose centre a piece covers lies inside.
  box[0] = static_cast<int>(std::floor(x0)) - 1;
  box[1] = static_cast<int>(std::floor(y0)) - 1;
  box[2] = static_cast<int>(std::ceil(x1)) + 1 - box[0];
  box[3] = static_cast<int>(std::ceil(y1)) + 1 - box[1];
  return box[0] >= 0 && box[1] >= 0 && box[0] + box[2] <= width && box[1] + box[3] <= height && box[2] <= kLargeTile &&
         box[3] <= kLargeTile;
}

// On the walk's threads: a figure whose picture was shown the last draw and whose solid pieces
// stand as painted is not turned into pieces at all; only its flat and see-through pieces are.
bool GlWorldPass::WalkStanding(Node& root, const Mat4& world, Vec3 scale, const Camera& camera, const View& v,
                               std::vector<Item>& out) const {
  if (!picturesOn_) return false;
  auto found = pictures_.find({&root, &camera});
  if (found == pictures_.end()) return false;
  const Picture& p = found->second;
  // The walk runs before the draw is counted: frame_ is still the last draw's.
  if (p.shownAt != frame_ || p.width != v.width || p.height != v.height ||
      std::memcmp(p.viewProj.m, viewProj_.m, sizeof viewProj_.m) != 0)
    return false;
  const Look& look = p.painted;
  const size_t before = out.size();
  size_t piece = 0;
  Vec3 ref{};
  bool same = true;
  auto visit = [&](auto& self, Node& n, const Mat4& nodeWorld, Vec3 nodeScale) -> void {
    if (camera.SeesLayer(n.layer()))
      for (const auto& comp : n.components()) {
        const auto* mr = comp->IsDestroyed() ? nullptr : ComponentCast<MeshRenderer>(comp.get());
        if (!mr || !mr->enabled() || !mr->visible || mr->material.color.a <= 0.001f) continue;
        const Material& mat = mr->material;
        if (mr->shape == MeshShape::Capsule) {  // its mesh follows its size: not compared here
          same = false;
          return;
        }
        const Placement pl = Place(*mr, nodeWorld);
        if (!InPicture(mr->shape, SeenThrough(mat), LiesFlat(mr->shape, pl.half * 2))) {
          AddMesh(*mr, nodeWorld, nodeScale, v, out);
          continue;
        }
        const Mat4& f = pl.full;
        if (piece >= look.pieces.size() || look.pieces[piece] != PieceCode(mr->shape, pl.mirrored)) {
          same = false;
          return;
        }
        if (piece == 0) ref = {f.At(0, 3), f.At(1, 3), f.At(2, 3)};
        const float* want = &look.values[piece * kValuesPerPiece];
        const float moved[3] = {ref.x, ref.y, ref.z};
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 4; ++c)
            if (!Near(f.At(r, c) - (c == 3 ? moved[r] : 0), want[r * 4 + c])) same = false;
        // Colour, then the atlas rectangle of an untextured piece (its width raised by 2 when unlit).
        const float tail[8] = {mat.color.r, mat.color.g, mat.color.b, mat.color.a, 0, 0, mat.unlit ? 2.0f : 0, 0};
        for (int k = 0; k < 8; ++k)
          if (!Near(tail[k], want[12 + k])) same = false;
        if (!same) return;
        ++piece;
      }
    for (auto& chPtr : n.children()) {
      Node& ch = *chPtr;
      if (!ch.ActiveInScene()) continue;
      self(self, ch, ChildWorld(nodeWorld, ch.localPosition(), ch.localRotation(), ch.localScale()),
           nodeScale.Scaled(ch.localScale()));
      if (!same) return;
    }
  };
  visit(visit, root, world, scale);
  float x = 0, y = 0;
  if (!same || piece != look.pieces.size() || !ToScreen(viewProj_, ref, v.width, v.height, x, y) ||
      !WithinHalfAPixel(x, y, look.x, look.y)) {
    out.resize(before);
    return false;
  }
  for (size_t k = before; k < out.size(); ++k) out[k].figure = &root;
  return true;
}

void GlWorldPass::AddShowQuad(const Picture& p) {
  int rect[4];
  TileRect(p.tile, rect);
  const float sx = static_cast<float>(rect[0] - p.boxX), sy = static_cast<float>(rect[1] - p.boxY);
  auto clipX = [&](int px) { return 2.0f * static_cast<float>(px) / static_cast<float>(p.width) - 1; };
  auto clipY = [&](int px) { return 2.0f * static_cast<float>(px) / static_cast<float>(p.height) - 1; };
  const float l = clipX(p.boxX), r = clipX(p.boxX + p.boxW), d = clipY(p.boxY), u = clipY(p.boxY + p.boxH);
  for (const auto& [x, y] : {std::pair{l, d}, {r, d}, {r, u}, {l, d}, {r, u}, {l, u}})
    showVertices_.push_back({x, y, sx, sy});
  ++lastPictures_;
}

void GlWorldPass::ChoosePictures(const Camera& camera, int width, int height) {
  lastPictures_ = 0;
  jobs_.clear();
  figureSolids_.clear();
  showVertices_.clear();
  if (!picturesOn_ || width <= 0 || height <= 0) return;
  // Those the walk found standing as painted: shown again.
  for (size_t u = 0; u < units_.size(); ++u)
    for (const Node* figure : unitStanding_[u]) {
      Picture& p = pictures_.at({figure, &camera});
      p.seen = p.shownAt = frame_;
      p.lastIsPainted = true;
      p.lastViewProj = viewProj_;
      AddShowQuad(p);
    }
  // The others, from their pieces.
  for (size_t b = 0; b < items_.size();) {
    const Node* figure = items_[b].figure;
    size_t e = b + 1;
    while (e < items_.size() && items_[e].figure == figure) ++e;
    const size_t from = b;
    b = e;
    if (!figure) continue;
    const size_t solidsAt = figureSolids_.size();
    for (size_t k = from; k < e; ++k) {
      const Item& it = items_[k];
      if (InPicture(it.shape, it.blended, it.flat)) figureSolids_.push_back(static_cast<uint32_t>(k));
    }
    int box[4];
    if (figureSolids_.size() == solidsAt || !LookOf(solidsAt, figureSolids_.size(), width, height, look_, box)) {
      figureSolids_.resize(solidsAt);
      continue;
    }
    Picture& p = pictures_[{figure, &camera}];
    p.seen = frame_;
    const bool viewSame =
        p.width == width && p.height == height && std::memcmp(p.lastViewProj.m, viewProj_.m, sizeof viewProj_.m) == 0;
    auto near = [](const Look& a, const Look& c) { return WithinHalfAPixel(a.x, a.y, c.x, c.y); };
    bool show = p.tile >= 0 && viewSame && std::memcmp(p.viewProj.m, viewProj_.m, sizeof viewProj_.m) == 0 &&
                near(p.painted, look_) && p.painted.SameAs(look_);
    const Look& last = p.lastIsPainted ? p.painted : p.last;
    if (!show && viewSame && jobs_.size() < kPaintsPerDraw && near(last, look_) && last.SameAs(look_) &&
        PreparePictures()) {
      // Standing as it stood: painted now, shown from now on (the page made when first needed).
      const bool small = box[2] <= kSmallTile && box[3] <= kSmallTile;
      if (p.tile >= 0 && !small && p.tile < kSmallTiles) {
        FreeTile(p.tile);
        p.tile = -1;
      }
      if (p.tile < 0) p.tile = TakeTile(box[2], box[3]);
      if (p.tile >= 0) {
        p.painted = look_;
        p.viewProj = viewProj_;
        std::copy(box, box + 4, &p.boxX);
        jobs_.push_back({&p, solidsAt, figureSolids_.size() - solidsAt});
        show = true;
      }
    }
    p.width = width;
    p.height = height;
    p.lastViewProj = viewProj_;
    std::swap(p.last, look_);
    p.lastIsPainted = false;
    if (!show) {
      figureSolids_.resize(solidsAt);
      continue;
    }
    p.shownAt = frame_;
    for (size_t k = solidsAt; k < figureSolids_.size(); ++k) items_[figureSolids_[k]].pictured = true;
    AddShowQuad(p);
  }
  // Figures gone from the view for a while give their tiles back.
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (frame_ - it->second.seen > kPictureKeptDraws) {
      FreeTile(it->second.tile);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  drawsWithoutPictures_ = lastPictures_ > 0 ? 0 : drawsWithoutPictures_ + 1;
  if (pageFbo_ && drawsWithoutPictures_ > kPageKeptDraws) ReleasePage();
}

}  // namespace engine

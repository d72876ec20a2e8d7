#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Segments around and rings from pole to pole of round shapes, per level of detail.
constexpr int kDetailSegments[MeshBuilder::kDetailLevels] = {16, 12, 10, 7, 5};
constexpr int kDetailRings[MeshBuilder::kDetailLevels] = {8, 6, 5, 4, 3};
constexpr float kPiecePerUnit = 1.0f;  // flat faces are split into pieces about this wide

void PushQuad(std::vector<MeshTriangle>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
              const MeshVertex& d) {
  out.push_back({{a, b, c}});
  out.push_back({{a, c, d}});
}

// A flat face split into nu x nv pieces: corner o, edges u and v (full length), normal n.
void Face(std::vector<MeshTriangle>& out, Vec3 o, Vec3 u, Vec3 v, Vec3 n, int nu, int nv) {
  for (int i = 0; i < nu; ++i) {
    for (int j = 0; j < nv; ++j) {
      float u0 = static_cast<float>(i) / static_cast<float>(nu),
            u1 = static_cast<float>(i + 1) / static_cast<float>(nu);
      float v0 = static_cast<float>(j) / static_cast<float>(nv),
            v1 = static_cast<float>(j + 1) / static_cast<float>(nv);
      auto at = [&](float a, float b) { return MeshVertex{o + u * a + v * b, n, {a, 1 - b}}; };
      PushQuad(out, at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1));
    }
  }
}

struct Ring {
  float y;       // height in lathe space
  float radial;  // distance from the axis in lathe space
  float ny, nr;  // profile normal in lathe space
};

// Turns a profile of rings around the Y axis. Lathe space is scaled by `scale` into local
// space; normals follow the inverse scale so they stay perpendicular to the surface.
void Lathe(std::vector<MeshTriangle>& out, const std::vector<Ring>& rings, Vec3 scale, Vec3 offset, int segments) {
  auto vertex = [&](const Ring& r, int seg, float v) {
    float phi = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    float c = std::cos(phi), s = std::sin(phi);
    Vec3 p{r.radial * c * scale.x, r.y * scale.y, r.radial * s * scale.z};
    Vec3 n = Vec3{r.nr * c / scale.x, r.ny / scale.y, r.nr * s / scale.z}.Normalized();
    return MeshVertex{p + offset, n, {static_cast<float>(seg) / static_cast<float>(segments), v}};
  };
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    float v0 = static_cast<float>(i) / static_cast<float>(rings.size() - 1);
    float v1 = static_cast<float>(i + 1) / static_cast<float>(rings.size() - 1);
    for (int seg = 0; seg < segments; ++seg) {
      MeshVertex a = vertex(rings[i], seg, v0), b = vertex(rings[i], seg + 1, v0);
      MeshVertex c = vertex(rings[i + 1], seg + 1, v1), d = vertex(rings[i + 1], seg, v1);
      if (rings[i].radial < 1e-6f) {
        out.push_back({{a, c, d}});  // a pole: one triangle per segment
      } else if (rings[i + 1].radial < 1e-6f) {
        out.push_back({{a, b, c}});
      } else {
        PushQuad(out, a, b, c, d);
      }
    }
  }
}

void Disc(std::vector<MeshTriangle>& out, float y, Vec3 radius, bool up, Vec3 offset, int segments) {
  Vec3 n{0, up ? 1.0f : -1.0f, 0};
  MeshVertex centre{Vec3{0, y, 0} + offset, n, {0.5f, 0.5f}};
  for (int seg = 0; seg < segments; ++seg) {
    auto rim = [&](int k) {
      float phi = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
      float c = std::cos(phi), s = std::sin(phi);
      return MeshVertex{Vec3{c * radius.x, y, s * radius.z} + offset, n, {0.5f + 0.5f * c, 0.5f - 0.5f * s}};
    };
    out.push_back({{centre, rim(seg), rim(seg + 1)}});
  }
}

std::vector<Ring> SphereRings(int count, float yShiftTop, float yShiftBottom) {
  std::vector<Ring> rings;
  for (int i = 0; i <= count; ++i) {
    float theta = kPi * static_cast<float>(i) / static_cast<float>(count);
    float y = std::cos(theta), r = std::sin(theta);
    if (i * 2 == count) {  // the equator appears twice when a capsule stretches it
      rings.push_back({y + yShiftTop, r, y, r});
      if (yShiftTop != yShiftBottom) rings.push_back({y + yShiftBottom, r, y, r});
      continue;
    }
    rings.push_back({y + (i * 2 < count ? yShiftTop : yShiftBottom), r, y, r});
  }
  return rings;
}

}  // namespace

int MeshBuilder::Pieces(float worldLength) {
  return std::clamp(static_cast<int>(std::ceil(std::fabs(worldLength) / kPiecePerUnit)), 1, 24);
}

void MeshBuilder::Build(MeshShape shape, Vec3 size, Vec3 offset, Vec3 worldScale, std::vector<MeshTriangle>& out,
                        int detail) {
  detail = std::clamp(detail, 0, kDetailLevels - 1);
  const int segs = kDetailSegments[detail], ringCount = kDetailRings[detail];
  Vec3 h = size * 0.5f;
  Vec3 ws{size.x * std::fabs(worldScale.x), size.y * std::fabs(worldScale.y), size.z * std::fabs(worldScale.z)};
  switch (shape) {
    case MeshShape::Box: {
      int px = Pieces(ws.x), py = Pieces(ws.y), pz = Pieces(ws.z);
      Vec3 o = offset;
      Face(out, o + Vec3{-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1}, px, py);  // front (-Z)
      Face(out, o + Vec3{h.x, -h.y, h.z}, {-size.x, 0, 0}, {0, size.y, 0}, {0, 0, 1}, px, py);    // back
      Face(out, o + Vec3{-h.x, -h.y, h.z}, {0, 0, -size.z}, {0, size.y, 0}, {-1, 0, 0}, pz, py);  // left
      Face(out, o + Vec3{h.x, -h.y, -h.z}, {0, 0, size.z}, {0, size.y, 0}, {1, 0, 0}, pz, py);    // right
      Face(out, o + Vec3{-h.x, h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, 1, 0}, px, pz);    // top
      Face(out, o + Vec3{-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, 0, -size.z}, {0, -1, 0}, px, pz);  // bottom
      break;
    }
    case MeshShape::Plane:
      Face(out, offset + Vec3{-h.x, 0, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, 1, 0}, Pieces(ws.x), Pieces(ws.z));
      break;
    case MeshShape::Billboard:
      Face(out, offset + Vec3{-h.x, -h.y, 0}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1}, 1, 1);
      break;
    case MeshShape::Sphere:
      Lathe(out, SphereRings(ringCount, 0, 0), h, offset, segs);
      break;
    case MeshShape::Cylinder:
      Lathe(out, {{1, 1, 0, 1}, {-1, 1, 0, 1}}, h, offset, segs);
      Disc(out, h.y, h, true, offset, segs);
      Disc(out, -h.y, h, false, offset, segs);
      break;
    case MeshShape::Cone:
      // Unit cone from radius 1 at y=-1 to the apex at y=1: the side normal is (2, 1) in profile.
      Lathe(out, {{1, 0, 1, 2}, {-1, 1, 1, 2}}, h, offset, segs);
      Disc(out, -h.y, h, false, offset, segs);
      break;
    case MeshShape::Capsule: {
      float r = std::max(1e-4f, std::min(h.x, h.z));
      float straight = std::max(0.0f, h.y - r);  // half the cylinder part
      float cap = std::min(r, h.y);              // a capsule shorter than wide is a squashed ball
      std::vector<Ring> rings = SphereRings(ringCount, straight / cap, -straight / cap);
      Lathe(out, rings, {h.x, cap, h.z}, offset, segs);
      break;
    }
  }
}

}  // namespace engine

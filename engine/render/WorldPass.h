#pragma once
// Draws the 3-D part of a scene through one camera: every visible MeshRenderer as lit
// triangles (and billboards turned to the camera), clipped at the near plane and sorted back
// to front, then handed to SDL_RenderGeometry. Owned by the Renderer; keeps scratch buffers.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshCache.h"

namespace engine {

class Camera;
class Node;
class Scene;
class SpriteCache;

// A camera-facing square the world pass draws besides meshes (particles, markers).
struct WorldBillboard {
  Vec3 position;      // world centre
  float size = 0.1f;  // world width and height
  Color color = Color::White();
  const char* sprite = nullptr;  // sprite path, or null for a soft round dot
  int layer = 0;
};

// Replaces `out` with the live particles of every particle system in the scene, as billboards
// (faded-out and empty ones left out).
void CollectParticleBillboards(Scene& scene, std::vector<WorldBillboard>& out);

class WorldPass {
 public:
  WorldPass(SDL_Renderer* renderer, SpriteCache& sprites) : renderer_(renderer), sprites_(sprites) {}

  // Draws into the renderer's current target, which is width x height pixels.
  void Draw(Scene& scene, const Camera& camera, int width, int height,
            const std::vector<WorldBillboard>& billboards = {});
  size_t lastTriangleCount() const { return lastTriangles_; }

  // Direction the light travels (world), and how much light every face gets regardless.
  static Vec3 LightDirection();
  static float Brightness(Vec3 worldNormal);

 private:
  // Painter's order: flat things lying on the ground first (lowest first), then every other
  // object by the depth of its centre, far first; inside an object, its triangles far first.
  struct Tri {
    int layerRank;    // 0: flat on the ground, 1: standing objects and billboards
    float objectKey;  // flat: height of the top; standing: minus the centre's depth
    float tieKey;     // flat things at one height: the larger first (a marker lies on its tile)
    float depth;      // this triangle's depth
    SDL_Texture* texture;
    uint32_t sequence;  // also where its corners sit in corners_
  };
  struct ClipVertex {
    Vec3 p;  // view space
    Color c;
    Vec2 uv;
  };
  struct View {
    Mat4 view;
    float t;  // 1 / tan(fov / 2)
    float aspect, nearClip, farClip;
    int width, height;
  };

  void Walk(Node& parent, const Mat4& parentWorld, Vec3 parentScale, const Camera& camera, const View& v);
  void DrawMesh(const MeshRenderer& mr, const Mat4& model, Vec3 scale, const View& v);
  void ClassifyObject(MeshShape shape, const Mat4& model, const MeshCache::Mesh& mesh, const View& v);
  static bool OutsideView(const Mat4& modelView, const MeshCache::Mesh& mesh, const View& v);
  void EmitPolygon(std::vector<ClipVertex>& poly, float depth, SDL_Texture* texture, const View& v);
  void AddBillboard(Vec3 centreView, float halfW, float halfH, Color c, SDL_Texture* tex, const View& v);
  void SetObject(int layerRank, float objectKey, float tieKey = 0) {
    objectOpen_ = true;
    rank_ = layerRank;
    objectKey_ = objectKey;
    tieKey_ = tieKey;
  }

  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  // The triangles one SetObject call made: tris_[begin, end) share its keys.
  struct Span {
    int layerRank;
    float objectKey, tieKey;
    uint32_t begin, end;
  };
  void SortBackToFront();

  std::vector<Tri> tris_, sorted_;
  std::vector<Span> spans_;
  bool objectOpen_ = true;
  std::vector<SDL_Vertex> corners_;  // three per triangle, in the order they were made
  MeshCache meshes_;
  std::vector<ClipVertex> polyA_, polyB_;
  std::vector<SDL_Vertex> batch_;
  uint32_t sequence_ = 0;
  int rank_ = 1;
  float objectKey_ = 0;
  float tieKey_ = 0;
  size_t lastTriangles_ = 0;
};

}  // namespace engine

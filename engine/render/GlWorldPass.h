#pragma once
// Draws the 3-D part of a scene through one camera with OpenGL: every shape's mesh is uploaded
// once (per level of detail) and drawn instanced, with the software pass's lighting in the
// vertex shader, a depth buffer and back-face culling. Only what cannot go through the depth
// buffer keeps an order: things lying flat on the ground (lowest first, each level pulled a
// little towards the eye so coplanar markings never fight), then, after the solid figures,
// see-through and textured pieces, billboards and particles from far to near.
// Owned by a GlRenderer; needs its context current.
#include <algorithm>
#include <cstdint>
#include <map>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/WorkerPool.h"
#include "engine/render/GlApi.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldPass.h"

namespace engine {

class Camera;
class GlImageCache;
class Node;
class Scene;

class GlWorldPass {
 public:
  explicit GlWorldPass(GlImageCache& images);
  ~GlWorldPass();
  GlWorldPass(const GlWorldPass&) = delete;
  GlWorldPass& operator=(const GlWorldPass&) = delete;
  bool ok() const { return program_ != 0; }
  const std::string& error() const { return error_; }

  // Draws into the bound framebuffer (width x height, viewport set, depth cleared).
  void Draw(Scene& scene, const Camera& camera, int width, int height, const std::vector<WorldBillboard>& billboards);
  size_t lastTriangleCount() const { return lastTriangles_; }
  size_t lastInstanceCount() const { return lastInstances_; }
  size_t lastDrawCalls() const { return lastDraws_; }

  // Projected size in pixels under which round shapes use fewer segments, per level.
  static int DetailFor(float projectedPixels);

  // Small figures standing still are drawn from pictures of them (FigureRoot); on by default.
  void SetFigurePictures(bool on) { picturesOn_ = on; }
  size_t lastPictureCount() const { return lastPictures_; }  // figures drawn from a picture
  size_t lastPaintedCount() const { return lastPainted_; }   // pictures painted in the last draw

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei vertices = 0;        // indices: three per triangle
    std::vector<float> corners;  // eight floats each: position, normal, uv (for batching)
    std::vector<uint16_t> indices;
    uint32_t id = 0;  // in the order meshes were made
  };
  using MeshKey = std::tuple<int, int, float, float, float>;  // shape, detail, capsule size
  struct Instance {
    float rows[12];  // the model matrix's first three rows
    float color[4];
    float uv[4];  // atlas rectangle: x, y, width (+2 when unlit), height
    float level;  // flat things: the level whose pull towards the eye applies
  };
  struct Item {
    const Mesh* mesh;
    GLuint texture;
    bool mirrored;  // negative determinant: the winding flips
    bool twoSided;  // planes are seen from both sides
    bool blended;   // see-through or textured
    bool flat;      // lies on the ground: drawn first, by (flatHeight, flatArea)
    float flatHeight, flatArea;
    float sortKey;       // ordered pass: minus the centre's depth (far first)
    Vec3 lo, hi;         // world bounds
    const Node* figure;  // the figure it belongs to (FigureRoot), or null
    bool pictured;       // drawn as part of its figure's picture
    uint32_t order;      // hierarchy order, keeps ties stable; also the item's place in items_
    uint64_t runKey;     // the mesh, texture, winding and sidedness a run of solids shares
    Instance inst;
    // Found by the walk; turned into mesh and texture afterwards, on the drawing thread.
    MeshShape shape;
    int detail;
    Vec3 capsule;
    const char* sprite;  // a picture to show on it, or null
    int texturePx;
    bool unlit;
  };
  struct View {
    Mat4 view;
    float t, aspect, nearClip, farClip;
    int width, height;
    Vec3 right, up, forward;  // the camera's axes in the world
    Vec3 eye;
  };

  const Mesh& MeshFor(MeshShape shape, int detail, Vec3 capsuleSize);
  static uint64_t RunKey(const Item& it) {
    return static_cast<uint64_t>(it.mesh->id) << 34 | static_cast<uint64_t>(it.texture) << 2 |
           static_cast<uint64_t>(it.mirrored) << 1 | static_cast<uint64_t>(it.twoSided);
  }
  static constexpr int kTabledShapes = 7, kTabledDetails = 27;  // box face codes go up to 26
  const Mesh* tabled_[kTabledShapes][kTabledDetails] = {};
  // One piece of the walk: a node's own meshes, or the node and everything below it.
  struct Unit {
    Node* node;
    Mat4 world;
    Vec3 scale;
    bool subtree;
  };
  static constexpr size_t kEnoughUnits = 64;  // to share among a few threads
  static constexpr int kSplitLevels = 6;
  void Collect(Scene& scene, const Camera& camera, const View& v, const std::vector<WorldBillboard>& billboards);
  void Plan(Node& root);
  void WalkInto(Node& parent, const Mat4& parentWorld, Vec3 parentScale, const Camera& camera, const View& v,
                const Node* figure, std::vector<Item>& out, std::vector<const Node*>& standing) const;
  bool WalkStanding(Node& root, const Mat4& world, Vec3 scale, const Camera& camera, const View& v,
                    std::vector<Item>& out) const;
  void AddComponents(Node& n, const Mat4& world, Vec3 scale, const Camera& camera, const View& v, const Node* figure,
                     std::vector<Item>& out) const;
  struct Placement {
    Mat4 full;          // the unit mesh into the world
    Vec3 capsule{};     // a capsule's size (its mesh is made to it)
    Vec3 centre, half;  // world bounds
    bool mirrored;      // a negative determinant: the winding flips
  };
  static Placement Place(const MeshRenderer& mr, const Mat4& model);
  static bool LiesFlat(MeshShape shape, Vec3 extent);
  void AddMesh(const MeshRenderer& mr, const Mat4& model, Vec3 scale, const View& v, std::vector<Item>& out) const;
  void AddBillboard(Vec3 worldCentre, float width, float height, Color c, const char* sprite, int texturePx,
                    const View& v, std::vector<Item>& out) const;
  std::vector<Unit> units_, opened_;
  std::vector<std::vector<Item>> unitItems_;
  std::vector<std::vector<const Node*>> unitStanding_;  // figures found standing as painted
  std::vector<Item> billboardItems_;
  void Finish(std::vector<Item>& found);
  WorkerPool pool_{std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 3)};
  struct Run {
    const Item* first;
    size_t begin, count;   // in upload_
    bool flat;             // in the flat pass
    bool batched = false;  // drawn from the CPU-placed batch buffer instead of instanced
    size_t indexOffset = 0, indexCount = 0;
  };
  struct BatchVertex {
    float p[3], n[3], uv[2];
    uint8_t c[4];
    float level;
  };
  static constexpr size_t kBatchedCorners = 64;  // meshes up to this size are batched
  void BuildBatches(bool instancesSame);
  static void PlaceCorners(const Mesh& mesh, const Instance& in, bool mirrored, BatchVertex* out);
  static void AppendTriangles(const Mesh& mesh, uint32_t base, bool mirrored, std::vector<uint32_t>& out);
  static void PointAtBatchVertices(GLsizei stride, size_t offset);
  void Submitted(size_t triangles);
  static constexpr size_t kFlushTriangles = 8192, kFlushesPerFrame = 4;
  size_t sinceFlush_ = 0, flushEvery_ = kFlushTriangles;
  std::vector<BatchVertex> batchVertices_;
  std::vector<unsigned char> batchKey_, builtBatchKey_;  // what the batch buffers were built from
  std::vector<Instance> uploaded_;                       // what the instance buffer holds
  std::vector<uint32_t> batchIndices_;
  GLuint batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;
  struct Program {
    GLuint id = 0;
    GLint viewProj = -1, light = -1, tex = -1, mirror = -1;
    bool built = false;  // tried
    uint64_t frame = 0;  // the draw whose uniforms it holds
  };
  static bool Build(Program& pr, bool flat, bool batched, bool textured, bool twoSided, std::string* error,
                    bool cropped = false);
  const Program& Use(bool flat, bool batched, bool textured, bool twoSided);
  Program programs_[2][2][2][2];  // [flat][batched][textured][two-sided]
  Mat4 viewProj_;
  Vec3 light_;
  uint64_t frame_ = 0;
  GLuint TextureFor(const std::string& sprite, int px, float uv[4]);

  GlImageCache& images_;
  GLuint program_ = 0, instanceVbo_ = 0, white_ = 0;
  std::string error_;
  std::map<MeshKey, Mesh> meshes_;
  std::map<MeshKey, size_t> triangleCounts_;
  std::vector<Item> items_;
  std::vector<Instance> upload_;
  std::vector<const Item*> flats_, solids_, ordered_;
  std::vector<std::pair<uint64_t, uint32_t>> solidKeys_;
  // Sorts run keys, or hands back last frame's result for the same keys.
  struct SortMemo {
    std::vector<std::pair<uint64_t, uint32_t>> unsorted, sorted;
    void Sort(std::vector<std::pair<uint64_t, uint32_t>>& keys);
  };
  SortMemo solidOrder_, flatOrder_;
  std::vector<const Item*> seeThroughFlats_;
  std::vector<Run> runs_;
  size_t lastTriangles_ = 0, lastInstances_ = 0, lastDraws_ = 0;

  // Pictures of figures (GlWorldPictures.cpp). A figure's picture holds what its solid pieces
  // drew, colour and depth, in a tile of one page; it is shown while the pieces stand as they
  // were painted, up to one common move of under half a pixel.
  struct Look {
    std::vector<uint64_t> keys;    // the pieces' run keys
    std::vector<uint32_t> pieces;  // their shapes, and whether mirrored
    std::vector<float> values;     // their instances, placed relative to the first piece
    float x = 0, y = 0;            // the first piece's place on screen, in pixels
    bool SameAs(const Look& o) const;
  };
  struct Picture {
    Look painted, last;           // as painted; as it stood the last draw
    bool lastIsPainted = false;   // it stood as painted the last draw (`last` not kept then)
    uint64_t shownAt = 0;         // the draw that last showed it
    Mat4 viewProj, lastViewProj;  // of the painting; of the last draw
    int width = 0, height = 0;
    int boxX = 0, boxY = 0, boxW = 0, boxH = 0;  // on screen, in pixels from the lower left
    int tile = -1;                               // where it is painted; none until it is (or once its tile went)
    uint64_t seen = 0;                           // the draw that last met it
  };
  struct PictureJob {
    Picture* picture;
    size_t first, count;  // its solid pieces in figureSolids_
  };
  struct PaintVertex {
    BatchVertex v;
    float crop[4];  // clip space scale (x, y) and offset (x, y, times w): the screen into the tile
  };
  struct ShowVertex {
    float x, y;            // clip space
    float shiftX, shiftY;  // from the screen's pixel to the page's
  };
  // One page of pictures: small tiles in its lower half, large ones in its upper half.
  static constexpr int kPagePx = 1024, kSmallTile = 32, kLargeTile = 64;
  static constexpr int kSmallPerRow = kPagePx / kSmallTile, kLargePerRow = kPagePx / kLargeTile;
  static constexpr int kSmallTiles = kSmallPerRow * (kPagePx / 2 / kSmallTile);
  static constexpr int kLargeTiles = kLargePerRow * (kPagePx / 2 / kLargeTile);
  static bool InPicture(MeshShape shape, bool blended, bool flat);
  static bool SeenThrough(const Material& m) { return m.color.a < 0.999f || !m.mainTexture.empty(); }
  void ChoosePictures(const Camera& camera, int width, int height);
  bool PreparePictures();
  bool PreparePicturePrograms();
  void MakePictureBuffers();
  bool MakePage();
  void ReleasePage();
  bool LookOf(size_t first, size_t end, int width, int height, Look& look, int box[4]) const;
  int TakeTile(int w, int h);
  void FreeTile(int tile);
  void TileRect(int tile, int rect[4]) const;
  void PaintPictures();
  void ShowPictures();
  void AddShowQuad(const Picture& p);
  bool picturesOn_ = true;
  // By the figure's and the camera's addresses, which are never followed: a figure made where
  // a gone one lived meets its entry, and is shown from it only when it looks as painted.
  std::map<std::pair<const Node*, const Camera*>, Picture> pictures_;
  std::vector<int> freeSmall_, freeLarge_;
  std::vector<uint32_t> figureSolids_;
  std::vector<PictureJob> jobs_;
  std::vector<PaintVertex> paintVertices_;
  std::vector<BatchVertex> batchScratch_;
  std::vector<uint32_t> paintIndices_[2];  // one-sided, two-sided
  std::vector<ShowVertex> showVertices_;
  Look look_;
  GLuint pageFbo_ = 0, pageColor_ = 0, pageDepth_ = 0;
  GLuint paintVao_ = 0, paintVbo_ = 0, paintIbo_ = 0, showVao_ = 0, showVbo_ = 0, showProgram_ = 0;
  Program paintPrograms_[2];     // [two-sided]
  bool picturesBroken_ = false;  // the page or its programs could not be made
  size_t lastPictures_ = 0, lastPainted_ = 0;
  uint64_t drawsWithoutPictures_ = 0;
};

}  // namespace engine

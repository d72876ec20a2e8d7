// Cost of one drawn frame with many unit-like figures on a board at the phone size the game
// uses, through each renderer (named by renderer), and the late board of the real game.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/window/GameWindow.h"
#include "battle/SoldierMotion.h"
#include "bench/BattleWorld.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FigureRoot.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteTable.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

void AddPart(Scene& scene, Node* parent, MeshShape shape, Vec3 pos, Vec3 size, Color c) {
  Node* n = scene.CreateNode("part", parent);
  n->SetLocalPosition(pos);
  auto* mr = n->AddComponent<MeshRenderer>();
  mr->shape = shape;
  mr->size = size;
  mr->material.color = c;
}

// A figure of about 500 triangles: body, head, limbs, a weapon and a hat, each its own node.
void AddFigure(Scene& scene, Node* parent, Vec3 at) {
  Node* unit = scene.CreateNode("unit", parent);
  unit->SetLocalPosition(at);
  unit->SetLocalScale({0.5f, 0.5f, 0.5f});
  Node* model = scene.CreateNode("model", unit);
  AddPart(scene, model, MeshShape::Capsule, {0, 0.8f, 0}, {0.6f, 1.0f, 0.5f}, Color::FromHex("#3C8CE7"));
  AddPart(scene, model, MeshShape::Sphere, {0, 1.55f, 0}, {0.45f, 0.45f, 0.45f}, Color::FromHex("#F2C9A0"));
  AddPart(scene, model, MeshShape::Box, {-0.22f, 0.25f, 0}, {0.18f, 0.5f, 0.18f}, Color::FromHex("#2B2F45"));
  AddPart(scene, model, MeshShape::Box, {0.22f, 0.25f, 0}, {0.18f, 0.5f, 0.18f}, Color::FromHex("#2B2F45"));
  AddPart(scene, model, MeshShape::Cylinder, {-0.42f, 0.9f, 0}, {0.14f, 0.5f, 0.14f}, Color::FromHex("#3C8CE7"));
  AddPart(scene, model, MeshShape::Cylinder, {0.42f, 0.9f, 0}, {0.14f, 0.5f, 0.14f}, Color::FromHex("#3C8CE7"));
  AddPart(scene, model, MeshShape::Box, {0.55f, 1.0f, 0.2f}, {0.06f, 0.9f, 0.06f}, Color::FromHex("#C0C0C8"));
  AddPart(scene, model, MeshShape::Cone, {0, 1.9f, 0}, {0.5f, 0.35f, 0.5f}, Color::FromHex("#E8403A"));
}

void BuildBoard(Scene& scene, int figures) {
  scene.SetScreenSize({720, 1280});
  Node* camNode = scene.CreateNode("Main Camera");
  camNode->SetPosition({0, 14, -12});
  camNode->LookAt({0, 0, 2});
  auto* cam = camNode->AddComponent<Camera>();
  cam->fieldOfView = 50;
  Node* board = scene.CreateNode("board");
  AddPart(scene, board, MeshShape::Plane, {0, 0, 0}, {30, 0, 40}, Color::FromHex("#7BCB55"));
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(figures) * 0.6f)));
  for (int i = 0; i < figures; ++i) {
    int col = i % columns, row = i / columns;
    float x = (static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * 0.6f;
    float z = static_cast<float>(row) * 0.6f - 6.0f;
    AddFigure(scene, board, {x, 0, z});
  }
}

void RenderFigures(benchmark::State& state, RendererRequest request) {
  Scene scene;
  BuildBoard(scene, static_cast<int>(state.range(0)));
  OffscreenRenderer out(720, 1280, request);
  if (!out.ok()) {
    state.SkipWithError(out.error().c_str());
    return;
  }
  if (request == RendererRequest::OpenGL && out.kind() != RendererKind::OpenGL) {
    state.SkipWithError(("no OpenGL here: " + out.fallbackReason()).c_str());
    return;
  }
  for (auto _ : state) out.Render(scene);
  state.counters["triangles"] = static_cast<double>(out.lastTriangleCount());
}
// The software renderer keeps the old name so earlier figures compare.
void BM_RenderFigures(benchmark::State& state) { RenderFigures(state, RendererRequest::Software); }
void BM_RenderFigures_gl(benchmark::State& state) { RenderFigures(state, RendererRequest::OpenGL); }
BENCHMARK(BM_RenderFigures)->Arg(100)->Arg(750)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFigures_gl)->Arg(100)->Arg(750)->Unit(benchmark::kMillisecond);

}  // namespace

// The late board of the issue: the game's own scene (board, scenery, UI) with every cell holding
// a squad of nine blue figures (441) and a full red line-up opposite, drawn at 720x1280 by each
// renderer in the same run. Built once from the real assets through a headless game session.
namespace {

// The game as it starts (a new board); the late board adds its figures to this same session.
mbapp::GameSession* NewBoard() {
  // Never destroyed: the session outlives the benchmarks and the process ends without its teardown.
  static auto* holder = new std::unique_ptr<mbapp::GameSession>();
  auto& session = *holder;
  if (session) return session.get();
  mbapp::AppOptions o;
  o.headless = true;
  o.seed = 7;
  o.dataDir = MB_SOURCE_ASSETS;
  o.profile = (std::filesystem::temp_directory_path() / "mb_bench_profile.db").string();
  std::filesystem::remove(o.profile);
  session = std::make_unique<mbapp::GameSession>(o);
  std::string error;
  int code = 0;
  if (!session->Start(&error, &code)) {
    std::fprintf(stderr, "bench: the game did not start: %s\n", error.c_str());
    session.reset();
    return nullptr;
  }
  for (int i = 0; i < 30; ++i) session->StepFrame();
  return session.get();
}

mbapp::GameSession* LateBoard() {
  static bool filled = false;
  mbapp::GameSession* session = NewBoard();
  if (!session || filled) return session;
  filled = true;
  engine::Scene& scene = session->scene();
  // Posed every frame as the game's figures are: breathing while they stand, their running dust
  // off until they run (as a soldier keeps it).
  auto breathe = [](engine::Node* figure) {
    figure->AddComponent<SoldierMotion>();
    figure->AddComponent<engine::FigureRoot>();
    if (auto* a = figure->GetComponentInChildren<engine::Animator>(true)) a->Play("idle");
    if (auto* dust = figure->GetComponentInChildren<engine::ParticleSystem>(true)) dust->node()->SetActive(false);
  };
  const char* blue[] = {"daobing", "dunbing", "qiangbing", "gongjianshou", "fashi", "cike", "qishi"};
  const char* red[] = {"daobinglv2", "dunbinglv6", "qiangbinglv2", "gongjianshoulv2",
                       "fashilv2",   "cikelv2",    "qishilv2"};
  int placed = 0;
  for (int cell = 0; cell < 49; ++cell) {
    int row = cell / 7, col = cell % 7;
    float cx = 6.1f + 1.8f * static_cast<float>(col), cz = 7.2f - 1.8f * static_cast<float>(row);
    for (int k = 0; k < 9; ++k) {
      engine::Node* n = engine::Resources::Instantiate(std::string("Perfabs/soldier/") + blue[cell % 7], scene);
      if (!n) continue;
      n->SetPosition({cx + 0.5f * static_cast<float>(k % 3 - 1), 0.1f, cz + 0.5f * static_cast<float>(k / 3 - 1)});
      n->SetLocalScale({0.45f, 0.45f, 0.45f});
      breathe(n);
      ++placed;
    }
  }
  for (int i = 0; i < 35; ++i) {  // five rows of seven, turned to face the board
    engine::Node* n = engine::Resources::Instantiate(std::string("Perfabs/soldier/red/") + red[i % 7], scene);
    if (!n) continue;
    n->SetPosition({6.1f + 1.8f * static_cast<float>(i % 7), 0, 12.6f + 1.6f * static_cast<float>(i / 7)});
    n->SetRotation(engine::Quat::Euler({0, 180, 0}));
    breathe(n);
  }
  session->StepFrame();
  std::fprintf(stderr, "bench: late board with %d blue figures and 35 red\n", placed);
  return session;
}

// The window's real frame (events, the game's step, drawing, the overlay, presenting) at
// 720x1280 with vsync on, as the game runs it; needs a display (xvfb-run in CI).
void WindowFrames(benchmark::State& state, RendererRequest request, bool late) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -s '-screen 0 800x1400x24'");
    return;
  }
  mbapp::GameSession* s = late ? LateBoard() : NewBoard();
  if (!s) {
    state.SkipWithError("the game did not start");
    return;
  }
  mbapp::WindowOptions wo;
  wo.fitToDesktop = false;
  wo.renderer = request;
  mbapp::GameWindow window(wo);
  std::string why;
  if (!window.Open(&why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  if (request == RendererRequest::OpenGL && window.rendererKind() != RendererKind::OpenGL) {
    state.SkipWithError("no OpenGL context in the window");
    return;
  }
  auto step = [&](float dt) { s->StepFrame(dt); };
  for (int i = 0; i < 10; ++i) window.RunFrame(s->scene(), 1.0f / 60, step);
  double drawMs = 0;
  for (auto _ : state) {
    window.RunFrame(s->scene(), 1.0f / 60, step);
    drawMs += window.lastDrawMs();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_ms"] = drawMs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  window.Close();
}

// The window during a battle under way: 441 blue units against a full enemy grid, bullets, bars
// and effects, the battle's own frames stepped by the window. Run it in a process of its own
// (it boots its own game).
void BM_WindowBattle_gl(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -s '-screen 0 800x1400x24'");
    return;
  }
  battlebench::BattleWorld world;
  mbapp::WindowOptions wo;
  wo.fitToDesktop = false;
  wo.renderer = RendererRequest::OpenGL;
  mbapp::GameWindow window(wo);
  std::string why;
  if (!window.Open(&why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  if (window.rendererKind() != RendererKind::OpenGL) {
    state.SkipWithError("no OpenGL context in the window");
    return;
  }
  auto begin = [&] {
    world.G().SetState(Game::GAME_STATE_MAIN);
    world.Steps(2);
    world.Armies(441, 5, 294, 5);
    world.StartBattle();
    world.Steps(30);
  };
  begin();
  auto step = [&](float) { world.Step(); };
  double drawMs = 0;
  for (auto _ : state) {
    if (!world.Fighting()) {
      state.PauseTiming();
      begin();
      state.ResumeTiming();
    }
    window.RunFrame(*world.scene, battlebench::kFrame, step);
    drawMs += window.lastDrawMs();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_ms"] = drawMs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  window.Close();
}

void BM_WindowNewBoard_gl(benchmark::State& state) { WindowFrames(state, RendererRequest::OpenGL, false); }
void BM_WindowNewBoard_software(benchmark::State& state) { WindowFrames(state, RendererRequest::Software, false); }
void BM_WindowLateBoard_gl(benchmark::State& state) { WindowFrames(state, RendererRequest::OpenGL, true); }
void BM_WindowLateBoard_software(benchmark::State& state) { WindowFrames(state, RendererRequest::Software, true); }

void RenderLateBoard(benchmark::State& state, RendererRequest request, bool screenshot) {
  mbapp::GameSession* s = LateBoard();
  if (!s) {
    state.SkipWithError("the game did not start");
    return;
  }
  OffscreenRenderer out(720, 1280, request);
  if (!out.ok()) {
    state.SkipWithError(out.error().c_str());
    return;
  }
  if (request == RendererRequest::OpenGL && out.kind() != RendererKind::OpenGL) {
    state.SkipWithError(("no OpenGL here, the software fallback would run: " + out.fallbackReason()).c_str());
    return;
  }
  std::string file = (std::filesystem::temp_directory_path() / "mb_bench_shot.png").string();
  out.Render(s->scene());  // caches filled, as in a running game
  for (auto _ : state) {
    // The board lives between frames as in the window; only the drawing is timed.
    state.PauseTiming();
    s->StepFrame(1.0f / 60);
    state.ResumeTiming();
    out.Render(s->scene());
    if (screenshot) out.SavePng(file);
  }
  state.counters["triangles"] = static_cast<double>(out.lastTriangleCount());
  if (GlRenderer* gl = out.glRenderer())
    state.counters["pictures"] = static_cast<double>(gl->world().lastPictureCount());
}

// Writing the PNG alone, of the GL late-board frame.
void BM_LateBoardPng(benchmark::State& state) {
  mbapp::GameSession* s = LateBoard();
  if (!s) {
    state.SkipWithError("the game did not start");
    return;
  }
  OffscreenRenderer out(720, 1280);
  out.Render(s->scene());
  std::string file = (std::filesystem::temp_directory_path() / "mb_bench_shot.png").string();
  for (auto _ : state) out.SavePng(file);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

// The pictures the Main screen paints before its first frame (their shapes; the texts' glyphs
// come from the font library), at the sizes it asks for.
void BM_PaintMainScreenSprites(benchmark::State& state) {
  engine::AssetPath::SetRoot(MB_SOURCE_ASSETS);
  std::shared_ptr<const engine::SpriteTable> table = engine::SpriteTable::FromAssets();
  const std::pair<const char*, std::pair<int, int>> wanted[] = {
      {"Texture/UI/top_bar", {720, 128}},    {"Texture/UI/tips_bg", {608, 120}},
      {"Texture/UI/bubble", {528, 136}},     {"Texture/UI/btn_buy", {304, 128}},
      {"Texture/UI/btn_start", {192, 128}},  {"Texture/UI/move_bg", {192, 96}},
      {"Texture/UI/hand", {152, 152}},       {"Texture/UI/level_bg", {136, 96}},
      {"Texture/Board/lock_20", {128, 128}}, {"Texture/UI/money_bg", {240, 64}},
      {"Texture/UI/bar_bg", {480, 32}},      {"Texture/UI/bar_fill", {480, 24}},
      {"Texture/UI/btn_sigin", {88, 88}},    {"Texture/UI/btn_hero", {88, 88}},
      {"Texture/UI/btn_gacha", {88, 88}},    {"Texture/UI/btn_set", {88, 88}},
      {"Texture/UI/btn_task", {88, 88}},     {"Texture/UI/btn_shop", {88, 88}},
      {"Texture/UI/btn_box", {88, 88}},      {"Texture/UI/medal", {72, 72}},
      {"Texture/UI/icon_gold", {64, 64}},    {"Texture/UI/icon_diamond", {56, 56}},
      {"Texture/UI/btn_plus", {48, 48}},     {"Texture/UI/red_dot", {32, 32}}};
  std::vector<std::pair<engine::SpriteStyle, std::pair<int, int>>> sprites;
  for (const auto& [path, size] : wanted) sprites.emplace_back(table->Resolve(path), size);
  engine::SpritePainter painter(nullptr);
  long pixels = 0;
  for (auto _ : state)
    for (const auto& [style, size] : sprites) {
      SDL_Surface* s = painter.Paint(style, size.first, size.second);
      pixels += static_cast<long>(size.first) * size.second;
      SDL_FreeSurface(s);
    }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

// The game's own frame on the late board with nothing drawn: what the window pays besides drawing.
void BM_LateBoardStep(benchmark::State& state) {
  mbapp::GameSession* s = LateBoard();
  if (!s) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) s->StepFrame(1.0f / 60);
}

void BM_LateBoard_software(benchmark::State& state) { RenderLateBoard(state, RendererRequest::Software, false); }
void BM_LateBoard_gl(benchmark::State& state) { RenderLateBoard(state, RendererRequest::OpenGL, false); }
void BM_LateBoardScreenshot_software(benchmark::State& state) {
  RenderLateBoard(state, RendererRequest::Software, true);
}
void BM_LateBoardScreenshot_gl(benchmark::State& state) { RenderLateBoard(state, RendererRequest::OpenGL, true); }
// The new board's window frames run before the late board's figures join the session.
BENCHMARK(BM_WindowNewBoard_gl)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_WindowNewBoard_software)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_LateBoardStep)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LateBoard_software)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LateBoard_gl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LateBoardScreenshot_software)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LateBoardScreenshot_gl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LateBoardPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintMainScreenSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowLateBoard_gl)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_WindowLateBoard_software)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_WindowBattle_gl)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

/*
 * Builds one game-like scene, a tiled field with units under a full set of widgets, and saves it
 * as a picture to be looked at; it checks no expectations. Small helpers create the nodes: Mesh
 * places a coloured shape, Unit stacks several of them into a figure, and R places a UI rectangle.
 * The scene is built first, then stepped once, drawn and saved, so nodes added after the step
 * would miss it.
 */
#pragma GCC diagnostic ignored "-Wconversion"
#include <gtest/gtest.h>
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/AssetPath.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
using namespace engine;
// The size goes to the renderer and not to the node's scale, so children of the node are not
// stretched. The position is relative to the parent; pieces of the field pass null.
static Node* Mesh(Scene& s, Node* parent, const char* n, MeshShape sh, Vec3 p, Vec3 size, const char* hex) {
  Node* x = s.CreateNode(n, parent); x->SetLocalPosition(p);
  auto* mr = x->AddComponent<MeshRenderer>(); mr->shape = sh; mr->size = size; mr->material.color = Color::FromHex(hex); return x;
}
// Both anchors share one point, so the rectangle hangs from that point of its parent and does not
// stretch with it.
static Node* R(Scene& s, Node* parent, const char* n, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f,0.5f}) {
  Node* x = s.CreateNode(n, parent); auto* r = x->AddComponent<UIRect>(); r->anchorMin = r->anchorMax = anchor; r->sizeDelta = size; r->SetAnchoredPosition(pos); return x;
}
// Heights are measured from the unit's own origin at ground level. The parts overlap slightly to
// leave no gaps: the body reaches from 0.1 to 0.8, the head starts at 0.77 and ends at 1.13, and
// the crown starts at 1.11.
static void Unit(Scene& s, Vec3 at, const char* body, bool crown) {
  Node* u = s.CreateNode("unit"); u->SetPosition(at);
  // 0.11 is the top of a tile: its centre at 0.05 plus half its height of 0.12.
  Mesh(s, u, "shadow", MeshShape::Plane, {0, 0.11f, 0}, {0.7f, 0, 0.7f}, "#00000040");
  Mesh(s, u, "body", MeshShape::Capsule, {0, 0.45f, 0}, {0.45f, 0.7f, 0.45f}, body);
  Mesh(s, u, "head", MeshShape::Sphere, {0, 0.95f, 0}, {0.36f, 0.36f, 0.36f}, "#FFD9B3");
  Mesh(s, u, "shield", MeshShape::Box, {-0.28f, 0.5f, -0.05f}, {0.08f, 0.4f, 0.32f}, "#C0C6D0");
  Mesh(s, u, "sword", MeshShape::Box, {0.3f, 0.6f, 0}, {0.06f, 0.55f, 0.06f}, "#E0E4EA");
  if (crown) Mesh(s, u, "crown", MeshShape::Cone, {0, 1.22f, 0}, {0.3f, 0.22f, 0.3f}, "#FFD23F");
  auto* q = Mesh(s, u, "quality", MeshShape::Billboard, {0, 1.45f, 0}, {0.3f, 0.3f, 0}, "#FFFFFF");
  q->GetComponent<MeshRenderer>()->material.mainTexture = "Texture/material/quality4";
}
TEST(ZZScratch, Showcase) {
  // Set before the renderer is made at the end, because that is when the sprite table is read.
  AssetPath::SetRoot(MB_SOURCE_ASSETS);
  Scene s; s.SetScreenSize({720, 1280});
  // The position comes first, since LookAt turns the node from where it stands.
  Node* cam = s.CreateNode("cam"); cam->SetPosition({0, 11, -10.5f}); cam->LookAt({0, 0, 1.2f});
  auto* c = cam->AddComponent<Camera>(); c->fieldOfView = 48; c->clearColor = Color::FromHex("#8FD3FF");
  Mesh(s, nullptr, "ground", MeshShape::Plane, {0, 0, 0}, {30, 0, 40}, "#7BCB55");
  // Seven by seven tiles, 0.95 apart and 0.88 wide, which leaves gaps of 0.07. The shift of -3.2
  // moves the whole board towards the camera.
  for (int x = -3; x <= 3; ++x) for (int z = -3; z <= 3; ++z) {
    // Marks seven tiles in the three far rows: x = -1 and 2 for z = 1, x = -2 and 1 for z = 2, x =
    // -3, 0 and 3 for z = 3. A negative multiple of 3 also leaves remainder 0, so both sides of
    // the board count.
    bool locked = (x + z) % 3 == 0 && z > 0;
    Mesh(s, nullptr, "tile", MeshShape::Box, {x * 0.95f, 0.05f, z * 0.95f - 3.2f}, {0.88f, 0.12f, 0.88f}, locked ? "#8C8A84" : "#EDE6D3");
  }
  // These positions are tile centres: 0.95 and -4.15 belong to tile x = 1, z = -1, since -0.95 -
  // 3.2 = -4.15. A change of the spacing or shift has to be repeated here.
  Unit(s, {0, 0, -3.2f}, "#3C8CE7", false);
  Unit(s, {0.95f, 0, -4.15f}, "#3C8CE7", true);
  Unit(s, {-1.9f, 0, -2.25f}, "#3C8CE7", false);
  // The remainder keeps its sign in C++, so i = -1 stands at z = 2.9, i = 1 at 4.1 and the even
  // ones at 3.5.
  for (int i = -2; i <= 2; ++i) Unit(s, {i * 1.1f, 0, 3.5f + (i % 2) * 0.6f}, "#E8403A", i == 0);
  // Even trees go to x = -6 and odd ones to 6, from z = -4 to 7.2. Half the height, 0.9, puts
  // their feet on the ground.
  for (int i = 0; i < 8; ++i) Mesh(s, nullptr, "tree", MeshShape::Cone, {-6.0f + (i % 2) * 12.0f, 0.9f, -4.0f + i * 1.6f}, {1.2f, 1.8f, 1.2f}, "#2F9E44");
  Node* canvas = s.CreateNode("Canvas"); canvas->AddComponent<UIRect>(); canvas->AddComponent<Canvas>();
  Node* top = R(s, canvas, "top", {0, -60}, {720, 120}, {0.5f, 1});
  top->AddComponent<Image>()->color = Color::FromHex("#00000040");
  Node* coin = R(s, top, "coin", {-300, 0}, {64, 64}); coin->AddComponent<Image>()->sprite = "Texture/UI/icon_jinbi";
  Node* gold = R(s, top, "gold", {-190, 0}, {150, 60}); auto* gt = gold->AddComponent<Text>(); gt->text = "12.5K"; gt->fontSize = 40; gt->outline = true; gt->alignment = TextAlign::MiddleLeft;
  Node* gem = R(s, top, "gem", {20, 0}, {60, 60}); gem->AddComponent<Image>()->sprite = "Texture/UI/icon_zuanshi";
  Node* gemt = R(s, top, "gemt", {120, 0}, {130, 60}); auto* gmt = gemt->AddComponent<Text>(); gmt->text = "350"; gmt->fontSize = 40; gmt->outline = true; gmt->alignment = TextAlign::MiddleLeft;
  Node* lvl = R(s, top, "lvl", {280, 0}, {130, 60}); auto* lt = lvl->AddComponent<Text>(); lt->text = "第 12 关"; lt->fontSize = 36; lt->outline = true;
  Node* buy = R(s, canvas, "buy", {0, 110}, {300, 120}, {0.5f, 0}); buy->AddComponent<Image>()->sprite = "Texture/UI/btn_buy_green";
  Node* bt = R(s, buy, "t", {0, 12}, {280, 60}); auto* btt = bt->AddComponent<Text>(); btt->text = "购买"; btt->fontSize = 44; btt->outline = true;
  Node* bp = R(s, buy, "p", {0, -28}, {280, 40}); auto* bpt = bp->AddComponent<Text>(); bpt->text = "1.2K"; bpt->fontSize = 30; bpt->color = Color::FromHex("#FFF3A8");
  // Reaches 152 across and 62 up from the button's centre, just over its corner at 150 and 60.
  Node* dot = R(s, buy, "dot", {135, 45}, {34, 34}); dot->AddComponent<Image>()->sprite = "Texture/UI/reddot";
  Node* start = R(s, canvas, "start", {250, 110}, {160, 120}, {0.5f, 0}); start->AddComponent<Image>()->sprite = "Texture/UI/btn_start_yellow";
  Node* st = R(s, start, "t", {0, 4}, {150, 60}); auto* stt = st->AddComponent<Text>(); stt->text = "开战"; stt->fontSize = 40; stt->outline = true;
  const char* icons[] = {"Texture/UI/icon_hero", "Texture/UI/icon_task", "Texture/UI/icon_shop", "Texture/UI/icon_gacha"};
  // Centres at -220, -340, -460 and -580 from the top; 96 high and 120 apart leaves gaps of 24.
  for (int i = 0; i < 4; ++i) { Node* ic = R(s, canvas, "ic", {60, -220.0f - i * 120}, {96, 96}, {0, 1}); ic->AddComponent<Image>()->sprite = icons[i]; }
  Node* box = R(s, canvas, "box", {-60, -220}, {100, 100}, {1, 1}); box->AddComponent<Image>()->sprite = "Texture/UI/iconBoxClose";
  Node* bar = R(s, canvas, "bar", {-60, -290}, {110, 22}, {1, 1}); bar->AddComponent<Image>()->sprite = "Texture/UI/box_bar";
  // As large as the bar behind it; at 0.6 it shows 66 of the 110 pixels.
  Node* fill = R(s, bar, "fill", {0, 0}, {110, 22}); auto* fi = fill->AddComponent<Image>(); fi->sprite = "Texture/UI/hero_hp_b"; fi->fillMethod = FillMethod::Horizontal; fi->fillAmount = 0.6f;
  Node* rib = R(s, canvas, "rib", {-70, -380}, {120, 50}, {1, 1}); rib->AddComponent<Image>()->sprite = "Texture/UI/chuanqi";
  Node* word = R(s, canvas, "word", {-70, -440}, {120, 50}, {1, 1}); word->AddComponent<Image>()->sprite = "Texture/UI/txt_jinbi";
  Node* unk = R(s, canvas, "unk", {-70, -520}, {110, 80}, {1, 1}); unk->AddComponent<Image>()->sprite = "Texture/UI/something_new";
  s.Step(0.02f);
  // The size repeats the one given to SetScreenSize, so layout and picture agree. The path is
  // fixed, and a new run replaces the last picture.
  OffscreenRenderer off(720, 1280); off.Render(s); off.SavePng("/tmp/showcase.png");
}

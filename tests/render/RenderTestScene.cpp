/*
 * Builds one fixed world in the constructor, with two helpers that each create a node, attach the
 * component that gives it a rect or a mesh, and return the node. The 3D part comes first, then the
 * render texture with its camera and cube, then the canvas, whose picture shows that same texture.
 * Nodes that tests move or probe are kept in the struct's pointers; they belong to the scene
 * member, so they last no longer than it does. Nothing is drawn here: a test steps the scene and
 * hands it to a renderer.
 */
#include "render/RenderTestScene.h"

using namespace engine;

namespace rendertest {

Node* TestScene::AddRect(Node* parent, const char* name, Vec2 pos, Vec2 size) {
  Node* n = scene.CreateNode(name, parent);
  auto* r = n->AddComponent<UIRect>();
  r->sizeDelta = size;
  r->SetAnchoredPosition(pos);
  return n;
}

// The size goes to the renderer and the node's scale stays untouched, so a child mesh does not
// inherit its parent's size.
Node* TestScene::AddMesh(const char* name, MeshShape shape, Vec3 pos, Vec3 size, Color c, Node* parent) {
  Node* n = scene.CreateNode(name, parent);
  n->SetLocalPosition(pos);
  auto* mr = n->AddComponent<MeshRenderer>();
  mr->shape = shape;
  mr->size = size;
  mr->material.color = c;
  return n;
}

TestScene::TestScene() {
  scene.SetScreenSize({kWidth, kHeight});
  Node* camNode = scene.CreateNode("Main Camera");
  camNode->SetTag("MainCamera");
  camNode->SetPosition({0, 8, -8});
  camNode->LookAt({0, 0, 1});
  camera = camNode->AddComponent<Camera>();
  camera->fieldOfView = 50;
  // Every layer but the showcase one, so the cube shows up only through the texture.
  camera->cullingMask = ~(1u << kShowcaseLayer);

  AddMesh("ground", MeshShape::Plane, {0, 0, 0}, {20, 0, 20}, Color::FromHex("#7BCB55"));
  // Nine tiles 1 wide at steps of 1.1, leaving gaps of 0.1; z runs over -3.6, -2.5 and -1.4. A
  // centre at 0.05 with height 0.1 rests each on the ground.
  for (int x = -1; x <= 1; ++x)
    for (int z = -1; z <= 1; ++z)
      AddMesh("tile", MeshShape::Box, {static_cast<float>(x) * 1.1f, 0.05f, static_cast<float>(z) * 1.1f - 2.5f},
              {1, 0.1f, 1}, Color::FromHex("#E9E3D2"));
  // Here and for the shapes below, y is half the height, so each stands on the ground; this box's
  // top is at y = 1.
  redBox = AddMesh("redBox", MeshShape::Box, {0, 0.5f, 0}, {1, 1, 1}, Color::FromHex("#E8403A"));
  AddMesh("blueBall", MeshShape::Sphere, {-2.2f, 0.5f, 0.5f}, {1, 1, 1}, Color::FromHex("#3C8CE7"));
  AddMesh("capsule", MeshShape::Capsule, {2.2f, 0.7f, 0.5f}, {0.7f, 1.4f, 0.7f}, Color::FromHex("#F2B134"));
  AddMesh("cone", MeshShape::Cone, {-1.2f, 0.5f, 2.5f}, {0.9f, 1, 0.9f}, Color::FromHex("#9B5DE5"));
  AddMesh("drum", MeshShape::Cylinder, {1.2f, 0.4f, 2.5f}, {0.9f, 0.8f, 0.9f}, Color::FromHex("#2EC4B6"));

  // A showcase: a yellow cube on its own layer, seen by a camera that draws into a texture.
  showcase = std::make_shared<RenderTexture>();
  showcase->width = 128;
  showcase->height = 128;
  Node* showNode = scene.CreateNode("showcaseCamera");
  showNode->SetPosition({50, 1.5f, -3});
  showNode->LookAt({50, 0.5f, 0});
  auto* showCam = showNode->AddComponent<Camera>();
  showCam->targetTexture = showcase;
  showCam->cullingMask = 1u << kShowcaseLayer;
  showCam->clearColor = Color::FromHex("#2B2F45");
  AddMesh("showcaseCube", MeshShape::Box, {50, 0.5f, 0}, {1.4f, 1.4f, 1.4f}, Color::FromHex("#FFE03A"))
      ->SetLayer(kShowcaseLayer);

  canvas = scene.CreateNode("Canvas");
  canvas->AddComponent<UIRect>();
  auto* cv = canvas->AddComponent<Canvas>();
  // Twice the 360 x 640 screen both ways, so a canvas unit is half a pixel: the 300 x 110 button
  // covers 150 x 55.
  cv->referenceResolution = {720, 1280};

  Node* topBar = AddRect(canvas, "topBar", {0, 590}, {720, 100});
  topBar->AddComponent<Image>()->color = Color::FromHex("#00000055");
  Node* coin = AddRect(topBar, "coin", {-300, 0}, {64, 64});
  coin->AddComponent<Image>()->sprite = "Texture/UI/icon_jinbi";
  Node* gold = AddRect(topBar, "gold", {-170, 0}, {180, 64});
  auto* goldText = gold->AddComponent<Text>();
  goldText->text = "12.5K";
  goldText->fontSize = 44;
  goldText->outline = true;

  button = AddRect(canvas, "btnStart", {0, -480}, {300, 110});
  auto* img = button->AddComponent<Image>();
  img->color = Color::FromHex("#3FB93A");
  img->cornerRadius = 30;
  button->AddComponent<Button>();
  label = AddRect(button, "label", {0, 0}, {280, 90});
  auto* t = label->AddComponent<Text>();
  t->text = "开始 Go";
  t->fontSize = 52;
  t->color = Color::White();

  Node* bar = AddRect(canvas, "hpBar", {-150, -330}, {300, 40});
  bar->AddComponent<Image>()->color = Color::FromHex("#2B2F45");
  // As large as the bar behind it, so at 0.5 the fill covers 150 of 300 units and the dark bar
  // shows in the rest.
  hpFill = AddRect(bar, "fill", {0, 0}, {300, 40});
  auto* fill = hpFill->AddComponent<Image>();
  fill->color = Color::FromHex("#FF4D4D");
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.5f;

  clock = AddRect(canvas, "clock", {200, -330}, {120, 120});
  auto* radial = clock->AddComponent<Image>();
  radial->color = Color::FromHex("#2E8BEA");
  radial->fillMethod = FillMethod::Radial360;
  radial->fillAmount = 0.25f;

  picture = AddRect(canvas, "picture", {220, 330}, {220, 220});
  picture->AddComponent<RawImage>()->texture = showcase;

  viewport = AddRect(canvas, "list", {-200, 330}, {260, 200});
  viewport->AddComponent<Image>()->color = Color::FromHex("#FFF6E0");
  auto* sv = viewport->AddComponent<ScrollView>();
  Node* content = AddRect(viewport, "content", {0, 0}, {260, 200});
  sv->content = content->handle();
  Node* row = AddRect(content, "row0", {0, 50}, {240, 80});
  row->AddComponent<Image>()->sprite = "Texture/UI/btn_blue";
  // Spans -130 to -50 while the list ends at -100: the lower 30 units stick out, the upper 50 lie
  // inside.
  rowOutside = AddRect(content, "row1", {0, -90}, {240, 80});
  rowOutside->AddComponent<Image>()->color = Color::FromHex("#9B5DE5");
}

}  // namespace rendertest

// What the UI pass asks its painter for. A panel that pops or opens scales its pictures every
// frame: they are asked for at their size at rest and drawn scaled, so a passing animation
// paints each picture once; a node scaled for good is asked for at its own size.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/UIFixture.h"
#include "engine/render/UIPass.h"

using namespace engine;

namespace {

// Hands out a texture of the asked size and writes down every request and where it was drawn.
struct RecordingPainter : UIPainter {
  std::vector<std::pair<int, int>> sprites;  // width, height asked for
  std::vector<int> texts;                    // pixel sizes asked for
  std::vector<SDL_FRect> copies;             // where textures were drawn, in the order asked

  UITexture Sprite(const std::string&, int w, int h) override {
    sprites.emplace_back(w, h);
    return Texture(w, h);
  }
  bool Text(const std::string& utf8, int px, bool, bool, int, TextWrapAlign, UITextImage& out) override {
    texts.push_back(px);
    out.width = static_cast<int>(utf8.size()) * px / 2;
    out.height = px;
    out.body = Texture(out.width, out.height);
    return true;
  }
  UITexture Target(const std::shared_ptr<RenderTexture>&) override { return {}; }
  void SetClip(const SDL_Rect*) override {}
  void Copy(const UITexture&, const SDL_FRect& dst, SDL_Color) override { copies.push_back(dst); }
  void Triangles(const UITexture*, const std::vector<SDL_Vertex>&) override {}

  UITexture Texture(int w, int h) {
    UITexture t;
    t.id = this;
    t.width = w;
    t.height = h;
    return t;
  }
};

}  // namespace

TEST(UIPass, APanelScaledInPassingAsksForItsPicturesAtTheirSizeAtRest) {
  uitest::UIFixture ui;
  Node* panel = ui.Panel(ui.canvas, "panel", {0, 0}, {400, 300});
  Node* badge = ui.Picture(panel, "badge", {0, 60}, {200, 100});
  badge->GetComponent<Image>()->sprite = "UI/badge";
  Node* label = ui.Panel(panel, "label", {0, -60}, {300, 60});
  label->AddComponent<Text>()->text = "Day 1";
  label->GetComponent<Text>()->fontSize = 30;

  struct Case {
    float scale;
    int spriteW, textPx;  // asked for
    float drawnW;         // the badge on screen
  } cases[] = {
      {1.0f, 200, 30, 200}, {0.5f, 200, 30, 100}, {0.8f, 200, 30, 160},
      {1.2f, 200, 30, 240}, {3.0f, 600, 90, 600},  // for good: its own size
  };
  for (const Case& c : cases) {
    panel->SetLocalScale({c.scale, c.scale, 1});
    ui.scene.Step(uitest::kDt);
    RecordingPainter painter;
    UIPass pass(painter);
    pass.Draw(ui.scene, 720, 1280);
    ASSERT_EQ(painter.sprites.size(), 1u) << c.scale;
    EXPECT_EQ(painter.sprites[0].first, c.spriteW) << "scale " << c.scale;
    ASSERT_EQ(painter.texts.size(), 1u) << c.scale;
    EXPECT_EQ(painter.texts[0], c.textPx) << "scale " << c.scale;
    ASSERT_EQ(painter.copies.size(), 2u) << c.scale;
    EXPECT_NEAR(painter.copies[0].w, c.drawnW, 1.0f) << "scale " << c.scale;
    // "Day 1" comes back 75 pixels wide at size 30: on screen it follows the panel's scale.
    EXPECT_NEAR(painter.copies[1].w, 75.0f * c.scale, 1.0f) << "scale " << c.scale;
  }
}

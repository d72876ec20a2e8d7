// The GL renderer's pictures are painted at the atlas's next commit, side by side on a few
// threads (those with text on the fonts' thread): each must land, pixel for pixel, where the
// place handed out before the commit says. Run on OpenGL; skipped, saying so, without it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlRenderer.h"
#include "engine/render/HeadlessGl.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpritePainter.h"
#include "engine/resources/AssetPath.h"

using namespace engine;

// The GL renderer's own atlas, headless; skipped, saying so, where no OpenGL context can be made.
class GlImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetPath::SetRoot(MB_SOURCE_ASSETS);
    off = std::make_unique<OffscreenRenderer>(64, 64, RendererRequest::OpenGL);
    ASSERT_TRUE(off->ok()) << off->error();
    if (off->kind() != RendererKind::OpenGL) GTEST_SKIP() << "no OpenGL context here: " << off->fallbackReason();
    ASSERT_TRUE(HeadlessGl::Acquire());
    images = &off->glRenderer()->images();
  }
  std::unique_ptr<OffscreenRenderer> off;
  GlImageCache* images = nullptr;
};

TEST_F(GlImageCacheTest, PicturesPaintedTogetherAtTheCommitLandWhereTheirPlacesSay) {
  GlRenderer& gl = *off->glRenderer();
  std::shared_ptr<const SpriteTable> table = SpriteTable::FromAssets();
  struct Ask {
    const char* path;
    int w, h;
  };
  const Ask asks[] = {{"Texture/UI/btn_start", 192, 128}, {"Texture/UI/top_bar", 720, 128},
                      {"Texture/UI/icon_gold", 64, 64},   {"Texture/UI/bubble", 528, 136},
                      {"Texture/UI/red_dot", 32, 32},     {"Texture/UI/btn_sigin", 88, 88},
                      {"Texture/UI/medal", 72, 72},       {"Texture/Board/lock_20", 128, 128}};
  bool anyText = false, anyPlain = false;
  std::vector<UITexture> placed;
  for (const Ask& a : asks) {
    const SpriteStyle style = table->Resolve(a.path);
    const bool text = std::any_of(style.layers.begin(), style.layers.end(),
                                  [](const SpriteLayer& l) { return l.shape == SpriteLayer::Shape::Text; });
    (text ? anyText : anyPlain) = true;
    placed.push_back(images->Sprite(a.path, a.w, a.h));
    ASSERT_TRUE(placed.back()) << a.path;
  }
  EXPECT_TRUE(anyText && anyPlain) << "both kinds of picture are asked for";
  images->Commit();

  std::map<GLuint, std::vector<uint32_t>> pages;
  SpritePainter painter(&gl.fonts());
  for (size_t k = 0; k < placed.size(); ++k) {
    const UITexture& t = placed[k];
    const GLuint tex = GlImageCache::TextureOf(t);
    std::vector<uint32_t>& page = pages[tex];
    glBindTexture(GL_TEXTURE_2D, tex);
    GLint pw = 0, ph = 0;  // an atlas page, or a picture too big for one with a texture of its own
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &pw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &ph);
    if (page.empty()) {
      page.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph));
      glPixelStorei(GL_PACK_ALIGNMENT, 4);
      glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, page.data());
    }
    const int w = SpriteCache::SizeStep(asks[k].w), h = SpriteCache::SizeStep(asks[k].h);
    SDL_Surface* want = painter.Paint(table->Resolve(asks[k].path), w, h);
    ASSERT_NE(want, nullptr);
    ASSERT_EQ(want->format->format, SDL_PIXELFORMAT_ARGB8888);
    const int x0 = static_cast<int>(std::lround(t.u0 * static_cast<float>(pw)));
    const int y0 = static_cast<int>(std::lround(t.v0 * static_cast<float>(ph)));
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t got = page[static_cast<size_t>(y0 + y) * static_cast<size_t>(pw) + static_cast<size_t>(x0 + x)];
        uint32_t expected;
        std::memcpy(&expected, static_cast<const uint8_t*>(want->pixels) + y * want->pitch + x * 4, 4);
        wrong += got != expected;
      }
    SDL_FreeSurface(want);
    EXPECT_EQ(wrong, 0) << asks[k].path << " at " << x0 << "," << y0;
  }
}

// A picture too big for the atlas has a texture of its own, a few megabytes: once no frame has
// asked for it for a while (a panel closed) it is given back, and painted again when asked for.
TEST_F(GlImageCacheTest, ABigPictureNoFrameAsksForIsGivenBackAndPaintedAgainWhenAsked) {
  auto sizeOf = [](GLuint tex) {
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, tex);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    return std::pair{w, h};
  };
  const GLuint closed = GlImageCache::TextureOf(images->Sprite("Texture/UI/panel", 640, 784));
  const GLuint open = GlImageCache::TextureOf(images->Sprite("Texture/UI/wheel_bg", 608, 608));
  images->Commit();
  ASSERT_EQ(sizeOf(closed), std::pair(640, 784));
  const GLuint small = GlImageCache::TextureOf(images->Sprite("Texture/UI/icon_gold", 64, 64));
  for (int frame = 0; frame < 900; ++frame) {  // fifteen seconds: the wheel shown, the panel not
    EXPECT_EQ(GlImageCache::TextureOf(images->Sprite("Texture/UI/wheel_bg", 608, 608)), open);
    EXPECT_EQ(GlImageCache::TextureOf(images->Sprite("Texture/UI/icon_gold", 64, 64)), small);
    images->Commit();
    images->EndFrame();
  }
  EXPECT_FALSE(glIsTexture(closed)) << "the panel no frame asked for is given back";
  EXPECT_TRUE(glIsTexture(open)) << "the wheel every frame asked for is kept";
  EXPECT_TRUE(glIsTexture(small)) << "the atlas is kept";
  const GLuint again = GlImageCache::TextureOf(images->Sprite("Texture/UI/panel", 640, 784));
  images->Commit();
  ASSERT_TRUE(glIsTexture(again));
  EXPECT_EQ(sizeOf(again), std::pair(640, 784)) << "painted again when asked for";
}

// Counters leave their old values on the atlas pages: a page (but the one being filled) little
// of which frames have asked for in a while is given back, and that little is painted again
// when asked for; a page mostly still on screen stays.
TEST_F(GlImageCacheTest, AnAtlasPageLittleOfWhichFramesAskForIsGivenBack) {
  images->Clear();  // the renderer's atlas may hold what earlier tests asked for
  const GLuint firstPage = GlImageCache::TextureOf(images->Sprite("Texture/UI/icon_gold", 64, 64));
  std::vector<std::string> onFirstPage;
  UITextImage text;
  for (int value = 0; images->pageCount() < 3 && value < 20000; ++value) {
    const std::string label = std::to_string(value) + " gold";
    ASSERT_TRUE(images->Text(label, 40, true, true, 0, TextWrapAlign::Left, text));
    if (GlImageCache::TextureOf(text.body) == firstPage) onFirstPage.push_back(label);
  }
  ASSERT_EQ(images->pageCount(), 3u);
  images->Commit();
  auto play = [&](int frames, bool firstPageTexts) {
    for (int frame = 0; frame < frames; ++frame) {
      images->Sprite("Texture/UI/icon_gold", 64, 64);
      for (size_t i = 0; firstPageTexts && i < onFirstPage.size(); ++i)
        images->Text(onFirstPage[i], 40, true, true, 0, TextWrapAlign::Left, text);
      images->Commit();
      images->EndFrame();
    }
  };
  play(900, true);
  EXPECT_EQ(images->pageCount(), 2u) << "the page still shown and the page being filled stay";
  EXPECT_TRUE(glIsTexture(firstPage));
  EXPECT_EQ(GlImageCache::TextureOf(images->Sprite("Texture/UI/icon_gold", 64, 64)), firstPage);

  play(900, false);  // only the icon is still shown from the first page
  EXPECT_EQ(images->pageCount(), 1u);
  EXPECT_FALSE(glIsTexture(firstPage));
  const GLuint icon = GlImageCache::TextureOf(images->Sprite("Texture/UI/icon_gold", 64, 64));
  EXPECT_NE(icon, firstPage) << "painted again on the page being filled";
  EXPECT_TRUE(glIsTexture(icon));
  ASSERT_TRUE(images->Text("0 gold", 40, true, true, 0, TextWrapAlign::Left, text)) << "painted again";
  EXPECT_TRUE(glIsTexture(GlImageCache::TextureOf(text.body)));
}

// Counters of a big and of a small size, asked for by turns: each size fills shelves of its
// own height, so the small ones do not each take a row as tall as a big one.
TEST_F(GlImageCacheTest, TextsOfTwoSizesFillAPageOnShelvesOfTheirOwnHeight) {
  images->Clear();  // the renderer's atlas may hold what earlier tests asked for
  UITextImage text;
  ASSERT_TRUE(images->Text("0", 120, true, false, 0, TextWrapAlign::Left, text));
  const GLuint firstPage = GlImageCache::TextureOf(text.body);
  int64_t filled = 0;
  for (int value = 1; images->pageCount() < 2 && value < 20000; ++value) {
    const bool small = value % 2 != 0;
    const std::string label = small ? std::to_string(value) + " gold for the fight" : std::to_string(value);
    ASSERT_TRUE(images->Text(label, small ? 24 : 120, true, false, 0, TextWrapAlign::Left, text));
    if (GlImageCache::TextureOf(text.body) == firstPage)
      filled += int64_t{text.body.width + 2} * (text.body.height + 2);
  }
  ASSERT_EQ(images->pageCount(), 2u);
  EXPECT_GT(static_cast<double>(filled) / (2048.0 * 1024.0), 0.75);
}

/*
 * Draws text and layered sprites into SDL surfaces in memory and judges them by size and by the
 * pixels read back. The font tests cover glyphs, wrapping and the error for an unusable font file.
 * The painter tests look at chosen points of one disc, then compare two ways of painting the same
 * layers pixel by pixel. The tests own the surfaces they get and must free them.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "engine/render/FontLibrary.h"
#include "engine/render/SpritePainter.h"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b, a;
};

// Works only for surfaces with 32-bit pixels, and x and y must lie inside, as nothing checks them.
// The pitch is in bytes and may include padding, so it is added before the cast to pixels.
Pixel Read(SDL_Surface* s, int x, int y) {
  auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  Uint8 r, g, b, a;
  SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

// Counts pixels that are more than half opaque, which leaves out the faint fringe of smoothed
// glyph edges.
int Opaque(SDL_Surface* s) {
  int n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) n += Read(s, x, y).a > 128;
  return n;
}

}  // namespace

TEST(FontLibrary, FindsAFontWithChineseGlyphsAndRendersText) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.Ready()) << fonts.error();
  SDL_Surface* shortText = fonts.RenderText("金币", 32, false, 0, 0, TextWrapAlign::Center);
  SDL_Surface* longText = fonts.RenderText("金币金币金币", 32, false, 0, 0, TextWrapAlign::Center);
  ASSERT_TRUE(shortText && longText);
  // Six glyphs against two should be about three times as wide; asking for more than double leaves
  // room for spacing.
  EXPECT_GT(longText->w, shortText->w * 2);
  EXPECT_GT(Opaque(shortText), 40);
  // At a width of 60 the words must take at least three lines, as the height has to exceed two.
  SDL_Surface* wrapped = fonts.RenderText("one two three four", 24, false, 0, 60, TextWrapAlign::Left);
  ASSERT_TRUE(wrapped);
  EXPECT_GT(wrapped->h, fonts.LineHeight(24) * 2) << "wraps at the width";
  SDL_FreeSurface(shortText);
  SDL_FreeSurface(longText);
  SDL_FreeSurface(wrapped);
  EXPECT_EQ(fonts.RenderText("", 32, false, 0, 0, TextWrapAlign::Left), nullptr);
}

TEST(FontLibrary, AFontFileThatCannotServeIsAClearError) {
  const char* old = std::getenv("MB_FONT");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("MB_FONT", "/nonexistent/font.ttf", 1);
  FontLibrary::Located found = FontLibrary::LocateCjkFont();
  // Restored before the checks, so the override does not reach later tests. A variable that was
  // unset is removed again, since an empty value is not the same as none.
  if (old)
    setenv("MB_FONT", saved.c_str(), 1);
  else
    unsetenv("MB_FONT");
  EXPECT_TRUE(found.file.empty());
  EXPECT_NE(found.error.find("MB_FONT"), std::string::npos) << found.error;
  EXPECT_NE(found.error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(SpritePainter, ShapesHaveSmoothEdgesStrokesAndGradients) {
  SpriteStyle style;
  SpriteLayer disc;
  disc.shape = SpriteLayer::Shape::Ellipse;
  disc.fill = Color::FromHex("#FF0000");
  disc.fill2 = Color::FromHex("#0000FF");
  disc.stroke = Color::FromHex("#00FF00");
  disc.strokeWidth = 0.1f;
  style.layers.push_back(disc);
  SpritePainter painter(nullptr);
  SDL_Surface* s = painter.Paint(style, 100, 100);
  ASSERT_TRUE(s);
  EXPECT_EQ(Read(s, 1, 1).a, 0) << "outside the circle";
  // The stroke is a tenth of the size, about 10 pixels here: y = 3 lies within it, while y = 20
  // and y = 80 are already in the fill.
  Pixel top = Read(s, 50, 20), bottom = Read(s, 50, 80), rim = Read(s, 50, 3);
  EXPECT_GT(top.r, top.b) << "the gradient starts red";
  EXPECT_GT(bottom.b, bottom.r) << "and ends blue";
  EXPECT_GT(rim.g, 200) << "the stroke lies inside the edge";
  bool soft = false;  // somewhere along the edge a pixel is partly covered
  // At row 30 the circle's left edge is at about x = 4, so the search over the left half is sure
  // to cross it.
  for (int x = 0; x < 50 && !soft; ++x) {
    int a = Read(s, x, 30).a;
    soft = a > 10 && a < 245;
  }
  EXPECT_TRUE(soft);
  SDL_FreeSurface(s);
}

TEST(SpritePainter, SteppingOverWholeRunsPaintsWhatMeasuringEveryPixelPaints) {
  // Rounded and sharp rectangles, circles, a true ellipse, polygons, strokes, gradients, soft
  // glows and boxes reaching past the sprite, stacked, at sizes odd and even, small and large.
  auto layer = [](SpriteLayer::Shape shape, std::initializer_list<float> box, const char* fill) {
    SpriteLayer l;
    l.shape = shape;
    std::copy(box.begin(), box.end(), l.box);
    // Both gradient ends get the same colour, so a layer is flat unless fill2 is changed
    // afterwards.
    l.fill = l.fill2 = Color::FromHex(fill);
    return l;
  };
  SpriteStyle style;
  // Starts at -0.1 and is 1.2 wide, so it ends at 1.1 and is cut off on both sides.
  SpriteLayer glow = layer(SpriteLayer::Shape::Ellipse, {-0.1f, 0.05f, 1.2f, 1.2f}, "#FFE08080");
  glow.softness = 0.15f;
  SpriteLayer button = layer(SpriteLayer::Shape::Rect, {0.05f, 0.1f, 0.9f, 0.6f}, "#40C040");
  button.radius = 0.3f;
  button.fill2 = Color::FromHex("#207020");
  button.stroke = Color::FromHex("#103010");
  button.strokeWidth = 0.04f;
  SpriteLayer plate = layer(SpriteLayer::Shape::Rect, {0.2f, 0.75f, 0.6f, 0.2f}, "#202838C0");
  SpriteLayer oval = layer(SpriteLayer::Shape::Ellipse, {0.1f, 0.3f, 0.8f, 0.35f}, "#F0C02080");
  SpriteLayer coin = layer(SpriteLayer::Shape::Ellipse, {0.55f, 0.15f, 0.3f, 0.3f}, "#F0B020");
  coin.stroke = Color::FromHex("#A06010");
  coin.strokeWidth = 0.02f;
  SpriteLayer star = layer(SpriteLayer::Shape::Polygon, {0.1f, 0.1f, 0.4f, 0.4f}, "#FFFFFF");
  for (int k = 0; k < 10; ++k) {
    // Ten corners a tenth of a turn apart, alternating between radius 0.5 and 0.2, make a
    // five-pointed star. Corner 0 is the top tip at (0.5, 0), and corner 1 is a notch near (0.62,
    // 0.34).
    const float angle = static_cast<float>(k) * 0.6283185f, r = k % 2 ? 0.2f : 0.5f;
    star.points.push_back({0.5f + r * std::sin(angle), 0.5f - r * std::cos(angle)});
  }
  star.stroke = Color::FromHex("#3050F0");
  star.strokeWidth = 0.01f;
  SpriteLayer nothing = layer(SpriteLayer::Shape::Polygon, {0, 0, 1, 1}, "#FF00FF");  // too few corners
  nothing.points = {{0, 0}, {1, 1}};
  style.layers = {glow, button, plate, oval, coin, star, nothing};
  for (auto [w, h] : {std::pair{17, 17}, {64, 40}, {131, 97}, {300, 300}, {47, 180}}) {
    SDL_Surface* stepped = SpritePainter(nullptr).Paint(style, w, h);
    // The second argument selects measuring at every pixel, which serves as the reference for the
    // faster stepping.
    SDL_Surface* measured = SpritePainter(nullptr, true).Paint(style, w, h);
    ASSERT_TRUE(stepped && measured);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Pixel a = Read(stepped, x, y), b = Read(measured, x, y);
        // A pixel counts once however many channels differ. No tolerance is given, so a difference
        // of a single step in one channel fails the test.
        differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
      }
    EXPECT_EQ(differing, 0) << w << " x " << h;
    SDL_FreeSurface(stepped);
    SDL_FreeSurface(measured);
  }
}

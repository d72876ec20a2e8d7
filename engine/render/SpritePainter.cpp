/*
 * Composites a sprite's layers, in list order, onto a float canvas and converts the result to an
 * ARGB surface. Shapes are drawn from a signed distance to their edge, negative inside, which is
 * turned into a coverage per pixel; text is rendered by the font library and only its alpha is
 * used. Both kinds end in the same blending step. Box, radius, stroke and softness are fractions,
 * so one style can be painted at many sizes.
 */
#include "engine/render/SpritePainter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

// Premultiplied RGBA, so layers composite with one "over" per pixel.
struct Canvas {
  int w, h;
  std::vector<float> px;  // r, g, b, a
  Canvas(int ww, int hh) : w(ww), h(hh), px(static_cast<size_t>(ww * hh * 4), 0.0f) {}
  // Blue at coverage 0.5 over opaque red leaves (0.5, 0, 0.5, 1). There is no bounds check, so
  // callers clip x and y to the canvas first.
  void Over(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0.0005f) return;
    float* d = &px[static_cast<size_t>((y * w + x) * 4)];
    float keep = 1 - a;
    d[0] = c.r * a + d[0] * keep;
    d[1] = c.g * a + d[1] * keep;
    d[2] = c.b * a + d[2] * keep;
    d[3] = a + d[3] * keep;
  }
};

// A ramp `soft` pixels wide, centred on the edge: 0.5 at distance 0, full at -soft/2, none at
// +soft/2. soft must be above zero.
float Coverage(float distance, float soft) { return Clamp01(0.5f - distance / soft); }

// hx and hy are half sizes. The rectangle is shrunk by r, measured, then grown back, which rounds
// the corners. With half sizes 10 and 5, r 2 and a point 12 right of the centre: qx is 4, qy is
// -3, so the distance is 4 - 2 = 2.
float RoundRectDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
  float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
  float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float EllipseDistance(float px, float py, float cx, float cy, float a, float b) {
  float x = px - cx, y = py - cy;
  if (std::fabs(a - b) < 0.5f) return std::sqrt(x * x + y * y) - a;
  // Distance estimate by the gradient of the implicit function: exact on the curve, good near it.
  float k0 = std::sqrt((x / a) * (x / a) + (y / b) * (y / b));
  float k1 = std::sqrt((x / (a * a)) * (x / (a * a)) + (y / (b * b)) * (y / (b * b)));
  // At the centre the gradient vanishes and the division below would fail; the shorter half axis
  // stands in for the depth there.
  if (k1 < 1e-6f) return -std::min(a, b);
  return k0 * (k0 - 1) / k1;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign starts as
// outside and flips at each edge crossed, so where a polygon overlaps itself an even number of
// crossings counts as outside. v must not be empty.
float PolygonDistance(float px, float py, const std::vector<Vec2>& v) {
  float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    float wx = px - v[i].x, wy = py - v[i].y;
    // Clamping t keeps the nearest point on the edge itself, not on its extended line. The floor
    // of 1e-6 covers two equal neighbouring points, whose edge has no length.
    float t = std::clamp((wx * ex + wy * ey) / std::max(1e-6f, ex * ex + ey * ey), 0.0f, 1.0f);
    float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
    // The row test includes one end of an edge and excludes the other, so a corner shared by two
    // edges is not counted twice.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

void PaintShape(Canvas& cv, const SpriteLayer& l, bool measureEveryPixel) {
  float bx = l.box[0] * static_cast<float>(cv.w), by = l.box[1] * static_cast<float>(cv.h);
  float bw = l.box[2] * static_cast<float>(cv.w), bh = l.box[3] * static_cast<float>(cv.h);
  if (bw <= 0 || bh <= 0) return;
  if (l.shape == SpriteLayer::Shape::Polygon && l.points.size() < 3) return;  // no area to fill
  float shortSide = static_cast<float>(std::min(cv.w, cv.h));
  // At least one pixel of ramp, which smooths the edges of a layer that asks for no softness.
  float soft = std::max(1.0f, l.softness * shortSide);
  float stroke = l.strokeWidth * shortSide;
  float cx = bx + bw * 0.5f, cy = by + bh * 0.5f;
  // Capped at half the short side, where the ends become half circles: a 100 by 40 box with radius
  // 0.22 gets 8.8 pixels, and nothing above 20.
  float radius = std::min(l.radius * std::min(bw, bh), std::min(bw, bh) * 0.5f);
  std::vector<Vec2> poly;
  for (auto& p : l.points) poly.push_back({bx + p.x * bw, by + p.y * bh});
  auto distance = [&](float x, float y) {
    switch (l.shape) {
      case SpriteLayer::Shape::Ellipse:
        return EllipseDistance(x, y, cx, cy, bw * 0.5f, bh * 0.5f);
      case SpriteLayer::Shape::Polygon:
        return PolygonDistance(x, y, poly);
      default:
        return RoundRectDistance(x, y, cx, cy, bw * 0.5f, bh * 0.5f, radius);
    }
  };
  // The box is widened by the soft edge and then cut to the canvas, which is what keeps Over in
  // range.
  int x0 = std::max(0, static_cast<int>(std::floor(bx - soft))),
      x1 = std::min(cv.w, static_cast<int>(std::ceil(bx + bw + soft)));
  int y0 = std::max(0, static_cast<int>(std::floor(by - soft))),
      y1 = std::min(cv.h, static_cast<int>(std::ceil(by + bh + soft)));
  bool gradient = !(l.fill == l.fill2);
  bool stroked = stroke > 0 && l.stroke.a > 0;
  // Rectangles, circles and polygons measure true distances, which change by at most a pixel
  // from one pixel to the next: from a pixel that far outside the edge, or that deep inside it,
  // the next ones along the row are known without measuring (a margin keeps rounding out of
  // it). The ellipse's distance is an estimate and is measured at every pixel.
  const bool trueDistance = !measureEveryPixel && (l.shape != SpriteLayer::Shape::Ellipse ||
                                                   std::fabs(bw - bh) < 1.0f);  // EllipseDistance's circle
  constexpr float kMargin = 1e-3f;
  const float outside = soft * 0.5f + kMargin;                                           // no coverage from here
  // Deep enough that the edge ramp is full and, with a stroke, that its inner ramp has ended too,
  // so the pixel is pure fill.
  const float inside = std::max(soft * 0.5f, stroked ? stroke + 0.5f : 0.0f) + kMargin;  // full fill
  for (int y = y0; y < y1; ++y) {
    float fy = static_cast<float>(y) + 0.5f;
    // The gradient runs from top to bottom, so one colour per row is enough.
    Color fill = gradient ? Mix(l.fill, l.fill2, Clamp01((fy - by) / bh)) : l.fill;
    // Mixed with weight 1 instead of copied, so it gets the same float rounding as the pixels
    // measured one by one.
    const Color whole = stroked ? Mix(l.stroke, fill, 1.0f) : fill;  // a pixel wholly inside
    for (int x = x0; x < x1;) {
      float d = distance(static_cast<float>(x) + 0.5f, fy);
      if (trueDistance && d >= outside) {
        // With soft 1, outside is 0.501. A distance of 10.7 moves on 11 pixels: the last one
        // skipped is 10 further and still at least 0.7 away.
        x += 1 + static_cast<int>(d - outside);
        continue;
      }
      if (trueDistance && d <= -inside) {
        // With inside 0.501, a distance of -8.2 fills 8 pixels, this one included; the last is
        // still at least 1.2 deep.
        const int end = std::min(x1, x + 1 + static_cast<int>(-inside - d));
        for (; x < end; ++x) cv.Over(x, y, whole, 1.0f);
        continue;
      }
      float cov = Coverage(d, soft);
      if (cov > 0) {
        Color c = fill;
        if (stroked) {
          // The stroke lies inside the edge: blend towards the fill as the pixel leaves it.
          float inner = Coverage(d + stroke, 1.0f);
          // With soft 1 and a stroke of 3, the edge itself is pure stroke, a depth of 3 is half
          // fill and a depth of 3.5 is all fill. Dividing by cov matters in the soft edge, because
          // Over applies cov again.
          c = Mix(l.stroke, fill, std::min(1.0f, inner / std::max(cov, 1e-4f)));
        }
        cv.Over(x, y, c, cov);
      }
      ++x;
    }
  }
}

// Takes only the alpha of each pixel and colours it with the tint. The surface must be 32-bit with
// alpha in the top byte. Pixels off the canvas are skipped, so left and top may be negative.
void Blit(Canvas& cv, SDL_Surface* s, int left, int top, Color tint) {
  if (!s) return;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    int ty = top + y;
    if (ty < 0 || ty >= cv.h) continue;
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      int tx = left + x;
      if (tx < 0 || tx >= cv.w) continue;
      float a = static_cast<float>(row[x] >> 24) / 255.0f;
      cv.Over(tx, ty, tint, a);
    }
  }
  SDL_UnlockSurface(s);
}

void PaintText(Canvas& cv, const SpriteLayer& l, FontLibrary* fonts) {
  if (!fonts || !fonts->Ready()) return;
  float bx = l.box[0] * static_cast<float>(cv.w), by = l.box[1] * static_cast<float>(cv.h);
  float bw = l.box[2] * static_cast<float>(cv.w), bh = l.box[3] * static_cast<float>(cv.h);
  int size = std::max(6, static_cast<int>(std::lround(l.textSize * bh)));
  int tw = 0, th = 0;
  // Text wider than 94% of the box is scaled down in proportion: 188 pixels wide at size 20 in a
  // 100 pixel box gives size 10. The floor of 6 wins over the fit, so a long label may still stick
  // out.
  if (fonts->Measure(l.text, size, l.bold, tw, th) && static_cast<float>(tw) > bw * 0.94f && tw > 0)
    size = std::max(6, static_cast<int>(static_cast<float>(size) * bw * 0.94f / static_cast<float>(tw)));
  SDL_Surface* body = fonts->RenderText(l.text, size, l.bold, 0, 0, TextWrapAlign::Center);
  if (!body) return;
  int left = static_cast<int>(std::lround(bx + (bw - static_cast<float>(body->w)) * 0.5f));
  int top = static_cast<int>(std::lround(by + (bh - static_cast<float>(body->h)) * 0.5f));
  // The outline goes under the body, so it is drawn first. Its image is larger by the outline
  // width on each side, hence the shift up and left that lines up the glyphs.
  if (l.textOutline.a > 0) {
    int outline = std::max(1, size / 12);
    SDL_Surface* edge = fonts->RenderText(l.text, size, l.bold, outline, 0, TextWrapAlign::Center);
    Blit(cv, edge, left - outline, top - outline, l.textOutline);
    SDL_FreeSurface(edge);
  }
  Blit(cv, body, left, top, l.fill);
  SDL_FreeSurface(body);
}

}  // namespace

SDL_Surface* SpritePainter::Paint(const SpriteStyle& style, int width, int height) const {
  // The cap also keeps the canvas's int size product in range: 2048 * 2048 * 4 is about 16.8
  // million.
  width = std::clamp(width, 1, 2048);
  height = std::clamp(height, 1, 2048);
  Canvas cv(width, height);
  for (const SpriteLayer& l : style.layers) {
    if (l.shape == SpriteLayer::Shape::Text)
      PaintText(cv, l, fonts_);
    else
      PaintShape(cv, l, measureEveryPixel_);
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_LockSurface(out);
  for (int y = 0; y < height; ++y) {
    // Rows are found through the pitch, in bytes, since a surface may pad them.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < width; ++x) {
      const float* p = &cv.px[static_cast<size_t>((y * width + x) * 4)];
      float a = p[3];
      // Rounded as lround would round these non-negative values, without its library call.
      auto byte = [](float unit) { return static_cast<Uint32>(Clamp01(unit) * 255.0f + 0.5f); };
      // The surface holds straight alpha, so colour is divided by alpha again: red 0.25 at alpha
      // 0.5 is stored as 0.5, or 128. A fully clear pixel becomes 0 without dividing.
      const float unpremultiply = a > 0 ? 1.0f / a : 0.0f;
      row[x] = byte(a) << 24 | byte(p[0] * unpremultiply) << 16 | byte(p[1] * unpremultiply) << 8 |
               byte(p[2] * unpremultiply);
    }
  }
  SDL_UnlockSurface(out);
  return out;
}

}  // namespace engine

/*
 * Walks the scene's UI draw list in order and turns each visible image, raw image and text into
 * painter calls. Draw works out the output scale and a Frame per item, which the drawing methods
 * use to go from local units (y up) to output pixels (y down). Simple upright pictures go out as
 * one Copy, while rotated, rounded, partly filled or UV-mapped ones become triangles through
 * Submit. Sprites and texts are requested at their resting size and stretched to the current one.
 */
#include "engine/render/UIPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/UIShapes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
  auto b = [](float f) { return static_cast<Uint8>(std::lround(Clamp01(f) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

constexpr Color kOutline{0.1f, 0.1f, 0.16f, 0.85f};

// Scales between these count as a passing animation (or a slight scale a layout gave), and the
// picture is made at its size at rest; beyond them a node is drawn at its own size.
constexpr float kRestLow = 0.2f, kRestHigh = 1.25f;

// With 2.2 pixels per unit at scale 1.1 the result is 2, the same as at scale 1. The lower bound
// also keeps a scale of zero out of the division.
float AtRest(float pxPerUnit, float scale) {
  return scale >= kRestLow && scale <= kRestHigh ? pxPerUnit / scale : pxPerUnit;
}

}  // namespace

struct UIPass::Frame {
  Mat4 toScreen;  // local units to screen pixels (y up)
  Rect local;
  float pxPerUnitX = 1, pxPerUnitY = 1;  // output pixels per local unit
  // The same with the node at rest: what painted sprites and texts are made at, then drawn
  // scaled. A pop, a press or a panel opening scales its pictures every frame; each size would
  // otherwise be painted and packed anew, frame after frame.
  float restPerUnitX = 1, restPerUnitY = 1;
  bool axisAligned = true;
  float kx = 1, ky = 1;
  int height = 0;

  // The y axis flips here: with height 1080 and ky 1, a screen y of 100 comes out as 980.
  SDL_FPoint Out(Vec2 p) const {
    Vec3 s = toScreen.MultiplyPoint({p.x, p.y, 0});
    return {s.x * kx, static_cast<float>(height) - s.y * ky};
  }
  // The output rectangle of a local rect (only meaningful when axis aligned).
  SDL_FRect OutRect(const Rect& r) const {
    // The flip swaps top and bottom, so the corners are sorted again with min and fabs.
    SDL_FPoint a = Out({r.x, r.y}), b = Out({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
};

void UIPass::Draw(Scene& scene, int width, int height) {
  Vec2 screen = scene.screenSize();
  scaleX_ = screen.x > 0 ? static_cast<float>(width) / screen.x : 1.0f;
  scaleY_ = screen.y > 0 ? static_cast<float>(height) / screen.y : 1.0f;
  height_ = height;
  for (const UIDrawItem& item : CollectUIDrawList(scene)) {
    auto* img = item.node->GetComponent<Image>();
    auto* raw = item.node->GetComponent<RawImage>();
    auto* txt = item.node->GetComponent<Text>();
    if (!(img && img->enabled()) && !(raw && raw->enabled()) && !(txt && txt->enabled())) continue;
    if (item.alpha <= 0.002f) continue;
    if (item.clip) {
      const Rect& c = *item.clip;
      if (c.width <= 0 || c.height <= 0) continue;
      // The clip's top edge is y + height before the flip: at height 720 and scale 1, a clip with
      // y 100 and height 50 starts at row 570.
      SDL_Rect r{static_cast<int>(std::floor(c.x * scaleX_)),
                 static_cast<int>(std::floor(static_cast<float>(height) - (c.y + c.height) * scaleY_)),
                 static_cast<int>(std::ceil(c.width * scaleX_)), static_cast<int>(std::ceil(c.height * scaleY_))};
      painter_.SetClip(&r);
    } else {
      painter_.SetClip(nullptr);
    }
    Frame f;
    f.toScreen = item.node->LocalToWorld();
    f.local = item.local;
    f.kx = scaleX_;
    f.ky = scaleY_;
    f.height = height;
    const Mat4& m = f.toScreen;
    // Mirrored nodes are excluded too, since OutRect sorts its corners and would lose the
    // mirroring.
    f.axisAligned = std::fabs(m.At(0, 1)) < 1e-4f && std::fabs(m.At(1, 0)) < 1e-4f && m.At(0, 0) > 0 && m.At(1, 1) > 0;
    // The length of a matrix column is the scale along that axis whatever the rotation: a quarter
    // turn at scale 2 gives (0, 2), still 2.
    f.pxPerUnitX = std::sqrt(m.At(0, 0) * m.At(0, 0) + m.At(1, 0) * m.At(1, 0)) * scaleX_;
    f.pxPerUnitY = std::sqrt(m.At(0, 1) * m.At(0, 1) + m.At(1, 1) * m.At(1, 1)) * scaleY_;
    f.restPerUnitX = AtRest(f.pxPerUnitX, item.scaleInCanvas.x);
    f.restPerUnitY = AtRest(f.pxPerUnitY, item.scaleInCanvas.y);
    if (img && img->enabled()) DrawImage(*img, f, item.alpha);
    if (raw && raw->enabled()) DrawRawImage(*raw, f, item.alpha);
    if (txt && txt->enabled()) DrawText(*txt, f, item.alpha);
  }
  // The last item's clip would otherwise stay set on the painter.
  painter_.SetClip(nullptr);
}

void UIPass::DrawImage(const Image& img, const Frame& f, float alpha) {
  Color c = img.color;
  c.a *= alpha;
  if (c.a <= 0.002f || f.local.width <= 0 || f.local.height <= 0) return;
  Rect lr = f.local;
  UITexture s;
  const UITexture* tex = nullptr;
  if (!img.sprite.empty()) {
    int w = static_cast<int>(std::lround(lr.width * f.restPerUnitX));
    int h = static_cast<int>(std::lround(lr.height * f.restPerUnitY));
    s = painter_.Sprite(img.sprite, std::max(1, w), std::max(1, h));
    if (!s) return;  // a transparent sprite
    tex = &s;
    // A 64x64 file in a 200x100 box has aspect 1 against the box's 2, so the width shrinks to 100
    // and x moves by 50 to centre it.
    if (img.preserveAspect && s.fromFile && s.width > 0 && s.height > 0) {
      float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
      if (lr.width / lr.height > aspect) {
        float nw = lr.height * aspect;
        lr.x += (lr.width - nw) * 0.5f;
        lr.width = nw;
      } else {
        float nh = lr.width / aspect;
        lr.y += (lr.height - nh) * 0.5f;
        lr.height = nh;
      }
    }
  }
  float radius = std::max(0.0f, img.cornerRadius);
  bool filled = img.fillMethod != FillMethod::None && img.fillAmount < 1.0f;
  // Copy can only place a whole upright rectangle, so rounding, partial fill or rotation needs the
  // triangles below.
  if (tex && radius <= 0 && !filled && f.axisAligned) {
    painter_.Copy(*tex, f.OutRect(lr), ToSdl(c));
    return;
  }
  // Larger corners on screen get more segments: radius 12 at 2 pixels per unit gives 8.
  int segments = std::clamp(static_cast<int>(radius * f.pxPerUnitX / 3.0f), 2, 12);
  std::vector<Vec2> outline = UIShapes::RoundedRect(lr, radius, segments);
  std::vector<Vec2> tris = UIShapes::FillTriangles(outline, lr, img.fillMethod, img.fillAmount, img.fillOrigin);
  // UVs are measured against the full rectangle, so a partial fill shows part of the picture
  // instead of squeezing all of it in.
  Submit(tris, f, lr, {0, 0, 1, 1}, c, tex);
  // The fading edge follows the whole outline, which a partial fill does not reach.
  if (!tex && radius > 0 && !filled) Feather(outline, f, c);
}

void UIPass::DrawRawImage(const RawImage& raw, const Frame& f, float alpha) {
  Color c = raw.color;
  c.a *= alpha;
  if (c.a <= 0.002f) return;
  UITexture tex;
  // A render target wins over a path when both are set.
  if (raw.texture) {
    tex = painter_.Target(raw.texture);
  } else if (!raw.texturePath.empty()) {
    int w = static_cast<int>(std::lround(f.local.width * f.restPerUnitX));
    int h = static_cast<int>(std::lround(f.local.height * f.restPerUnitY));
    tex = painter_.Sprite(raw.texturePath, std::max(1, w), std::max(1, h));
  }
  if (!tex) return;
  std::vector<Vec2> outline = UIShapes::RoundedRect(f.local, 0, 1);
  std::vector<Vec2> tris = UIShapes::FillTriangles(outline, f.local, FillMethod::None, 1, 0);
  // Goes through triangles even when upright, because Copy has no way to pass uvRect.
  Submit(tris, f, f.local, raw.uvRect, c, &tex);
}

void UIPass::DrawText(const Text& text, const Frame& f, float alpha) {
  if (text.text.empty()) return;
  Color c = text.color;
  c.a *= alpha;
  if (c.a <= 0.002f) return;
  int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * f.restPerUnitY)));
  int boxPx = static_cast<int>(std::floor(f.local.width * f.restPerUnitX));
  int align = static_cast<int>(text.alignment);
  // Alignment values run in rows of three, left to right and then top to bottom: 5 gives h 2 and v
  // 1, right and middle.
  int h = align % 3, v = align / 3;
  TextWrapAlign wrapAlign = h == 0 ? TextWrapAlign::Left : h == 1 ? TextWrapAlign::Center : TextWrapAlign::Right;
  UITextImage image;
  const UITextImage* e = painter_.Text(text.text, px, text.bold, text.outline, 0, wrapAlign, image) ? &image : nullptr;
  // The one pixel of slack absorbs rounding: in a 100 pixel box a width of 101 stays as it is and
  // 102 wraps. Boxes no wider than the font size are left unwrapped.
  if (e && boxPx > px && e->width > boxPx + 1)  // too wide for its box: wrap at the box's width
    e = painter_.Text(text.text, px, text.bold, text.outline, boxPx, wrapAlign, image) ? &image : nullptr;
  if (!e) return;
  // Dividing by the resting scale gives local units, so the current scale is applied once, when
  // the quad is placed.
  float tw = static_cast<float>(e->width) / f.restPerUnitX, th = static_cast<float>(e->height) / f.restPerUnitY;
  const Rect& lr = f.local;
  float x0 = h == 0 ? lr.x : h == 1 ? lr.x + (lr.width - tw) * 0.5f : lr.x + lr.width - tw;
  // Local y points up, so top alignment measures down from the box's upper edge.
  float y0 = v == 0 ? lr.y + lr.height - th : v == 1 ? lr.y + (lr.height - th) * 0.5f : lr.y;
  Rect quad{x0, y0, tw, th};
  auto draw = [&](const UITexture& tex, Rect q, Color col) {
    if (f.axisAligned) {
      SDL_FRect dst = f.OutRect(q);
      // Whole-pixel positions keep glyph edges from blurring between pixels.
      dst.x = std::round(dst.x);
      dst.y = std::round(dst.y);
      painter_.Copy(tex, dst, ToSdl(col));
      return;
    }
    std::vector<Vec2> outline = UIShapes::RoundedRect(q, 0, 1);
    Submit(UIShapes::FillTriangles(outline, q, FillMethod::None, 1, 0), f, q, {0, 0, 1, 1}, col, &tex);
  };
  // Drawn first so the body covers its middle. The quad grows by the outline's margin on every
  // side to keep the two lined up, and fades with the text.
  if (e->outline) {
    float ox = static_cast<float>(e->outlinePx) / f.restPerUnitX,
          oy = static_cast<float>(e->outlinePx) / f.restPerUnitY;
    Color oc = kOutline;
    oc.a *= c.a;
    draw(e->outline, {quad.x - ox, quad.y - oy, quad.width + 2 * ox, quad.height + 2 * oy}, oc);
  }
  draw(e->body, quad, c);
}

void UIPass::Submit(const std::vector<Vec2>& tris, const Frame& f, const Rect& space, Rect uv, Color c,
                    const UITexture* tex) {
  if (tris.empty()) return;
  verts_.clear();
  SDL_Color sc = ToSdl(c);
  for (Vec2 p : tris) {
    SDL_Vertex vx;
    vx.position = f.Out(p);
    vx.color = sc;
    float u = space.width > 0 ? (p.x - space.x) / space.width : 0;
    float w = space.height > 0 ? (p.y - space.y) / space.height : 0;
    // Texture v runs down while local y runs up: with a full UV rectangle the bottom edge gets v 1
    // and the top edge 0.
    vx.tex_coord = {uv.x + u * uv.width, 1.0f - (uv.y + w * uv.height)};
    verts_.push_back(vx);
  }
  painter_.Triangles(tex, verts_);
}

void UIPass::Feather(const std::vector<Vec2>& outline, const Frame& f, Color c) {
  // One pixel of fading edge around a rounded shape, so corners do not look stair-stepped.
  std::vector<SDL_FPoint> pts;
  float cx = 0, cy = 0;
  for (Vec2 p : outline) {
    pts.push_back(f.Out(p));
    cx += pts.back().x;
    cy += pts.back().y;
  }
  cx /= static_cast<float>(pts.size());
  cy /= static_cast<float>(pts.size());
  std::vector<SDL_FPoint> outer;
  for (size_t i = 0; i < pts.size(); ++i) {
    // Adding the size before subtracting 1 keeps the unsigned index from wrapping below zero at
    // the first corner.
    SDL_FPoint a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], d = pts[(i + 1) % pts.size()];
    float ex = d.x - a.x, ey = d.y - a.y;
    float len = std::sqrt(ex * ex + ey * ey);
    // The outward direction is perpendicular to the line between the two neighbours. If they
    // coincide it is zero and the corner gets no fade.
    float nx = len > 0 ? ey / len : 0, ny = len > 0 ? -ex / len : 0;
    // A normal pointing towards the centre is turned round, so the winding of the outline does not
    // matter.
    if (nx * (b.x - cx) + ny * (b.y - cy) < 0) nx = -nx, ny = -ny;
    outer.push_back({b.x + nx, b.y + ny});
  }
  SDL_Color in = ToSdl(c), out = in;
  // Only alpha drops to zero; keeping the same colour stops the edge from shifting in hue as it
  // fades.
  out.a = 0;
  verts_.clear();
  for (size_t i = 0; i < pts.size(); ++i) {
    size_t j = (i + 1) % pts.size();
    // Each edge becomes a strip of two triangles between the solid inner corners and the
    // transparent outer ones.
    SDL_Vertex a{pts[i], in, {0, 0}}, b{pts[j], in, {0, 0}}, oa{outer[i], out, {0, 0}}, ob{outer[j], out, {0, 0}};
    verts_.insert(verts_.end(), {a, b, ob, a, ob, oa});
  }
  painter_.Triangles(nullptr, verts_);
}

}  // namespace engine

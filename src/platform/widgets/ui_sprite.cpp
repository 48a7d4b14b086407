#include "platform/widgets/ui_sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace wf {

const UISpriteData* UIAtlas::GetSprite(std::string_view spriteName) const {
  for (const UISpriteData& s : spriteList)
    if (s.name == spriteName) return &s;
  return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites() const {
  std::vector<std::string> out;
  for (const UISpriteData& s : spriteList) out.push_back(s.name);
  return out;
}

void UISprite::set_atlas(UIAtlas* atlas) {
  atlas_ = Ref<UIAtlas>(atlas);
  MarkAsChanged();
}

void UISprite::set_spriteName(std::string name) {
  if (name == spriteName_) return;
  spriteName_ = std::move(name);
  MarkAsChanged();
}

const UISpriteData* UISprite::GetAtlasSprite() const {
  UIAtlas* a = atlas();
  const UISpriteData* s = a ? a->GetSprite(spriteName_) : nullptr;
  if (!s && !spriteName_.empty() && warned_ != spriteName_) {
    warned_ = spriteName_;
    AppLog::Instance().Warning("sprite \"" + spriteName_ + "\" not found in atlas " + (a ? a->name : "(none)") +
                               " on " + gameObject().name());
  }
  return s;
}

void UISprite::set_type(Type t) {
  if (t != type_) type_ = t, MarkAsChanged();
}
void UISprite::set_fillDirection(FillDirection d) {
  if (d != fillDirection_) fillDirection_ = d, MarkAsChanged();
}
void UISprite::set_fillAmount(float amount) {
  amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
  if (amount != fillAmount_) fillAmount_ = amount, MarkAsChanged();
}
void UISprite::set_invert(bool invert) {
  if (invert != invert_) invert_ = invert, MarkAsChanged();
}

Texture* UISprite::mainTexture() const {
  UIAtlas* a = atlas();
  return a ? a->texture.Alive() : nullptr;
}

void UISprite::MakePixelPerfect() {
  if (const UISpriteData* s = GetAtlasSprite()) SetDimensions(s->width, s->height);
}

void UISprite::OnFill(UIGeometry& out) {
  const UISpriteData* s = GetAtlasSprite();
  Texture* tex = mainTexture();
  if (!s || !tex || tex->width() <= 0 || tex->height() <= 0) return;
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  auto c = localCorners();
  // Pictures are uploaded top row first, so v grows downwards through the atlas, as sprite rows are counted.
  const Vector2 uvMin{static_cast<float>(s->x) / tw, static_cast<float>(s->y + s->height) / th};
  const Vector2 uvMax{static_cast<float>(s->x + s->width) / tw, static_cast<float>(s->y) / th};
  const Vector2 min{c[0].x, c[0].y}, max{c[2].x, c[2].y};
  switch (type_) {
    case Type::Simple: out.AddQuad(min, max, uvMin, uvMax, color()); break;
    case Type::Sliced: FillSliced(out, *s, tw, th); break;
    case Type::Filled: FillFilled(out, min, max, uvMin, uvMax); break;
  }
}

// Nine spans: corners keep their pixels, edges and centre stretch. Borders wider than the widget shrink evenly.
void UISprite::FillSliced(UIGeometry& out, const UISpriteData& s, float tw, float th) {
  auto c = localCorners();
  const float w = c[2].x - c[0].x, h = c[2].y - c[0].y;
  float bl = static_cast<float>(s.borderLeft), br = static_cast<float>(s.borderRight);
  float bb = static_cast<float>(s.borderBottom), bt = static_cast<float>(s.borderTop);
  if (bl + br > w && bl + br > 0) {
    const float k = w / (bl + br);
    bl *= k, br *= k;
  }
  if (bb + bt > h && bb + bt > 0) {
    const float k = h / (bb + bt);
    bb *= k, bt *= k;
  }
  const float xs[4] = {c[0].x, c[0].x + bl, c[2].x - br, c[2].x};
  const float ys[4] = {c[0].y, c[0].y + bb, c[2].y - bt, c[2].y};
  const float u[4] = {static_cast<float>(s.x) / tw, static_cast<float>(s.x + s.borderLeft) / tw,
                      static_cast<float>(s.x + s.width - s.borderRight) / tw, static_cast<float>(s.x + s.width) / tw};
  const float v[4] = {static_cast<float>(s.y + s.height) / th, static_cast<float>(s.y + s.height - s.borderBottom) / th,
                      static_cast<float>(s.y + s.borderTop) / th, static_cast<float>(s.y) / th};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
      out.AddQuad({xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, {u[ix], v[iy]}, {u[ix + 1], v[iy + 1]}, color());
    }
}

void UISprite::FillFilled(UIGeometry& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) {
  const float f = fillAmount_;
  if (f <= 0) return;
  if (fillDirection_ != FillDirection::Radial360) {
    const bool horizontal = fillDirection_ == FillDirection::Horizontal;
    const int axis = horizontal ? 0 : 1;
    Vector2 a = min, b = max, ua = uvMin, ub = uvMax;
    // Filling grows from the left or bottom; inverted from the right or top.
    if (!invert_) {
      b[axis] = min[axis] + (max[axis] - min[axis]) * f;
      ub[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * f;
    } else {
      a[axis] = max[axis] - (max[axis] - min[axis]) * f;
      ua[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * f;
    }
    out.AddQuad(a, b, ua, ub, color());
    return;
  }
  // Radial: clockwise from twelve o'clock (anticlockwise when inverted), a fan clipped to the rectangle.
  const Vector2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  auto toUv = [&](Vector2 p) {
    const Vector2 t{half.x > 0 ? (p.x - min.x) / (max.x - min.x) : 0.5f,
                    half.y > 0 ? (p.y - min.y) / (max.y - min.y) : 0.5f};
    return Vector2{uvMin.x + (uvMax.x - uvMin.x) * t.x, uvMin.y + (uvMax.y - uvMin.y) * t.y};
  };
  auto onEdge = [&](float angle) {  // angle 0 points up, growing clockwise
    const float dx = std::sin(angle), dy = std::cos(angle);
    const float k =
        std::min(std::abs(dx) > 1e-6f ? 1 / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? 1 / std::abs(dy) : 1e9f);
    return Vector2{centre.x + dx * k * half.x, centre.y + dy * k * half.y};
  };
  const int steps = std::max(1, static_cast<int>(std::ceil(f * 32)));
  std::vector<Vector2> corners{centre}, uvs{toUv(centre)};
  const float total = f * 2 * std::numbers::pi_v<float>;
  for (int i = 0; i <= steps; ++i) {
    float angle = total * static_cast<float>(i) / static_cast<float>(steps);
    if (invert_) angle = -angle;
    // The fan's corners on the rectangle's own corners keep the edges straight.
    const Vector2 p = onEdge(angle);
    corners.push_back(p), uvs.push_back(toUv(p));
    if (i < steps) {
      for (float corner : {0.25f, 0.75f, 1.25f, 1.75f}) {
        const float ca = corner * std::numbers::pi_v<float>;
        const float lo = total * static_cast<float>(i) / static_cast<float>(steps);
        const float hi = total * static_cast<float>(i + 1) / static_cast<float>(steps);
        if (ca > lo && ca < hi) {
          const Vector2 q = onEdge(invert_ ? -ca : ca);
          corners.push_back(q), uvs.push_back(toUv(q));
        }
      }
    }
  }
  out.AddFan(corners, uvs, color());
}

void UITexture::set_texture(Texture* t) {
  texture_ = Ref<Texture>(t);
  MarkAsChanged();
}

void UITexture::set_uvRect(UVRect r) {
  if (r == uv_) return;
  uv_ = r;
  MarkAsChanged();
}

void UITexture::set_shader(Shader* s) {
  shader_ = s;
  MarkAsChanged();
}

Shader* UITexture::shader() const { return shader_ ? shader_ : UIWidget::shader(); }

void UITexture::MakePixelPerfect() {
  if (Texture* t = mainTexture())
    SetDimensions(static_cast<int>(std::lround(static_cast<float>(t->width()) * uv_.width)),
                  static_cast<int>(std::lround(static_cast<float>(t->height()) * uv_.height)));
}

namespace {
// The spans of [from, to] (either way round) that each lie within one whole repeat of the picture: (start, end) in
// uv, and the repeat they lie in. A range over more repeats than a widget should ever show stays one span.
struct UvSpan {
  float a, b, repeat;
};
std::vector<UvSpan> Repeats(float from, float to) {
  constexpr float kMaxRepeats = 32;
  const float lo = std::min(from, to), hi = std::max(from, to);
  if (!std::isfinite(lo) || !std::isfinite(hi) || hi - lo > kMaxRepeats) return {{lo, hi, 0}};
  if (lo == hi) return {{lo, hi, std::floor(lo)}};
  std::vector<UvSpan> spans;
  for (float a = lo; a < hi;) {
    const float k = std::floor(a), b = std::min(hi, k + 1);
    spans.push_back({a, b, k});
    a = b;
  }
  return spans;
}
}  // namespace

void UITexture::OnFill(UIGeometry& out) {
  auto c = localCorners();
  // The uv rectangle counts up from the picture's bottom; pictures are uploaded top row first, what a camera drew
  // bottom row first.
  const bool topRowFirst = !dynamic_cast<RenderTexture*>(mainTexture());
  const float u0 = uv_.x, u1 = uv_.x + uv_.width, v0 = uv_.y, v1 = uv_.y + uv_.height;
  // A rectangle past the picture's edge shows it repeated: one quad for each whole repeat it covers, each sampling
  // within the picture, so that it repeats however the picture itself is sampled.
  auto along = [](float lo, float hi, float from, float to, float t, bool end) {
    if (from == to) return end ? hi : lo;  // an empty range stretches its one column over the widget
    return lo + (hi - lo) * (t - from) / (to - from);
  };
  for (const UvSpan& y : Repeats(v0, v1))
    for (const UvSpan& x : Repeats(u0, u1)) {
      const Vector2 min{along(c[0].x, c[2].x, u0, u1, x.a, false), along(c[0].y, c[2].y, v0, v1, y.a, false)};
      const Vector2 max{along(c[0].x, c[2].x, u0, u1, x.b, true), along(c[0].y, c[2].y, v0, v1, y.b, true)};
      const float ua = x.a - x.repeat, ub = x.b - x.repeat;
      float va = y.a - y.repeat, vb = y.b - y.repeat;
      if (topRowFirst) va = 1 - va, vb = 1 - vb;
      // Quads go from bottom left to top right; a mirrored rectangle swaps the ends of its uv.
      const bool flipX = min.x > max.x, flipY = min.y > max.y;
      out.AddQuad({std::min(min.x, max.x), std::min(min.y, max.y)}, {std::max(min.x, max.x), std::max(min.y, max.y)},
                  {flipX ? ub : ua, flipY ? vb : va}, {flipX ? ua : ub, flipY ? va : vb}, color());
    }
}

}  // namespace wf

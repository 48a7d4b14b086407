// Frame, uv-scroll and sprite-sheet animations of UI widgets, on scaled game time.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/maths.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_sprite.h"
#include "ui/ui_widgets.h"

namespace game {
namespace {

struct FrameAniDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<UIFrameAni>("UIFrameAni")
                                  .Field("spacetime", &UIFrameAni::spacetime)
                                  .Field("lastTime", &UIFrameAni::lastTime)
                                  .info();
};
struct UVAniDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<UIUVAni>("UIUVAni")
                                  .Field("axial", &UIUVAni::axial)
                                  .Field("max", &UIUVAni::max)
                                  .Field("min", &UIUVAni::min)
                                  .Field("time", &UIUVAni::time)
                                  .Field("gapTime", &UIUVAni::gapTime)
                                  .info();
};
struct SheetDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<UvTexAnimator>("UvTexAnimator")
                                  .Field("tileX", &UvTexAnimator::tileX)
                                  .Field("tileY", &UvTexAnimator::tileY)
                                  .Field("fps", &UvTexAnimator::fps)
                                  .info();
};

float Dt() { return wf::Clock::Instance().deltaTime(); }

}  // namespace

const wf::TypeInfo& UIFrameAni::Type() { return *wf::Lazy<FrameAniDescription>().info; }
const wf::TypeInfo& UIUVAni::Type() { return *wf::Lazy<UVAniDescription>().info; }
const wf::TypeInfo& UvTexAnimator::Type() { return *wf::Lazy<SheetDescription>().info; }

// The sprite names are read here once; Update only walks this list.
void UIFrameAni::Start() {
  ui = wf::Ref<wf::UISprite>(GetComponent<wf::UISprite>());
  list.clear();
  if (wf::UISprite* s = ui.Alive())
    if (wf::UIAtlas* atlas = s->atlas()) list = atlas->GetListOfSprites();
  index = 0;
}

// An atlas with no sprites leaves the sprite as it is.
void UIFrameAni::Update() {
  time += Dt();
  // The timer restarts from 0 and drops any excess, so a long frame still advances by one sprite
  // at most.
  if (time <= spacetime) return;
  time = 0;
  wf::UISprite* s = ui.Alive();
  if (list.empty() || !s) return;
  if (index >= static_cast<int>(list.size())) index = 0;
  s->set_spriteName(list[static_cast<std::size_t>(index)]);
  if (++index >= static_cast<int>(list.size())) {
    index = 0;
    // Starting below zero holds the last sprite longer: with spacetime 0.1 and lastTime 1 it stays
    // just over 1.1 s.
    time = -lastTime;
  }
}

// Takes over the widget's current rectangle, because the sweep changes only the offsets and must
// write width and height back unchanged.
bool UIUVAni::FindWidget() {
  ui = wf::Ref<wf::UITexture>(GetComponent<wf::UITexture>());
  wf::UITexture* t = ui.Alive();
  if (!t) return false;
  wf::UVRect r = t->uvRect();
  rectX = r.x, rectY = r.y, rectW = r.width, rectH = r.height;
  return true;
}

void UIUVAni::Start() { FindWidget(); }

// A sweep of 0 s or a gap of 0 s is skipped rather than divided by.
void UIUVAni::Update() {
  // A lost widget is looked up again, which also reads its rectangle afresh. With none on the
  // object the component switches itself off instead of searching every frame.
  if (!ui.Alive() && !FindWidget()) {
    set_enabled(false);
    return;
  }
  curTime += Dt();
  if (isGap) {
    // The update that ends the gap only resets the timer; the sweep moves again from the next one.
    if (curTime >= gapTime) curTime = 0, isGap = false;
    return;
  }
  // With min 0.2, max 1, time 2 and curTime 0.5, f is 0.25 and v is 0.4. The clamp makes the last
  // step land on max however late the frame is.
  const float f = time > 0 ? std::clamp(curTime / time, 0.0f, 1.0f) : 1.0f;
  const float v = min + (max - min) * f;
  // The offset on the other axis is forced to 0, whatever the widget started with.
  if (axial == Axial::Y)
    rectY = v, rectX = 0;
  else
    rectX = v, rectY = 0;
  ui->set_uvRect({rectX, rectY, rectW, rectH});
  if (curTime >= time) {
    curTime = 0;
    isGap = gapTime > 0;
  }
}

// No tiles leave the rectangle as it is rather than divide by zero.
std::optional<std::array<float, 4>> UvTexAnimator::FrameRect(float t, float tileX, float tileY, float fps) {
  // Frames run along a row first, then on to the next row. With 4 by 2 tiles, t 3 and fps 2, the
  // frame is 6 % 8 = 6, column 2, row 1, giving the rectangle {0.5, 0.5, 0.25, 0.5}.
  const std::int64_t tiles = wf::SaturateToInt64(tileX * tileY);
  if (tiles == 0) return std::nullopt;
  const std::int64_t frame = wf::SaturateToInt64(t * fps) % tiles;
  const float column = std::trunc(std::fmod(static_cast<float>(frame), tileX));
  const float row = std::trunc(static_cast<float>(frame) / tileX);
  return std::array<float, 4>{column / tileX, row / tileY, 1 / tileX, 1 / tileY};
}

void UvTexAnimator::Update() {
  if (!tex) tex = wf::Ref<wf::UITexture>(GetComponent<wf::UITexture>());
  wf::UITexture* t = tex.Alive();
  if (!t) return;
  // The frame comes from the clock itself, not from a timer of its own, so sheets with equal
  // settings show the same tile at the same moment.
  if (auto r = FrameRect(wf::Clock::Instance().time(), tileX, tileY, fps))
    t->set_uvRect({(*r)[0], (*r)[1], (*r)[2], (*r)[3]});
}

}  // namespace game

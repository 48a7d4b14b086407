// The hold-to-repeat button: a press repeats its click, sooner and sooner, down to the least interval.
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_sprite.h"
#include "ui/ui_widgets.h"

namespace game {

void ButtonClickState::set_value(bool pressed) {
  if (!_cur_sprite) _cur_sprite = wf::Ref<wf::UISprite>(GetComponent<wf::UISprite>());
  if (pressed && !_isClick) interval_ = interval_max_time;  // a new press waits the configured time again
  _isClick = pressed;
  const std::string& look = pressed ? strPress : strNormal;
  if (!pressed) {
    UsingSumTime = _using_time = _move_time = 0;
    interval_ = interval_max_time;
  }
  if (wf::UISprite* s = _cur_sprite.Alive(); s && !look.empty()) s->set_spriteName(look);
}

void ButtonClickState::OnPress(bool ispress) {
  if (_fun_enable) set_value(ispress);
}

void ButtonClickState::OnClick() {
  if (_fun_enable) onClick(&gameObject(), true);
}

void ButtonClickState::OnHover(bool ishover) {
  if (!_fun_enable || ishover) return;
  set_value(false);
  onClick(&gameObject(), false);
}

// Each press starts again at the configured interval, so one long hold does not speed up the next press.
void ButtonClickState::Update() {
  if (!_isClick || onClick.IsEmpty()) return;
  const float dt = wf::Clock::Instance().deltaTime();
  UsingSumTime += dt;
  _using_time += dt;
  if (_using_time < interval_) return;
  if (interval_ > interval_min_time) {
    _move_time += dt;
    interval_ -= _move_time * less_speed;
  } else {
    interval_ = interval_min_time;
  }
  _using_time = 0;
  onClick(&gameObject(), true);
}

}  // namespace game

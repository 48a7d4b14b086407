// The counting label: the shown value runs to the target at a steady speed after a delay.
#include <cmath>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/maths.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_label.h"
#include "ui/ui_widgets.h"

namespace game {

void RollNumber::MoveTo(float time, float delay, std::int32_t start, std::int32_t end, wf::Action call) {
  _delay = delay;
  _callBack = std::move(call);
  _time = time;
  _start = static_cast<float>(start);
  _end = static_cast<float>(end);
  _speed = time > 0 ? (_end - _start) / time : 0;
  _isAdd = end > start;
  _label = wf::Ref<wf::UILabel>(GetComponent<wf::UILabel>());
  _temTime = 0;
  _isPlay = true;
}

// A count time of 0 reaches its target on the first step.
void RollNumber::Update() {
  if (!_isPlay) return;
  const float dt = wf::Clock::Instance().deltaTime();
  _temTime += dt;
  if (_temTime < _delay) return;
  const bool short_ = _time > 0 && (_isAdd ? _start < _end : _start > _end);
  if (short_) {
    _start += dt * _speed;
  } else {
    _isPlay = false;
    _temTime = 0;
    _start = _end;
    wf::Action call = std::move(_callBack);
    _callBack = {};
    Show();
    if (!call.IsEmpty()) call();
    return;
  }
  Show();
}

void RollNumber::Show() {
  if (wf::UILabel* l = _label.Alive()) l->set_text(std::to_string(wf::SaturateToInt64(std::trunc(_start))));
}

}  // namespace game

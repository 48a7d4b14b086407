#include "platform/input/touch_input.h"

#include <algorithm>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"

namespace wf {

Input& Input::Instance() { return Lazy<Input>(); }
Input::Input() = default;
Input::~Input() = default;

void Input::Refresh() const {
  const std::int64_t now = Clock::Instance().frameCount();
  if (frame_ == now) return;
  frame_ = now;
  const_cast<Input*>(this)->Apply();
}

void Input::Apply() {
  // What ended last frame is gone; what moved last frame stands still until told otherwise.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  wheel_ = 0;
  std::vector<int> changed;  // fingers that already took a phase this frame
  while (!queue_.empty()) {
    const Event e = queue_.front();
    if (e.kind == Event::TouchEvent) {
      if (!ApplyTouch(e, changed)) break;
    } else if (e.kind == Event::Wheel) {
      wheel_ += e.amount;
    } else if (e.kind == Event::Focus) {
      focused_ = e.amount != 0;
      for (const FocusHandler& h : std::vector<FocusHandler>(focusHandlers_)) {
        try {
          h(focused_);
        } catch (const std::exception& ex) {
          AppLog::Instance().Error(std::string("focus listener: ") + ex.what());
        }
      }
    } else {
      Screen::SetSize(e.width, e.height);
      for (const ResizeHandler& h : std::vector<ResizeHandler>(resizeHandlers_)) {
        try {
          h(e.width, e.height);
        } catch (const std::exception& ex) {
          AppLog::Instance().Error(std::string("resize listener: ") + ex.what());
        }
      }
    }
    queue_.pop_front();
  }
}

// False when this finger has had its phase this frame: the event waits for the next one.
bool Input::ApplyTouch(const Event& e, std::vector<int>& changed) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
  const bool already = std::find(changed.begin(), changed.end(), e.finger) != changed.end();
  if (e.phase == TouchPhase::Moved && it != touches_.end() && (it->phase == TouchPhase::Moved || !already)) {
    // Moves within one frame add up.
    it->deltaPosition = it->deltaPosition + (e.position - it->position);
    it->position = e.position;
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    if (!already) changed.push_back(e.finger);
    return true;
  }
  if (already) return false;
  changed.push_back(e.finger);
  if (e.phase == TouchPhase::Began) {
    if (it != touches_.end()) return true;  // a second press of a finger that is down is not a new touch
    Touch t;
    t.fingerId = e.finger;
    t.position = e.position;
    t.phase = TouchPhase::Began;
    t.beganAt = Clock::Instance().realtimeSinceStartup();
    touches_.push_back(t);
  } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
    if (it == touches_.end()) return true;  // a release without a press
    it->deltaPosition = e.position - it->position;
    it->position = e.position;
    it->phase = e.phase;
  }
  return true;
}

int Input::touchCount() const {
  Refresh();
  return static_cast<int>(touches_.size());
}

const Touch& Input::GetTouch(int index) const {
  Refresh();
  if (index < 0 || index >= static_cast<int>(touches_.size()))
    throw Error("touch index " + std::to_string(index) + " out of range");
  return touches_[static_cast<std::size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) const {
  Refresh();
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Vector2 Input::pointerPosition() const {
  Refresh();
  return touches_.empty() ? mouse_ : touches_.front().position;
}

bool Input::isPressed() const {
  Refresh();
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
  return false;
}

float Input::wheelDelta() const {
  Refresh();
  return wheel_;
}

bool Input::focused() const {
  Refresh();
  return focused_;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  if (phase == TouchPhase::Stationary) return;
  Event e{Event::TouchEvent};
  e.finger = fingerId;
  e.phase = phase;
  e.position = position;
  queue_.push_back(e);
}

void Input::InjectMouseButton(bool down, Vector2 position) {
  mouse_ = position;
  if (down == mouseDown_) return;
  mouseDown_ = down;
  InjectTouch(kMouseFinger, down ? TouchPhase::Began : TouchPhase::Ended, position);
}

void Input::InjectMouseMove(Vector2 position) {
  mouse_ = position;
  if (mouseDown_) InjectTouch(kMouseFinger, TouchPhase::Moved, position);
}

void Input::InjectWheel(float amount) {
  Event e{Event::Wheel};
  e.amount = amount;
  queue_.push_back(e);
}

void Input::InjectFocus(bool focused) {
  Event e{Event::Focus};
  e.amount = focused ? 1.0f : 0.0f;
  queue_.push_back(e);
}

void Input::InjectResize(int width, int height) {
  if (width <= 0 || height <= 0) return;  // a minimised window keeps the last size
  Event e{Event::Resize};
  e.width = width;
  e.height = height;
  queue_.push_back(e);
}

void Input::AddFocusListener(const FocusHandler& handler) {
  if (std::find(focusHandlers_.begin(), focusHandlers_.end(), handler) == focusHandlers_.end())
    focusHandlers_.push_back(handler);
}
void Input::RemoveFocusListener(const FocusHandler& handler) { std::erase(focusHandlers_, handler); }
void Input::AddResizeListener(const ResizeHandler& handler) {
  if (std::find(resizeHandlers_.begin(), resizeHandlers_.end(), handler) == resizeHandlers_.end())
    resizeHandlers_.push_back(handler);
}
void Input::RemoveResizeListener(const ResizeHandler& handler) { std::erase(resizeHandlers_, handler); }

}  // namespace wf

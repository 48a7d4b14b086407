// Touches as the game reads them: fingers with a phase, the mouse standing in as finger 0 and its wheel as a
// pinch, focus and resize notices. Events come from the window's event queue or are injected by tests; either way
// they are queued and released one phase per finger per frame, so a press and release between two frames is
// still seen as a press in one frame and a release in the next.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"

namespace wf {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};  // pixels from the bottom left
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
  float beganAt = 0;  // real time
};

class Input {
 public:
  static Input& Instance();
  Input();
  ~Input();

  // The finger the mouse stands in for.
  static constexpr int kMouseFinger = 0;

  // Touches of this frame, ended ones included for the frame they end in.
  int touchCount() const;
  const Touch& GetTouch(int index) const;  // throws when out of range
  const Touch* FindTouch(int fingerId) const;
  // The primary pointer: the first touch, or the mouse when none.
  Vector2 pointerPosition() const;
  bool isPressed() const;
  // The wheel's turn this frame (positive away from the user), read by the pinch as a spread of the fingers.
  float wheelDelta() const;
  bool focused() const;

  // Injection. Positions in pixels from the bottom left.
  void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
  void InjectMouseButton(bool down, Vector2 position);
  void InjectMouseMove(Vector2 position);
  void InjectWheel(float amount);
  void InjectFocus(bool focused);
  void InjectResize(int width, int height);

  // Notices, raised inside the frame step that applies them.
  using FocusHandler = Delegate<void(bool)>;
  using ResizeHandler = Delegate<void(int, int)>;
  void AddFocusListener(const FocusHandler& handler);
  void RemoveFocusListener(const FocusHandler& handler);
  void AddResizeListener(const ResizeHandler& handler);
  void RemoveResizeListener(const ResizeHandler& handler);

  // Reads the window's pending events into the queue (the desktop host calls it each frame with a window open).
  // False when the window asks to close.
  bool PumpWindowEvents();
  // Applies this frame's share of the queue; any reader calls it first, once per frame count.
  void Refresh() const;

 private:
  struct Event {
    enum Kind : std::uint8_t { TouchEvent, Wheel, Focus, Resize } kind;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    float amount = 0;
    int width = 0, height = 0;
  };
  void Apply();
  bool ApplyTouch(const Event& e, std::vector<int>& changed);
  mutable std::int64_t frame_ = -1;
  std::deque<Event> queue_;
  std::vector<Touch> touches_;
  Vector2 mouse_{0, 0};
  bool mouseDown_ = false;
  float wheel_ = 0;
  bool focused_ = true;
  std::vector<FocusHandler> focusHandlers_;
  std::vector<ResizeHandler> resizeHandlers_;
};

}  // namespace wf

// The window's events as touches: the left button is finger 0, the wheel a pinch, real touches keep their ids
// above the mouse's.
#include <SDL2/SDL.h>

#include "platform/input/touch_input.h"
#include "platform/render/camera.h"

namespace wf {

namespace {
Vector2 FromWindow(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height() - y)}; }
Vector2 FromFinger(float x, float y) {
  return {x * static_cast<float>(Screen::width()), (1 - y) * static_cast<float>(Screen::height())};
}
int FingerId(SDL_FingerID id) { return 1 + static_cast<int>(id & 0x3fffffff); }
}  // namespace

bool Input::PumpWindowEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        InjectMouseButton(e.type == SDL_MOUSEBUTTONDOWN, FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) InjectMouseMove(FromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL: InjectWheel(static_cast<float>(e.wheel.y)); break;
      case SDL_FINGERDOWN:
        InjectTouch(FingerId(e.tfinger.fingerId), TouchPhase::Began, FromFinger(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        InjectTouch(FingerId(e.tfinger.fingerId), TouchPhase::Moved, FromFinger(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        InjectTouch(FingerId(e.tfinger.fingerId), TouchPhase::Ended, FromFinger(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InjectFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InjectFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) InjectResize(e.window.data1, e.window.data2);
        break;
      default: break;
    }
  }
  return open;
}

}  // namespace wf

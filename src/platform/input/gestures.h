// The gesture recogniser: tap, double tap and pinch from the touches of each frame. A global touch filter may
// refuse fingers as they come down; fingers that come down over a UI widget belong to the UI and make no gesture.
#pragma once

#include <vector>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"

namespace wf {

struct TapGesture {
  Vector2 position{0, 0};
  int fingerId = 0;
  int tapCount = 1;  // 2 for the second tap of a double tap
};

struct PinchGesture {
  int fingerCount = 2;
  Vector2 center{0, 0};
  float deltaPixels = 0;  // change of the fingers' distance this frame; positive when they spread
  float deltaCm = 0;      // the same in centimetres, by the screen's dots per inch
};

class Gestures {
 public:
  static Gestures& Instance();
  Gestures();
  ~Gestures();

  using TapHandler = Delegate<void(const TapGesture&)>;
  using PinchHandler = Delegate<void(const PinchGesture&)>;
  // True to let a finger take part in gestures.
  using TouchFilter = Delegate<bool(int fingerId, Vector2 position)>;
  using UiHitTest = Delegate<bool(Vector2 position)>;

  void AddTapListener(const TapHandler& h) { Add(taps_, h); }
  void RemoveTapListener(const TapHandler& h) { std::erase(taps_, h); }
  void AddDoubleTapListener(const TapHandler& h) { Add(doubleTaps_, h); }
  void RemoveDoubleTapListener(const TapHandler& h) { std::erase(doubleTaps_, h); }
  void AddPinchListener(const PinchHandler& h) { Add(pinches_, h); }
  void RemovePinchListener(const PinchHandler& h) { std::erase(pinches_, h); }

  void SetGlobalTouchFilter(const TouchFilter& filter) { filter_ = filter; }
  void ClearGlobalTouchFilter() { filter_ = {}; }
  bool hasGlobalTouchFilter() const { return !filter_.IsEmpty(); }
  // The widgets install this; with none, nothing is over UI.
  void SetUiHitTest(const UiHitTest& test) { uiHitTest_ = test; }
  bool IsPointerOverUI() const;
  bool IsOverUI(Vector2 position) const { return uiHitTest_ && uiHitTest_(position); }

  float maxTapSeconds = 0.3f;      // real time from down to up
  float tapMoveCm = 0.4f;          // a finger that travels further drags instead
  float doubleTapSeconds = 0.35f;  // between the two ups
  float wheelNotchPixels = 30;     // one turn of the wheel, as a spread of two fingers
  float dpi = 160;

  // One frame of recognition; runs from the frame loop after the frame's updates.
  void Step();

 private:
  struct Finger {
    int id;
    Vector2 start;
    float beganAt;
    bool tapPossible;
  };
  template <class H>
  static void Add(std::vector<H>& list, const H& h) {
    for (auto& x : list)
      if (x == h) return;
    list.push_back(h);
  }
  template <class H, class G>
  static void Raise(const std::vector<H>& list, const G& gesture);
  void Recognise();
  std::vector<Finger> fingers_;
  std::vector<TapHandler> taps_, doubleTaps_;
  std::vector<PinchHandler> pinches_;
  TouchFilter filter_;
  UiHitTest uiHitTest_;
  float lastTapAt_ = -1000;
  Vector2 lastTapAtPosition_{0, 0};
  float lastPinchDistance_ = -1;
  bool hooked_ = false;
};

}  // namespace wf

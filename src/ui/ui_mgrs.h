// The long-lived UI managers the service locator builds: floating panels and screenshots. Only what the
// locator's build needs is here yet; their behaviour waits for the HUD and UI panels work.
#pragma once

namespace game {

class FloatTextMgr {
 public:
  FloatTextMgr() = default;
};

class CaptureScreenshotMgr {
 public:
  CaptureScreenshotMgr() = default;
};

}  // namespace game

// The long-lived UI managers the service locator builds: floating panels and screenshots.
#pragma once

#include "ui/float_text_mgr.h"

namespace game {

class CaptureScreenshotMgr {
 public:
  CaptureScreenshotMgr() = default;
};

}  // namespace game

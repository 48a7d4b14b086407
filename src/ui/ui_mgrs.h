// The long-lived UI managers the service locator builds: floating panels and screenshots.
#pragma once

#include "ui/capture_screenshot_mgr.h"
#include "ui/float_text_mgr.h"

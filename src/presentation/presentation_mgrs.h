// The long-lived presentation managers the service locator builds: UI effects (their own header) and the demo
// story.
#pragma once

#include "presentation/story_mgr.h"
#include "ui/ui_effect_mgr.h"

// Descriptions of the toolkit's and the tweens' components, so that templates and scripts can make them by name
// and set their fields. Called once per game by whoever registers the platform's types.
#pragma once

namespace wf {
void RegisterWidgetTypes();
}

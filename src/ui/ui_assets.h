// The HUD's door to loaded object templates: copies of what the asset manager holds, whether it holds a template
// or a scene object to copy.
#pragma once

#include <string>

#include "platform/base/object.h"

namespace wf {
class SceneObject;
}

namespace game {

// A copy of an asset that is a template or a scene object; null for anything else.
wf::SceneObject* InstantiateAsset(wf::Object* asset);
// A copy of the already loaded asset at a load path; null, after an error line naming `who`, when it is not loaded.
wf::SceneObject* InstantiateLoaded(const std::string& loadPath, const char* who);

}  // namespace game

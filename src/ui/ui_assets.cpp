/*
 * Turns an asset into a scene copy: a template builds its own instance, a scene object is cloned.
 * InstantiateLoaded fetches the asset by path and takes the same route, logging whenever no copy
 * comes out.
 */
#include "ui/ui_assets.h"

#include "core/edebug.h"
#include "fight/fight_assets.h"
#include "platform/assets/asset_bundle.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scene_template.h"

namespace game {

wf::SceneObject* InstantiateAsset(wf::Object* asset) {
  if (auto* source = dynamic_cast<wf::TemplateAsset*>(asset)) return source->Instantiate();
  // A scene object already destroyed counts as nothing to copy.
  if (auto* original = dynamic_cast<wf::SceneObject*>(asset); original && original->IsAlive())
    return wf::Instantiate(*original);
  return nullptr;
}

wf::SceneObject* InstantiateLoaded(const std::string& loadPath, const char* who) {
  wf::SceneObject* made = InstantiateAsset(FightAssets::GetLoadedAsset(loadPath));
  if (!made) EDebug::LogError(std::string(who) + ": the template is not loaded: " + loadPath);
  return made;
}

}  // namespace game

#include "presentation/asset_go_list.h"

#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_label.h"
#include "ui/ui_assets.h"

namespace game {
namespace {

struct AssetGOListDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<AssetGOList>("AssetGOList").Field("goList", &AssetGOList::goList).info();
};

// The hidden copy made of each template, kept while the template is loaded. Every fight asks for its fonts again;
// a new copy on every ask, kept across scenes, grew the process by a set of baked fonts a fight.
struct TemplateCopies {
  struct Copy {
    wf::Ref<wf::Object> asset;
    wf::Ref<wf::SceneObject> copy;
  };
  std::vector<Copy> copies;
};

}  // namespace

const wf::TypeInfo& AssetGOList::Type() { return *wf::Lazy<AssetGOListDescription>().info; }

wf::SceneObject* AssetGOList::At(int index) const {
  if (index < 0 || index >= static_cast<int>(goList.size())) return nullptr;
  return goList[static_cast<std::size_t>(index)].Alive();
}

wf::UIFont* AssetGOList::FontOf(const wf::SceneObject* entry) {
  if (!entry) return nullptr;
  auto* label = entry->GetComponent<wf::UILabel>();
  return label ? label->bitmapFont() : nullptr;
}

AssetGOList* AssetGOList::OfAsset(wf::Object* asset) {
  if (auto* object = dynamic_cast<wf::SceneObject*>(asset))
    return object->IsAlive() ? object->GetComponent<AssetGOList>() : nullptr;
  auto& copies = wf::Lazy<TemplateCopies>().copies;
  // A copy goes with its template once that is unloaded; a copy destroyed by someone is made again.
  std::erase_if(copies, [](TemplateCopies::Copy& c) {
    if (c.asset && c.copy) return false;
    if (wf::SceneObject* orphan = c.copy.Alive()) wf::Destroy(orphan);
    return true;
  });
  for (const auto& c : copies)
    if (c.asset.Raw() == asset) return c.copy->GetComponent<AssetGOList>();
  wf::SceneObject* copy = InstantiateAsset(asset);
  if (!copy) return nullptr;
  copy->SetActive(false);
  wf::DontDestroyOnLoad(copy);
  copies.push_back({wf::Ref<wf::Object>(asset), wf::Ref<wf::SceneObject>(copy)});
  return copy->GetComponent<AssetGOList>();
}

}  // namespace game

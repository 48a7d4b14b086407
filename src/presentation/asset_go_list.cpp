#include "presentation/asset_go_list.h"

#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_label.h"
#include "ui/ui_assets.h"

namespace game {
namespace {

struct AssetGOListDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<AssetGOList>("AssetGOList").Field("goList", &AssetGOList::goList).info();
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
  wf::SceneObject* copy = InstantiateAsset(asset);
  if (!copy) return nullptr;
  copy->SetActive(false);
  wf::DontDestroyOnLoad(copy);
  return copy->GetComponent<AssetGOList>();
}

}  // namespace game

/*
 * Turns a model name into scene objects when the component awakes. SetSource stores one shared
 * lookup, which must be set before a view awakes to be asked. Awake takes the first answer that is
 * a model, then hangs the made tree under its own transform.
 */
#include "platform/assets/model_view.h"

#include "platform/assets/asset_bundle.h"
#include "platform/assets/model_asset.h"
#include "platform/base/application.h"
#include "platform/base/log.h"

namespace wf {
namespace {
struct ModelSource {
  ModelView::Source source;
};
}  // namespace

void ModelView::SetSource(Source source) { Lazy<ModelSource>().source = std::move(source); }

void ModelView::Awake() {
  if (model.empty()) return;
  const Source& source = Lazy<ModelSource>().source;
  std::shared_ptr<Object> found = source ? source(model) : nullptr;
  // The cast of a null pointer is null, so an empty answer and an object of another type both fall
  // through to the open bundles.
  if (!dynamic_cast<const ModelAsset*>(found.get())) found = AssetBundle::LoadFromOpenBundles(model);
  const ModelAsset* asset = dynamic_cast<const ModelAsset*>(found.get());
  if (!asset) asset = Resources::Load<ModelAsset>(model);
  if (!asset) {
    AppLog::Instance().Error("the model " + model + " of " + gameObject().name() + " is missing");
    return;
  }
  // Held before instantiating, since the model must outlive the objects made from it.
  held_ = std::move(found);
  SceneObject* made = asset->Instantiate();
  made->transform().SetParent(&transform(), false);
  made->transform().set_localScale(scale);
  made->transform().set_localEulerAngles(rotation);
  made->set_layer(gameObject().layer());
  shown_ = made;
}

}  // namespace wf

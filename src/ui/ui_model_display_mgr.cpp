#include "ui/ui_model_display_mgr.h"

namespace game {
namespace {

wf::Ref<wf::SceneObject> MakeStage(wf::SceneObject& holder, const char* name) {
  wf::SceneObject* stage = wf::SceneObject::Create(name);
  stage->transform().SetParent(&holder.transform(), false);
  return stage;
}

}  // namespace

UIModelDisplayMgr& UIModelDisplayMgr::Instance() {
  wf::SceneObject* holder = wf::SceneObject::Find("UI_ModelDisplay");
  if (!holder) {
    holder = wf::SceneObject::Create("UI_ModelDisplay");
    wf::DontDestroyOnLoad(holder);
  }
  if (auto* found = holder->GetComponent<UIModelDisplayMgr>()) return *found;
  return *holder->AddComponent<UIModelDisplayMgr>();
}

void UIModelDisplayMgr::Init() {
  if (!heroStage) heroStage = MakeStage(gameObject(), "HeroStage");
  if (!petStage) petStage = MakeStage(gameObject(), "PetStage");
  heroModelId = -1;
  petModelId = -1;
  wf::DontDestroyOnLoad(&gameObject());
}

}  // namespace game

// 3D models in the UI as scripts call them: the manager by its instance, the stage keys, and the widget that shows
// a stage.
#include "bindings/bindings.h"
#include "platform/base/type_info.h"
#include "platform/render/mesh.h"
#include "platform/script/script_callback.h"
#include "platform/widgets/ui_events.h"
#include "ui/ui_model_display_mgr.h"

namespace game::bindings {
namespace {

using Mgr = UIModelDisplayMgr;
using Type = UIModelDisplayType;
using AniType = AnimationRunner::AniType;

// The manager is registered as an ordinary type and not a static one, so scripts fetch this
// reference first and call the other methods on it.
wf::Ref<Mgr> Instance() { return wf::Ref<Mgr>(&Mgr::Instance()); }

// A script callback arrives as a delegate, or as nothing.
Mgr::Action ActionOf(const wf::Value& call) {
  auto script = wf::ToDelegate<void()>(call);
  // Returns an empty Action when there is no script, so that the manager can see there is nothing
  // to call. The lambda below would always look set. It holds the script by value, so it can run
  // after the attaching call has returned.
  if (script.IsEmpty()) return {};
  return [script] { script(); };
}

bool BindSprite(Mgr* m, Type type, wf::Ref<UIFBXDisplaySprite> sp) { return m->BindUIFBXSprite(type, sp.Alive()); }
void AttachObject(Mgr* m, Type type, std::int32_t id, wf::Value action, bool isHero) {
  m->AttachObject(type, id, ActionOf(action), isHero);
}
// Shares the script name PlayAniamtion with PlayByName. This form has three arguments after the
// manager and the other has four, and the spelling is the one scripts call.
void PlayByType(Mgr* m, Type type, std::int32_t id, AniType ani) { m->PlayAniamtion(type, id, ani); }
void PlayByName(Mgr* m, Type type, std::int32_t id, std::string ani, bool isHero) {
  m->PlayAniamtion(type, id, ani, isHero);
}
wf::Ref<AnimationRunner> CurAnimation(Mgr* m, Type type, std::int32_t id) {
  return wf::Ref<AnimationRunner>(m->GetCurModelAnimation(type, id));
}
void SetModelActive(Mgr* m, Type type, std::int32_t id, bool action) { m->SetActive(type, id, action); }
void RelationSpin(Mgr* m, wf::Ref<wf::UIDragSpin> spin, Type type, std::int32_t id) {
  m->RelationSpin(spin.Alive(), type, id);
}
wf::Ref<wf::SceneObject> GetModel(Mgr* m, Type type, std::int32_t id) {
  return wf::Ref<wf::SceneObject>(m->GetModel(type, id));
}
wf::Ref<wf::SceneObject> ModelRoot(Mgr* m) { return m->uiModelRoot; }
std::int32_t RequestedId(Mgr* m, Type type) {
  // Uses find and not the index operator, which would add an entry just by asking. A stage type
  // without an entry gives -1.
  auto it = m->idDic.find(type);
  return it == m->idDic.end() ? -1 : it->second;
}

wf::Ref<wf::Texture> SpriteTexture(UIFBXDisplaySprite* sp) { return wf::Ref<wf::Texture>(sp->mainTexture()); }
Type SpriteType(UIFBXDisplaySprite* sp) { return sp->type; }

}  // namespace

void RegisterUiModelDisplay() {
  // Written by hand, so the numbers must follow the C++ enum UIModelDisplayType.
  wf::EnumBuilder("UIModelDisplayType").Entry("MDT_Heros", 0).Entry("MDT_Pet", 1).Entry("MDT_End", 2);
  wf::TypeBuilder<Mgr>("UIModelDisplayMgr")
      .Method<&Instance>("Instance")
      .Method<&Mgr::Init>("Init")
      .MethodOf<&BindSprite>("BindUIFBXSprite")
      .Method<&Mgr::UnbindUIFBXSprite>("UnbindUIFBXSprite")
      .MethodOf<&AttachObject>("AttachObject")
      .Method<&Mgr::SetUIModelDisplay>("SetUIModelDisplay")
      .Method<&Mgr::SetUIModelCameraFOV>("SetUIModelCameraFOV")
      .Method<&Mgr::SetTransform>("SetTransform")
      .MethodOf<&PlayByType>("PlayAniamtion")
      .MethodOf<&PlayByName>("PlayAniamtion")
      .Method<&Mgr::PlayMonsterAniamtion>("PlayMonsterAniamtion")
      .MethodOf<&CurAnimation>("GetCurModelAnimation")
      .MethodOf<&SetModelActive>("SetActive")
      .MethodOf<&RelationSpin>("RelationSpin")
      .Method<&Mgr::ChangeGaoliangShader>("ChangeGaoliangShader")
      .Method<&Mgr::IsThere>("IsThere")
      .MethodOf<&GetModel>("GetModel")
      .Method<&Mgr::ClearModel>("ClearModel")
      .Method<&Mgr::Clear>("Clear")
      .MethodOf<&ModelRoot>("get_uiModelRoot")
      .MethodOf<&RequestedId>("RequestedId");
  using S = UIFBXDisplaySprite;
  // The builder is kept in a variable because the base is added only under a condition.
  wf::TypeBuilder<S> sprite("UIFBXDisplaySprite");
  // UITexture must already be registered when this runs. If it is not found, the sprite is still
  // described, but without its base, so scripts would miss what it inherits. Keep this
  // registration after the one that describes UITexture.
  if (const wf::TypeInfo* base = wf::TypeRegistry::Instance().Find("UITexture")) sprite.Base(*base);
  sprite.Method<&S::Bind>("Bind")
      .Method<&S::UnBind>("UnBind")
      .Method<&S::RefreshDrawCall>("RefreshDrawCall")
      .MethodOf<&SpriteTexture>("get_mainTexture")
      .MethodOf<&SpriteType>("get_type");
}

}  // namespace game::bindings

// The scene loader, the global scene objects and the service locator, as scripts call them.
#include <type_traits>

#include "bindings/bindings.h"
#include "bindings/locator_manager.h"
#include "combat/rules/team_skill_mgr.h"
#include "core/krn.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "fight/game_qutily_ctr.h"
#include "fight/global_go_mgr.h"
#include "fight/scene_mgr.h"
#include "fight/sound_mgr.h"
#include "fight/time_mgr.h"
#include "fight/time_update_mgr.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/effect_mgr.h"
#include "presentation/story_mgr.h"
#include "sdk/google_pay_mgr.h"
#include "sdk/pelko_pay_mgr.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/sub_asset_mgr.h"
#include "ui/capture_screenshot_mgr.h"
#include "ui/float_text_mgr.h"
#include "ui/ui_effect_mgr.h"

namespace game::bindings {
namespace {

// Stateless tag type for the static KRN script class; the real work is done by the static
// functions of the C++ KRN.
struct Locator {};

// Asks the locator again on each call and keeps no pointer here, so the wrappers below follow
// whatever manager KRN currently returns. The result is dereferenced at once, so KRN has to have a
// SceneMgr to give.
SceneMgr& Loader() { return *KRN::SceneMgr(); }
void LoadScene(std::int32_t id) { Loader().LoadScene(id); }
bool RequestEnter(std::uint32_t id) { return Loader().RequestEnter(id); }
void SceneLogout() { Loader().Logout(); }
// Returns a copy of the name, so the script's string does not change when the loader moves on to
// another scene.
std::string curSceneName() { return Loader().curSceneName; }
bool isloading() { return Loader().isloading; }
// The id of the checkpoint being loaded or last loaded; 0 before the first.
std::int32_t checkPointId() { return Loader().checkPoint ? Loader().checkPoint->id : 0; }
// SceneResPer and ScenePer are static members, so reading them does not go through Loader() and
// does not cause the locator to be made.
std::int32_t SceneResPer() { return SceneMgr::SceneResPer; }
std::int32_t ScenePer() { return SceneMgr::ScenePer; }

GlobalGOMgr& Global() { return *KRN::GlobalGOMgr(); }
// The key travels as the raw script value, here and in the other lock calls. Nothing is converted
// or compared on this side, so how a lock and its unlock are paired is up to GlobalGOMgr.
void Lock2D(wf::Value key) { Global().Lock2DTouchEvent(key); }
void UnLock2D(wf::Value key) { Global().UnLock2DTouchEvent(key); }
void ForeUnLock2D() { Global().ForeUnLock2DTouchEvent(); }
void Reduction2D() { Global().Reduction2DTouchEvent(); }
void ClickControl(bool isClick) { Global().ClickControl(isClick); }
bool IsClick2D() { return Global().IsClick2D(); }
void Lock3D(wf::Value key) { Global().Lock3DTouchEvent(key); }
void UnLock3D(wf::Value key) { Global().UnLock3DTouchEvent(key); }
bool IsClick3D() { return Global().IsClick3D(); }
void ClearLock() { Global().ClearLock(); }
void PlayOverEffect() { Global().PlayOverEffect(); }
std::string separator() { return Global().separator; }

bool isNull() { return KRN::isNull(); }
// A manager as the locator hands it out, typed as its own class; reading it makes the locator on first use. A
// manager that is no script object goes out as its stand-in.
template <auto Accessor>
auto Manager() {
  using M = std::remove_pointer_t<decltype(Accessor())>;
  // The choice is made at compile time from the class the accessor points to. It has to be if
  // constexpr: the two branches return different types, and only a discarded branch is left out
  // when the auto return type is deduced. A plain if would not compile.
  if constexpr (std::is_base_of_v<wf::Object, M>) {
    return wf::Ref<M>(Accessor());
  } else {
    Accessor();
    return LocatorManagerOf<M>();
  }
}
void Logout(wf::Value call) {
  // Without a callback the overload that takes no argument runs, so ToDelegate is not asked to
  // convert an empty value.
  if (call.IsNone()) return KRN::Logout();
  wf::Action action = wf::ToDelegate<void()>(call);
  // The lambda holds its own copy of the action, so the callback stays valid even if it is run
  // after this function has returned.
  KRN::Logout([action] { action(); });
}

}  // namespace

void RegisterFightScenes() {
  wf::TypeBuilder<LocatorManager<SceneMgr>>("SceneMgr")
      .Method<&LoadScene>("LoadScene")
      .Method<&RequestEnter>("RequestEnter")
      .Method<&SceneLogout>("Logout")
      .Method<&curSceneName>("curSceneName")
      .Method<&isloading>("isloading")
      .Method<&checkPointId>("checkPointId")
      .Method<&ConstantText<&SceneMgr::SCENE_LOAD_OK>>("get_SCENE_LOAD_OK")
      .Method<&ConstantText<&SceneMgr::JUMP_STORY>>("get_JUMP_STORY")
      .Method<&ConstantText<&SceneMgr::SCENE_START_LOAD>>("get_SCENE_START_LOAD")
      .Method<&ConstantText<&SceneMgr::PROGRESS_UPDATE>>("get_PROGRESS_UPDATE")
      .Method<&ConstantText<&SceneMgr::LOAD_OK>>("get_LOAD_OK")
      .Method<&SceneResPer>("get_SceneResPer")
      .Method<&ScenePer>("get_ScenePer");
  // Follows the same pattern, with Global() in place of Loader(). The wrappers have shorter names
  // than the script methods they serve, such as Lock2D for Lock2DTouchEvent.
  wf::TypeBuilder<LocatorManager<GlobalGOMgr>>("GlobalGOMgr")
      .Method<&Lock2D>("Lock2DTouchEvent")
      .Method<&UnLock2D>("UnLock2DTouchEvent")
      .Method<&ForeUnLock2D>("ForeUnLock2DTouchEvent")
      .Method<&Reduction2D>("Reduction2DTouchEvent")
      .Method<&ClickControl>("ClickControl")
      .Method<&IsClick2D>("IsClick2D")
      .Method<&Lock3D>("Lock3DTouchEvent")
      .Method<&UnLock3D>("UnLock3DTouchEvent")
      .Method<&IsClick3D>("IsClick3D")
      .Method<&ClearLock>("ClearLock")
      .Method<&PlayOverEffect>("PlayOverEffect")
      .Method<&separator>("separator");
  wf::TypeBuilder<LocatorManager<ZiShiYingMgr>>("ZiShiYingMgr");  // scripts call none of its members
  // Every manager as its own class, in the locator's table order.
  wf::TypeBuilder<Locator>("KRN", wf::TypeKind::Static)
      .Method<&isNull>("isNull")
      .Method<&Logout>("Logout")
      .Method<&Manager<&KRN::GlobalGOMgr>>("get_GlobalGOMgr")
      .Method<&Manager<&KRN::SceneMgr>>("get_SceneMgr")
      .Method<&Manager<&KRN::TimeMgr>>("get_TimeMgr")
      .Method<&Manager<&KRN::TimeUpdateMgr>>("get_TimeUpdateMgr")
      .Method<&Manager<&KRN::EffectMgr>>("get_EffectMgr")
      .Method<&Manager<&KRN::SoundMgr>>("get_SoundMgr")
      .Method<&Manager<&KRN::TeamSkillMgr>>("get_TeamSkillMgr")
      .Method<&Manager<&KRN::UIEffectMgr>>("get_UIEffectMgr")
      .Method<&Manager<&KRN::FloatTextMgr>>("get_FloatTextMgr")
      .Method<&Manager<&KRN::CSGameDataMgr>>("get_CSGameDataMgr")
      .Method<&Manager<&KRN::StoryMgr>>("get_StoryMgr")
      .Method<&Manager<&KRN::CfgDataMgr>>("get_CfgDataMgr")
      .Method<&Manager<&KRN::ZiShiYingMgr>>("get_ZiShiYingMgr")
      .Method<&Manager<&KRN::PluginsSdkMgr>>("get_PluginsSdkMgr")
      .Method<&Manager<&KRN::SubAssetMgr>>("get_SubAssetMgr")
      .Method<&Manager<&KRN::GameQutilyCtr>>("get_GameQutilyCtr")
      .Method<&Manager<&KRN::CameraShotMgr>>("get_CameraShotMgr")
      .Method<&Manager<&KRN::ProductsCfgMgr>>("get_ProductsCfgMgr")
      .Method<&Manager<&KRN::PelkoPayMgr>>("get_PelkoPayMgr")
      .Method<&Manager<&KRN::GooglePayMgr>>("get_GooglePayMgr")
      .Method<&Manager<&KRN::CaptureScreenshotMgr>>("get_CaptureScreenshotMgr");
}

}  // namespace game::bindings

// The scene loader, the global scene objects and the service locator's logout and sub-package downloader, as scripts
// call them.
#include "bindings/bindings.h"
#include "core/krn.h"
#include "data/checkpoint_cfg.h"
#include "fight/global_go_mgr.h"
#include "fight/scene_mgr.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"
#include "startup/sub_asset_mgr.h"

namespace game::bindings {
namespace {

struct Scenes {};
struct Globals {};
struct Locator {};

SceneMgr& Loader() { return *KRN::SceneMgr(); }
void LoadScene(std::int32_t id) { Loader().LoadScene(id); }
bool RequestEnter(std::uint32_t id) { return Loader().RequestEnter(id); }
void SceneLogout() { Loader().Logout(); }
std::string curSceneName() { return Loader().curSceneName; }
bool isloading() { return Loader().isloading; }
// The id of the checkpoint being loaded or last loaded; 0 before the first.
std::int32_t checkPointId() { return Loader().checkPoint ? Loader().checkPoint->id : 0; }
std::int32_t SceneResPer() { return SceneMgr::SceneResPer; }
std::int32_t ScenePer() { return SceneMgr::ScenePer; }

GlobalGOMgr& Global() { return *KRN::GlobalGOMgr(); }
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
wf::Ref<SubAssetMgr> SubAssets() { return wf::Ref<SubAssetMgr>(KRN::SubAssetMgr()); }
void Logout(wf::Value call) {
  if (call.IsNone()) return KRN::Logout();
  wf::Action action = wf::ToDelegate<void()>(call);
  KRN::Logout([action] { action(); });
}

}  // namespace

void RegisterFightScenes() {
  wf::TypeBuilder<Scenes>("SceneMgr", wf::TypeKind::Static)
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
  wf::TypeBuilder<Globals>("GlobalGOMgr", wf::TypeKind::Static)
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
  wf::TypeBuilder<Locator>("KRN", wf::TypeKind::Static)
      .Method<&isNull>("isNull")
      .Method<&Logout>("Logout")
      .Method<&SubAssets>("SubAssetMgr");
}

}  // namespace game::bindings

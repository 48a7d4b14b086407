#include "core/behaviour_util.h"
#include "core/event_bus.h"
#include "core/krn.h"
#include "data/checkpoint_cfg.h"
#include "fight/global_go_mgr.h"
#include "fight/scene_mgr.h"
#include "startup/call_js_api.h"

namespace game {
namespace {

constexpr std::int32_t kLoginCheckpoint = 99;

}  // namespace

// Made the same each time, so that the listener the return step adds is the one StartLoadScene removes.
EventFunc<ZEvent> KRN::StartLoadListener() {
  return EventFunc<ZEvent>::FromCallable(
      {reinterpret_cast<std::uintptr_t>(this), 2}, [this](ZEvent& ev) { StartLoadScene(ev); }, life());
}

void KRN::Logout(std::function<void()> call) {
  game::SceneMgr* scenes = SceneMgr();
  bool away = scenes->checkPoint && scenes->checkPoint->id != kLoginCheckpoint;
  if (scenes->isloading || away) {
    BehaviourUtil::StopAllRoutines();  // a second logout in the frame cancels the first one's return step
    GlobalGOMgr()->PlayOverEffect();
    KRN* self = &krn();
    BehaviourUtil::DelayCall(0.01f, [self] { self->ReturnToLogin(); });
    return;
  }
  if (call) call();
}

void KRN::ReturnToLogin() {
  ZEventCenter::AddEventListener(SceneMgr::SCENE_START_LOAD, StartLoadListener());
  CallJSApi::CallJsFun("Logout");
  globalGOMgr->ClearLock();
  sceneMgr->Logout();
  sceneMgr->LoadScene(kLoginCheckpoint);
}

void KRN::StartLoadScene(ZEvent&) {
  ZEventCenter::RemoveEventListener(SceneMgr::SCENE_START_LOAD, StartLoadListener());
  CallJSApi::CallJsFun("OpenLoadingFace");
}

}  // namespace game

/*
 * Starts the update check and shows its current phase on the loading board until the check's event
 * completes the step. FlowUpdate polls flags of the shared ABCheckUpdate, while completion comes
 * solely through CheckUpdateedHandler, which also records the version.
 */
#include "startup/flow_check_update.h"

#include "core/event_bus.h"
#include "platform/scene/preferences.h"
#include "startup/ab_check_update.h"
#include "startup/loading_board_mgr.h"

namespace game {

// The listener goes quiet with the step, which the bus may outlive.
EventFunc<ZEvent> FlowCheckUpdate::Handler() {
  std::weak_ptr<int> alive = alive_;
  // The address and number identify the listener, which lets a freshly built Handler() remove the
  // one added in Activate.
  return EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 0xF10C}, [this, alive](ZEvent& e) {
    if (!alive.expired()) CheckUpdateedHandler(e);
  });
}

void FlowCheckUpdate::Activate() {
  FlowBase::Activate();
  // Added before Start, so an event sent during that call is not missed.
  ZEventCenter::AddEventListener(ABCheckUpdate::FLOW_CHECK_UPDATE, Handler());
  auto& board = LoadingBoardMgr::Instance();
  board.SetDescri("Checking for updates...");
  board.Show();
  ABCheckUpdate::Instance().Start();
}

void FlowCheckUpdate::FlowUpdate(float duringTime) {
  FlowBase::FlowUpdate(duringTime);
  auto& check = ABCheckUpdate::Instance();
  auto& board = LoadingBoardMgr::Instance();
  // The tests follow the order of the phases, and each returns early: packaged files,
  // verification, starting the download, downloading, then writing.
  if (!check.isPkged) return board.SetPercent(check.PkgProgress());
  // The acquire load keeps later reads of the check's data from moving ahead of the flag, which
  // another thread may set.
  if (!check.isVerifyed.load(std::memory_order_acquire)) return board.SetPercent(check.VerifyProgress);
  if (!check.isStartDown) return check.StartDown();
  if (!ABCheckUpdate::IsDownSuccess()) return board.SetPercent(ABCheckUpdate::Progress(), ABCheckUpdate::ProgressMsg());
  board.SetPercent(ABCheckUpdate::WriteProgress());
}

void FlowCheckUpdate::CheckUpdateedHandler(ZEvent&) {
  _isComplete = true;
  auto& check = ABCheckUpdate::Instance();
  LoadingBoardMgr::Instance().SetVer(check.Version());
  wf::Preferences::Instance().SetString("CurrentVersion", check.Version());
  ZEventCenter::RemoveEventListener(ABCheckUpdate::FLOW_CHECK_UPDATE, Handler());
}

}  // namespace game

#include "startup/loading_board_mgr.h"

#include "platform/base/application.h"

namespace game {

LoadingBoardMgr& LoadingBoardMgr::Instance() { return wf::Lazy<LoadingBoardMgr>(); }
void LoadingBoardMgr::Show() { isShown = true; }
void LoadingBoardMgr::SetDescri(const std::string& value) { _des = value; }
void LoadingBoardMgr::SetPercent(float value, const std::string&) { percent = value; }
void LoadingBoardMgr::Clear() {
  isShown = false;
  _des.clear();
  percent = 0;
}

}  // namespace game

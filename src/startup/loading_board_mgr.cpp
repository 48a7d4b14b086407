/*
 * Provides the shared board and builds its version label: "1.2" becomes "The version number:1.2".
 */
#include "startup/loading_board_mgr.h"

#include "core/estring.h"
#include "platform/base/application.h"

namespace game {

LoadingBoardMgr& LoadingBoardMgr::Instance() { return wf::Lazy<LoadingBoardMgr>(); }

void LoadingBoardMgr::SetVer(const std::string& version) {
  verText = EString::EFormat("The version number:{0}", version);
}

}  // namespace game

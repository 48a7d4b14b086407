#include "fight/game_mgr_link.h"

#include "data/fight_link.h"
#include "fight/game_mgr.h"
#include "fight/replay_mgr.h"

namespace game {

namespace {
class GameMgrLink : public FightLink {
 public:
  FunctionType functionType() const override {
    GameMgr* mgr = GameMgr::instance();
    return mgr ? mgr->functionType : FightLink::functionType();
  }
  bool IsPlayREC() const override { return ReplayMgr::Instance().IsPlayREC(); }
  bool IsLeaderPlusAtt() const override {
    GameMgr* mgr = GameMgr::instance();
    return mgr ? mgr->IsLeaderPlusAtt() : FightLink::IsLeaderPlusAtt();
  }
  bool IsReinPlusAtt() const override {
    GameMgr* mgr = GameMgr::instance();
    return mgr ? mgr->IsReinPlusAtt() : FightLink::IsReinPlusAtt();
  }
};
}  // namespace

void InstallFightLink() { FightLink::Install(std::make_unique<GameMgrLink>()); }
void UninstallFightLink() { FightLink::Install(nullptr); }

}  // namespace game

// The behaviour machines of the unit kinds. They differ only in the behaviours they hold (some only when no replay
// plays back, since a replay moves those units itself) and, for gold boxes and portals, in a switch without guards.
#pragma once

#include <memory>
#include <span>

#include "combat/units/i_behavior_ctrl.h"

namespace game {

class TableBehaviorCtrl : public IBehaviorCtrl {
 public:
  struct Kind {
    std::span<const EBehaviorID> always;
    std::span<const EBehaviorID> live;  // left out while a replay plays back
    bool unguarded = false;             // switches straight away: no veto, lock, pattern or death check
  };

  TableBehaviorCtrl(CombatEntity* owner, const Kind& kind) : IBehaviorCtrl(owner), kind_(kind) {}

  void Init() override;
  void TranBehavior(EBehaviorID id, const wf::ValueArray& args = {}) override;

 protected:
  // The instance for an id; a kind may hold its own version of a behaviour.
  virtual std::shared_ptr<IBehavior> Make(EBehaviorID id);

 private:
  const Kind& kind_;
};

class HeroBehaviorCtrl : public TableBehaviorCtrl {
 public:
  explicit HeroBehaviorCtrl(CombatEntity* owner);
};

class HeroNPCBehaviorCtrl : public TableBehaviorCtrl {
 public:
  explicit HeroNPCBehaviorCtrl(CombatEntity* owner);
};

class NpcBehaviorCtrl : public TableBehaviorCtrl {
 public:
  explicit NpcBehaviorCtrl(CombatEntity* owner);
};

class FriendNpcBehaviorCtrl : public TableBehaviorCtrl {
 public:
  explicit FriendNpcBehaviorCtrl(CombatEntity* owner);
};

class BiaocheBehaviorCtrl : public TableBehaviorCtrl {
 public:
  explicit BiaocheBehaviorCtrl(CombatEntity* owner);

 protected:
  std::shared_ptr<IBehavior> Make(EBehaviorID id) override;
};

class GoldBoxBehaviorCtrl : public TableBehaviorCtrl {
 public:
  explicit GoldBoxBehaviorCtrl(CombatEntity* owner);
};

class PortalBehaviorCtrl : public TableBehaviorCtrl {
 public:
  explicit PortalBehaviorCtrl(CombatEntity* owner);
};

}  // namespace game

// Buff rows in a few lines, on the arena: a hero and a monster facing each other, with behaviour machines that
// note their pauses.
#pragma once

#include <string>
#include <vector>

#include "combat/rules/buff_ctrl.h"
#include "combat/units/final_prop.h"
#include "combat/units/i_behavior_ctrl.h"
#include "support/arena_fixture.h"

namespace game::testing {

// A buff row; main_type defaults to the id so that unrelated rows never stack against each other.
struct BuffRow {
  int id = 0;
  float time = 10;
  int fun1 = 0, para1 = 0, fun2 = 0, para2 = 0, fun3 = 0, para3 = 0, fun4 = 0, para4 = 0;
  int anti = 0;
  bool antiRepeat = true;
  int main = -1;
  bool selfRepeat = false, replace = false;
  int layer = 0;
  int effid = 0;
  bool permanent = false;
  int forenv = 0;
  int showword = 0;
  std::string text, path, awaken;
  bool breakSkill = false;
};

inline TableSource BuffTable(const std::vector<BuffRow>& rows) {
  auto b = [](bool v) { return std::string(v ? "True" : "False"); };
  auto n = [](auto v) { return std::to_string(v); };
  TableSource t{"buff",
                {"id",        "lasttime",        "fun1",         "para1",      "fun2",          "para2",
                 "fun3",      "para3",           "fun4",         "para4",      "anti_type",     "anti_repeat",
                 "main_type", "self_repeat",     "self_replace", "buff_layer", "effid",         "permanent",
                 "forenv",    "showwordfortype", "effect_text",  "path_text",  "heaven_awaken", "break_skill"},
                {}};
  for (auto& r : rows)
    t.rows.push_back({n(r.id),
                      n(r.time),
                      n(r.fun1),
                      n(r.para1),
                      n(r.fun2),
                      n(r.para2),
                      n(r.fun3),
                      n(r.para3),
                      n(r.fun4),
                      n(r.para4),
                      n(r.anti),
                      b(r.antiRepeat),
                      n(r.main < 0 ? r.id : r.main),
                      b(r.selfRepeat),
                      b(r.replace),
                      n(r.layer),
                      n(r.effid),
                      b(r.permanent),
                      n(r.forenv),
                      n(r.showword),
                      r.text,
                      r.path,
                      r.awaken,
                      b(r.breakSkill)});
  return t;
}

// A unit whose base attributes are a table of its own, recomputed through the shared frame.
class ArenaFighter : public CombatEntity {
 public:
  float base[25] = {};
  float& Base(HERO_ATT_KEY k) { return base[static_cast<int>(k)]; }
  void CalcuFinalProp() override {
    struct Table : FinalPropBase {
      const float* v;
      explicit Table(const float* values) : FinalPropBase(Kind::Hero), v(values) {}
      float Attr(HERO_ATT_KEY k) const override { return v[static_cast<int>(k)]; }
    };
    FinalProp::Calcu(*this, Table(base));
  }
};

// A behaviour machine that only notes whether it stands paused.
class PauseLog : public IBehaviorCtrl {
 public:
  using IBehaviorCtrl::IBehaviorCtrl;
  bool paused = false;
  int pauses = 0, plays = 0;
  void Init() override {}
  void PauseBvr() override { paused = true, ++pauses; }
  void PlayBvr() override { paused = false, ++plays; }
};

class BuffTest : public ArenaTest {
 protected:
  ArenaFighter* hero = nullptr;
  ArenaFighter* foe = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    link->battleStart = true;
  }
  // Loads the rows (and any other tables), then makes the two units.
  void Load(const std::vector<BuffRow>& rows, std::vector<TableSource> more = {}) {
    more.push_back(BuffTable(rows));
    Rows(more);
    hero = Fighter("hero", UnitCamp::FRIEND, {0, 0, 0});
    foe = Fighter("foe", UnitCamp::HOSTIL, {0, 0, 5});
  }
  ArenaFighter* Fighter(const std::string& name, UnitCamp camp, wf::Vector3 at) {
    auto* u = Unit<ArenaFighter>(name, camp, at);
    u->Base(HERO_ATT_KEY::hp) = 1000;
    u->Base(HERO_ATT_KEY::attack) = 100;
    u->set_unitType(camp == UnitCamp::FRIEND ? UnitType::Hero : UnitType::Monster);
    u->Init();
    u->set_bvrCtrl(std::make_shared<PauseLog>(u));
    u->CalcuFinalProp();
    return u;
  }
  static BuffCtrl& Ctrl(CombatEntity* u) { return *u->buffCtrl; }
  static PauseLog& Machine(CombatEntity* u) { return static_cast<PauseLog&>(*u->bvrCtrl()); }
  static std::vector<int> Ids(CombatEntity* u) {
    std::vector<int> ids;
    for (auto& b : u->buffCtrl->buffList) ids.push_back(b->id);
    return ids;
  }
  // Runs the frames of that many seconds at the fixed step.
  static void Seconds(float s) { Frames(static_cast<int>(s * 30 + 0.5f)); }
};

}  // namespace game::testing

// A fight on the arena with no window: heroes and monsters built from the sample's own rows walk to each other,
// cast their skills and tick their buffs. fight_frame is one frame of 5 heroes against 20 monsters, against the
// plain loop of the scene benchmark; fight_scale is the cost of a unit's frame with 200 units against that with
// 25.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/hero.h"
#include "combat/units/monster.h"
#include "data/map_data.pb.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"
#include "platform/animation/animation.h"
#include "ratio.h"
#include "support/arena_fixture.h"

namespace {

using game::CombatEntity;
using game::CSDatacfgManager;
using game::UnitCamp;

// Melee and ranged heroes with a cast skill, a burning buff, a passive buff and a leader bonus among them; a
// melee and a ranged monster.
constexpr std::int32_t kHeroRows[] = {101, 103, 104, 105};
constexpr std::int32_t kMonsterRows[] = {2001, 2002};
constexpr std::int32_t kMonsterLevel = 10;
constexpr std::int32_t kBurningSkill = 1002;  // the flame slash, with its burn
constexpr const char* kOnResolution = "2";    // buffs rolled as the skill lands
constexpr std::int32_t kBuffHit = 10000;      // a sure buff hit: the hit against no resistance
constexpr std::int32_t kCheckpoint = 1002;    // a clear-every-wave fight: its row sets how fast rage fills
// The rows' HP times this: nobody falls while the fight is measured, so every frame is a frame of fighting.
constexpr int kToughness = 100000;
constexpr std::int32_t kTriggerEffect = 365;  // the effect a wave's monsters wake with
constexpr int kWarmUpFrames = 300;            // ten seconds: the sides have met and every skill has come round once

class FightArena : public game::testing::ArenaTest {
 public:
  FightArena(int heroes, int monsters) {
    SetUp();
    LoadTables(game::testing::ReadFileBytes(game::testing::SampleConfig("Data/allcfgs")));
    PreloadEffects();
    LoadEffect("fx_slash");
    LoadEffect("fx_burn");
    AdaptRows();
    link->checkpointId = kCheckpoint;
    link->battleStart = link->started = link->autoMode = true;
    // Stand on the inner ring around the target, on the side facing the follower.
    link->standPosition = [](CombatEntity& u, float inner, float) {
      auto* t = u._atkTarget.Alive();
      return t ? t->position() + wf::Normalized(u.position() - t->position()) * inner : u.position();
    };
    for (int i = 0; i < heroes; ++i) AddHero(kHeroRows[i % 4], Slot(i, 10, -6, -1));
    for (int i = 0; i < monsters; ++i) AddMonster(kMonsterRows[i % 2], Slot(i, 16, 6, 1));
    units_ = heroes + monsters;
    Frames(kWarmUpFrames);
  }
  ~FightArena() override { TearDown(); }
  void TestBody() override {}

  void Frame() {
    wf::SceneWorld::Instance().Tick(0);
    Forget();
  }
  // Whether the fight is still a fight: blows land over two seconds and nobody has fallen.
  bool Fighting() {
    std::size_t blows = 0;
    for (int frame = 0; frame < 60; ++frame) {
      wf::SceneWorld::Instance().Tick(0);
      blows += link->hurts.size() + link->Count(game::ReplayExecuteType::Blood);
      Forget();
    }
    int fallen = 0;
    for (auto* side : {&link->heroes, &link->monsters})
      for (auto& r : *side)
        if (auto* u = r.Alive(); !u || u->isDeath) ++fallen;
    if (fallen || blows == 0) std::fprintf(stderr, "fight arena: %d of %d fallen, %zu blows\n", fallen, units_, blows);
    return fallen == 0 && blows > 0;
  }

 private:
  // Units in rows of `perRow`, a metre and a half apart, from `z` outwards in direction `dz`.
  static wf::Vector3 Slot(int i, int perRow, float z, float dz) {
    const int row = i / perRow, col = i % perRow;
    return {(static_cast<float>(col) - (perRow - 1) / 2.0f) * 1.5f, 0, z + dz * 2.0f * static_cast<float>(row)};
  }
  // The rows as the measured fight needs them.
  static void AdaptRows() {
    auto& cfg = CSDatacfgManager::Instance();
    for (auto id : kHeroRows) cfg.GetherosCfg(id)->hp *= kToughness;
    for (auto id : kMonsterRows) {
      auto* row = cfg.GetmonstersCfg(id);
      row->hp *= kToughness;
      row->hp_growup *= kToughness;
    }
    // The flame slash's burn is rolled as the slash lands, on those it hits: at the start of the cast its hit
    // list is still empty and the burn would never be laid.
    cfg.GetskillCfg(kBurningSkill)->buffevent = kOnResolution;
  }
  // A unit object with the clips its rows' skills play.
  wf::SceneObject* Body(const std::string& name, wf::Vector3 at) {
    auto* root = UnitObject(name, at);
    auto* anim = root->GetComponentInChildren<wf::Animation>(true);
    anim->AddClip(Clip("attack01", 0.8f));
    anim->AddClip(Clip("skill01", 1.2f));
    return root;
  }
  void AddHero(std::int32_t row, wf::Vector3 at) {
    auto* hero = Body("hero", at)->AddComponent<game::Hero>();
    game::JSCLevelHeroPointConfig point;
    point.set_x(at.x), point.set_y(at.y), point.set_z(at.z);
    hero->Create(*CSDatacfgManager::Instance().GetherosCfg(row), point, nullptr);
    // The rows' records carry no buff hit chance, and a buff with none is always resisted: these land.
    for (auto& skill : hero->fightCtrl->skillList) skill->buffHitPer = kBuffHit;
    hero->IsCheckTarget = true;  // as the team sends it into a battle: it looks for a foe and walks up to it
    link->heroes.push_back(hero);
  }
  void AddMonster(std::int32_t row, wf::Vector3 at) {
    auto* monster = Body("monster", at)->AddComponent<game::Monster>();
    monster->set_unitType(game::UnitType::Monster);
    link->monsters.push_back(monster);
    game::JSCLevelMonsterConfig placement;
    placement.set_x(at.x), placement.set_y(at.y), placement.set_z(at.z), placement.set_rot(180);
    placement.set_lv(kMonsterLevel);
    monster->Create(*CSDatacfgManager::Instance().GetmonstersCfg(row), placement);
    monster->OnTriggerFun(link->heroes.front(), kTriggerEffect);
  }
  // The stand-in link keeps whatever units ask of it; a long run keeps none of it.
  void Forget() {
    link->records.clear(), link->effects.clear(), link->hurts.clear(), link->floatTexts.clear();
    link->sounds.clear(), link->unitStates.clear(), link->headTexts.clear(), link->shots.clear();
    link->shotCalls.clear(), link->skillPanels.clear(), link->freezes.clear(), link->bloodHides.clear();
  }

  int units_ = 0;
};

// Frames of an arena of that many heroes and monsters; each iteration steps `frames` of them.
void FightFrames(benchmark::State& state, int heroes, int monsters, int frames) {
  auto arena = std::make_unique<FightArena>(heroes, monsters);
  if (!arena->Fighting()) return state.SkipWithError("the fight had ended before it was measured");
  for (auto _ : state)
    for (int i = 0; i < frames; ++i) arena->Frame();
  if (!arena->Fighting()) state.SkipWithError("the fight ended while it was measured");
}

void FightFrame(benchmark::State& state) { FightFrames(state, 5, 20, 1); }
BENCHMARK(FightFrame)->Name("fight_frame")->Unit(benchmark::kMicrosecond);

// Both step 200 unit-frames an iteration, so their times compare as the cost of one unit's frame.
void FightScale(benchmark::State& state) { FightFrames(state, 40, 160, 1); }
BENCHMARK(FightScale)->Name("fight_scale")->Unit(benchmark::kMicrosecond);
void FightScaleBaseline(benchmark::State& state) { FightFrames(state, 5, 20, 8); }
BENCHMARK(FightScaleBaseline)->Name("fight_scale_baseline")->Unit(benchmark::kMicrosecond);

}  // namespace

static const ::wf::bench::RatioRegistrar kFrameRatio("fight_frame", "fight_frame", "scene_tick_baseline", 10);
static const ::wf::bench::RatioRegistrar kScaleRatio("fight_scale", "fight_scale", "fight_scale_baseline", 3);

/*
 * Drives the fight managers the way a script does, through the type registry rather than through
 * their C++ interfaces. Each test registers its binding groups first, then looks a type up by
 * name, finds a method by name and argument count, and invokes it on an untyped pointer. Results
 * are compared with the C++ singletons and fields behind the bindings, so a call that lands on
 * another instance shows up. The longer name and arity tables are only looked up, not invoked. A
 * lookup made before registration has nothing to find.
 */
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "data/mode_data.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/replay_mgr.h"
#include "fight/sound_mgr.h"
#include "fight/time_mgr.h"
#include "fight/time_update_mgr.h"
#include "platform/base/clock.h"
#include "platform/base/type_info.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using FightBindings = wf::testing::FreshGame;

// A null `self` serves static methods such as Instance. For other methods the pointer is passed on
// untyped, so the caller must hand over an object of exactly the type it names. An unknown type or
// method throws, which fails the running test with the missing name instead of dereferencing a
// null description.
wf::Value Call(const char* type, const char* method, void* self, wf::ValueArray args = {}) {
  const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(type);
  if (!info) throw std::runtime_error(std::string("no type ") + type);
  // The arity comes from the arguments themselves: three values look up the three-argument form,
  // and the default empty array looks up the form without arguments.
  const wf::MethodInfo* m = info->FindMethod(method, static_cast<int>(args.size()));
  if (!m) throw std::runtime_error(std::string("no method ") + method);
  return m->invoke(self, args);
}

TEST_F(FightBindings, ScriptsScaleTimeAndKeepTimersByName) {
  bindings::RegisterFightDriver();
  auto* time = Call("TimeMgr", "Instance", nullptr).As<TimeMgr>();
  // Comparing addresses proves that later calls through `time` change the same object C++ code
  // uses.
  ASSERT_EQ(time, &TimeMgr::Instance());
  // The scale is read from the clock right after the call, with no frame run in between, so adding
  // a named scale has to apply it at once.
  Call("TimeMgr", "AddTimeScale", time, {wf::Value(0.5f), wf::Value("SCRIPT")});
  EXPECT_FLOAT_EQ(wf::Clock::Instance().timeScale(), 0.5f);
  Call("TimeMgr", "SetServerTime", time, {wf::Value(1.7e9)});
  // The time goes in through a method and comes back through the field description, so both must
  // reach the same member.
  EXPECT_NEAR(wf::TypeRegistry::Instance().Find("TimeMgr")->FindField("serverTime")->get(time).AsDouble(), 1.7e9, 1);

  // The one value in `vo` is used for adding and for removing. The list has to go from one entry
  // back to none, which needs both calls to resolve it to the same timer.
  wf::Value vo = Call("TimeUpdateVo", "Create", nullptr, {wf::Value(0.0), wf::Value()});
  auto* mgr = Call("TimeUpdateMgr", "Instance", nullptr).As<TimeUpdateMgr>();
  Call("TimeUpdateMgr", "AddTimeVo", mgr, {vo});
  EXPECT_EQ(mgr->timeVoList.size(), 1u);
  Call("TimeUpdateMgr", "RemoveVo", mgr, {vo});
  EXPECT_TRUE(mgr->timeVoList.empty());

  auto* sound = Call("SoundMgr", "Instance", nullptr).As<SoundMgr>();
  // The first flag is the one that must end up as the mute state of the 2D channel.
  Call("SoundMgr", "RestoreMute", sound, {wf::Value(true), wf::Value(false)});
  EXPECT_TRUE(sound->Channel(SoundTypeID::TYPE_2D)->mute());
  // These are looked up without a GameMgr object. Names are matched as spelled: this type offers
  // "instance" in lower case, while TimeMgr above offers "Instance".
  for (auto [method, arity] : {std::pair{"GetNearestEnemy", 1},
                               {"GetAllEnemy", 2},
                               {"FreezeSkill", 2},
                               {"TriggerBattle", 1},
                               {"SetAutoMode", 1},
                               {"instance", 0}})
    EXPECT_NE(wf::TypeRegistry::Instance().Find("GameMgr")->FindMethod(method, arity), nullptr) << method;
  // The field name isn't ASCII, so this file and the one registering the field have to agree on
  // their text encoding for the lookup to succeed.
  EXPECT_NE(wf::TypeRegistry::Instance().Find("GameMgr")->FindField("是否一刀切"), nullptr);
}

TEST_F(FightBindings, ScriptsReachTheWavesByNameAndArity) {
  bindings::RegisterFightWaves();
  const wf::TypeInfo* waves = wf::TypeRegistry::Instance().Find("NpcMgr");
  ASSERT_NE(waves, nullptr);
  // The constants are methods without arguments, called with no object. The unusual spelling
  // occurs both in the method name and in the returned text, and scripts depend on both.
  EXPECT_EQ(Call("NpcMgr", "CurentGroupDeath_NPC", nullptr).AsText(), "CurentGroupDeath_NPC");
  EXPECT_EQ(Call("NpcMgr", "BOSS_DEAD", nullptr).AsText(), "BOSS_DEAD");
  EXPECT_EQ(Call("NpcMgr", "DEVILHEROID", nullptr).AsInt(), 99999);
  // A script call is matched by name and argument count alone.
  for (auto [method, arity] : {std::pair{"GetAllAniList", 0},
                               {"GetAllAniList", 1},
                               {"OnTriggerNpcs", 1},
                               {"OnTriggerOthers", 1},
                               {"OnTriggerUnfinish", 1},
                               {"ChangeHeroToDead", 1},
                               {"ClearMonsterUnits", 0}})
    EXPECT_NE(waves->FindMethod(method, arity), nullptr) << method << "/" << arity;
  const wf::TypeInfo* kinds = wf::TypeRegistry::Instance().Find("EditorNpcType");
  ASSERT_NE(kinds, nullptr);
  // The size is asserted, not just expected, because the next lines index entry 2 and must not run
  // on a shorter list.
  ASSERT_EQ(kinds->enumEntries().size(), 3u);
  EXPECT_EQ(kinds->enumEntries()[2].name, "unFinish");
  EXPECT_EQ(kinds->enumEntries()[2].value, 2);
}

// The calls follow the life of a recording: StartRecording sets the play type to REC, data is
// added, and ExitREC sets it back to None. The sides are read while the recording is still open.
TEST_F(FightBindings, ScriptsArmAndEndARecordingAndReadItsSides) {
  bindings::RegisterFightReplay();
  auto* rec = Call("ReplayMgr", "Instance", nullptr).As<ReplayMgr>();
  ASSERT_EQ(rec, &ReplayMgr::Instance());
  EXPECT_EQ(Call("ReplayMgr", "get_REC_COMPRESS", nullptr).AsText(), "REC_zipCOMPRESS");
  EXPECT_EQ(Call("ReplayMgr", "get_EnterCheckPoint", nullptr).AsText(), "EnterCheckPoint");
  EXPECT_EQ(Call("ReplayMgr", "get_OpenHurtInfo", nullptr).AsText(), "OpenHurtInfo");
  Call("ReplayMgr", "StartRecording", rec);
  EXPECT_EQ(rec->playType, ReplayPlayType::REC);
  // Recording doesn't count as playing: with the play type at REC this still answers false.
  EXPECT_FALSE(Call("ReplayMgr", "IsPlayREC", rec).AsBool());
  // AddData is bound in two forms. Three values, with the middle one left as none, reach one; the
  // two values on the next line reach the other.
  Call("ReplayMgr", "AddData", rec, {wf::Value(10), wf::Value(), wf::Value(wf::ValueArray{wf::Value(1.0f)})});
  Call("ReplayMgr", "AddData", rec, {wf::Value(1), wf::Value(wf::ValueArray{wf::Value(2.0f)})});
  Call("ReplayMgr", "set_curJson", rec, {wf::Value("kept")});
  EXPECT_EQ(Call("ReplayMgr", "get_curJson", rec).AsText(), "kept");
  // No battle has supplied any sides here, so a name reads as empty text and the unit list as an
  // empty array, not as none or an error.
  EXPECT_EQ(Call("ReplayMgr", "GetMineName", rec).AsText(), "");
  EXPECT_TRUE(Call("ReplayMgr", "GetEnemyCSHeroUnits", rec).AsArray().empty());
  Call("ReplayMgr", "ExitREC", rec);
  EXPECT_EQ(rec->playType, ReplayPlayType::None);
  // The arity is a comparison turned into a number: it is 1 for "EndREC" and 0 for every other
  // name in the list. A new name that takes arguments needs this expression changed as well.
  for (const char* name : {"StartREC", "ResetREC", "EndREC", "ZUpdate", "GetMinePower", "GetEnemyName", "GetEnemyPower",
                           "GetMineHeroIDList", "GetEnemyHeroIDList", "GetMineCSHeroUnits"})
    EXPECT_NE(wf::TypeRegistry::Instance().Find("ReplayMgr")->FindMethod(name, name == std::string("EndREC")), nullptr)
        << name;
}

TEST_F(FightBindings, ScriptsReachTheHeroTeamsBattleDeathAndLookups) {
  bindings::RegisterCombatUnits();  // the units' path agent, which the guide marker's description builds on
  bindings::RegisterFightTeam();
  // HeroMgr is called with a null object throughout this test. Its described methods find the
  // manager themselves, which the kill count below confirms by reading 4 from HeroMgr::instance().
  EXPECT_EQ(Call("HeroMgr", "get_HERO_DEAD", nullptr).AsText(), "HERO_DEAD");
  EXPECT_EQ(Call("HeroMgr", "get_GADHEROID", nullptr).AsInt(), 99999);
  Call("HeroMgr", "set_killMonsterCount", nullptr, {wf::Value(4)});
  EXPECT_EQ(HeroMgr::instance().killMonsterCount, 4);
  // With no heroes created, the list is empty, leaving the battle is allowed, and the nearest hero
  // is none rather than an error.
  EXPECT_TRUE(Call("HeroMgr", "GetAllHeros", nullptr).AsArray().empty());
  EXPECT_TRUE(Call("HeroMgr", "isCanLeaveBattle", nullptr).AsBool());
  EXPECT_TRUE(Call("HeroMgr", "GetNearestHero", nullptr, {wf::Value(wf::Vector3{1, 0, 1})}).IsNone());
  const wf::TypeInfo* team = wf::TypeRegistry::Instance().Find("HeroMgr");
  // The element type is written out because a list made only of bare braced pairs gives the
  // compiler nothing to deduce it from. The other tables avoid this by starting with a std::pair.
  for (auto [name, arity] : std::initializer_list<std::pair<const char*, int>>{{"EnterBattle", 0},
                                                                               {"FocusAttack", 1},
                                                                               {"LeaveBattleReq", 1},
                                                                               {"LeaveBattleReqOnWin", 1},
                                                                               {"ChangeHeroToDead", 1},
                                                                               {"Dead", 1},
                                                                               {"Win", 0},
                                                                               {"Clear", 0},
                                                                               {"CreateHeros", 2},
                                                                               {"CreatGuideNpcs", 1},
                                                                               {"SetCameraTargetObjPoint", 2},
                                                                               {"GetHurtMaxHero", 0},
                                                                               {"GetHeroUnit", 1},
                                                                               {"HeroListSort", 2},
                                                                               {"get_captain", 0},
                                                                               {"set_captain", 1},
                                                                               {"get_CameraSmoothFollow", 0}})
    EXPECT_NE(team->FindMethod(name, arity), nullptr) << name;
}

TEST_F(FightBindings, ScriptsReadTheDriversCheckpointAndTip) {
  // The test names both CSCheckPointUnit and GameMgr, so the data models are registered along with
  // the driver.
  bindings::RegisterDataModels();
  bindings::RegisterFightDriver();
  auto* mgr = wf::SceneObject::Create("GameMgr")->AddComponent<GameMgr>();  // no checkpoint entered: not set up
  // A null shared pointer has to reach the script as none, not as an object wrapping null.
  EXPECT_TRUE(Call("GameMgr", "get_checkPoint", mgr).IsNone());
  mgr->checkPoint = std::make_shared<CSCheckPointUnit>(5);
  mgr->checkPoint->stars = 2;
  wf::Value unit = Call("GameMgr", "get_checkPoint", mgr);
  // The script must get the very unit the manager holds, not a copy; otherwise its changes would
  // be lost to the game.
  ASSERT_EQ(unit.As<CSCheckPointUnit>(), mgr->checkPoint.get());
  EXPECT_EQ(wf::TypeRegistry::Instance().Find("CSCheckPointUnit")->FindField("stars") != nullptr, true);
  EXPECT_TRUE(Call("CSCheckPointUnit", "get_cfg", mgr->checkPoint.get()).IsNone());  // no row 5 here
  EXPECT_TRUE(Call("GameMgr", "get_taixuTip", mgr).IsNone());
}

}  // namespace
}  // namespace game

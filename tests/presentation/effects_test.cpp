// Pooled combat effects on the arena: plays served from the pool or from a template load, placement, scaling, the
// ends of a play, per-source lists, projectiles and lines.
#include <gtest/gtest.h>

#include "combat/units/monster.h"
#include "core/event_bus.h"
#include "fight/fight_assets.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/replay_data.h"
#include "platform/assets/asset_bundle.h"
#include "platform/assets/stored_types.h"
#include "platform/base/clock.h"
#include "platform/render/effects.h"
#include "platform/scene/scene_template.h"
#include "presentation/actor_bullet.h"
#include "presentation/effect_ctrl.h"
#include "presentation/effect_mgr.h"
#include "presentation/timed_effect.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// Drives the effect manager singleton over a table of seven effect rows, small templates parsed
// from JSON and arena units, stepping frames at 30 a second. SetUp supplies the rows, templates
// and asset loaders before emptying the manager, so a play finds all three in place. A test then
// plays or shoots a row by id and reads the resulting instance from the pool, where isFree tells
// whether that play has ended. Some tests put a handmade instance into the pool first, so that the
// next play of the row uses an object whose components they know.
class Effects : public testing::ArenaTest {
 protected:
  std::map<std::string, std::unique_ptr<wf::TemplateAsset>> templates;
  // Callbacks of held loads, keyed by path. A second request for the same path overwrites the
  // first, so only the latest one can be completed.
  std::map<std::string, FightAssets::OnLoaded> pending;
  bool holdLoads = false;

  void SetUp() override {
    ArenaTest::SetUp();
    // Cells match the header by position. Row 21 ends in 1, 3, 0, False, 0: isparabola 1,
    // parabolaHight 3, showtime 0, isTrail False and trailtime 0. A new column therefore needs a
    // cell in every row.
    Rows({{"effect",
           {"id", "srcname", "type", "loop", "lifetime", "zoom_rate", "binding", "isflow", "isoffset", "isline",
            "common_attack", "clear_delayTime", "scale", "isparabola", "parabolaHight", "showtime", "isTrail",
            "trailtime"},
           {{"10", "spark", "0", "False", "0.5", "1", "", "False", "False", "False", "1", "0", "False", "0", "0", "0",
             "False", "0"},
            {"11", "aura", "0", "True", "1", "1", "", "True", "True", "False", "1", "0", "False", "0", "0", "0",
             "False", "0"},
            {"12", "mark", "0", "False", "3", "1", "", "False", "False", "False", "1", "2", "True", "0", "0", "0",
             "False", "0"},
            {"20", "arrow", "1", "False", "0", "1", "", "False", "False", "False", "1", "0", "False", "0", "0", "0",
             "False", "0"},
            {"21", "arc", "1", "False", "0", "1", "", "False", "False", "False", "1", "0", "False", "1", "3", "0",
             "False", "0"},
            {"22", "streak", "1", "False", "0", "1", "", "False", "False", "False", "1", "0", "False", "0", "0", "0",
             "True", "0.5"},
            {"30", "bolt", "0", "False", "3", "1", "", "False", "False", "True", "1", "0", "False", "0", "0", "0",
             "False", "0"}}},
          {"skill", {"id", "Hurt_times", "damage_time"}, {{"700", "5", "0"}}}});
    // Each srcname in the table needs a template here or below, because Loaded answers null for a
    // path it does not know.
    for (const char* name : {"spark", "aura", "mark", "arrow", "arc", "bolt"}) Template(name);
    // A shot that draws a trail behind its body, as an effect template writes it.
    wf::RegisterStoredTypes();
    // The TrailRenderer sits on the root and the body is a child, so the body can be switched off
    // while the trail stays active.
    Template("streak", R"({"name": "streak", "components": [{"type": "TrailRenderer", "fields": {"time": 0.5,
        "startWidth": 0.3, "startColor": [1, 0.9, 0.4, 1]}}], "children": [{"name": "zhuti"}]})");
    // The first loader answers through a callback and obeys holdLoads; the second returns its
    // asset directly and ignores the flag.
    FightAssets::Install({[this](const std::string& path, FightAssets::OnLoaded done) {
                            if (holdLoads) {
                              pending[path] = std::move(done);
                              return;
                            }
                            done(Loaded(path));
                          },
                          [this](const std::string& path) { return Loaded(path); }});
    EffectMgr::Instance().Clear();
  }
  void TearDown() override {
    // Runs before the base teardown, so the pool is emptied while the arena is still set up.
    EffectMgr::Instance().Clear();
    ArenaTest::TearDown();
  }
  // Without json the template is a root with one child named core. The key has the form of the
  // path the loaders are asked for: spark becomes Effect/spark.prefab.
  void Template(const std::string& name, const std::string& json = {}) {
    auto t = std::make_unique<wf::TemplateAsset>();
    t->source = wf::SceneTemplate::Parse(
        json.empty() ? R"({"name": ")" + name + R"(", "children": [{"name": "core"}]})" : json, name);
    t->name = name;
    templates["Effect/" + name + ".prefab"] = std::move(t);
  }
  // The pointer stays owned by the templates map, so it is valid until that entry is replaced or
  // the fixture goes.
  wf::Object* Loaded(const std::string& path) {
    auto it = templates.find(path);
    return it == templates.end() ? nullptr : it->second.get();
  }
  static EffectMgr& Mgr() { return EffectMgr::Instance(); }
  // Returns the manager's own list, so a test sees plays and removals made after the call. A row
  // with nothing played yields an empty list.
  static const EffectMgr::EffectList& Pool(std::int32_t id) { return Mgr().effectCacheDic[id]; }
  // An instance of a row made by hand, with a particle system, then freed into the pool.
  std::shared_ptr<EffectCtrl> PooledWithParticles(std::int32_t id, const wf::Ref<CombatEntity>& source) {
    auto* obj = wf::SceneObject::Create("particles");
    auto* ps = wf::SceneObject::Create("ps");
    ps->transform().SetParent(&obj->transform(), false);
    ps->AddComponent<wf::ParticleSystem>();
    auto instance = Mgr().AddEffect(id, obj, CSDatacfgManager::Instance().GeteffectCfg(id), source);
    // Resetting frees the instance, so the next play of the row takes this object instead of a
    // copy of the template, which has no particle system.
    Mgr().ResetEffectSceneNode(*instance);
    return instance;
  }
};

TEST_F(Effects, PlaysArePooledPerRowAndAFreedInstanceIsReusedFirst) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {1, 0, 1});
  for (int i = 0; i < 3; ++i) Mgr().PlayEffect(10, wf::Ref<CombatEntity>(hero));
  ASSERT_EQ(Pool(10).size(), 3u);
  // Pooled objects carry the row id before the template's name; GetEffectObj, further down, gives
  // the name without it.
  EXPECT_EQ(Pool(10)[0]->effGO()->name(), "10spark(Clone)");
  EXPECT_EQ(Pool(10)[0]->effTr()->position(), hero->transform().position());  // at the binding point
  EXPECT_EQ(Mgr().entityAllEffDic[hero->TransformId()].size(), 3u);
  // Half a second is 15 frames, and the sixteenth takes the plays past it.
  Frames(16);  // past the row's half second
  for (const auto& e : Pool(10)) EXPECT_TRUE(e->isFree);
  // Ended plays leave the source's list but stay in the pool, which is what makes them available
  // again.
  EXPECT_TRUE(Mgr().entityAllEffDic[hero->TransformId()].empty());
  auto first = Pool(10)[0];
  Mgr().PlayEffect(10, wf::Ref<CombatEntity>(hero));
  EXPECT_FALSE(first->isFree);
  // A fourth instance here would mean that free ones are passed over and the pool grows with each
  // play.
  EXPECT_EQ(Pool(10).size(), 3u);
}

TEST_F(Effects, ALoadThatLandsAfterTheSourceDiedPlaysNothing) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  holdLoads = true;
  Mgr().PlayEffect(10, wf::Ref<CombatEntity>(hero));
  EXPECT_TRUE(Pool(10).empty());
  // The source dies between the request and the callback, so the check on it must be made when the
  // load lands, not only when the play is asked for.
  hero->isDeath = true;
  pending.at("Effect/spark.prefab")(Loaded("Effect/spark.prefab"));
  EXPECT_TRUE(Pool(10).empty());
  // The same unit, alive again, is the control: its play does reach the pool, so the empty pool
  // above came from the death and not from a failed load.
  hero->isDeath = false;
  Mgr().PlayEffect(10, wf::Ref<CombatEntity>(hero));
  pending.at("Effect/spark.prefab")(Loaded("Effect/spark.prefab"));
  EXPECT_EQ(Pool(10).size(), 1u);
}

TEST_F(Effects, ProjectileRowsAreFiredOnlyByShootsAndPlainRowsShootAsEffects) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  // Row 20 has type 1, a projectile, so a plain play of it is dropped without an error.
  Mgr().PlayEffect(20, wf::Ref<CombatEntity>(hero));
  EXPECT_TRUE(Pool(20).empty());
  // Row 10 has type 0. Shooting it still gives a pooled play, but with no bullet attached, so
  // callers must expect actorBullet to be null.
  Mgr().PlayShoot(10, wf::Ref<CombatEntity>(hero), {}, 10, false, {5, 0, 0}, UnitTag::Hero, 0);
  ASSERT_EQ(Pool(10).size(), 1u);
  EXPECT_EQ(Pool(10)[0]->actorBullet(), nullptr);
}

TEST_F(Effects, AFollowEffectWithOffsetRidesAboveItsUnit) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {2, 0, 2});
  // Row 11 sets isflow and isoffset: the effect is parented to the unit and keeps the offset, so
  // {2, 0, 2} plus {0, 1, 0} gives {2, 1, 2}.
  Mgr().PlayEffect(11, wf::Ref<CombatEntity>(hero), {0, 1, 0});
  ASSERT_EQ(Pool(11).size(), 1u);
  wf::Transform* tr = Pool(11)[0]->effTr();
  EXPECT_EQ(tr->parent(), &hero->transform());
  EXPECT_EQ(tr->position(), (wf::Vector3{2, 1, 2}));
  hero->transform().set_position({5, 0, 5});
  EXPECT_EQ(tr->position(), (wf::Vector3{5, 1, 5}));
  // Looks the effect up by source and row id and hands back the pooled object itself, not a copy.
  EXPECT_EQ(Mgr().SetCameraShotViewEffect(hero->TransformId(), 11), Pool(11)[0]->effGO());
  Mgr().SetViewEffect(hero->TransformId(), false);
  EXPECT_FALSE(Pool(11)[0]->effGO()->activeSelf());
}

TEST_F(Effects, TheWinPoseHidesTheFriendlyUnitsBoundEffects) {
  auto* friendUnit = Unit("friend", UnitCamp::FRIEND, {2, 0, 2});
  // Win finds the friendly units through this list, so the unit has to be in it before the call.
  NpcMgr::instance().GetFriendsList().emplace_back(friendUnit);
  Mgr().PlayEffect(11, wf::Ref<CombatEntity>(friendUnit), {0, 1, 0});
  ASSERT_EQ(Pool(11).size(), 1u);
  HeroMgr::instance().Win();
  EXPECT_FALSE(Pool(11)[0]->effGO()->activeSelf());
  // The list belongs to a singleton and must not carry this test's unit any further.
  NpcMgr::instance().GetFriendsList().clear();
}

TEST_F(Effects, AReplayedProjectileDealsDamageAsItsRecordSays) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  hero->id = 5;
  HeroMgr::instance().herolist.emplace_back(hero);
  for (std::int32_t isatk : {0, 1}) {
    ReplayEffect shot;
    // Only the eighteenth field changes between the two rounds, so the difference in the bullet's
    // isatk can come from nothing else.
    shot.ParserJsonStr("6,0,0,0,0,0,1,20,5,0,0,5,0,0,0,0,10," + std::to_string(isatk) + ",0,700");
    shot.Execute();
    // The first shot is still in flight when the second is fired, so the pool grows to two and
    // back() is the newest.
    ASSERT_EQ(Pool(20).size(), static_cast<std::size_t>(isatk + 1));
    ASSERT_NE(Pool(20).back()->actorBullet(), nullptr);
    EXPECT_EQ(Pool(20).back()->actorBullet()->isatk, isatk == 1) << isatk;
  }
  HeroMgr::instance().herolist.clear();
}

TEST_F(Effects, AMonstersModelScaleScalesParticlesForOnePlay) {
  auto* monster = Unit<Monster>("monster", UnitCamp::HOSTIL, {0, 0, 0});
  monster->scale = 1.5f;
  auto instance = PooledWithParticles(12, wf::Ref<CombatEntity>(monster));
  auto* ps = instance->particleSystems.at(0).Alive();
  // Taken before the play, because the play writes scaled values into the same particle system.
  const float size = ps->startSize, speed = ps->startSpeed;
  // Row 12 has its scale column set, and the monster's 1.5 multiplies both start size and start
  // speed.
  Mgr().PlayEffect(12, wf::Ref<CombatEntity>(monster));
  ASSERT_FALSE(instance->isFree);
  EXPECT_FLOAT_EQ(ps->startSize, size * 1.5f);
  EXPECT_FLOAT_EQ(ps->startSpeed, speed * 1.5f);
  EXPECT_FLOAT_EQ(instance->targetScale, 1.5f);
  // The reset takes the factor out again. Otherwise a pooled instance would start its next play
  // already enlarged.
  Mgr().ResetEffectSceneNode(*instance);
  EXPECT_FLOAT_EQ(ps->startSize, size);
  // A hero source without a double: unscaled.
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  Mgr().PlayEffect(12, wf::Ref<CombatEntity>(hero));
  EXPECT_FLOAT_EQ(ps->startSize, size);
}

TEST_F(Effects, AMonsterWithAShadowDoubleTakesBothScalesAndShedsBoth) {
  auto* monster = Unit<Monster>("monster", UnitCamp::HOSTIL, {0, 0, 0});
  monster->scale = 1.5f;
  auto* double_ = wf::SceneObject::Create("double");
  double_->transform().set_localScale({2, 2, 2});
  // The double's local scale of 2 multiplies with the monster's own 1.5, which gives the factor 3
  // expected below.
  monster->susanooObj = wf::Ref<wf::SceneObject>(double_);
  auto instance = PooledWithParticles(12, wf::Ref<CombatEntity>(monster));
  auto* ps = instance->particleSystems.at(0).Alive();
  const float size = ps->startSize, speed = ps->startSpeed;
  Mgr().PlayEffect(12, wf::Ref<CombatEntity>(monster));
  ASSERT_FALSE(instance->isFree);
  EXPECT_FLOAT_EQ(ps->startSize, size * 3);
  // Both factors must come off. If only one did, size would stay at 1.5 or 2 times its start and
  // grow with each reuse.
  Mgr().ResetEffectSceneNode(*instance);
  EXPECT_FLOAT_EQ(ps->startSize, size);
  EXPECT_FLOAT_EQ(ps->startSpeed, speed);
}

TEST_F(Effects, AFreeInstanceWhoseObjectWasDestroyedLeavesThePool) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  Mgr().PlayEffect(10, wf::Ref<CombatEntity>(hero));
  // Holding this shared pointer keeps the old instance alive, so the later comparison cannot be
  // misled by a new one made at the same address.
  auto gone = Pool(10).at(0);
  Mgr().ResetEffectSceneNode(*gone);
  wf::Destroy(gone->effGO());
  // Destruction takes effect as the frame runs; only then does the pool hold a free instance
  // without an object.
  Frames(1);
  Mgr().PlayEffect(10, wf::Ref<CombatEntity>(hero));
  // One entry, not two: the play drops the dead instance and makes a new one rather than handing
  // out a null object.
  ASSERT_EQ(Pool(10).size(), 1u);
  auto fresh = Pool(10)[0];
  EXPECT_NE(fresh, gone);
  ASSERT_NE(fresh->effGO(), nullptr);
  EXPECT_TRUE(fresh->effGO()->activeSelf());
  EXPECT_FALSE(fresh->isFree);
}

TEST_F(Effects, ASourcesDeathEndsItsFollowEffectsAtOnceAndPlacedOnesAfterTheirDelay) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  Mgr().PlayEffect(11, wf::Ref<CombatEntity>(hero));
  Mgr().PlayEffect(12, wf::Ref<CombatEntity>(hero));  // clear_delayTime 2
  Frames(30);                                         // one second in
  const std::int32_t key = hero->TransformId();
  // The key is kept from before the death. The manager is told first, then the event reaches the
  // instances, and the follow effect of row 11 is freed at once.
  Mgr().OnEntityDead(key);
  ZEventCenter::DispatchEvent(ZEvent("OTHERDEAD", wf::Value(hero->id), wf::Value(key), wf::Value(true)));
  EXPECT_TRUE(Pool(11)[0]->isFree);
  EXPECT_FALSE(Pool(12)[0]->isFree);  // keeps playing to its lifetime
  // 30 + 31 frames are 2.03 seconds, past the row's clear_delayTime of 2 but short of its lifetime
  // of 3, so only the second death event can have ended the play.
  Frames(31);
  ZEventCenter::DispatchEvent(ZEvent("OTHERDEAD", wf::Value(hero->id), wf::Value(key), wf::Value(true)));
  EXPECT_TRUE(Pool(12)[0]->isFree);  // two seconds played: the death rule takes it
}

TEST_F(Effects, ALoopEndsOnlyByARemovalNamingItsRowAndSource) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  Mgr().PlayEffect(11, wf::Ref<CombatEntity>(hero));
  // Three seconds, against a lifetime of 1 in row 11.
  Frames(90);  // a loop outlives its row's lifetime
  auto instance = Pool(11).at(0);
  EXPECT_FALSE(instance->isFree);
  // The row matches but the source key is one off, so a removal that looked at the row alone would
  // fail here.
  RemoveEffect other(EffectMgr::REMOVE_LOOP_EFF, 11, hero->TransformId() + 1);
  ZEventCenter::DispatchEvent(other);
  ZEventCenter::DispatchEvent(ZEvent(EffectMgr::REMOVE_LOOP_EFF));  // not a removal: ignored
  EXPECT_FALSE(instance->isFree);
  RemoveEffect mine(EffectMgr::REMOVE_LOOP_EFF, 11, hero->TransformId());
  ZEventCenter::DispatchEvent(mine);
  EXPECT_TRUE(instance->isFree);
}

TEST_F(Effects, APausedInstanceDoesNotAgeAndTheCloseUpsUnitNeverPauses) {
  auto* a = Unit("a", UnitCamp::FRIEND, {0, 0, 0});
  auto* b = Unit("b", UnitCamp::FRIEND, {1, 0, 0});
  // The last argument is the play speed, 2, so half a second of effect takes a quarter second of
  // play.
  Mgr().PlayEffect(10, wf::Ref<CombatEntity>(a), 0, {0, 0, 0}, {}, false, 2);
  Mgr().PlayEffect(10, wf::Ref<CombatEntity>(b));
  auto ofA = Pool(10)[0], ofB = Pool(10)[1];
  // The unit named is the one that keeps playing; effects of other sources drop to speed 0.
  Mgr().SetEffectPause(a->TransformId());
  EXPECT_FLOAT_EQ(ofA->curPlaySpeed, 2);
  EXPECT_FLOAT_EQ(ofB->curPlaySpeed, 0);
  Frames(30);
  EXPECT_TRUE(ofA->isFree);  // twice as fast: a quarter second
  EXPECT_FALSE(ofB->isFree);
  Mgr().SetEffectCancelPause();
  EXPECT_FLOAT_EQ(ofB->curPlaySpeed, 1);
  // A full half second is still left to play, since the 30 paused frames added nothing to its age.
  Frames(16);
  EXPECT_TRUE(ofB->isFree);
}

TEST_F(Effects, ASourceThatDiesDuringACloseUpHasItsPausedEffectsResumed) {
  auto* a = Unit("a", UnitCamp::FRIEND, {0, 0, 0});
  auto* b = Unit("b", UnitCamp::FRIEND, {1, 0, 0});
  Mgr().PlayEffect(12, wf::Ref<CombatEntity>(b));  // three seconds, clear_delayTime 2
  auto ofB = Pool(12).at(0);
  Mgr().SetEffectPause(a->TransformId());
  ASSERT_FLOAT_EQ(ofB->curPlaySpeed, 0);
  // The death must resume the paused effect itself, because the cancel that follows does not find
  // this source any more.
  Mgr().OnEntityDead(b->TransformId());
  Mgr().SetEffectCancelPause();  // no longer reaches b's effects
  EXPECT_FLOAT_EQ(ofB->curPlaySpeed, 1);
  // 91 frames are 3.03 seconds, just past the lifetime of 3. Left at speed 0 the instance would
  // never age and never return to the pool.
  Frames(91);
  EXPECT_TRUE(ofB->isFree);  // it ends at its own lifetime
}

TEST_F(Effects, AReusedInstanceRunsAtItsNewSpeedAndSheds) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  auto instance = PooledWithParticles(10, wf::Ref<CombatEntity>(hero));
  Mgr().PlayEffect(10, wf::Ref<CombatEntity>(hero));
  // Freed while paused, the particle system still stands at speed 0, so the next play has to set
  // the speed afresh or it would show a frozen effect.
  instance->SetPause();
  EXPECT_FLOAT_EQ(instance->particleSystems[0].Alive()->simulationSpeed, 0);
  Mgr().ResetEffectSceneNode(*instance);
  Mgr().PlayEffect(10, wf::Ref<CombatEntity>(hero));
  EXPECT_FLOAT_EQ(instance->particleSystems[0].Alive()->simulationSpeed, 1);
}

TEST_F(Effects, GetEffectObjStartsALoadAndAnswersOnceTheTemplateIsIn) {
  holdLoads = true;
  // The null answer is not final: this call also starts the load, which is why pending holds the
  // path on the next line.
  EXPECT_EQ(Mgr().GetEffectObj(10), nullptr);
  pending.at("Effect/spark.prefab")(Loaded("Effect/spark.prefab"));
  holdLoads = false;
  auto* obj = Mgr().GetEffectObj(10);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->name(), "spark(Clone)");
  EXPECT_TRUE(Pool(10).empty());  // not pooled
}

TEST_F(Effects, AStraightProjectileArrivesAndReturnsToThePool) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  // The shot flies 0.85 above the point it is given, as the arc test shows, where {8, -0.85, 0}
  // ends at {8, 0, 0}. Aiming at -0.85 keeps the flight level: 5 units at 10 a second, half a
  // second.
  Mgr().PlayShoot(20, wf::Ref<CombatEntity>(hero), {}, 10, false, {5, -0.85f, 0}, UnitTag::Hero, 0);
  ASSERT_EQ(Pool(20).size(), 1u);
  auto instance = Pool(20)[0];
  ASSERT_NE(instance->actorBullet(), nullptr);
  int frames = 0;
  // The limit of 60 frames makes a shot that never arrives fail the test instead of hanging it.
  while (!instance->isFree && frames < 60) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(instance->isFree);
  EXPECT_NEAR(frames / 30.0f, 0.5f, 0.07f);
}

// On arrival the body goes and the trail stays to fade; the instance is free once the row's trail time has passed.
TEST_F(Effects, ATrailShotHidesItsBodyOnArrivalAndReturnsAfterItsTrailTime) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  Mgr().PlayShoot(22, wf::Ref<CombatEntity>(hero), {}, 10, false, {5, -0.85f, 0}, UnitTag::Hero, 0);
  auto instance = Pool(22).at(0);
  ASSERT_TRUE(instance->isTrail);
  auto* trail = instance->trailrendere.Alive();
  ASSERT_NE(trail, nullptr);
  EXPECT_FLOAT_EQ(trail->time, 0.5f);
  // The reference stays good for the whole test, since the second shot reuses this same instance.
  wf::SceneObject& body = instance->trailTr.Alive()->gameObject();
  EXPECT_TRUE(body.activeSelf());
  int frames = 0;
  while (body.activeSelf() && frames < 60) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames / 30.0f, 0.5f, 0.07f);  // 5 units at 10 a second
  EXPECT_FALSE(instance->isFree);
  EXPECT_TRUE(trail->gameObject().activeInHierarchy());
  Frames(13);  // 0.43 s
  EXPECT_FALSE(instance->isFree);
  // 13 + 3 frames are 0.53 seconds, just past the row's trailtime of 0.5.
  Frames(3);
  EXPECT_TRUE(instance->isFree);
  // Fired again, the body shows again and the old trail is gone.
  Mgr().PlayShoot(22, wf::Ref<CombatEntity>(hero), {}, 10, false, {5, -0.85f, 0}, UnitTag::Hero, 0);
  ASSERT_EQ(Pool(22).at(0), instance);
  EXPECT_TRUE(body.activeSelf());
}

TEST_F(Effects, AFastProjectileThatStridesPastItsPointStillArrives) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  // A third of a second's stride at 100 is 3.3: the second frame lands 1.7 beyond the point, with no flip to see.
  Mgr().PlayShoot(20, wf::Ref<CombatEntity>(hero), {}, 100, false, {5, -0.85f, 0}, UnitTag::Hero, 0);
  auto instance = Pool(20).at(0);
  // Frames put the shot at x 3.3 and then 6.7, on either side of 5, so arrival cannot depend on
  // coming close to the point.
  for (int i = 0; i < 10 && !instance->isFree; ++i) Frames(1);
  EXPECT_TRUE(instance->isFree);
}

TEST_F(Effects, AnArcRisesToItsHeightCappedAtHalfTheDistance) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  Mgr().PlayShoot(21, wf::Ref<CombatEntity>(hero), {}, 1, false, {8, -0.85f, 0}, UnitTag::Hero, 0);
  auto* bullet = Pool(21).at(0)->actorBullet();
  // Ten points make nine steps. At point 4 the height is 4 x 3 x (4/9) x (5/9) = 2.96, and point 5
  // mirrors it, so no point reaches the full 3. Half the distance is 4, so the row's height of 3
  // stands uncapped.
  ASSERT_EQ(bullet->paths.size(), 10u);
  EXPECT_NEAR(bullet->paths[4].y - 0, 4 * 3 * 20.0f / 81 + 0, 0.01f);
  EXPECT_NEAR(bullet->paths[5].y, 4 * 3 * 20.0f / 81, 0.01f);
  EXPECT_EQ(bullet->paths.back(), (wf::Vector3{8, 0, 0}));
}

TEST_F(Effects, ADamagingProjectileHitsEachEnemyAsItStartsToOverlap) {
  link->battleStart = true;
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  auto* friendly = Unit("friend", UnitCamp::FRIEND, {2, 0, 0});
  auto* foe = Unit("foe", UnitCamp::HOSTIL, {3, 0, 0});
  for (auto* unit : {hero, friendly, foe}) unit->gameObject().AddComponent<wf::BoxCollider>()->set_size({1, 2, 1});
  auto instance = PooledWithParticles(20, wf::Ref<CombatEntity>(hero));
  instance->effGO()->AddComponent<wf::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
  // Init follows the adding of the box, so the bullet is set up on an object that already has its
  // collider.
  instance->actorBullet()->Init(instance->effGO());
  Mgr().PlayShoot(20, wf::Ref<CombatEntity>(hero), {}, 10, true, {6, -0.85f, 0}, UnitTag::Hero, 700);
  const float friendHp = friendly->hp();
  // Six units at 10 a second take about 18 frames, and the friend at x 2 is crossed before the foe
  // at x 3.
  for (int i = 0; i < 30 && !instance->isFree; ++i) Frames(1);
  EXPECT_FLOAT_EQ(friendly->hp(), friendHp);          // never its own camp
  EXPECT_EQ(foe->_aKillId, hero->id);                 // attacked by the owner (the roll itself may be a dodge)
  // Skill 700 has Hurt_times 5, and one hit leaves 4. The friend costs nothing, and neither do
  // further frames spent inside the foe.
  EXPECT_EQ(instance->actorBullet()->Hurt_times, 4);  // one enemy, one hit
}

TEST_F(Effects, AProjectileReturnedMidFlightMeetsEveryEnemyAfreshWhenFiredAgain) {
  link->battleStart = true;
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  // The foe's box spans x 0 to 1 and the shot's spans -0.25 to 0.25, so they overlap from the
  // first frame.
  auto* foe = Unit("foe", UnitCamp::HOSTIL, {0.5f, 0, 0});
  foe->gameObject().AddComponent<wf::BoxCollider>()->set_size({1, 2, 1});
  auto instance = PooledWithParticles(20, wf::Ref<CombatEntity>(hero));
  instance->effGO()->AddComponent<wf::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
  instance->actorBullet()->Init(instance->effGO());
  // Speed 0: it stays inside the foe at its launch point.
  Mgr().PlayShoot(20, wf::Ref<CombatEntity>(hero), {}, 0, true, {6, -0.85f, 0}, UnitTag::Hero, 700);
  Frames(1);
  ASSERT_EQ(instance->actorBullet()->Hurt_times, 4);
  // The reset must also forget which enemies the shot was inside. Otherwise the foe would not
  // count as newly entered on the next launch and would not be hit.
  Mgr().ResetEffectSceneNode(*instance);  // as the source's death would
  EXPECT_FALSE(instance->actorBullet()->IsDo);
  Mgr().PlayShoot(20, wf::Ref<CombatEntity>(hero), {}, 0, true, {6, -0.85f, 0}, UnitTag::Hero, 700);
  ASSERT_FALSE(instance->isFree);
  Frames(1);
  // The count starts again from 5 at each launch; carried over from the first shot it would now be
  // 3.
  EXPECT_EQ(instance->actorBullet()->Hurt_times, 4);  // entered again: hit again
}

TEST_F(Effects, ALineEndsAfterItsRowsLifetime) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  auto* foe = Unit("foe", UnitCamp::HOSTIL, {4, 0, 0});
  // The line ends at this child and not at the foe's root: {4, 0, 0} plus {0, 1, 0} gives {4, 1,
  // 0}.
  auto* point = wf::SceneObject::Create("Bipbehit");
  point->transform().SetParent(&foe->transform(), false);
  point->transform().set_localPosition({0, 1, 0});
  auto* obj = wf::SceneObject::Create("line");
  obj->AddComponent<wf::LineRenderer>();
  // Made by hand because the bolt template carries no LineRenderer.
  auto instance = Mgr().AddEffect(30, obj, CSDatacfgManager::Instance().GeteffectCfg(30), wf::Ref<CombatEntity>(hero));
  Mgr().ResetEffectSceneNode(*instance);
  Mgr().PlayEffect(30, wf::Ref<CombatEntity>(hero), 10, {0, 0, 0}, wf::Ref<CombatEntity>(foe), false, 1);
  Frames(2);
  auto* line = obj->GetComponent<wf::LineRenderer>();
  ASSERT_EQ(line->positions.size(), 2u);
  EXPECT_EQ(line->positions[1], (wf::Vector3{4, 1, 0}));
  // With the two frames before, 92 frames or 3.07 seconds, past the row's lifetime of 3.
  Frames(90);
  EXPECT_TRUE(instance->isFree);
}

TEST_F(Effects, ATimedEffectRemovesItselfAfterItsDelayAndTimeAndCallsBackOnce) {
  auto* obj = wf::SceneObject::Create("timed");
  auto* timer = obj->AddComponent<TimedEffect>();
  timer->delaytime = 1;
  timer->lasttime = 2;
  int calls = 0;
  timer->SetData([&] { ++calls; });
  // Delay and time add up to 3 seconds, 90 frames: at 88 the component is still there, at 92 it is
  // gone.
  Frames(88);
  EXPECT_NE(obj->GetComponent<TimedEffect>(), nullptr);
  Frames(4);
  EXPECT_EQ(obj->GetComponent<TimedEffect>(), nullptr);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game

/*
 * Checks what a combat unit shows on screen: the hit flash and hit effects, shader properties,
 * floating numbers, the scale tween, the run effect, the HP bar and the death fade. A recording
 * link takes the place of the fixture's own, so a test calls the unit directly and then reads
 * either the recorded calls or the unit's material, transform and effects. Placed gives a unit its
 * type and material before initialising it. Time moves through Frames at 30 frames a second, so
 * the waits are counted in frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/buff_enum.h"
#include "combat/units/combat_entity.h"
#include "platform/base/clock.h"
#include "platform/physics/collider.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "support/arena_fixture.h"
#include "support/fresh_game.h"
#include "ui/blood.h"

namespace game {
namespace {

// The arena's fight, keeping the floating numbers in full and the HP bars shown or hidden.
class LooksLink : public testing::ArenaLink {
 public:
  // One recorded floating number. It keeps the arguments of AddHeadUpBlood except labelType, so
  // tests cannot check the label type through it.
  struct HeadUp {
    bool isHero;
    std::string text;
    wf::Vector3 position;
    std::int32_t unitId;
    bool isbuff;
    std::int32_t index;
  };
  std::vector<HeadUp> headUps;
  // One entry for each ShowBlood call, in call order, so an unwanted call shows up as an extra
  // entry.
  std::vector<bool> bloodShows;
  void AddHeadUpBlood(bool isHero, const std::string& text, std::int32_t labelType, wf::Vector3 position,
                      std::int32_t unitId, bool isbuff, std::int32_t index) override {
    // The base class still gets the call, so recording adds to the fixture's handling and does not
    // replace it.
    ArenaLink::AddHeadUpBlood(isHero, text, labelType, position, unitId, isbuff, index);
    headUps.push_back({isHero, text, position, unitId, isbuff, index});
  }
  // Records the flag alone and does not call the base; which bar was meant is not kept.
  void ShowBlood(const wf::Ref<Blood>&, bool show) override { bloodShows.push_back(show); }
};

class LooksTest : public testing::ArenaTest {
 protected:
  // Owned by the fixture, because the renderers are handed plain pointers to them.
  std::unique_ptr<wf::Material> characterLook, otherLook;
  // Same object as link, typed so that tests reach the recordings; Install takes over its
  // ownership.
  LooksLink* looks = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    auto owned = std::make_unique<LooksLink>();
    // The new link takes over the driver of the old one. This must come before link is pointed at
    // the new object, or there is no old driver left to read.
    owned->driver = link->driver;
    link = looks = owned.get();
    CombatLink::Install(std::move(owned));
    PreloadEffects();
    const wf::Shader* lit = wf::Shader::Find(wf::shaders::kLitSkinned);
    // Both materials draw from the same lit source. The character one uses a shader registered
    // under kCharacterShader, which lets a test compare a unit that has the character shader with
    // one that does not.
    auto& character = wf::Shader::Register(
        std::make_unique<wf::Shader>(CombatEntity::kCharacterShader, lit->source(), wf::BlendMode::Opaque, 2000, true));
    characterLook = std::make_unique<wf::Material>(&character);
    otherLook = std::make_unique<wf::Material>(wf::Shader::Find(wf::shaders::kLitSkinned));
  }

  // Type and material are set before Init, so initialisation already sees them. The position has x
  // 1 and z 2, which the floating number test expects to find again under its text.
  CombatEntity* Placed(UnitType type = UnitType::Monster, bool characterShader = true) {
    auto* u = Unit("unit", UnitCamp::HOSTIL, {1, 0, 2});
    u->set_unitType(type);
    Model(u)->set_sharedMaterial(characterShader ? characterLook.get() : otherLook.get());
    u->Init();
    return u;
  }
  static wf::SkinnedMeshRenderer* Model(CombatEntity* u) {
    return u->gameObject().GetComponentInChildren<wf::SkinnedMeshRenderer>(true);
  }
  static float Emission(CombatEntity* u) { return Model(u)->material()->GetFloat("_EmissionP"); }
  // Counts direct children with the name of a spawned hit effect; the comparison adds 0 or 1 for
  // each child.
  static std::size_t HitEffects(CombatEntity* u) {
    std::size_t n = 0;
    for (int i = 0; i < u->transform().childCount(); ++i)
      n += u->transform().GetChild(i)->gameObject().name() == "shouji(Clone)";
    return n;
  }
};

TEST_F(LooksTest, QuickHitsStackTheFlashToFiveAndEachLevelFallsBackAfterItsHit) {
  // One hit gives level 1, while six and seven hits both stop at 5. At level 5 the emission is
  // 1.5, the rim power 7.5 and the red of the rim colour 0.5.
  for (int hits : {1, 6, 7}) {
    auto* u = Placed();
    std::vector<std::int32_t> levels;
    for (int i = 0; i < hits; ++i) {  // one hit a frame: all within 0.3 s
      u->atkedEffRefresh();
      levels.push_back(u->shaderLv);
      Frames(1);
    }
    EXPECT_EQ(u->shaderLv, std::min(hits, 5)) << hits;
    EXPECT_FLOAT_EQ(Emission(u), 0.3f * static_cast<float>(u->shaderLv)) << hits;
    EXPECT_FLOAT_EQ(Model(u)->material()->GetFloat("_RimPower"), 8 - 0.1f * static_cast<float>(u->shaderLv));
    EXPECT_FLOAT_EQ(Model(u)->material()->GetColor("_RimColor").r, 0.1f * static_cast<float>(u->shaderLv));
    for (int i = 0; i < 12; ++i) {
      // Seven frames have passed since the last hit, one in the hit loop and six here. That is
      // about 0.23 s, still short of 0.3 s.
      if (i == 6) {
        EXPECT_GT(u->shaderLv, 0) << hits << ": the last hit is 0.2 s old and its level stands";
      }
      Frames(1);
      levels.push_back(u->shaderLv);
      EXPECT_FLOAT_EQ(Emission(u), 0.3f * static_cast<float>(u->shaderLv)) << hits;
    }
    EXPECT_EQ(u->shaderLv, 0) << hits << ": 0.3 s after the last hit";
    EXPECT_EQ(u->curShaderlv, 0) << hits;
    for (auto level : levels) EXPECT_LE(level, 5) << hits;
  }
}

TEST_F(LooksTest, HitEffectsFillFiveSlotsThenReuseTheOneWithLeastTimeLeft) {
  auto* u = Placed();
  // No frame runs between these hits, so no slot gets free and each hit has to take a new one.
  for (int i = 0; i < 5; ++i) u->atkedEffRefresh();
  EXPECT_EQ(HitEffects(u), 5u);
  for (auto& ps : u->atkedEffPS) {
    ASSERT_TRUE(ps.Alive());
    EXPECT_TRUE(ps->gameObject().activeSelf());
    EXPECT_TRUE(ps->isPlaying());
  }
  // Slots 1 and 3 tie at 0.4, the least time left. The next hit must take slot 1, set its time
  // back to 1 and leave slot 3 alone.
  u->atkedEffpsTimes = {0.9f, 0.4f, 0.7f, 0.4f, 0.8f};
  // Switched off by hand, so that finding it active afterwards proves that reuse switches the
  // effect on again.
  u->atkedEffPS[1]->gameObject().SetActive(false);
  u->atkedEffRefresh();
  EXPECT_EQ(HitEffects(u), 5u) << "the sixth reuses a slot";
  EXPECT_FLOAT_EQ(u->atkedEffpsTimes[1], 1) << "the lowest index of the two with least time";
  EXPECT_FLOAT_EQ(u->atkedEffpsTimes[3], 0.4f);
  EXPECT_TRUE(u->atkedEffPS[1]->gameObject().activeSelf());

  auto* bare = Placed();
  bare->AtkedEffName = "missing";
  bare->atkedEffRefresh();
  EXPECT_EQ(LogCount("Effect/missing.prefab is not loaded"), 1);
  EXPECT_EQ(bare->shaderLv, 1) << "the flash shows without the effect";
}

TEST_F(LooksTest, ShaderPropertiesReachOnlyCharacterMaterialsAndKnownKeys) {
  auto* u = Placed();
  auto* other = Placed(UnitType::Monster, false);
  const wf::Color red{1, 0, 0, 1};
  for (auto* unit : {u, other}) {
    unit->RefreshShaderProperty("_RimColor", red);
    unit->RefreshShaderProperty("_Mytsxf", 0.7f);
    unit->RefreshShaderProperty("_MyShihuachengdu", 0.4f);
    unit->RefreshShaderProperty("_Other", 3.f);
    unit->RefreshShaderProperty("_RimPower", red);  // a colour for a float key does nothing
  }
  EXPECT_EQ(Model(u)->material()->GetColor("_RimColor"), red);
  EXPECT_FLOAT_EQ(Model(u)->material()->GetFloat("_Mytsxf"), 0.7f);
  EXPECT_FLOAT_EQ(Model(u)->material()->GetFloat("_MyShihuachengdu"), 0.4f);
  // A key that was never written reads as 0, so 0 here means that the write was dropped.
  EXPECT_FLOAT_EQ(Model(u)->material()->GetFloat("_Other"), 0);
  EXPECT_FLOAT_EQ(Model(u)->material()->GetFloat("_RimPower"), 0);
  EXPECT_NE(Model(other)->material()->GetColor("_RimColor"), red);
  EXPECT_FLOAT_EQ(Model(other)->material()->GetFloat("_Mytsxf"), 0);
}

TEST_F(LooksTest, FloatingNumbersSitOverTheUnitAndAreCutToWholeNumbers) {
  struct Case {
    UnitType type;
    float delta;
    const char* text;
    float height;
    bool isHero = false;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The cut goes towards zero: 12.9 gives 12 and -3.7 gives -3. A value too big for 32 bits stops
  // at 2147483647, and NaN becomes 0. Hero, HeroNPC and Captain use a fixed height of 2.2, the
  // other types here their headBloodPos. HeroNPC shares the hero height but is not reported as a
  // hero.
  for (const Case& c :
       {Case{UnitType::Monster, 12.9f, "12", 3.5f, false}, Case{UnitType::Boss, -3.7f, "-3", 3.5f},
        Case{UnitType::FriendNpc, 0.4f, "0", 3.5f}, Case{UnitType::Hero, 1e12f, "2147483647", 2.2f, true},
        Case{UnitType::HeroNPC, nan, "0", 2.2f}, Case{UnitType::Captain, 5, "5", 2.2f, true}}) {
    auto* u = Placed(c.type);
    u->headBloodPos = 3.5f;
    looks->headUps.clear();
    u->PlayHpTextEffect(c.delta, 4);
    ASSERT_EQ(looks->headUps.size(), 1u) << c.text;
    const auto& shown = looks->headUps[0];
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.position, (wf::Vector3{1, c.height, 2})) << c.text;
    EXPECT_EQ(shown.isHero, c.isHero) << c.text;
    EXPECT_EQ(shown.unitId, u->TransformId());
    EXPECT_FALSE(shown.isbuff);
    EXPECT_EQ(shown.index, 0);
  }
  auto* u = Placed();
  looks->headUps.clear();
  // The text overload passes the string on as it is, marks it as a buff text and hands over the
  // index, where the number overload sends false and 0.
  u->PlayHpTextEffect("+30%", 2, 3);
  ASSERT_EQ(looks->headUps.size(), 1u);
  EXPECT_EQ(looks->headUps[0].text, "+30%");
  EXPECT_TRUE(looks->headUps[0].isbuff);
  EXPECT_EQ(looks->headUps[0].index, 3);

  link->cameraShot = true;
  u->PlayHpTextEffect(5, 1);
  // The shot ends before the unit is hidden, so each condition is tested alone. The count stays at
  // the one entry recorded above.
  link->cameraShot = false;
  u->buffCtrl->realBuffState = EBuffState::HIDE;
  u->PlayHpTextEffect(5, 1);
  u->PlayHpTextEffect("5", 1, 0);
  EXPECT_EQ(looks->headUps.size(), 1u) << "nothing shows during a camera shot or on a hidden unit";
}

TEST_F(LooksTest, TheScaleTweenReachesItsTargetInHalfASecondFromTheScaleTheTransformHas) {
  auto* u = Placed();
  // Equal old and new scales leave nothing to tween.
  u->modelScale = u->beforModelScale = 2;
  u->SetModelScale();
  EXPECT_EQ(u->transform().localScale(), (wf::Vector3{2, 2, 2})) << "no change: set at once";
  u->modelScale = 1;
  u->SetModelScale();
  EXPECT_EQ(u->modelScaleTween, ModelScaleTween::Small);
  // Eight frames are about 0.27 s, roughly half of the tween; sixteen are about 0.53 s, just past
  // its end.
  Frames(8);
  EXPECT_GT(u->transform().localScale().x, 1);
  EXPECT_LT(u->transform().localScale().x, 2);
  Frames(8);
  EXPECT_EQ(u->modelScaleTween, ModelScaleTween::None);
  EXPECT_EQ(u->transform().localScale(), (wf::Vector3{1, 1, 1}));

  u->transform().set_localScale({1.2f, 1.2f, 1.2f});  // something else resized the model
  u->modelScale = 2;
  u->SetModelScale();
  EXPECT_EQ(u->modelScaleTween, ModelScaleTween::Larger);
  Frames(1);
  // The tween starts from the 1.2 found on the transform, not from the 1 it last reached. Going
  // from 1 to 2 in 0.5 s means 2 a second, so one frame adds 2/30.
  EXPECT_NEAR(u->transform().localScale().x, 1.2f + 2.f / 30, 1e-5f);
  Frames(15);
  // An exact comparison: sixteen steps from 1.2 would pass 2, so the tween has to stop on its
  // target.
  EXPECT_EQ(u->transform().localScale().x, 2);

  // With the transform reference empty, the call logs and fetches it again but starts no tween,
  // and beforModelScale keeps the last applied scale.
  u->tr = {};
  u->modelScale = 3;
  u->SetModelScale();
  EXPECT_EQ(LogCount("死了还怎么设置大小？名字unit"), 1);
  EXPECT_TRUE(u->tr);
  EXPECT_EQ(u->modelScaleTween, ModelScaleTween::None) << "only the transform is taken again";
  EXPECT_EQ(u->beforModelScale, 2);
}

TEST_F(LooksTest, TheRunEffectFollowsCanMoveAndStopsWhileMovingIsBarred) {
  auto* u = Placed();
  auto* run = u->runEffPS.Alive();
  ASSERT_TRUE(run);
  u->set_canMove(true);
  u->UpdateRunEff();
  EXPECT_TRUE(run->isPlaying());
  u->buffCtrl->realBuffState = EBuffState::DIS_MOVE;
  u->UpdateRunEff();
  EXPECT_FALSE(run->isPlaying());
  u->buffCtrl->realBuffState = EBuffState::NONE;
  u->set_canMove(false);
  // Started by hand, so that the stop checked next comes from canMove and not from the earlier
  // DIS_MOVE call.
  run->Play();
  u->UpdateRunEff();
  EXPECT_FALSE(run->isPlaying());
}

TEST_F(LooksTest, AnUnselectableUnitHidesItsBarUnlessACameraShotRuns) {
  auto* u = Placed();
  auto* bar = wf::SceneObject::Create("bar")->AddComponent<Blood>();
  u->blood = wf::Ref<Blood>(bar);
  u->gameObject().AddComponent<wf::BoxCollider>();
  u->SetNotSelected(true);
  link->cameraShot = true;
  u->SetNotSelected(false);
  // Both calls change the collider and the shadow, but the second, made during the shot, never
  // reaches ShowBlood, so there is no entry of true.
  EXPECT_EQ(looks->bloodShows, std::vector<bool>{false}) << "the shot keeps the bar as it is";
  EXPECT_TRUE(u->gameObject().GetComponent<wf::BoxCollider>()->enabled());
  EXPECT_TRUE(u->shadow.Alive()->enabled());
}

TEST_F(LooksTest, TheDeathFadeLowersAlphaOnlyWithAFadeTimeAndAlwaysSinksTheModel) {
  auto* u = Placed();
  u->skinMeshRender = wf::Ref<wf::SkinnedMeshRenderer>(Model(u));
  u->colorchange = {1, 1, 1, 1};
  u->lucencytime = 2;
  // One frame must run first, because the fade and the sinking are both scaled by deltaTime.
  Frames(1);
  const float dt = wf::Clock::Instance().deltaTime();
  ASSERT_GT(dt, 0);
  const float y = u->transform().position().y;
  u->lucency();
  // Each call takes deltaTime / lucencytime off the alpha: at 30 frames a second and a fade time
  // of 2 that is 1/60.
  EXPECT_FLOAT_EQ(u->colorchange.a, 1 - dt / 2);
  EXPECT_EQ(Model(u)->material()->color(), u->colorchange);
  EXPECT_NEAR(u->transform().position().y, y - 0.2f * dt, 1e-6f) << "the model's parent sinks";
  u->lucencytime = 0;
  // The green value is changed to make the colour differ from the one already on the material, so
  // a match proves that it was applied again.
  u->colorchange.g = 0.5f;
  u->lucency();
  EXPECT_FLOAT_EQ(u->colorchange.a, 1 - dt / 2);
  EXPECT_EQ(Model(u)->material()->color(), u->colorchange) << "without a fade time the colour is still applied";
  EXPECT_NEAR(u->transform().position().y, y - 0.4f * dt, 1e-6f);
}

}  // namespace
}  // namespace game

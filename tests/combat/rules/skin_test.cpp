/*
 * Checks two rules of units: a monster's skin id selects the texture it wears, and a ranged hero
 * under attack steps back once its counter is high enough. The skin tests spawn a monster whose
 * object already carries a Skin component, let Create apply the id, and then look at the unit's
 * material and the shared one. The hero test sets the counter by hand and reads the current
 * behavior after each hit.
 */
#include "combat/rules/skin.h"

#include <gtest/gtest.h>

#include "combat/rules/fight_enum.h"
#include "combat/rules/remote_hero.h"
#include "combat/units/behavior_ctrls.h"
#include "combat/units/monster.h"
#include "data/map_data.pb.h"
#include "data/unit_cfg.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class SkinTest : public testing::ArenaTest {
 protected:
  // Index 0 is the template's texture and the rest fill the Skin's list. Renderers and skins get
  // plain pointers to them, so the fixture holds the ownership.
  std::vector<std::unique_ptr<wf::Texture2D>> textures;
  std::unique_ptr<wf::Material> shared;  // made once the game's shaders exist

  // A monster object as its template makes it: a skinned model on the shared material, and a skin of two textures.
  Monster* Spawn(std::int32_t skinID, Skin** skinOut = nullptr) {
    auto* go = UnitObject("imp", {0, 0, 0});
    auto* renderer = go->GetComponentInChildren<wf::SkinnedMeshRenderer>();
    renderer->set_sharedMaterial(shared.get());
    shared->set_mainTexture(textures[0].get());
    auto* skin = go->AddComponent<Skin>();
    // Starting at 1 puts textures[1] at index 0 of the list, so skin id 1 wears textures[1].
    for (std::size_t i = 1; i < textures.size(); ++i) skin->skins.emplace_back(textures[i].get());
    if (skinOut) *skinOut = skin;
    // The Skin has to be on the object before Create runs, because Create applies the skin id.
    auto* m = go->AddComponent<Monster>();
    m->Create(*CSDatacfgManager::Instance().GetmonstersCfg(100 + skinID), JSCLevelMonsterConfig());
    return m;
  }
  wf::Texture* Worn(Monster* m) { return m->skinMeshRender->material()->mainTexture(); }

  void SetUp() override {
    ArenaTest::SetUp();
    shared = std::make_unique<wf::Material>();
    PreloadEffects();
    std::vector<std::vector<std::string>> rows;
    // The row id is 100 + skin id, as Spawn looks it up; skin -1 therefore sits in row 99.
    for (int skin : {-1, 0, 1, 3}) rows.push_back({std::to_string(100 + skin), "imp", "10", std::to_string(skin)});
    Rows({{"monsters", {"id", "name", "hp", "skinID"}, rows}});
    for (int i = 0; i < 3; ++i) textures.push_back(std::make_unique<wf::Texture2D>(2, 2));  // template's, skin 1, 2
  }
};

TEST_F(SkinTest, TheSkinIdPicksATextureOnTheUnitsOwnMaterialAndTheSkinGoes) {
  Skin* skin = nullptr;
  auto* m = Spawn(1, &skin);
  EXPECT_EQ(Worn(m), textures[1].get()) << "skin ids count from 1";
  EXPECT_EQ(shared->mainTexture(), textures[0].get()) << "the shared material keeps the template's texture";
  EXPECT_EQ(skin->mrenderer.Raw(), m->skinMeshRender.Raw());
  EXPECT_FALSE(skin->enabled()) << "no per-frame work";
  // The component is switched off at once but removed only when a frame runs, so both states are
  // checked in turn.
  Frames(1);
  EXPECT_FALSE(wf::Ref<Skin>(skin));
  EXPECT_FALSE(m->gameObject().GetComponent<Skin>());
}

TEST_F(SkinTest, AnIdOutsideTheListKeepsTheTemplatesTexture) {
  // With two textures in the list the valid ids are 1 and 2; 0 and -1 lie below, 3 is one past the
  // end. Each of them logs one message.
  for (std::int32_t id : {0, 3, -1}) {
    shared = std::make_unique<wf::Material>();
    auto* m = Spawn(id);
    EXPECT_EQ(Worn(m), textures[0].get()) << id;
  }
  EXPECT_EQ(LogCount("the template's texture stays"), 3);
}

class RemoteHeroTest : public testing::ArenaTest {};

TEST_F(RemoteHeroTest, StepsBackTwoUnitsOnlyWithItsCounterAboveTheCooldown) {
  auto* hero = Unit<RemoteHero>("archer", UnitCamp::FRIEND, {1, 0, 1});
  hero->transform().set_eulerAngles({0, 90, 0});
  hero->set_unitType(UnitType::Hero);
  hero->set_bvrCtrl(std::make_shared<HeroBehaviorCtrl>(hero));
  hero->Init();
  // Turned by 90 degrees the hero faces +x, so two units back from (1, 0, 1) is (-1, 0, 1).
  const wf::Vector3 back = hero->StepBackPoint();
  EXPECT_NEAR(back.x, -1, 1e-5f);
  EXPECT_NEAR(back.z, 1, 1e-5f);

  auto* foe = Unit("foe", UnitCamp::HOSTIL, {5, 0, 1});
  // The comparison is strict: at 30, the cooldown itself, the hit neither moves the hero nor
  // resets the counter. At 30.5 it does both.
  hero->baseTime = RemoteHero::ForceMoveCDTime;
  hero->BeAttacked(10, foe, EDamageType::NORMAL, 0);
  EXPECT_NE(hero->bvrCtrl()->curBehaviorID(), EBehaviorID::ForceMove)
      << "a counter equal to the cooldown is not enough";
  EXPECT_FLOAT_EQ(hero->baseTime, 30);

  hero->baseTime = 30.5f;
  hero->BeAttacked(10, foe, EDamageType::NORMAL, 0);
  EXPECT_EQ(hero->bvrCtrl()->curBehaviorID(), EBehaviorID::ForceMove);
  EXPECT_FLOAT_EQ(hero->baseTime, 0);
  EXPECT_LT(hero->hp(), 1000) << "the hit itself lands as for any hero";
}

}  // namespace
}  // namespace game

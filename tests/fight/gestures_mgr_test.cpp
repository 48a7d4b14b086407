// The fight's touch control on the arena: taps on the ground and on units, the locks that refuse taps, the pinch
// zoom within its limits, and the desktop mouse standing in for a finger.
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "combat/rules/team_skill_mgr.h"
#include "combat/units/hero.h"
#include "combat/units/i_behavior_ctrl.h"
#include "combat/units/monster.h"
#include "core/krn.h"
#include "data/game_data_mgr.h"
#include "data/map_data.pb.h"
#include "fight/fight_assets.h"
#include "fight/game_mgr.h"
#include "fight/gestures_mgr.h"
#include "fight/global_go_mgr.h"
#include "fight/hero_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/assets/stored_types.h"
#include "platform/base/type_info.h"
#include "platform/input/gestures.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_template.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

constexpr int kUnitLayer = 10;

class FightTouch : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    PreloadEffects();
    Rows({{"heros",
           {"id", "name", "icon", "atktype", "attack", "hp", "anger_max", "atkrange", "movespeed", "skills"},
           {{"1", "guan", "guan", "0", "100", "1000", "100", "2", "3", ""}}},
          {"checkpoint",
           {"id", "mapID", "bigType", "passType", "AI", "Is_close"},
           {{"1001", "7", "1", "2", "1", "False"}, {"1003", "7", "1", "2", "3", "False"}}}});
    wf::Layers::SetName(kUnitLayer, "Player");
    LoadUnitTemplate("guan");
    InstallMarker();

    auto* eye = wf::SceneObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    eye->transform().set_position({0, 20, -12});
    eye->transform().LookAt({0, 0, 0});
    camera = eye->AddComponent<wf::Camera>();
    wf::SceneObject::Create("Effects");
  }
  void TearDown() override {
    FightAssets::Install({});
    ArenaTest::TearDown();
  }

  // The ground marker's template: a copy holds a child of the template's name with the particles.
  void InstallMarker() {
    wf::RegisterStoredTypes();
    marker = std::make_shared<wf::TemplateAsset>();
    marker->name = "dianji";
    marker->source = wf::SceneTemplate::Parse(
        R"({"name": "dianji", "children": [{"name": "dianji", "components": [{"type": "ParticleSystem"}]}]})",
        "dianji");
    FightAssets::Install({[this](const std::string& path, FightAssets::OnLoaded done) { done(Loaded(path)); },
                          [this](const std::string& path) { return Loaded(path); }});
  }
  wf::Object* Loaded(const std::string& path) { return path == "Effect/dianji.prefab" ? marker.get() : nullptr; }

  // The captain, made before the driver takes the fight's link over; then the driver as the scene makes it, with
  // the flags its set-up would give, and the touch control enabled by the load.
  void Fight(std::uint32_t checkpoint = 1001) {
    auto record = std::make_shared<CSHeroUnit>(1, CSDatacfgManager::Instance().GetherosCfg(1));
    record->Init();
    record->state = HERO_STATE::HS_FIGHTING;
    HeroMgr::instance().heroUnits.push_back(record);
    captain = HeroMgr::instance().CreateHero(record, true).Alive();
    ASSERT_NE(captain, nullptr);
    captain->transform().set_position({0, 0, 0});
    captain->OnTriggerFun(12);

    touch = wf::SceneObject::Create("Gestures")->AddComponent<GesturesMgr>();
    EXPECT_FALSE(touch->enabled());
    ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK", static_cast<std::int32_t>(checkpoint)));
    CSGameDataMgr::Instance().levelData->checkpointUnit = std::make_shared<CSCheckPointUnit>(checkpoint);
    mgr = wf::SceneObject::Create("GameMgr")->AddComponent<GameMgr>();
    link = nullptr;  // the fight driver installed its own link, which freed the arena's
    mgr->IsOnTap = true;
    Frames(1);  // the touch control's first frame reads the camera
  }

  wf::Vector2 Screen(wf::Vector3 world) const {
    const wf::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A left click at a world point, through the window's mouse mapping and the recogniser.
  void Click(wf::Vector3 world) {
    wf::Input::Instance().InjectMouseButton(true, Screen(world));
    Frames(1);
    wf::Input::Instance().InjectMouseButton(false, Screen(world));
    Frames(1);
  }
  Monster* Enemy(wf::Vector3 at, UnitCamp camp = UnitCamp::HOSTIL) {
    auto* m = Unit<Monster>("enemy", camp, at);
    m->gameObject().set_layer(kUnitLayer);
    m->gameObject().AddComponent<wf::BoxCollider>()->set_size({1, 2, 1});
    return m;
  }
  static EBehaviorID Current(CombatEntity* u) { return u->bvrCtrl()->curBehaviorID(); }

  std::shared_ptr<wf::TemplateAsset> marker;
  wf::Camera* camera = nullptr;
  Hero* captain = nullptr;
  GesturesMgr* touch = nullptr;
  GameMgr* mgr = nullptr;
};

TEST_F(FightTouch, AGroundClickWalksTheCaptainThereUnderTheMarker) {
  Fight();
  ASSERT_EQ(GesturesMgr::instance(), touch);
  ASSERT_NE(touch->clickEff.Alive(), nullptr);
  EXPECT_FALSE(touch->clickEff->isPlaying());
  const wf::Vector3 spot{6, 0, 4};
  touch->OnTap(Screen(spot));
  ASSERT_EQ(touch->captainPositions.size(), 1u);
  touch->OnTap(Screen({-6, 0, -4}));  // while the search runs a second ground tap is dropped
  Frames(2);
  EXPECT_TRUE(touch->captainPositions.empty());
  EXPECT_EQ(Current(captain), EBehaviorID::Move);
  EXPECT_NEAR(captain->pTarget->transform().position().x, spot.x, 0.3f);
  EXPECT_NEAR(captain->pTarget->transform().position().z, spot.z, 0.3f);
  const wf::Vector3 mark = touch->clickEff->transform().position();
  EXPECT_NEAR(mark.x, spot.x, 0.3f);
  EXPECT_NEAR(mark.y, 0.1f, 1e-3f);  // raised off the ground along its normal
  EXPECT_TRUE(touch->clickEff->isPlaying());

  // The desktop's left click is a tap.
  Click({-5, 0, 3});
  Frames(2);
  EXPECT_NEAR(captain->pTarget->transform().position().x, -5, 0.3f);
  EXPECT_EQ(Current(captain), EBehaviorID::Move);
}

TEST_F(FightTouch, ADoubleTapMakesTheNextMoveARunAndIsThenForgotten) {
  Fight();
  touch->OnDoubleTapGesture({});
  touch->OnTap(Screen({5, 0, 0}));
  Frames(2);
  EXPECT_FLOAT_EQ(captain->speed, captain->originSpeed * captain->runSpeed * 2);
  EXPECT_FALSE(touch->isDoubleClick);
  touch->OnTap(Screen({-5, 0, 0}));
  Frames(2);
  EXPECT_FLOAT_EQ(captain->speed, captain->originSpeed * captain->runSpeed);
}

// Locked to the fight the captain alone steps aside; in free navigation the team leaves the battle and walks.
TEST_F(FightTouch, InABattleLockedNavigationMovesOnlyTheCaptain) {
  Fight(1001);
  mgr->isBattleStart = true;
  touch->OnTap(Screen({4, 0, 4}));
  Frames(2);
  EXPECT_EQ(Current(captain), EBehaviorID::ForceMove);
}

TEST_F(FightTouch, InABattleFreeNavigationMovesTheTeam) {
  Fight(1003);
  mgr->isBattleStart = true;
  captain->canAttack = true;
  captain->IsBattling = true;
  touch->OnTap(Screen({4, 0, 4}));
  Frames(2);
  EXPECT_FALSE(captain->IsBattling);
  EXPECT_EQ(Current(captain), EBehaviorID::Move);
}

TEST_F(FightTouch, AClickOnAnEnemyFocusesTheTeamAndOtherUnitsStopTheTap) {
  Fight();
  Monster* foe = Enemy({3, 0, 3});
  std::vector<wf::Value> focused;
  ZEventCenter::AddEventListener(
      HeroMgr::FOCUS_ATTACK, EventFunc<ZEvent>::FromCallable({5, 5}, [&](ZEvent& ev) { focused.push_back(ev.arg); }));
  Click({3, 1, 3});
  ASSERT_EQ(focused.size(), 1u);
  EXPECT_EQ(captain->atkTarget().Raw(), foe);
  EXPECT_TRUE(touch->captainPositions.empty());  // a unit tap never walks

  // A friendly or unselectable unit on that layer swallows the tap although ground lies behind it.
  Monster* ally = Enemy({-3, 0, 3}, UnitCamp::FRIEND);
  Monster* hidden = Enemy({-3, 0, -3});
  hidden->isNotSelected = true;
  for (Monster* m : {ally, hidden}) {
    touch->OnTap(Screen(m->position() + wf::Vector3(0, 1, 0)));
    EXPECT_TRUE(touch->captainPositions.empty());
  }
  EXPECT_EQ(focused.size(), 1u);
}

TEST_F(FightTouch, LocksTheUiAndTheFightsStateRefuseTaps) {
  Fight();
  auto& gestures = wf::Gestures::Instance();
  struct Case {
    const char* why;
    std::function<void()> set, reset;
  };
  bool overUi = false;
  struct Ui {
    bool* over;
    bool Over(wf::Vector2) { return *over; }
  } ui{&overUi};
  const std::vector<Case> cases = {
      {"3D lock", [] { KRN::GlobalGOMgr()->Lock3DTouchEvent("guide"); },
       [] { KRN::GlobalGOMgr()->UnLock3DTouchEvent("guide"); }},
      {"fight over", [&] { mgr->isBattleEnd = true; }, [&] { mgr->isBattleEnd = false; }},
      {"no taps here", [&] { mgr->IsOnTap = false; }, [&] { mgr->IsOnTap = true; }},
      {"combo skill", [] { TeamSkillMgr::Instance().isUseingSkill = true; },
       [] { TeamSkillMgr::Instance().isUseingSkill = false; }},
      {"disabled", [&] { touch->set_enabled(false); }, [&] { touch->set_enabled(true); }},
  };
  // A ground tap moves the captain's path target at once; a refused one leaves it where it was.
  auto asked = [&] { return wf::Distance(captain->pTarget->transform().position(), {4, 0, 4}) < 0.3f; };
  for (const Case& c : cases) {
    c.set();
    touch->OnTapGesture({});
    Click({4, 0, 4});
    EXPECT_FALSE(asked()) << c.why;
    c.reset();
  }
  // Over a widget the pointer belongs to the UI: the recogniser drops the press, and the tap rule refuses it too.
  gestures.SetUiHitTest(wf::Gestures::UiHitTest::Bind<&Ui::Over>(&ui));  // after the locator has made the UI's own
  overUi = true;
  Click({4, 0, 4});
  EXPECT_FALSE(asked()) << "over UI, recogniser";
  touch->OnTapGesture({});
  EXPECT_FALSE(asked()) << "over UI";
  overUi = false;
  Click({4, 0, 4});
  EXPECT_TRUE(asked()) << "all clear";
}

TEST_F(FightTouch, TheStoredPointIsFreedWhenTheCaptainCanNoLongerAnswer) {
  Fight();
  touch->OnTap(Screen({4, 0, 4}));
  ASSERT_EQ(touch->captainPositions.size(), 1u);
  wf::Destroy(&captain->gameObject());
  Frames(2);
  auto record = HeroMgr::instance().heroUnits[0];
  HeroMgr::instance().herolist.clear();
  // The fight's link now serves the templates: the new captain comes from the loaded template by hand.
  auto* go = UnitObject("guan", {0, 0, 0});
  auto* next = go->AddComponent<Hero>();
  next->Create(record);
  next->set_unitType(UnitType::Captain);
  HeroMgr::instance().herolist.emplace_back(next);
  next->OnTriggerFun(12);
  touch->OnTap(Screen({-4, 0, 4}));
  Frames(2);
  EXPECT_TRUE(touch->captainPositions.empty());
  EXPECT_NEAR(next->pTarget->transform().position().x, -4, 0.3f);
}

TEST_F(FightTouch, PinchZoomStaysWithinItsLimits) {
  Fight();
  EXPECT_FLOAT_EQ(touch->defaultFov, 60);
  wf::PinchGesture pinch;
  pinch.deltaCm = 16;  // asks for 80
  touch->OnPinchGesture(pinch);
  EXPECT_FLOAT_EQ(touch->IdealZoomAmount(), 50);
  Frames(120);
  EXPECT_NEAR(camera->fieldOfView, 10, 0.05f);
  EXPECT_NEAR(touch->ZoomPercent(), 1, 1e-3f);

  touch->SetZoomAmount(0, 60);
  touch->set_ZoomAmount(59.95f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 0.1f);

  // One finger, a forbidden pinch, or a checkpoint that closes the zoom change nothing.
  touch->isPinch = false;
  touch->set_IdealZoomAmount(20);
  wf::PinchGesture one;
  one.fingerCount = 1;
  one.deltaCm = 2;
  touch->OnPinchGesture(one);
  touch->SetPinch(false);
  touch->OnPinchGesture(pinch);
  touch->SetPinch(true);
  mgr->isCameraScale = false;
  touch->OnPinchGesture(pinch);
  EXPECT_FLOAT_EQ(touch->IdealZoomAmount(), 20);
  EXPECT_FALSE(touch->isPinch);

  // The wheel is the desktop's pinch: one notch away spreads the fingers.
  mgr->isCameraScale = true;
  wf::Input::Instance().InjectWheel(1);
  Frames(1);
  EXPECT_GT(touch->IdealZoomAmount(), 20);
  EXPECT_TRUE(touch->isPinch);
}

TEST_F(FightTouch, DestructionLeavesNoFilterAndNoInstance) {
  Fight();
  struct Filter {
    bool Accept(int, wf::Vector2) { return true; }
  } filter;
  wf::Gestures::Instance().SetGlobalTouchFilter(wf::Gestures::TouchFilter::Bind<&Filter::Accept>(&filter));
  wf::Destroy(&touch->gameObject());
  Frames(1);
  EXPECT_EQ(GesturesMgr::instance(), nullptr);
  EXPECT_FALSE(wf::Gestures::Instance().hasGlobalTouchFilter());
}

TEST_F(FightTouch, ScriptsReachTheZoomAndTheTapByName) {
  Fight();
  bindings::RegisterFightTouch();
  const wf::TypeInfo* type = wf::TypeRegistry::Instance().Find("GesturesMgr");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->FindMethod("instance", 0)->invoke(nullptr, {}).As<GesturesMgr>(), touch);
  const wf::Value limits[] = {wf::Value(0.0f), wf::Value(30.0f)};
  type->FindMethod("SetZoomAmount", 2)->invoke(touch, limits);
  type->FindField("ZoomAmount")->set(touch, wf::Value(45.0f));
  EXPECT_FLOAT_EQ(type->FindField("ZoomAmount")->get(touch).AsFloat(), 30);
  EXPECT_FLOAT_EQ(type->FindField("ZoomPercent")->get(touch).AsFloat(), 1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
  const wf::Value at[] = {wf::Value(wf::Vector3(Screen({3, 0, -3}), 0))};
  type->FindMethod("OnTap", 1)->invoke(touch, at);
  EXPECT_NEAR(captain->pTarget->transform().position().x, 3, 0.3f);
}

}  // namespace
}  // namespace game

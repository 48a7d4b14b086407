/*
 * Checks what hangs over units in a fight: HP bars, focus markers, cast bars and the lock-on
 * marker, along with the conversions between world and UI points that place them. A test makes a
 * unit with HudUnit, asks BloodMgr or ProgressMgr for its bar, changes the bar, and runs frames so
 * that it moves or hides. The managers are singletons shared by the tests, and the bars are held
 * by references that turn false once the object is destroyed. Expected places come from ScreenOf,
 * applied to the unit's position plus a fixed height.
 */
#include <gtest/gtest.h>

#include "data/game_data_mgr.h"
#include "data/mode_data.h"
#include "platform/base/type_info.h"
#include "ui/blood.h"
#include "ui/hud_fixture.h"
#include "ui/progress_mgr.h"
#include "ui/ui3d_widget_mgr.h"

namespace game::testing {
namespace {

// A bar has two switches, its root object and the HP part below it. It counts as shown only when
// both are on, because the HP part can hide while the root stays active for a focus marker.
class OverheadBarsTest : public HudTest {
 protected:
  static wf::SceneObject* HpPart(Blood& bar) { return &bar.Obj_HP->gameObject(); }
  static bool Shown(Blood& bar) { return bar.gameObject().activeSelf() && HpPart(bar)->activeSelf(); }
};

TEST_F(OverheadBarsTest, BarFollowsItsUnitOnScreenAndItsHpPartHidesFiveSecondsAfterTheLastChange) {
  CombatEntity* monster = HudUnit("wolf", UnitCamp::HOSTIL, {1, 0, 4});
  Blood* bar = BloodMgr::Instance().AddBlood(*monster).Alive();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->gameObject().name(), "wolf");
  EXPECT_EQ(bar->transform().parent()->gameObject().name(), "Blood");
  EXPECT_FALSE(bar->gameObject().activeSelf()) << "made hidden";

  bar->SetHp(0.4f);
  EXPECT_TRUE(Shown(*bar));
  EXPECT_FLOAT_EQ(bar->hp_sp->fillAmount(), 0.4f);
  Frames(1);
  // The unit stands at height 0 and its bar is placed for height 2.5; this is the height to change
  // with the bar's anchor.
  wf::Vector3 expected = ScreenOf(wf::Vector3(1, 2.5f, 4));
  EXPECT_NEAR(bar->transform().position().x, expected.x, 0.01f);
  EXPECT_NEAR(bar->transform().position().y, expected.y, 0.01f);

  monster->transform().set_position({-2, 0, 6});
  Frames(1);
  expected = ScreenOf(wf::Vector3(-2, 2.5f, 6));
  EXPECT_NEAR(bar->transform().position().x, expected.x, 0.01f);

  // The time of the last change is moved back instead of waiting. At 4.9 s one more frame must
  // still fall short of five seconds; at 5.0 s the limit is reached.
  bar->fiveSecond = Now() - 4.9f;
  Frames(1);
  EXPECT_TRUE(HpPart(*bar)->activeSelf()) << "still within five seconds";
  bar->fiveSecond = Now() - 5.0f;
  Frames(1);
  EXPECT_FALSE(HpPart(*bar)->activeSelf());
  EXPECT_TRUE(bar->gameObject().activeSelf()) << "the root stays for a focus marker";
}

// The side is decided first, then the kind or rank. An elite hero on the friendly side still gets
// HeroHPBar, while a neutral elite boss is treated like a hostile one and gets the elite monster
// bar. Only the path is worked out here; no bar is made.
TEST_F(OverheadBarsTest, TemplateFollowsSideKindAndRank) {
  struct Case {
    UnitCamp camp;
    UnitType type;
    bool elite;
    const char* bar;
  } cases[] = {{UnitCamp::FRIEND, UnitType::FriendNpc, false, "FriendHPBar"},
               {UnitCamp::FRIEND, UnitType::Hero, true, "HeroHPBar"},
               {UnitCamp::HOSTIL, UnitType::Monster, true, "JingyingMonsterHPBar"},
               {UnitCamp::NEUTRAL, UnitType::Boss, true, "JingyingMonsterHPBar"},
               {UnitCamp::HOSTIL, UnitType::Boss, false, "MonsterHPBar"}};
  for (const Case& c : cases) {
    CombatEntity* u = HudUnit("u", c.camp, {0, 0, 0}, c.type);
    u->elite = c.elite;
    EXPECT_EQ(BloodMgr::TemplatePath(*u), std::string("Misc/abmisc_3dui/hpbar/") + c.bar + ".prefab") << c.bar;
  }
}

TEST_F(OverheadBarsTest, MonstersShowTheirDutyIconAndWorldBossesNeverShow) {
  // Only duties 1 to 3 have an icon. Zero, larger and negative values must leave the sprite
  // hidden, which the empty name stands for.
  const std::pair<int, const char*> duties[] = {
      {0, ""}, {1, "gongjibiaoshi"}, {2, "fangyubiaoshi"}, {3, "zhiliaobiaoshi"}, {4, ""}, {5, ""}, {-1, ""}};
  for (auto [duty, sprite] : duties) {
    CombatEntity* m = HudUnit("m", UnitCamp::HOSTIL, {0, 0, 3});
    m->dutytype = duty;
    Blood* bar = BloodMgr::Instance().AddBlood(*m).Alive();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->dutytype_sp->gameObject().activeSelf(), *sprite != 0) << duty;
    if (*sprite) {
      EXPECT_EQ(bar->dutytype_sp->spriteName(), sprite);
    }
  }
  CombatEntity* boss = HudUnit("boss", UnitCamp::HOSTIL, {0, 0, 3}, UnitType::WorldBoss);
  Blood* bar = BloodMgr::Instance().AddBlood(*boss).Alive();
  // A world boss does get a bar object, but changes of HP never switch it on.
  for (int i = 0; i < 3; ++i) bar->SetHp(0.9f);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_FALSE(bar->isvisible);
}

// Two separate flags keep the HP part hidden, isHide and visible. The fill is updated under
// either, so it is right when the bar returns, and clearing isHide shows nothing by itself: the
// next SetHp does.
TEST_F(OverheadBarsTest, InvisibleUnitsChangeTheFillButShowNothingUntilTheNextChange) {
  Blood* bar = BloodMgr::Instance().AddBlood(*HudUnit("ghost", UnitCamp::HOSTIL, {0, 0, 3})).Alive();
  bar->SetHp(1);
  bar->isHide = true;
  bar->SetHpShow(false);
  bar->SetHp(0.3f);
  EXPECT_FLOAT_EQ(bar->hp_sp->fillAmount(), 0.3f);
  EXPECT_FALSE(HpPart(*bar)->activeSelf());
  bar->set_visible(true);
  EXPECT_FALSE(HpPart(*bar)->activeSelf()) << "hidden units stay hidden";
  bar->isHide = false;
  EXPECT_FALSE(HpPart(*bar)->activeSelf()) << "back only with the next change";
  bar->SetHp(0.2f);
  EXPECT_TRUE(Shown(*bar));
  bar->set_visible(false);
  bar->SetHp(0.1f);
  EXPECT_FALSE(HpPart(*bar)->activeSelf()) << "unselectable units show no HP";
}

TEST_F(OverheadBarsTest, AimedUnitsGetAFocusMarkerThatOutlivesTheHpPart) {
  CombatEntity* m = HudUnit("target", UnitCamp::HOSTIL, {0, 0, 3});
  // The flag is set before AddBlood because the marker is expected as soon as the bar has been
  // made.
  m->isAim = true;
  Blood* bar = BloodMgr::Instance().AddBlood(*m).Alive();
  ASSERT_TRUE(bar->focusTr);
  EXPECT_EQ(bar->focusTr->parent(), &bar->transform());
  bar->SetHp(1);
  // Six seconds back is past the five-second limit, so the next frame hides the HP part but not
  // the marker beside it.
  bar->fiveSecond = Now() - 6;
  Frames(1);
  EXPECT_FALSE(HpPart(*bar)->activeSelf());
  EXPECT_TRUE(bar->focusTr->gameObject().activeInHierarchy());
  bar->HideFocus();
  EXPECT_FALSE(bar->focusTr->gameObject().activeSelf());
  bar->ShowFocus();
  EXPECT_TRUE(bar->focusTr->gameObject().activeSelf());
}

TEST_F(OverheadBarsTest, BarsStayDuringACameraShotAndAllGoWhenTheNextSceneStartsLoading) {
  wf::Ref<Blood> a = BloodMgr::Instance().AddBlood(*HudUnit("a", UnitCamp::HOSTIL, {0, 0, 3}));
  wf::Ref<Blood> b = BloodMgr::Instance().AddBlood(*HudUnit("b", UnitCamp::FRIEND, {1, 0, 3}, UnitType::Hero));
  // During a camera shot RemoveBlood leaves the bar alone: after a frame it is alive and both bars
  // are still listed. The same call works once the shot is over.
  link->cameraShot = true;
  BloodMgr::Instance().RemoveBlood(a);
  Frames(1);
  EXPECT_TRUE(a);
  EXPECT_EQ(BloodMgr::Instance().bloodList.size(), 2u);
  link->cameraShot = false;
  BloodMgr::Instance().RemoveBlood(a);
  Frames(1);
  EXPECT_FALSE(a);
  a->Clear();  // a second clear of a gone bar does nothing
  ZEventCenter::DispatchEvent(ZEvent("SCENE_START_LOAD"));
  Frames(1);
  EXPECT_FALSE(b);
  EXPECT_TRUE(BloodMgr::Instance().bloodList.empty());
}

TEST_F(OverheadBarsTest, MissingTemplateOrParentMakesNoBar) {
  wf::testing::LogLines log;
  // The hostile monster's own template is taken away, so AddBlood returns an empty reference and
  // nothing enters the list.
  assets.erase("Misc/abmisc_3dui/hpbar/MonsterHPBar.prefab");
  EXPECT_FALSE(BloodMgr::Instance().AddBlood(*HudUnit("m", UnitCamp::HOSTIL, {0, 0, 3})));
  EXPECT_TRUE(BloodMgr::Instance().bloodList.empty());
  // Destroyed at once, since the next AddBlood runs in the same frame. The hero's template is
  // still registered, so only the missing parent can stop this bar.
  wf::DestroyImmediate(wf::SceneObject::Find("UI Root/UIBY3D/Blood"));
  EXPECT_FALSE(BloodMgr::Instance().AddBlood(*HudUnit("f", UnitCamp::FRIEND, {0, 0, 3}, UnitType::Hero)));
}

// Adds cast bars to the fixture. Both events are listened to before any bar is made, so shows and
// hides hold every announcement of a test, each with the bar's instance id.
class CastBarTest : public OverheadBarsTest {
 protected:
  void SetUp() override {
    OverheadBarsTest::SetUp();
    Hear(ProgressMgr::PD_PROGRESS_SHOW, shows);
    Hear(ProgressMgr::PD_PROGRESS_HIDE, hides);
    ProgressMgr::Instance().Init();
  }
  // Makes checkpoint 7 the current level and puts it in the given chapter. The row has to be in
  // the table before GetcheckpointCfg looks it up.
  void EnterChapter(int chapter) {
    Rows({{"checkpoint", {"id", "chapter_id"}, {{"7", std::to_string(chapter)}}}});
    auto unit = std::make_shared<CSCheckPointUnit>(7);
    unit->cfg = CSDatacfgManager::Instance().GetcheckpointCfg(7);
    CSGameDataMgr::Instance().levelData->checkpointUnit = unit;
  }
  Heard shows, hides;
};

TEST_F(CastBarTest, BreakableCastsAnnounceTheirBarAndMarkItInEarlyChapters) {
  EnterChapter(2);
  CombatEntity* caster = HudUnit("caster", UnitCamp::HOSTIL, {0, 0, 3});
  ProgressBar* bar = ProgressMgr::Instance().AddProgressBar(*caster, true).Alive();
  ASSERT_TRUE(bar);
  ASSERT_TRUE(bar->breakGO);
  EXPECT_TRUE(bar->breakGO->activeSelf());
  EXPECT_EQ(shows.args, std::vector<std::int32_t>{bar->instanceID});
  EXPECT_EQ(bar->instanceID, bar->transform().GetInstanceID());
  bar->SetPb(0.5f);
  EXPECT_FLOAT_EQ(bar->pb_sp->fillAmount(), 0.5f);
  Frames(1);
  // The cast bar sits at height 2.8, 0.3 above the HP bar.
  EXPECT_NEAR(bar->transform().position().y, ScreenOf({0, 2.8f, 3}).y, 0.01f);
  bar->Hide();
  EXPECT_TRUE(bar->hide);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_EQ(hides.args, std::vector<std::int32_t>{bar->instanceID});
  // The same bar is started again for an unbreakable cast: the mark is switched off, and the Hide
  // that follows must not add to the one end already announced.
  bar->Init(false);
  EXPECT_FALSE(bar->breakGO->activeSelf());
  bar->Hide();
  EXPECT_EQ(hides.args.size(), 1u) << "an unbreakable cast sends nothing";
}

// Chapter 2 above still draws the mark and chapter 3 does not. The mark is only decoration: both
// events are sent without it.
TEST_F(CastBarTest, LaterChaptersDrawNoBreakMarkButStillAnnounce) {
  EnterChapter(3);
  ProgressBar* bar = ProgressMgr::Instance().AddProgressBar(*HudUnit("c", UnitCamp::HOSTIL, {0, 0, 3}), true).Alive();
  EXPECT_FALSE(bar->breakGO);
  bar->Clear();
  EXPECT_EQ(shows.args.size(), 1u);
  EXPECT_EQ(hides.args.size(), 1u) << "clearing a breakable bar announces its end";
}

TEST_F(CastBarTest, ACameraShotNeitherShowsNorAnnounces) {
  EnterChapter(1);
  ProgressBar* bar = ProgressMgr::Instance().AddProgressBar(*HudUnit("c", UnitCamp::HOSTIL, {0, 0, 3}), false).Alive();
  // Hidden first so that Init has something to show again; as an unbreakable bar it has sent no
  // event up to here.
  bar->Hide();
  link->cameraShot = true;
  bar->Init(true);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_TRUE(shows.args.empty());
  bar->Hide();
  EXPECT_TRUE(hides.args.empty());
}

TEST_F(OverheadBarsTest, ConversionsNeedBothCameras) {
  const wf::Vector3 world{1, 2, 5};
  wf::Vector3 ui = UI3DWidgetMgr::WorldToUI(world);
  EXPECT_NEAR(ui.x, ScreenOf(world).x, 1e-3f);
  // The way back needs the depth from the camera, because a UI point has lost it. With that depth
  // x and y return to 1 and 2.
  wf::Vector3 back = UI3DWidgetMgr::UIToWorld(ui, camera->WorldToScreenPoint(world).z);
  EXPECT_NEAR(back.x, 1, 1e-3f);
  EXPECT_NEAR(back.y, 2, 1e-3f);
  // The camera must be gone within this frame, as the conversions are called straight after; both
  // then give zero instead of failing.
  wf::DestroyImmediate(&camera->gameObject());
  EXPECT_EQ(UI3DWidgetMgr::WorldToUI(world), wf::Vector3(0, 0, 0));
  EXPECT_EQ(UI3DWidgetMgr::UIToWorld(world, 3), wf::Vector3(0, 0, 0));
}

TEST_F(OverheadBarsTest, TheLockOnMarkerFollowsItsTargetOnPhysicsSteps) {
  CombatEntity* target = HudUnit("t", UnitCamp::HOSTIL, {2, 0, 3});
  auto* marker = Child(uiRoot, "lock")->AddComponent<suodingEff>();
  marker->transform().set_position({5, 6, 0});
  // The marker moves on physics steps, not on every frame, so two frames are run where the bars
  // above need one.
  Frames(2);
  EXPECT_EQ(marker->transform().position(), wf::Vector3(5, 6, 0)) << "no target: it stays";
  marker->targetTf = wf::Ref<wf::Transform>(&target->transform());
  Frames(2);
  const wf::Vector3 expected = ScreenOf({2, 0.5f, 3});
  EXPECT_NEAR(marker->transform().position().x, expected.x, 0.01f);
  EXPECT_NEAR(marker->transform().position().y, expected.y, 0.01f);
}

// Scripts hold scene objects, not transforms: they anchor the marker, and a bar, by the target's object.
TEST_F(OverheadBarsTest, ScriptsAnchorTheMarkerAndABarByTheTargetsObject) {
  CombatEntity* target = HudUnit("t", UnitCamp::HOSTIL, {2, 0, 3});
  CombatEntity* monster = HudUnit("wolf", UnitCamp::HOSTIL, {1, 0, 4});
  Blood* bar = BloodMgr::Instance().AddBlood(*monster).Alive();
  ASSERT_TRUE(bar);
  bar->SetHp(0.5f);
  auto* marker = Child(uiRoot, "lock")->AddComponent<suodingEff>();
  const wf::Value targetObject(wf::Ref<wf::SceneObject>(&target->gameObject()));
  // Both components are reached through their type information, as a script would reach them. The
  // field takes a scene object, keeps its transform, and gives the object back when read.
  for (wf::Component* anchored : std::initializer_list<wf::Component*>{marker, bar}) {
    const wf::FieldInfo* field = anchored->GetTypeInfo()->FindField("targetTf");
    ASSERT_TRUE(field);
    field->set(anchored, targetObject);
    EXPECT_EQ(field->get(anchored).AsObject(), &target->gameObject()) << "read back as the object";
  }
  target->transform().set_position({-1, 0, 5});
  Frames(2);
  // Anchored to the unit's own object, both sit 0.5 above its position, at 0.5 instead of the
  // bar's usual 2.5.
  const wf::Vector3 expected = ScreenOf({-1, 0.5f, 5});
  for (wf::Component* anchored : std::initializer_list<wf::Component*>{marker, bar}) {
    EXPECT_NEAR(anchored->transform().position().x, expected.x, 0.01f);
    EXPECT_NEAR(anchored->transform().position().y, expected.y, 0.01f);
  }
  marker->GetTypeInfo()->FindField("targetTf")->set(marker, wf::Value());
  EXPECT_FALSE(marker->targetTf) << "none lets go";
}

TEST_F(OverheadBarsTest, TheWidgetPoolSitsUnderTheUiRootOnce) {
  wf::SceneObject* pool = UI3DWidgetMgr::GetRoot();
  EXPECT_EQ(pool->name(), "Wideget Pool");
  EXPECT_EQ(pool->transform().parent(), &uiRoot->transform());
  // The depth keeps the pool's panel behind panels of ordinary depth. The second GetRoot must find
  // this same object and not make another.
  EXPECT_EQ(pool->GetComponent<wf::UIPanel>()->depth(), -10001);
  EXPECT_EQ(UI3DWidgetMgr::GetRoot(), pool);
}

}  // namespace
}  // namespace game::testing

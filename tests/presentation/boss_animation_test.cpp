// The boss entrance show on the arena: the trigger, both paths, the grey picture and banner, the hand-back 1.7 s
// later, and a fight scene that goes in the middle of the show.
#include <gtest/gtest.h>

#include "cinema_fixture.h"
#include "combat/units/animation_runner.h"
#include "core/read_file_tool.h"
#include "platform/render/camera.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_types.h"
#include "presentation/boss_animation_config.h"
#include "presentation/boss_animation_mgr.h"

namespace game::testing {
namespace {

// Plays the boss entrance show end to end on a small stage: a captain, a last wave whose final
// unit is the boss, and cameras both on and off. A record is serialised with File into the
// in-memory file store, and Trigger then builds the trigger object and hands it the record's id.
// File must come first, or there is no record to find. The tests place the captain, step frames of
// 1/30 s and read the show's flags, the stage's locks, the cameras and the banner.
class BossShow : public CinemaTest {
 protected:
  void SetUp() override {
    CinemaTest::SetUp();
    wf::RegisterWidgetTypes();
    wf::Layers::SetName(9, "Player");
    wf::Layers::SetName(10, "Boss");
    wf::Layers::SetName(11, "BossUI");
    captain = Unit("captain", UnitCamp::FRIEND, {30, 0, 0});
    boss = Unit<Monster>("boss", UnitCamp::HOSTIL, {0, 0, 8});
    boss->set_unitType(UnitType::Boss);
    boss->bossshow = "boss_name_7";
    boss->UINamePos = 1;
    // The boss starts on layer 9, so both the change to 10 during the show and the return to 9
    // afterwards can be seen.
    boss->gameObject().set_layer(9);
    boss->characterAnim = boss->gameObject().GetComponentInChildren<AnimationRunner>();
    stage->captain = captain;
    // The boss stands last on purpose: the missing-boss test takes it out with pop_back and leaves
    // the imp.
    stage->wave = {wf::Ref<CombatEntity>(Unit<Monster>("imp", UnitCamp::HOSTIL, {1, 0, 1})), boss};
    stage->rounds = 3;
    // Rounds count from 0, so round 2 of 3 is the last wave; with round 1 the show must not start.
    stage->round = 2;
    stage->uiRoot = wf::SceneObject::Create("UI Root");
    mainCamera = Camera("Main Camera", true);
    // A camera that is off beforehand tells "put back as found" apart from "all switched on".
    offCamera = Camera("spare camera", false);
  }

  wf::Camera* Camera(const std::string& name, bool on) {
    auto* camera = wf::SceneObject::Create(name)->AddComponent<wf::Camera>();
    camera->set_enabled(on);
    return camera;
  }
  // Adds the point inside the record's own list, which keeps ownership; the returned pointer lets
  // a caller set more fields, such as the clip.
  static AnimationPointJSC* Point(google::protobuf::RepeatedPtrField<AnimationPointJSC>* list, wf::Vector3 at,
                                  float time, float delay = 0) {
    AnimationPointJSC* p = list->Add();
    p->set_px(at.x), p->set_py(at.y), p->set_pz(at.z);
    p->set_time(time), p->set_delay(delay);
    return p;
  }
  // Record 7 triggers at (10, 0, 0); the camera takes 3 x 0.5 s, the boss 2 x 1 s and plays "attack".
  static BossAnimationInfo Record(bool withPaths) {
    BossAnimationInfo r;
    r.set_id(7);
    r.set_trigerpos_x(10);
    // With this flag at 1 the boss is put at (20, 0, 4), turned 90 degrees, when the show starts;
    // at 0 it walks from where it stands.
    r.set_isboss(1);
    r.set_bosspos_x(20), r.set_bosspos_z(4), r.set_bossrot_y(90);
    if (!withPaths) return r;
    for (float x : {1.0f, 2.0f, 3.0f}) Point(r.mutable_camera(), {x, 5, -5}, 0.5f);
    Point(r.mutable_boss(), {22, 0, 4}, 1)->set_anitype("attack");
    Point(r.mutable_boss(), {24, 0, 4}, 1);
    return r;
  }
  static void File(const std::vector<BossAnimationInfo>& records) {
    BossAnimationInfos root;
    for (const auto& r : records) *root.add_infos() = r;
    // The bytes may hold zeros, so they are passed on by begin and end and not as a C string.
    const std::string bytes = root.SerializeAsString();
    ReadFileTool::SetData({{"Data/Animation/bossAniInfo.bytes", ReadFileTool::Bytes(bytes.begin(), bytes.end())}});
  }
  // The trigger object as its template makes it: a tagged boss camera with the grey filter, and the banner.
  BossAnimationMgr* Trigger(std::int32_t aniId) {
    auto* root = wf::SceneObject::Create("BossAnimationTriger");
    auto* cam = wf::SceneObject::Create("BossCamera");
    cam->transform().SetParent(&root->transform(), false);
    cam->set_tag("bossCamera");
    bossCamera = cam->AddComponent<wf::Camera>();
    grey = cam->AddComponent<ShaderBossShow>();
    auto* banner = wf::SceneObject::Create("Panel_bossName");
    banner->transform().SetParent(&root->transform(), false);
    for (const char* side : {"left", "right"}) {
      auto* part = wf::SceneObject::Create(std::string("Texture_bj_") + side);
      part->transform().SetParent(&banner->transform(), false);
      auto* name = wf::SceneObject::Create(std::string("Sprite_name_") + side);
      name->transform().SetParent(&part->transform(), false);
      name->AddComponent<wf::UISprite>();
      auto* fade = name->AddComponent<wf::TweenAlpha>();
      // Both fades start switched off, so a later test can tell which side of the banner was
      // really played.
      fade->set_enabled(false);
    }
    banner->AddComponent<BossInofShow>();
    auto* show = root->AddComponent<BossAnimationMgr>();
    // The banner has to be set before Init: when Init returns, a hidden banner is already expected
    // under the UI root.
    show->BossUIAsset = banner;
    show->Init(aniId);
    return show;
  }
  // Searches inactive objects too, since the banner stays hidden until the grey picture. Gives
  // null when the UI root or the banner is gone.
  BossInofShow* Banner() const {
    auto* root = stage->uiRoot.Alive();
    return root ? root->GetComponentInChildren<BossInofShow>(true) : nullptr;
  }
  // Puts the captain there in one jump, then steps a frame so that the trigger can look at the new
  // position.
  void WalkTo(wf::Vector3 at) {
    captain->transform().set_position(at);
    Frames(1);
  }

  CombatEntity* captain = nullptr;
  Monster* boss = nullptr;
  wf::Camera *mainCamera = nullptr, *offCamera = nullptr, *bossCamera = nullptr;
  ShaderBossShow* grey = nullptr;
};

// Start conditions are failed one at a time, then all met: distance, last wave, and a captain who
// can move. The show holds a named lock on both the 2D and the 3D side until it hands back.
TEST_F(BossShow, TheCaptainOfTheLastWaveTriggersItOnceWithinReach) {
  File({Record(false)});
  BossAnimationMgr* show = Trigger(7);
  EXPECT_EQ(show->transform().position(), (wf::Vector3{10, 0, 0}));
  EXPECT_FALSE(bossCamera->enabled());
  ASSERT_NE(Banner(), nullptr);
  EXPECT_FALSE(Banner()->gameObject().activeSelf());
  EXPECT_EQ(Banner()->gameObject().layer(), 11);
  // Each camera is recorded as it stood at set-up, the boss camera already switched off.
  auto recorded = [show](const wf::Camera* camera) -> int {
    for (const BAMCameras& entry : show->cameraList)
      if (entry.camera.Alive() == camera) return entry.initEnable ? 1 : 0;
    return -1;
  };
  EXPECT_EQ(recorded(mainCamera), 1);
  EXPECT_EQ(recorded(offCamera), 0);
  EXPECT_EQ(recorded(bossCamera), 0);

  // The trigger is at x 10, so this is 5.01 away and out of reach; 15 is exactly 5 away and counts
  // as within reach.
  WalkTo({15.01f, 0, 0});
  EXPECT_FALSE(show->IsPlaying());
  stage->round = 1;
  WalkTo({15, 0, 0});
  EXPECT_FALSE(show->IsPlaying());
  stage->round = 2;
  captain->set_canMove(false);
  Frames(1);
  EXPECT_FALSE(show->IsPlaying());
  captain->set_canMove(true);
  Frames(1);
  EXPECT_TRUE(show->IsPlaying());
  EXPECT_EQ(stage->locks2d, std::set<std::string>{"LS_BOSS_SHOW"});
  EXPECT_EQ(stage->locks3d, std::set<std::string>{"LS_BOSS_SHOW"});

  Frames(60);  // no points: grey and banner at once, control back 1.7 s later
  EXPECT_FALSE(show->IsPlaying());
  EXPECT_TRUE(stage->locks2d.empty() && stage->locks3d.empty());
  // The captain now stands right on the trigger point with the other conditions still met, so just
  // the earlier showing holds it back.
  WalkTo({10, 0, 0});
  EXPECT_FALSE(show->IsPlaying());  // never twice in one fight
}

TEST_F(BossShow, BothPathsEndBeforeTheGreyPictureAndBanner) {
  File({Record(true)});
  // Taken before the show moves the boss; the hand-back must return it to this place, (0, 0, 8),
  // and not to the path's end at (24, 0, 4).
  const wf::Vector3 before = boss->transform().position();
  BossAnimationMgr* show = Trigger(7);
  WalkTo({12, 0, 0});
  ASSERT_TRUE(show->IsPlaying());
  EXPECT_EQ(boss->transform().position(), (wf::Vector3{20, 0, 4}));  // the show pose
  EXPECT_NEAR(boss->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(boss->gameObject().layer(), 10);
  EXPECT_TRUE(bossCamera->enabled());
  EXPECT_FALSE(mainCamera->enabled());
  EXPECT_FALSE(offCamera->enabled());

  Frames(2);
  EXPECT_EQ(boss->characterAnim->curAniName, "attack");  // the first boss point's clip, without delay
  // 50 frames are about 1.67 s: past the camera's 3 x 0.5 s but short of the boss's 2 x 1 s, so
  // the two flags must differ here.
  Frames(48);  // 1.5 s and a little: the camera path is done, the boss still walks
  EXPECT_FALSE(show->isCamPlaying);
  EXPECT_TRUE(show->isBosPlaying);
  EXPECT_FALSE(grey->enabled());
  Frames(20);  // 2 s and a little: both are done
  EXPECT_FALSE(show->isBosPlaying);
  EXPECT_EQ(grey->enabled(), wf::SystemInfo::supportsImageEffects());  // a device without them shows no grey
  EXPECT_FLOAT_EQ(grey->grayScaleAmount, 1);
  EXPECT_TRUE(boss->isSkillFrozen());
  BossInofShow* banner = Banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->gameObject().activeSelf());
  // UINamePos 1 shows the left half of the banner; the next test uses 2 for the right half.
  EXPECT_TRUE(banner->obj_left->activeSelf());
  EXPECT_FALSE(banner->obj_right->activeSelf());
  EXPECT_EQ(banner->boss_name_Left->spriteName(), "boss_name_7");
  EXPECT_TRUE(show->IsPlaying());
  // The grey picture came at about 2 s. After 105 frames, 3.5 s, the wait of 1.7 s is not over;
  // after 120 frames, 4 s, it is.
  Frames(35);
  EXPECT_TRUE(show->IsPlaying());

  Frames(15);  // 1.7 s after the grey picture
  EXPECT_FALSE(show->IsPlaying());
  EXPECT_TRUE(stage->locks2d.empty() && stage->locks3d.empty());
  EXPECT_EQ(boss->transform().position(), before);  // wherever its path took it
  EXPECT_EQ(boss->gameObject().layer(), 9);
  EXPECT_FALSE(boss->isSkillFrozen());
  EXPECT_FALSE(bossCamera->enabled());
  EXPECT_TRUE(mainCamera->enabled());
  EXPECT_FALSE(offCamera->enabled());
  // The banner is looked for one frame after the hand-back, which leaves time for its removal.
  Frames(1);
  EXPECT_EQ(Banner(), nullptr);
}

// The counterpart of the test above: with the pose flag at 0 the boss is neither placed at the
// start nor put back at the end, so it finishes on its last path point.
TEST_F(BossShow, WithoutTheShowPoseTheBossStaysWhereItsPathLeftIt) {
  BossAnimationInfo r = Record(true);
  r.set_isboss(0);
  boss->UINamePos = 2;
  File({r});
  BossAnimationMgr* show = Trigger(7);
  WalkTo({10, 0, 0});
  EXPECT_EQ(boss->transform().position(), (wf::Vector3{0, 0, 8}));
  Frames(70);
  BossInofShow* banner = Banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->obj_left->activeSelf());
  EXPECT_TRUE(banner->obj_right->activeSelf());
  // The search includes inactive children, because the half that is not shown is inactive and its
  // fade must still be found to prove it did not start.
  EXPECT_TRUE(banner->obj_right->GetComponentInChildren<wf::TweenAlpha>(true)->enabled());
  EXPECT_FALSE(banner->obj_left->GetComponentInChildren<wf::TweenAlpha>(true)->enabled());
  Frames(50);
  EXPECT_FALSE(show->IsPlaying());
  EXPECT_EQ(boss->transform().position(), (wf::Vector3{24, 0, 4}));
}

TEST_F(BossShow, TheSceneGoingMidShowLeavesNoLockOrDarkCamera) {
  File({Record(true)});
  BossAnimationMgr* show = Trigger(7);
  WalkTo({10, 0, 0});
  // By now both paths are over and the 1.7 s wait is running, so locks, dark cameras and a pending
  // call all exist when the object is destroyed.
  Frames(70);
  ASSERT_TRUE(show->IsPlaying());
  // A checked reference turns false once its object is gone, where the raw boss pointer would
  // dangle.
  const wf::Ref<CombatEntity> target(boss);
  wf::Destroy(&show->gameObject());
  Frames(1);
  EXPECT_TRUE(stage->locks2d.empty() && stage->locks3d.empty());
  EXPECT_TRUE(mainCamera->enabled());
  EXPECT_FALSE(target);  // the show's target goes with it
  EXPECT_EQ(Banner(), nullptr);
  Frames(60);  // the end's delayed call finds nothing to do
}

TEST_F(BossShow, AMissingRecordOrBossMeansNoShow) {
  File({Record(false)});
  BossAnimationMgr* missing = Trigger(8);
  // The missing id is reported exactly once, when the trigger is set up, and the trigger then
  // stays idle even with the captain on the spot.
  EXPECT_EQ(LogCount("找不到boss动画id为8的信息"), 1);
  WalkTo({10, 0, 0});
  EXPECT_FALSE(missing->IsPlaying());

  stage->wave.pop_back();  // the last wave without its boss
  // Here the record does exist, so the absent boss alone must stop the show, and no lock may be
  // left behind.
  BossAnimationMgr* noBoss = Trigger(7);
  WalkTo({10, 0, 0});
  EXPECT_FALSE(noBoss->IsPlaying());
  EXPECT_TRUE(stage->locks2d.empty() && stage->locks3d.empty());
}

TEST_F(BossShow, AMissingOrBrokenFileGivesNoRecords) {
  EXPECT_TRUE(BossAnimationConfig().dicBossCfg.empty());  // never filled
  // In protobuf's varints a set top bit means that more bytes follow; with all three bytes set,
  // the first tag never ends and parsing fails.
  const char broken[] = "\xff\xff\xff";
  // The length of 3 leaves out the literal's closing zero.
  ReadFileTool::SetData({{"Data/Animation/bossAniInfo.bytes", ReadFileTool::Bytes(broken, broken + 3)}});
  EXPECT_TRUE(BossAnimationConfig().dicBossCfg.empty());
}

}  // namespace
}  // namespace game::testing

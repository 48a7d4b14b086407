// The small components effect templates carry: their timings worked out by hand on a clock of 0.05 s a frame.
#include "presentation/effect_behaviours.h"

#include <gtest/gtest.h>

#include "core/behaviour_util.h"
#include "platform/animation/animation.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "support/fresh_game.h"

namespace game {
namespace {

// Each frame advances the clock by 0.05 s, so ten frames make half a second. The checks stay a
// frame or more away from the exact moment, where rounding could decide the result.
class EffectBehaviours : public wf::testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    wf::Clock::Instance().SetFixedStep(0.05f);
  }
  static float Now() { return ScriptComponentBase::time(); }
  static wf::SceneObject* Object(wf::Vector3 at = {0, 0, 0}) {
    auto* o = wf::SceneObject::Create("effect");
    o->transform().set_position(at);
    return o;
  }
};

TEST_F(EffectBehaviours, DelayHidesOnEachEnablingAndShowsAgainLater) {
  auto* o = Object();
  // Switched off before the component is added, so that delayTime is set before the first enabling
  // reads it.
  o->SetActive(false);
  auto* delay = o->AddComponent<Delay>();
  delay->delayTime = 0.5f;
  o->SetActive(true);
  EXPECT_FALSE(o->activeSelf()) << "it hides while being enabled";
  Frames(9);
  EXPECT_FALSE(o->activeSelf()) << "0.45 s";
  Frames(2);
  EXPECT_TRUE(o->activeSelf()) << "0.55 s";
  // The delayed show enables the object too. The flag marks that enabling as the component's own;
  // without such a mark it would hide the object again.
  EXPECT_FALSE(delay->isDelayCall) << "the enabling cleared it";
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FALSE(o->activeSelf()) << "hidden again";
  Frames(11);
  EXPECT_TRUE(o->activeSelf());
}

// Runs both forms: the timer form hands the destruction over and removes its component, while the
// other stays and compares the time with its own endTime.
TEST_F(EffectBehaviours, DelayDestroyOnTheTimerOrByItsOwnCount) {
  for (bool own : {false, true}) {
    SCOPED_TRACE(own);
    auto* o = Object();
    auto* d = o->AddComponent<DelayDestroy>();
    d->delay = 0.3f;
    d->ignoreTimeScale = own;
    // Handles, because the raw pointers must not be used once the object or the component is
    // destroyed.
    wf::Ref<wf::SceneObject> handle(o);
    wf::Ref<DelayDestroy> component(d);
    Frames(1);
    if (own) {
      EXPECT_NEAR(d->endTime - Now(), 0.3f, 1e-4f);
    }
    EXPECT_EQ(bool(component), own) << "the timed form lets go of itself";
    Frames(4);
    EXPECT_TRUE(handle) << "0.25 s";
    Frames(3);
    EXPECT_FALSE(handle) << "0.4 s";
  }
}

// The limit lies above 1.4 and no higher than 1.5, where the object still shows. Without a
// reference it hides at any distance, here at 5.
TEST_F(EffectBehaviours, DistanceWatcherHidesWithinReachOrWithoutReference) {
  struct Case {
    float distance;
    bool withReference, visible;
  } cases[] = {{1.5f, true, true}, {1.4f, true, false}, {5, false, false}};
  for (const Case& c : cases) {
    auto* target = Object({0, 0, 0});
    auto* o = Object({0, 0, c.distance});
    o->AddComponent<DistanceWatcher>()->reference =
        c.withReference ? wf::Ref<wf::Transform>(&target->transform()) : wf::Ref<wf::Transform>();
    Frames(1);
    EXPECT_EQ(o->activeSelf(), c.visible) << c.distance << " " << c.withReference;
  }
}

TEST_F(EffectBehaviours, GhostItemFadesItsRimOverItsDurationThenGoes) {
  wf::Material material(wf::Shader::Find(wf::shaders::kLit));
  material.SetColor("_RimColor", {0.2f, 0.4f, 0.6f, 1});
  auto* o = Object();
  auto* renderer = o->AddComponent<wf::MeshRenderer>();
  renderer->set_sharedMaterial(&material);
  auto* ghost = o->AddComponent<GhostItem>();
  ghost->meshRenderer = wf::Ref<wf::MeshRenderer>(renderer);
  ghost->duration = 0.5f;
  // A point in time, not a length, so it has to be worked out from the current clock.
  ghost->deleteTime = Now() + 0.5f;
  wf::Ref<wf::SceneObject> handle(o);
  Frames(5);
  wf::Color rim = renderer->material()->GetColor("_RimColor");
  EXPECT_NEAR(rim.a, (ghost->deleteTime - Now()) / 0.5f, 1e-4f);
  EXPECT_NEAR(rim.a, 0.5f, 0.01f) << "half way";
  EXPECT_FLOAT_EQ(rim.g, 0.4f) << "the colour stays";
  Frames(4);
  EXPECT_TRUE(handle);
  Frames(2);
  EXPECT_FALSE(handle);
}

TEST_F(EffectBehaviours, BillboardFacesTheCameraAndKeepsItsScreenSize) {
  // The scale grows with the distance and with both other arguments: at distance 14, doubling the
  // base scale or doubling the last argument gives the same 3.5.
  EXPECT_NEAR(FixScreenSizeBillBoard::ScaleAt({1, 1, 1}, 22, 1).x, 2.05f, 1e-5f);
  EXPECT_NEAR(FixScreenSizeBillBoard::ScaleAt({2, 2, 2}, 14, 1).y, 3.5f, 1e-5f);
  EXPECT_NEAR(FixScreenSizeBillBoard::ScaleAt({1, 1, 1}, 14, 2).z, 3.5f, 1e-5f);
  auto* eye = Object({0, 0, 0});
  eye->set_tag("MainCamera");
  eye->transform().set_eulerAngles({0, 30, 0});
  eye->AddComponent<wf::Camera>();
  // Puts the board 22 units along the turned camera's view, so the first value worked out above,
  // 2.05, applies here as well.
  wf::Vector3 at = eye->transform().forward() * 22.0f;
  auto* o = Object(at);
  auto* board = o->AddComponent<FixScreenSizeBillBoard>();
  Frames(1);
  EXPECT_NEAR(o->transform().localScale().x, 2.05f, 1e-3f);
  // A dot product of 1 means the board looks the same way as the camera, not back at it.
  EXPECT_NEAR(glm::dot(o->transform().forward(), eye->transform().forward()), 1, 1e-4f);
  board->set_enabled(false);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 1) << "the remembered scale comes back";
}

// The ground is tilted by 20 degrees, so matching up vectors prove a real alignment. Three frames
// at rest align once, and three frames after a move add just one more.
TEST_F(EffectBehaviours, EffectAdjustLiesOnTheGroundAndAlignsAgainOnlyAfterMoving) {
  wf::Layers::SetName(8, "Ground");
  auto* ground = Object({0, -0.5f, 0});
  ground->set_layer(8);
  ground->transform().set_eulerAngles({0, 0, 20});
  ground->AddComponent<wf::BoxCollider>()->set_size({60, 1, 60});
  auto* o = Object({0, 3, 0});
  auto* adjust = o->AddComponent<EffectAdjust>();
  Frames(3);
  EXPECT_EQ(adjust->alignments, 1) << "a standing object";
  EXPECT_NEAR(glm::dot(o->transform().up(), ground->transform().up()), 1, 1e-4f);
  o->transform().set_position({1, 3, 0});
  Frames(3);
  EXPECT_EQ(adjust->alignments, 2);
}

TEST_F(EffectBehaviours, FollowerAndParentChange) {
  auto* target = Object({3, 1, 2});
  auto* follower = Object();
  follower->AddComponent<PositionFollower>()->reference = wf::Ref<wf::Transform>(&target->transform());
  auto* lost = Object({1, 1, 1});
  lost->AddComponent<PositionFollower>();
  Frames(1);
  EXPECT_EQ(follower->transform().position(), wf::Vector3(3, 1, 2));
  EXPECT_EQ(lost->transform().position(), wf::Vector3(1, 1, 1)) << "no reference, no move";

  auto* effects = wf::SceneObject::Create("Effects");
  auto* holder = Object({5, 0, 0});
  auto* moved = Object({1, 0, 0});
  // Keeps the world position, so under a holder at x = 5 the object sits at a local x of -4. The
  // later check for x = 1 would fail if the local position were carried over instead.
  moved->transform().SetParent(&holder->transform(), true);
  moved->AddComponent<ChangeParent>()->Init(0.2f);
  auto* dropped = Object();
  auto* early = dropped->AddComponent<ChangeParent>();
  early->Init(0.2f);
  // Copied now, because the component cannot be asked for it after its object is destroyed.
  std::uint32_t earlyCall = early->delayID;
  wf::Destroy(dropped);
  // Five frames are 0.25 s, past the 0.2 s delay.
  Frames(5);
  EXPECT_EQ(moved->transform().parent(), &effects->transform());
  EXPECT_NEAR(moved->transform().position().x, 1, 1e-5f) << "the world pose stays";
  EXPECT_FALSE(BehaviourUtil::IsPending(earlyCall)) << "a destroyed one stops its call";
}

TEST_F(EffectBehaviours, DelayAniStartsTheDefaultClipAtARandomPoint) {
  auto* o = Object();
  auto* animation = o->AddComponent<wf::Animation>();
  wf::AnimationClip clip;
  clip.name = "idle";
  clip.length = 2;
  animation->AddClip(&clip);
  animation->defaultClipName = "idle";
  // With automatic play off, the clip's position can only come from the component under test.
  animation->playAutomatically = false;
  // The scripted draw of 0.75 is used as seconds. Scaled by the clip's length of 2 it would give
  // 1.5.
  wf::Random::Instance().Script({0.75});
  wf::Ref<DelayAni> delay(o->AddComponent<DelayAni>());
  Frames(1);
  EXPECT_FLOAT_EQ(animation->GetState("idle")->time, 0.75f);
  EXPECT_FALSE(delay) << "it removes itself";
}

TEST_F(EffectBehaviours, ScrollTextureAndMaterialSwap) {
  wf::Material material(wf::Shader::Find(wf::shaders::kUnlit));
  auto* o = Object();
  auto* renderer = o->AddComponent<wf::MeshRenderer>();
  renderer->set_sharedMaterial(&material);
  auto* scroll = o->AddComponent<AnimationScrollTexture1>();
  scroll->Speed = 0.5f;
  Frames(4);
  // Called by hand so that the offset belongs to the current time; the last regular physics step
  // may lie a little earlier.
  scroll->FixedUpdate();
  // The offset is kept in a colour, with the vertical part in g. At speed 0.5 a clock of 0.2 s
  // would give -0.1.
  EXPECT_NEAR(renderer->material()->GetColor("_MainTex_Offset").g, -(Now() * 0.5f), 1e-5f);
  EXPECT_EQ(renderer->material()->GetColor("_MainTex_Offset").r, 0);

  wf::Material normal, bright;
  auto* skinned = o->AddComponent<wf::SkinnedMeshRenderer>();
  auto* set = o->AddComponent<HeorSetMaterial>();
  set->CurRender = wf::Ref<wf::SkinnedMeshRenderer>(skinned);
  set->NormalMat = {wf::Ref<wf::Material>(&normal)};
  set->GaoguangMat = {wf::Ref<wf::Material>(&bright)};
  // True picks the GaoguangMat list and false the NormalMat list.
  set->SetMaterials(true);
  EXPECT_EQ(skinned->sharedMaterial(), &bright);
  set->SetMaterials(false);
  EXPECT_EQ(skinned->sharedMaterial(), &normal);
}

// Key "a" occurs twice and the first entry wins. Key "c" has no asset at its index, as there are
// four keys and three assets, so it gives an empty text just like the unknown "z".
TEST(AssetsListTest, FindsTheFirstEntryOfAKey) {
  AssetsList list;
  list.keys = {"a", "b", "a", "c"};
  list.assets = {"one", "two", "three"};
  for (auto [key, asset] :
       std::initializer_list<std::pair<const char*, const char*>>{{"a", "one"}, {"b", "two"}, {"c", ""}, {"z", ""}})
    EXPECT_EQ(list.GetAsset(key), asset) << key;
  list.Clear();
  EXPECT_TRUE(list.keys.empty() && list.assets.empty());
}

}  // namespace
}  // namespace game

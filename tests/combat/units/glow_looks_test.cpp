/*
 * Checks the shader-driven looks of a unit: fading afterimages, a shadow double, a bloom on the
 * main camera and the switch from glow to character shader. The looks depend on a shader list that
 * is loaded through the driver's loadAsync, which the fixture replaces by a function that answers
 * at once or, in one test, by one that holds the answers back. The tests then read the results
 * from the scene, from the camera or from the unit's own fields. Presets are picked by index, and
 * an index without a preset is handled differently by the different looks.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_bundle.h"
#include "platform/assets/stored_types.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_template.h"
#include "presentation/effect_behaviours.h"
#include "presentation/post_effects.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class GlowLooksTest : public testing::ArenaTest {
 protected:
  // The fixture owns the list, the mesh and the material, and lends them to the units as raw
  // pointers or references. They have to outlive the units' use of them.
  std::unique_ptr<wf::TemplateAsset> shaderList = std::make_unique<wf::TemplateAsset>();
  std::unique_ptr<wf::Mesh> mesh = std::make_unique<wf::Mesh>();
  std::unique_ptr<wf::Material> skinMaterial;
  std::vector<std::string> loads;
  wf::Camera* camera = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    // The types are registered before the template below is parsed, since its text names
    // AssetShaderList as a component.
    wf::RegisterStoredTypes();
    AssetShaderList::Type();
    shaderList->source = wf::SceneTemplate::Parse(
        R"({"name": "allShaders", "components": [{"type": "AssetShaderList", "fields": {"goList": [
            {"shader": "Wavefall/Bloom"}, {"shader": "Wavefall/Afterimage"}]}}]})",
        "allShaders");
    // Answers inside the call itself, so a look is complete when the Enter call returns. Paths
    // other than the shader list get null, and each request is noted to let a test count the
    // loads.
    link->loadAsync = [this](const std::string& path, CombatLink::OnLoaded done) {
      loads.push_back(path);
      done(path == CombatEntity::kShaderListAsset ? shaderList.get() : nullptr);
    };
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->triangles = {0, 1, 2};
    skinMaterial = std::make_unique<wf::Material>(wf::Shader::Find(wf::shaders::kLitSkinned));
    camera = wf::SceneObject::Create("Main Camera")->AddComponent<wf::Camera>();
    // The bloom is expected on the main camera, which is marked by this tag.
    camera->gameObject().set_tag("MainCamera");
  }

  // One name serves as template, unit and icon. The template's renderer gets the fixture's mesh
  // and material before Init, so an afterimage has a shape to copy and a look to differ from.
  CombatEntity* Placed(const std::string& name = "imp") {
    LoadUnitTemplate(name);
    auto* u = Unit(name, UnitCamp::HOSTIL, {0, 0, 0});
    u->icon = name;
    auto* r = u->gameObject().GetComponentInChildren<wf::SkinnedMeshRenderer>();
    r->sharedMesh = wf::Ref<wf::Mesh>(mesh.get());
    r->set_sharedMaterial(skinMaterial.get());
    u->Init();
    return u;
  }
  // Afterimages are root objects of the scene and not children of the unit, so they are found by a
  // scan of the roots. Destroyed objects are skipped before their components are read.
  static std::vector<GhostItem*> Afterimages() {
    std::vector<GhostItem*> out;
    for (auto* o : wf::SceneWorld::Instance().activeScene().GetRootGameObjects())
      if (auto* item = o->IsAlive() ? o->GetComponent<GhostItem>() : nullptr) out.push_back(item);
    return out;
  }
};

TEST_F(GlowLooksTest, AMovingUnitLeavesAfterimagesAtItsIntervalThatFadeAwayAndAStillOneLeavesNone) {
  auto* u = Placed();
  EXPECT_EQ(loads.size(), 1u) << "the shader list is loaded once and shared";
  Placed("imp2");
  EXPECT_EQ(loads.size(), 1u);
  u->EnterGhost(0);
  // Longer than the interval of 0.3 s, so the lack of an image comes from standing still and not
  // from too short a wait.
  Frames(12);  // 0.4 s standing
  EXPECT_TRUE(Afterimages().empty());
  u->transform().set_position({1e-6f, 0, 0});  // a rounding-sized shift is still standing
  Frames(1);
  EXPECT_TRUE(Afterimages().empty());
  u->transform().set_position({0, 0, 0});
  for (int i = 0; i < 12; ++i) {  // 0.4 s walking: one afterimage per 0.3 s of game time
    u->transform().set_position({0.1f * static_cast<float>(i + 1), 0, 0});
    Frames(1);
  }
  auto made = Afterimages();
  // Two images 0.3 s apart fit into 0.4 s just when the first appears within the first 0.1 s of
  // walking.
  ASSERT_EQ(made.size(), 2u);
  GhostItem* first = made[0];
  EXPECT_EQ(first->gameObject().hideFlags, wf::HideFlags::HideAndDontSave);
  EXPECT_FLOAT_EQ(first->duration, 2);
  auto* look = first->meshRenderer.Alive()->material();
  EXPECT_EQ(look->shader()->name(), wf::shaders::kAfterimage);
  EXPECT_FLOAT_EQ(look->GetFloat("_Intension"), 0.1f);
  EXPECT_EQ(first->gameObject().GetComponent<wf::MeshFilter>()->sharedMesh->vertices.size(), 3u);
  // The image's look must be a material of its own: a changed shader on the shared one would alter
  // the unit too.
  EXPECT_EQ(skinMaterial->shader()->name(), wf::shaders::kLitSkinned) << "the unit keeps its own look";
  u->ExitGhost();
  u->transform().set_position({5, 0, 0});
  Frames(70);  // past every afterimage's two seconds
  EXPECT_TRUE(Afterimages().empty());
}

TEST_F(GlowLooksTest, TheShadowDoubleFollowsAtItsOffsetAndGoesOnExitOrDeath) {
  auto* u = Placed();
  u->transform().set_localScale({2, 2, 2});
  u->EnterSusanoo(0);
  auto* twin = u->susanooObj.Alive();
  ASSERT_TRUE(twin);
  EXPECT_EQ(twin->transform().localScale().x, 2) << "the unit's scale times the preset's 1";
  EXPECT_EQ(twin->GetComponentInChildren<wf::SkinnedMeshRenderer>()->material()->shader()->name(),
            wf::shaders::kAfterimage);
  u->transform().set_position({3, 0, 1});
  // The double is moved by an update, so it catches up with the unit one frame later.
  Frames(1);
  EXPECT_EQ(twin->transform().position(), wf::Vector3(3, 0, 1));
  u->ExitSusanoo();
  EXPECT_FALSE(u->susanooObj.Alive());

  u->EnterSusanoo(0);
  u->EnterPartBloom(0);
  // One call has to clear both looks, although they sit in different places: the double in the
  // scene and the bloom on the camera.
  u->ShaderBuffDead();
  EXPECT_FALSE(u->susanooObj.Alive());
  EXPECT_FALSE(camera->GetComponent<BloomEffect>());
}

TEST_F(GlowLooksTest, ThePartBloomSitsOnTheMainCameraAndPulsesAboveItsPreset) {
  auto* u = Placed();
  u->EnterPartBloom(0);
  auto* bloom = camera->GetComponent<BloomEffect>();
  ASSERT_TRUE(bloom);
  EXPECT_EQ(bloom->curShader->name(), wf::shaders::kBloom);
  EXPECT_EQ(bloom->bloomColor, (wf::Color{0.3f, 0, 1, 1}));
  EXPECT_EQ(bloom->blurCenter, wf::Vector2(0.1f, 0.5f));
  // Both start outside the expected range, so the first sample replaces them.
  float low = 9, high = 0;
  for (int i = 0; i < 15; ++i) {  // half a second: a whole pulse
    Frames(1);
    low = std::min(low, bloom->bloomFactor), high = std::max(high, bloom->bloomFactor);
  }
  // A swing of 0.6 up and down within 15 frames is about 0.08 a frame, so the tolerance covers
  // samples that miss the turning points.
  EXPECT_NEAR(low, 0.5f, 0.11f);
  EXPECT_NEAR(high, 1.1f, 0.11f);
  u->ExitPartBloom();
  EXPECT_FALSE(camera->GetComponent<BloomEffect>());
  Frames(1);  // nothing left to pulse
}

TEST_F(GlowLooksTest, AnIndexPastTheGhostOrShadowListShowsTheFirstPresetAndABloomOneNothing) {
  auto* u = Placed();
  u->EnterGhost(3);
  // A negative index is as much out of range as one past the end and must not reach the list.
  u->EnterSusanoo(-1);
  u->EnterPartBloom(1);
  EXPECT_TRUE(u->isShowGhost);
  EXPECT_FLOAT_EQ(u->interval, 0.3f);
  ASSERT_TRUE(u->susanooObj.Alive());
  EXPECT_FLOAT_EQ(u->susanooScale, 1);
  EXPECT_FALSE(camera->GetComponent<BloomEffect>());
  EXPECT_EQ(LogCount("no ghost look 3; the first one is shown"), 1);
  EXPECT_EQ(LogCount("no shadow double look -1; the first one is shown"), 1);
  EXPECT_EQ(LogCount("no bloom look 1"), 1);
}

TEST_F(GlowLooksTest, AShaderListArrivingAfterTheBloomEndedOrItsUnitWentLightsNothing) {
  std::vector<CombatLink::OnLoaded> pending;
  // Keeps the callbacks instead of answering, so that blooms can end and units can go before the
  // list arrives. It is put in place before the first unit, because placing a unit already asks
  // for the list.
  link->loadAsync = [&](const std::string&, CombatLink::OnLoaded done) { pending.push_back(std::move(done)); };
  auto* kept = Placed();
  auto* ended = Placed("imp2");
  auto* gone = Placed("imp3");
  auto* cleared = Placed("imp4");
  kept->EnterPartBloom(0);
  ended->EnterPartBloom(0);
  ended->ExitPartBloom();
  gone->EnterPartBloom(0);
  // Destroyed at once and not at a later frame, so the unit is really gone when its callback runs.
  wf::DestroyImmediate(&gone->gameObject());
  cleared->EnterPartBloom(0);
  cleared->ShaderBuffDestory();
  ASSERT_FALSE(pending.empty());
  for (auto& done : pending) done(shaderList.get());
  auto* bloom = camera->GetComponent<BloomEffect>();
  ASSERT_TRUE(bloom) << "the bloom still on is lit";
  EXPECT_EQ(kept->curBloom.Alive(), bloom);
  EXPECT_FALSE(ended->curBloom);
  EXPECT_FALSE(cleared->curBloom);
  EXPECT_EQ(LogCount("no bloom look"), 0) << "a cleared unit's late list is dropped, not looked up";
}

TEST_F(GlowLooksTest, ChangeShaderMovesOnlyGlowMaterialsToTheCharacterShader) {
  // Registered under the character shader's name but with the source of the plain skinned one, so
  // that the lookup by name finds an object of its own that can be compared by address.
  auto& character = wf::Shader::Register(
      std::make_unique<wf::Shader>(CombatEntity::kCharacterShader, wf::Shader::Find(wf::shaders::kLitSkinned)->source(),
                                   wf::BlendMode::Opaque, 2000, true));
  auto* u = Placed();
  wf::Material glow(wf::Shader::Find(wf::shaders::kGlowSelfLit));
  auto* glowing = wf::SceneObject::Create("wing")->AddComponent<wf::SkinnedMeshRenderer>();
  glowing->transform().SetParent(&u->transform(), false);
  glowing->set_sharedMaterial(&glow);
  u->ChangeShader();
  // The renderer's own material changes while the shared one keeps its shader, so other renderers
  // with the same glow material are left as they were.
  EXPECT_EQ(glowing->material()->shader(), &character);
  EXPECT_EQ(glow.shader()->name(), wf::shaders::kGlowSelfLit) << "the shared material stays";
  // The same pointer as before shows that a renderer without a glow material was not touched.
  EXPECT_EQ(u->gameObject().GetComponentInChildren<wf::SkinnedMeshRenderer>()->sharedMaterial(), skinMaterial.get());
}

}  // namespace
}  // namespace game

// Models shown inside the UI: the stages' set-up, widget binds, the model cache, late and failed loads, spinning,
// the hero light and the scene-change clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/event_bus.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "data/unit_cfg.h"
#include "platform/assets/model_asset.h"
#include "platform/assets/model_view.h"
#include "platform/assets/stored_types.h"
#include "platform/input/touch_input.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_device.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "startup/asset_mgr.h"
#include "ui/hud_fixture.h"
#include "ui/ui_model_display_mgr.h"

namespace game::testing {
namespace {

using T = UIModelDisplayType;

// Fills the unit tables, registers a matching template for the rows meant to load, and starts the
// manager singleton. Loads complete at once unless a test sets holdLoads. A stage takes requests
// just while a widget is bound to it, which is why the tests bind a Sprite before they call Show.
class UIModelDisplayTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto& cfg = CSDatacfgManager::Instance();
    // Twelve heroes, since the cache test needs more than the ten models a stage keeps.
    for (int id = 1; id <= 12; ++id) {
      auto hero = std::make_shared<herosCfg>();
      hero->id = id;
      hero->icon = "hero" + std::to_string(id);
      hero->showrgb = "255,0,51,255";
      cfg.herosCfgDic.Add(id, hero);
      Template("CombatUnit/hero" + std::to_string(id) + ".prefab",
               Node("hero" + std::to_string(id), "", Node("body", "", Node("hand"))));
    }
    auto monster = std::make_shared<monstersCfg>();
    monster->id = 50;
    monster->icon = "goblin";
    // Two numbers instead of four, for the highlight test's row without a usable colour.
    monster->showrgb = "10,20";
    cfg.monstersCfgDic.Add(50, monster);
    Template("CombatUnit/goblin.prefab", Node("goblin"));
    auto pet = std::make_shared<PetsCfg>();
    pet->id = 7;
    pet->resName = "cat";
    // No template carries this name, so a pet loaded by its icon instead of its resName would fail
    // to appear.
    pet->icon = "not_this";
    cfg.PetsCfgDic.Add(7, pet);
    Template("PetUnit/cat.prefab", Node("cat"));
    // This row exists but has no icon, which is a different case from an id without a row.
    auto nameless = std::make_shared<herosCfg>();
    nameless->id = 99;
    cfg.herosCfgDic.Add(99, nameless);
    mgr = &UIModelDisplayMgr::Instance();
    mgr->Init();
  }
  UIModelDisplay& Stage(T t) { return *mgr->Stage(t); }
  UIFBXDisplaySprite* Sprite(const char* name = "model view", bool collider = false) {
    // The panel is made with the first widget and shared by the later ones.
    if (!panel) panel = Child(uiRoot, "models")->AddComponent<wf::UIPanel>();
    wf::SceneObject* holder = Child(&panel->gameObject(), name);
    // Needed just for touch: the drag test hits the widget through this collider.
    if (collider) holder->AddComponent<wf::BoxCollider>();
    auto* sprite = holder->AddComponent<UIFBXDisplaySprite>();
    sprite->SetDimensions(400, 300);
    return sprite;
  }
  // Shows a model and counts its action's calls.
  void Show(T t, int id, bool isHero = true) {
    // The id is recorded when the action runs, not when the model is asked for, so the list shows
    // both the number and the order of the callbacks.
    mgr->AttachObject(
        t, id, [this, id] { actions.push_back(id); }, isHero);
  }
  wf::SceneObject* Model(T t, int id) {
    // Looked up with find, because operator[] would add an empty entry and spoil the tests' checks
    // of the cache size.
    auto& list = Stage(t).modelList;
    auto it = list.find(id);
    return it == list.end() ? nullptr : it->second.Alive();
  }
  UIModelDisplayMgr* mgr = nullptr;
  wf::UIPanel* panel = nullptr;
  std::vector<int> actions;
};

TEST_F(UIModelDisplayTest, StagesAreMadeOnceWithTheirSettings) {
  mgr->Init();  // the start-up's second call
  ASSERT_EQ(mgr->uiModelList.size(), 2u);
  EXPECT_EQ(mgr->gameObject().name(), "UI_ModelDisplay");
  EXPECT_EQ(mgr->gameObject().transform().childCount(), 2) << "a second Init makes no stage again";
  struct Case {
    T type;
    const char* name;
    float y;
    bool light;
  } cases[] = {{T::MDT_Heros, "ModelDisplay_MDT_Heros", 0, true}, {T::MDT_Pet, "ModelDisplay_MDT_Pet", 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIModelDisplay& stage = Stage(c.type);
    wf::SceneObject* root = stage.root.Alive();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), c.name);
    EXPECT_EQ(root->transform().parent(), &mgr->transform());
    EXPECT_EQ(root->transform().localPosition(), (wf::Vector3{0, c.y, 0}));
    EXPECT_EQ(root->layer(), 20);
    EXPECT_FALSE(root->activeSelf());
    // 1 is the resting value with no widget bound, not a count of one.
    EXPECT_EQ(stage.attach, 1);
    wf::Camera* camera = stage.camera.Alive();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->gameObject().name(), "Camera");
    // Placed 5 in front of the stage and turned by 180 degrees, the camera looks back at the
    // stage's origin, well within its far plane of 10.
    EXPECT_EQ(camera->transform().localPosition(), (wf::Vector3{0, 0, 5}));
    EXPECT_NEAR(camera->transform().localEulerAngles().y, 180, 1e-3f);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.4f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 10);
    // The mask holds just bit 20, the layer the stage root is on, so objects on other layers do
    // not get into the picture.
    EXPECT_EQ(camera->cullingMask, 1u << 20);
    EXPECT_EQ(camera->backgroundColor, (wf::Color{0, 0, 0, 0}));
    EXPECT_FALSE(camera->enabled());
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(camera->targetTexture->width(), 1280);
    EXPECT_EQ(camera->targetTexture->height(), 720);
    EXPECT_EQ(camera->targetTexture->depth(), 16) << "a 16-bit depth buffer";
    EXPECT_EQ(bool(stage.light), c.light);
    if (c.light) {
      EXPECT_EQ(stage.light->transform().parent(), &root->transform());
      EXPECT_FALSE(stage.light->activeSelf());
      EXPECT_FALSE(stage.LightState());
    }
  }
  // -1 stands for a stage that has not been asked for a model yet.
  EXPECT_EQ(mgr->idDic, (std::map<T, std::int32_t>{{T::MDT_Heros, -1}, {T::MDT_Pet, -1}}));
}

// An unmatched unbind or more binds than the counter holds must not leave a stage drawing for good.
TEST_F(UIModelDisplayTest, BindsAreCountedAndAnUnmatchedUnbindLeavesTheStageOff) {
  UIModelDisplay& stage = Stage(T::MDT_Heros);
  // A stage draws when both its root is active and its camera is enabled, so the two are checked
  // together.
  auto on = [&] { return stage.root->activeSelf() && stage.camera->enabled(); };
  // With nothing bound the value must stay at 1; going lower would make the next bind start from a
  // wrong base.
  mgr->UnbindUIFBXSprite(T::MDT_Heros);
  EXPECT_EQ(stage.attach, 1);
  EXPECT_FALSE(on());
  UIFBXDisplaySprite* a = Sprite("a");
  UIFBXDisplaySprite* b = Sprite("b");
  EXPECT_TRUE(a->Bind(T::MDT_Heros));
  EXPECT_EQ(a->type, T::MDT_Heros);
  EXPECT_EQ(a->mainTexture(), stage.camera->targetTexture.Alive());
  EXPECT_TRUE(on());
  EXPECT_EQ(stage.attach, 2);
  EXPECT_TRUE(b->Bind(T::MDT_Heros));
  // The value doubles with a bind and halves with an unbind: 1, 2, 4 on the way up and back to 1
  // on the way down.
  EXPECT_EQ(stage.attach, 4);
  a->UnBind();
  EXPECT_EQ(a->type, T::MDT_End);
  EXPECT_EQ(a->mainTexture(), nullptr);
  EXPECT_TRUE(on()) << "one widget still shows it";
  b->UnBind();
  EXPECT_FALSE(on());
  EXPECT_EQ(stage.attach, 1);

  // Doubling forty times would reach 2^40, more than 32 bits can hold. The value therefore has to
  // stop growing, and the forty unbinds must still bring it back to 1 rather than to 0.
  for (int i = 0; i < 40; ++i) mgr->BindUIFBXSprite(T::MDT_Heros, a);
  EXPECT_TRUE(on());
  for (int i = 0; i < 40; ++i) mgr->UnbindUIFBXSprite(T::MDT_Heros);
  EXPECT_FALSE(on());
  EXPECT_EQ(stage.attach, 1);

  UIFBXDisplaySprite* stray = Sprite("stray");
  // MDT_End has no stage behind it, so the bind reports false.
  EXPECT_FALSE(mgr->BindUIFBXSprite(T::MDT_End, stray));
  EXPECT_EQ(stray->mainTexture(), nullptr) << "a missing stage leaves the widget untouched";
}

TEST_F(UIModelDisplayTest, ModelsLoadByIdAreCachedAndOnlyTheLastAskedShows) {
  Show(T::MDT_Heros, 1);  // no widget shows the stage: nothing at all
  EXPECT_TRUE(actions.empty());
  EXPECT_TRUE(Stage(T::MDT_Heros).modelList.empty());
  Sprite()->Bind(T::MDT_Heros);
  Sprite("pets")->Bind(T::MDT_Pet);

  Show(T::MDT_Heros, 1);
  wf::SceneObject* one = Model(T::MDT_Heros, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->transform().parent(), &Stage(T::MDT_Heros).root->transform());
  EXPECT_EQ(one->transform().Find("body/hand")->gameObject().layer(), 20) << "the whole tree joins the stage layer";
  EXPECT_TRUE(one->activeSelf());
  EXPECT_EQ(mgr->idDic[T::MDT_Heros], 1);

  Show(T::MDT_Heros, 50, false);  // a monster on the heroes stage, by the monster row's icon
  wf::SceneObject* goblin = Model(T::MDT_Heros, 50);
  ASSERT_TRUE(goblin);
  // rfind with position 0 is a prefix test; it allows for a suffix on the name of the copy.
  EXPECT_EQ(goblin->name().rfind("goblin", 0), 0u);
  // A stage shows one model at a time: the earlier one is switched off but stays cached.
  EXPECT_FALSE(one->activeSelf());

  Show(T::MDT_Heros, 1);  // cached: shown again, not loaded again
  EXPECT_EQ(Model(T::MDT_Heros, 1), one);
  EXPECT_TRUE(one->activeSelf());
  EXPECT_FALSE(goblin->activeSelf());
  EXPECT_EQ(Stage(T::MDT_Heros).modelList.size(), 2u);

  Show(T::MDT_Pet, 7);  // pets by their resource name
  ASSERT_TRUE(Model(T::MDT_Pet, 7));
  EXPECT_EQ(Model(T::MDT_Pet, 7)->name().rfind("cat", 0), 0u);
  // The second 1 comes from the cached model, so a hit runs the action as well.
  EXPECT_EQ(actions, (std::vector<int>{1, 50, 1, 7}));

  Show(T::MDT_Heros, 99);    // a row without a model name
  Show(T::MDT_Heros, 1234);  // no row at all
  EXPECT_EQ(actions.size(), 4u) << "nothing is loaded and no action runs";
  EXPECT_TRUE(mgr->IsThere(T::MDT_Heros, 1));
  // The caches are kept per stage: hero 1 is unknown to the pet stage.
  EXPECT_FALSE(mgr->IsThere(T::MDT_Pet, 1));
}

TEST_F(UIModelDisplayTest, TheEleventhModelOrAnyRequestAtTenEmptiesTheCache) {
  Sprite()->Bind(T::MDT_Heros);
  for (int id = 1; id <= 10; ++id) Show(T::MDT_Heros, id);
  ASSERT_EQ(Stage(T::MDT_Heros).modelList.size(), 10u);
  // Watches the first model, because its raw pointer would dangle once the cache is emptied.
  wf::Ref<wf::SceneObject> first(Model(T::MDT_Heros, 1));
  Show(T::MDT_Heros, 11);
  // The destruction shows after the next frame, so one has to pass before the reference is
  // checked.
  Frames(1);
  EXPECT_FALSE(first) << "the ten cached models are destroyed";
  EXPECT_EQ(Stage(T::MDT_Heros).modelList.size(), 1u);
  EXPECT_TRUE(mgr->IsThere(T::MDT_Heros, 11));

  // Model 11 is still cached, so nine more bring the stage back to ten.
  for (int id = 1; id <= 9; ++id) Show(T::MDT_Heros, id);
  ASSERT_EQ(Stage(T::MDT_Heros).modelList.size(), 10u);
  wf::Ref<wf::SceneObject> cached(Model(T::MDT_Heros, 3));
  // The limit is checked before the lookup, so even a cached id is not spared.
  Show(T::MDT_Heros, 3);  // a hit, yet ten are cached: emptied and loaded anew
  Frames(1);
  EXPECT_FALSE(cached);
  EXPECT_EQ(Stage(T::MDT_Heros).modelList.size(), 1u);
  ASSERT_TRUE(Model(T::MDT_Heros, 3));
  EXPECT_TRUE(Model(T::MDT_Heros, 3)->activeSelf());
}

TEST_F(UIModelDisplayTest, QuickRequestsShowTheLastAskedInEitherArrivalOrder) {
  Sprite()->Bind(T::MDT_Heros);
  holdLoads = true;
  for (bool secondFirst : {true, false}) {
    SCOPED_TRACE(secondFirst);
    // Without this the second pass would find both models cached and test no loading at all.
    mgr->ClearModel();
    actions.clear();
    Show(T::MDT_Heros, 1);
    Show(T::MDT_Heros, 2);
    if (secondFirst) {
      Release("CombatUnit/hero2.prefab");
      Release("CombatUnit/hero1.prefab");
    } else {
      Release("CombatUnit/hero1.prefab");
      Release("CombatUnit/hero2.prefab");
    }
    ASSERT_TRUE(Model(T::MDT_Heros, 1) && Model(T::MDT_Heros, 2));
    // What shows is decided by the last id asked for, not by the order of arrival. A model that
    // lands late is still cached, but switched off.
    EXPECT_FALSE(Model(T::MDT_Heros, 1)->activeSelf());
    EXPECT_TRUE(Model(T::MDT_Heros, 2)->activeSelf());
    EXPECT_EQ(actions.size(), 2u) << "both callbacks run";
  }
}

TEST_F(UIModelDisplayTest, FailedAndLateLoadsAreIgnoredButTheirActionRuns) {
  Sprite()->Bind(T::MDT_Heros);
  assets.erase("CombatUnit/hero4.prefab");  // the content lacks it: the load completes empty
  // The caller may be waiting for the action, so it runs even though no model came.
  Show(T::MDT_Heros, 4);
  EXPECT_FALSE(mgr->IsThere(T::MDT_Heros, 4));
  EXPECT_TRUE(Stage(T::MDT_Heros).modelList.empty()) << "no empty entry is adopted";
  EXPECT_EQ(actions, (std::vector<int>{4}));

  holdLoads = true;
  Show(T::MDT_Heros, 5);
  mgr->Clear();  // the manager goes before the load lands
  Frames(1);
  // The callback now runs after its manager is gone: it must not reach into the old stages or
  // leave a copy in the scene, yet the action still has to run.
  Release("CombatUnit/hero5.prefab");
  EXPECT_EQ(actions, (std::vector<int>{4, 5}));
  for (const char* name : {"hero5", "hero5(Clone)"}) EXPECT_EQ(wf::SceneObject::Find(name), nullptr) << name;
  EXPECT_EQ(UIModelDisplayMgr::Existing(), nullptr);
  EXPECT_NE(&UIModelDisplayMgr::Instance(), mgr) << "a read after Clear makes a new manager";
}

TEST_F(UIModelDisplayTest, AnInjectedDragSpinsTheRelatedModel) {
  // The collider is what the injected touch hits.
  UIFBXDisplaySprite* view = Sprite("model view", true);
  view->Bind(T::MDT_Heros);
  auto* spin = view->gameObject().AddComponent<wf::UIDragSpin>();
  Show(T::MDT_Heros, 1);
  // Angles of zero read back as 180 about y, so the angles passed in are not the final local
  // rotation. The last argument is one scale for all three axes.
  mgr->SetTransform({0, -1, 0}, {0, 0, 0}, T::MDT_Heros, 1, 2);
  wf::Transform& model = Model(T::MDT_Heros, 1)->transform();
  EXPECT_EQ(model.localScale(), (wf::Vector3{2, 2, 2}));
  EXPECT_NEAR(model.localEulerAngles().y, 180, 1e-3f) << "the script's angles turn the model to face the camera";
  // Links the widget's spin to the model, so that a drag on the flat picture turns the object on
  // the stage.
  mgr->RelationSpin(spin, T::MDT_Heros, 1);
  EXPECT_EQ(spin->target.Alive(), &model);

  // The middle of a 1280 x 720 screen, where the widget lies.
  wf::Vector2 centre{640, 360};
  auto& touch = wf::Input::Instance();
  touch.InjectTouch(0, wf::TouchPhase::Began, centre);
  Frames(1);
  // Five moves of 20 pixels, each with a frame of its own, so that the drag arrives as a movement
  // over time and not as one jump.
  for (int i = 1; i <= 5; ++i) {
    touch.InjectTouch(0, wf::TouchPhase::Moved, {centre.x + 20.0f * i, centre.y});
    Frames(1);
  }
  touch.InjectTouch(0, wf::TouchPhase::Ended, {centre.x + 100, centre.y});
  Frames(1);
  EXPECT_GT(std::abs(model.localEulerAngles().y - 180), 5) << "dragging on the widget turns the model";
}

TEST_F(UIModelDisplayTest, TheAssetManagersClearEmptiesTheCacheAndTheManagerOutlivesScenes) {
  Sprite()->Bind(T::MDT_Heros);
  Show(T::MDT_Heros, 1);
  Show(T::MDT_Heros, 2);
  wf::Ref<wf::SceneObject> one(Model(T::MDT_Heros, 1));
  // Replacing the scene must not take the manager or its cached models along.
  wf::SceneWorld::Instance().ResetActiveScene("next");
  Frames(1);
  EXPECT_EQ(UIModelDisplayMgr::Existing(), mgr) << "the manager lives across scene loads";
  EXPECT_TRUE(one) << "models go with the asset manager's clear, not the scene";
  // This call, not the scene change, empties the cache. The stages are not part of it, so a bound
  // widget keeps its stage.
  AssetMgr::Clear();
  Frames(1);
  EXPECT_FALSE(one);
  EXPECT_TRUE(Stage(T::MDT_Heros).modelList.empty());
  EXPECT_EQ(mgr->uiModelList.size(), 2u) << "the stages stay";
}

TEST_F(UIModelDisplayTest, TheHeroLightFollowsTheLoadedCheckpoint) {
  UIModelDisplay& stage = Stage(T::MDT_Heros);
  struct Case {
    wf::Value arg;
    // The expected states alternate, starting from a light that is off, so no case can pass
    // because the event was ignored. The last one carries an empty value and must switch the light
    // off again.
    bool on;
  } cases[] = {{wf::Value(1002), true}, {wf::Value(100), false}, {wf::Value(1), true}, {wf::Value(), false}};
  for (const Case& c : cases) {
    ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK", c.arg));
    EXPECT_EQ(stage.LightState(), c.on) << c.arg.ToText();
    EXPECT_EQ(stage.light->activeSelf(), c.on);
  }
  mgr->Clear();
  Frames(1);
  // If the listener were still registered, the event would call into the cleared manager.
  ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK", wf::Value(5)));  // no longer heard
}

TEST_F(UIModelDisplayTest, PerModelCallsOnAnAbsentModelLogAndDoNothing) {
  wf::testing::LogLines log;
  mgr->SetTransform({1, 2, 3}, {}, T::MDT_Heros, 8, 1);
  mgr->SetActive(T::MDT_Pet, 8, true);
  EXPECT_EQ(mgr->GetCurModelAnimation(T::MDT_Heros, 8), nullptr);
  // MDT_End has no stage, and a missing stage has to end in the same log line as a missing model.
  EXPECT_EQ(mgr->GetModel(T::MDT_End, 8), nullptr);
  // One line for each of the four calls above.
  EXPECT_EQ(LogCount("UIModelDisplayMgr.uiModelList中没有ID：8的模型"), 4);

  Sprite()->Bind(T::MDT_Heros);
  Show(T::MDT_Heros, 1);
  // The model is there but has no AnimationRunner yet, which gives a message of its own.
  mgr->PlayAniamtion(T::MDT_Heros, 1, "attack", true);
  EXPECT_EQ(LogCount("ID:1的模型身上没有AnimationRunner"), 1);
  auto* runner = Model(T::MDT_Heros, 1)->AddComponent<AnimationRunner>();
  struct Case {
    std::function<void()> play;
    // The state depends on the call used. The hero call with an AniType gives show, the monster
    // call gives fighting, and the call with a clip name lets its last argument choose: true for
    // show, false for fighting.
    AnimationRunner::AniState state;
  } cases[] = {
      {[&] { mgr->PlayAniamtion(T::MDT_Heros, 1, AnimationRunner::AniType::win); }, AnimationRunner::AniState::show},
      {[&] { mgr->PlayAniamtion(T::MDT_Heros, 1, "idle", false); }, AnimationRunner::AniState::fighting},
      {[&] { mgr->PlayAniamtion(T::MDT_Heros, 1, "idle", true); }, AnimationRunner::AniState::show},
      {[&] { mgr->PlayMonsterAniamtion(T::MDT_Heros, 1, AnimationRunner::AniType::idle); },
       AnimationRunner::AniState::fighting},
  };
  for (auto& c : cases) {
    // Set anew for each case, so that "none" afterwards must come from this call and not from the
    // one before.
    runner->aniName = "run";
    c.play();
    EXPECT_EQ(runner->aniState(), c.state);
    EXPECT_EQ(runner->aniName, "none") << "the current clip is forgotten";
  }
  EXPECT_EQ(mgr->GetCurModelAnimation(T::MDT_Heros, 1), runner);
}

TEST_F(UIModelDisplayTest, TheHighlightTakesTheRowsColourOnlyWhenItHasFourParts) {
  const char* oldName = UIModelDisplayMgr::kHighlightSourceShader;
  // A shader that is already registered is left alone; placeholders are added just for the missing
  // ones.
  for (const char* name : {oldName, UIModelDisplayMgr::kHighlightShader})
    if (!wf::Shader::Find(name))
      wf::Shader::Register(std::make_unique<wf::Shader>(name, wf::ShaderSource{}, wf::BlendMode::Opaque, 2000, true));
  // One material shared by both renderers, so a change made to it instead of to a copy would show
  // on the other model too.
  wf::Material skin(wf::Shader::Find(oldName));
  Sprite()->Bind(T::MDT_Heros);
  Show(T::MDT_Heros, 1);
  Show(T::MDT_Heros, 50, false);
  std::vector<wf::SkinnedMeshRenderer*> renderers;
  for (int id : {1, 50}) {
    auto* r = Model(T::MDT_Heros, id)->AddComponent<wf::SkinnedMeshRenderer>();
    r->set_sharedMaterial(&skin);
    renderers.push_back(r);
  }
  // The monster was shown last, so hero 1 has to be brought back before it can be highlighted.
  Show(T::MDT_Heros, 1);  // the highlight reaches what is on show
  mgr->ChangeGaoliangShader(T::MDT_Heros, 1, true);
  // material() is the renderer's own instance, apart from the shared material that is checked
  // further down.
  wf::Material* lit = renderers[0]->material();
  EXPECT_EQ(lit->shader()->name(), UIModelDisplayMgr::kHighlightShader);
  // The row's "255,0,51,255" is divided by 255: 1, 0, 0.2 and 1.
  wf::Color c = lit->GetColor("_Color");
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.b, 0.2f);
  EXPECT_FLOAT_EQ(c.a, 1);
  EXPECT_EQ(skin.shader()->name(), oldName) << "the shared material is left as it was";
  Show(T::MDT_Heros, 50, false);
  mgr->ChangeGaoliangShader(T::MDT_Heros, 50, false);  // "10,20": too short for a colour
  // The renderer still points to the shared material, so no copy was made for a colour that could
  // not be read.
  EXPECT_EQ(renderers[1]->sharedMaterial(), &skin);
}

// Reads in binary mode, so no byte is changed by newline translation. A file that cannot be opened
// gives an empty vector instead of an error.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture is written to the temporary folder for a person to look at.
TEST_F(UIModelDisplayTest, AShownModelIsDrawnIntoTheStageTexture) {
  // The device has to be open before the stage can be drawn and its texture read back.
  wf::RenderDevice::Instance().Open({1280, 720, false, "models"});
  std::shared_ptr<wf::ModelAsset> figure =
      wf::ModelAsset::FromGltf(ReadFile(std::string(WF_ART_DIR) + "/models/hero_knight.glb"), "hero_knight.glb");
  ASSERT_TRUE(figure);
  // The content's form: a unit template whose model child names the packed model.
  wf::RegisterStoredTypes();
  // The lambda holds a share of the figure, which keeps the model alive as long as the source is
  // set. Other names get null.
  wf::ModelView::SetSource([figure](const std::string& model) -> std::shared_ptr<wf::Object> {
    return model == "models/hero_knight.glb" ? figure : nullptr;
  });
  // Takes the place of the bare hero 1 template from SetUp, which has nothing to draw.
  Template(
      "CombatUnit/hero1.prefab",
      Node("knight", "", Node("model", R"({"type": "ModelView", "fields": {"model": "models/hero_knight.glb"}})")));
  UIFBXDisplaySprite* view = Sprite();
  ASSERT_TRUE(view->Bind(T::MDT_Heros));
  view->SetDimensions(1280, 720);
  Show(T::MDT_Heros, 1);
  wf::SceneObject* knight = Model(T::MDT_Heros, 1);
  ASSERT_TRUE(knight);
  knight->SetActive(true);                                               // the copy was taken of an inactive source
  mgr->SetTransform({0, -1.2f, 0}, {0, 180, 0}, T::MDT_Heros, 1, 1.2f);  // turned to face the camera
  Stage(T::MDT_Heros).OpenLight();
  // Draws the stage at once, without waiting for a frame, so that the texture can be read on the
  // next lines.
  Stage(T::MDT_Heros).Render();
  wf::Texture2D picture;
  wf::RenderDevice::Instance().ReadTexture(*Stage(T::MDT_Heros).camera->targetTexture, picture);
  ASSERT_EQ(picture.width(), 1280);
  int drawn = 0;
  // Sampling every eighth pixel both ways gives 160 x 90 = 14400 samples. The background has an
  // alpha of 0, so a sample above 0.5 belongs to the model, and the limit of 100 is under one
  // percent of them.
  for (int y = 0; y < picture.height(); y += 8)
    for (int x = 0; x < picture.width(); x += 8) drawn += picture.GetPixel(x, y).a > 0.5f;
  EXPECT_GT(drawn, 100) << "the model covers part of the texture";
  // Taken close to a corner, away from the model in the middle.
  EXPECT_EQ(picture.GetPixel(2, 2).a, 0) << "the stage clears to transparent";
  auto png = picture.EncodeToPNG();
  std::ofstream((std::filesystem::temp_directory_path() / "wf_ui_model_stage.png").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // This frame draws the UI, with the widget showing the stage's texture, before the screen is
  // saved.
  Frames(1);
  wf::RenderDevice::Instance().SaveScreenPng(
      (std::filesystem::temp_directory_path() / "wf_ui_model_screen.png").string());
  // The source is set for the whole class, not for one view, so it is emptied here; otherwise it
  // would stay in place for later tests and keep the figure alive.
  wf::ModelView::SetSource({});
}

}  // namespace
}  // namespace game::testing

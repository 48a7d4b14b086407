/*
 * Takes a display sprite and the model display manager through a bind and unbind cycle using only
 * script calls. The sprite and the manager share a stage for each display type, and the stage's
 * attach count tells how many users it has. Requests for a model that can't be found are made
 * while the sprite is bound, so they are shown not to upset the stage.
 */
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "platform/base/type_info.h"
#include "platform/render/mesh.h"
#include "support/fresh_game.h"
#include "ui/ui_model_display_mgr.h"

namespace game {
namespace {

using UIModelDisplayBindings = wf::testing::FreshGame;

wf::Value Call(const char* type, const char* method, void* self, wf::ValueArray args = {}) {
  const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(type);
  if (!info) throw std::runtime_error(std::string("no type ") + type);
  const wf::MethodInfo* m = info->FindMethod(method, static_cast<int>(args.size()));
  if (!m) throw std::runtime_error(std::string("no method ") + method);
  return m->invoke(self, args);
}

TEST_F(UIModelDisplayBindings, ScriptsBindAWidgetAndReachTheManagerByItsInstance) {
  bindings::RegisterUiModelDisplay();
  auto* mgr = Call("UIModelDisplayMgr", "Instance", nullptr).As<UIModelDisplayMgr>();
  ASSERT_EQ(mgr, &UIModelDisplayMgr::Instance());
  // Init comes before any Bind, since binding relies on the manager's stages.
  Call("UIModelDisplayMgr", "Init", mgr);
  auto* sprite = wf::SceneObject::Create("view")->AddComponent<UIFBXDisplaySprite>();
  // Display types cross the script boundary as plain integers, so the enum value is cast first.
  wf::Value heroes(static_cast<std::int32_t>(UIModelDisplayType::MDT_Heros));
  EXPECT_TRUE(Call("UIFBXDisplaySprite", "Bind", sprite, {heroes}).AsBool());
  // The count is 2 while the sprite is bound and 1 after UnBind, so one of the two isn't the
  // sprite's own. UnBind must take off exactly what Bind added.
  EXPECT_EQ(mgr->Stage(UIModelDisplayType::MDT_Heros)->attach, 2);
  EXPECT_TRUE(Call("UIFBXDisplaySprite", "get_mainTexture", sprite).AsRef<wf::Texture>());
  // A request with no callback and no row loads nothing and breaks nothing.
  Call("UIModelDisplayMgr", "AttachObject", mgr, {heroes, wf::Value(3), wf::Value(), wf::Value(true)});
  EXPECT_FALSE(Call("UIModelDisplayMgr", "IsThere", mgr, {heroes, wf::Value(3)}).AsBool());
  // With nothing loaded for the request above, the requested id reads -1.
  EXPECT_EQ(Call("UIModelDisplayMgr", "RequestedId", mgr, {heroes}).AsInt(), -1);
  Call("UIFBXDisplaySprite", "UnBind", sprite);
  // The sprite keeps its display type after letting go of the stage.
  EXPECT_EQ(Call("UIFBXDisplaySprite", "get_type", sprite).AsInt(), 2);
  EXPECT_EQ(mgr->Stage(UIModelDisplayType::MDT_Heros)->attach, 1);
  // PlayAniamtion is bound with three and with four arguments, so both have to be found. The
  // spelling is the one scripts use.
  for (auto [method, arity] : {std::pair{"PlayAniamtion", 3},
                               {"PlayAniamtion", 4},
                               {"PlayMonsterAniamtion", 3},
                               {"SetTransform", 5},
                               {"RelationSpin", 3},
                               {"ChangeGaoliangShader", 3},
                               {"SetUIModelCameraFOV", 2},
                               {"SetUIModelDisplay", 2},
                               {"GetModel", 2},
                               {"ClearModel", 0},
                               {"Clear", 0}})
    EXPECT_NE(wf::TypeRegistry::Instance().Find("UIModelDisplayMgr")->FindMethod(method, arity), nullptr) << method;
}

}  // namespace
}  // namespace game

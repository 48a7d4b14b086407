#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "platform/base/type_info.h"
#include "platform/render/mesh.h"
#include "support/bound_call.h"
#include "support/fresh_game.h"
#include "ui/m_scroll_view.h"
#include "ui/ui_widgets.h"

namespace game {
namespace {

using UiBindings = wf::testing::FreshGame;

using wf::testing::CallBound;

TEST_F(UiBindings, ScriptsForwardTheCarouselsInputAndNameItsDirections) {
  bindings::RegisterUi();
  auto* view = wf::SceneObject::Create("carousel")->AddComponent<MScrollView>();
  view->Size = 3;
  CallBound("MScrollView", "OnPress", view);
  CallBound("MScrollView", "OnDrag", view, {wf::Value(wf::Vector3{-2, 0, 0})});
  CallBound("MScrollView", "OnPress", view);
  EXPECT_EQ(view->Index, 1) << "a left swipe shows the next page";
  const wf::TypeInfo* ways = wf::TypeRegistry::Instance().Find("MoveWay");
  ASSERT_TRUE(ways);
  ASSERT_EQ(ways->enumEntries().size(), 3u);
  EXPECT_EQ(ways->enumEntries()[2].name, "right");
  EXPECT_EQ(ways->enumEntries()[2].value, 2);
  ASSERT_TRUE(wf::TypeRegistry::Instance().Find("Axial"));
  for (auto [type, method, arity] : {std::tuple{"MUIWrapContent", "set_onInitializeItem", 1},
                                     {"ButtonClickState", "set_onClick", 1},
                                     {"UIEffect", "Init", 0}})
    EXPECT_NE(wf::TypeRegistry::Instance().Find(type)->FindMethod(method, arity), nullptr) << method;
}

TEST_F(UiBindings, LoadingPicturesAreFoundByNameOrPlaceAndListsJoin) {
  bindings::RegisterUi();
  auto* list = wf::SceneObject::Create("pictures")->AddComponent<TexturesStaticLoad>();
  wf::Texture2D a(2, 2), b(2, 2);
  a.name = "a", b.name = "b";
  list->textureArr = {wf::Ref<wf::Texture>(&a), wf::Ref<wf::Texture>(&b)};
  EXPECT_EQ(CallBound("TexturesStaticLoad", "GetTexture", list, {wf::Value("b")}).AsRef<wf::Texture>().Alive(), &b);
  EXPECT_EQ(CallBound("TexturesStaticLoad", "GetTexture", list, {wf::Value(0)}).AsRef<wf::Texture>().Alive(), &a);
  EXPECT_TRUE(CallBound("TexturesStaticLoad", "GetRandomTexture", list).AsRef<wf::Texture>());
  CallBound("TexturesStaticLoad", "AddTextures", list, {wf::Value(list)});
  ASSERT_EQ(list->Length(), 4) << "a list added to itself holds its pictures twice";
  EXPECT_EQ(list->GetTexture(3), &b);
}

}  // namespace
}  // namespace game

// The UI as scripts reach it, through its descriptions: floating panels, world-to-UI conversion, the carousel and
// the small widgets.
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "combat/units/combat_entity.h"
#include "core/event_bus.h"
#include "platform/base/type_info.h"
#include "platform/render/mesh.h"
#include "platform/widgets/ui_types.h"
#include "support/bound_call.h"
#include "support/fresh_game.h"
#include "ui/m_scroll_view.h"
#include "ui/skill_hurt_show.h"
#include "ui/ui_widgets.h"

namespace game {
namespace {

class UiBindings : public wf::testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    wf::RegisterWidgetTypes();  // as a game run does before the scripts register theirs
    bindings::RegisterUi();
  }
  // Throws on an unknown name, so callers can use the returned reference without a null check.
  static const wf::TypeInfo& Type(const char* name) {
    const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(name);
    if (!info) throw std::runtime_error(std::string("no type ") + name);
    return *info;
  }
  // Invokes with a null object and therefore fits only static methods; calls on an object go
  // through CallBound instead.
  static wf::Value Call(const char* type, const char* method, wf::ValueArray args = {}) {
    const wf::MethodInfo* m = Type(type).FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string(type) + " has no " + method);
    return m->invoke(nullptr, args);
  }
};

// A getter named get_X reads as the constant X on the script side.
TEST_F(UiBindings, ScriptsReadThePanelFolderAsAConstantAndThePanelIdsByName) {
  EXPECT_EQ(Call("FloatTextMgr", "get_FLOAT_TEXT_PATH").AsText(), "UI/Float/");
  // The bare name must not be a method as well; only the getter form is registered.
  EXPECT_FALSE(Type("FloatTextMgr").FindMethod("FLOAT_TEXT_PATH", 0));
  const auto& ids = Type("FLOAT_TEXT_ID").enumEntries();
  // Asserted because entry 9 is indexed below. The last of the 26 entries has the value 26
  // although its index is 25, so an entry's place in this list can't stand in for its value.
  ASSERT_EQ(ids.size(), 26u);
  EXPECT_EQ(ids.front().name, "Float_normal");
  EXPECT_EQ(ids[9].name, "Float_skill_addAttribute");
  EXPECT_EQ(ids.back().name, "Float_skill_uieffect");
  EXPECT_EQ(ids.back().value, 26);
  for (auto [method, arity] : {std::pair{"FloatText", 3}, {"ClearTeamTips", 0}, {"Clear", 0}})
    EXPECT_TRUE(Type("FloatTextMgr").FindMethod(method, arity)) << method;
}

TEST_F(UiBindings, ScriptsConvertPointsAndFindTheWidgetPool) {
  // No camera in an empty scene: both conversions give the origin.
  EXPECT_EQ(Call("UI3DWidgetMgr", "WorldToUI", {wf::Value(wf::Vector3(1, 2, 3))}).AsVector(), wf::Vector3(0, 0, 0));
  EXPECT_EQ(Call("UI3DWidgetMgr", "UIToWorld", {wf::Value(wf::Vector3(1, 2, 3)), wf::Value(4.0f)}).AsVector(),
            wf::Vector3(0, 0, 0));
  auto pool = Call("UI3DWidgetMgr", "GetRoot").AsRef<wf::SceneObject>();
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->name(), "Wideget Pool");
  // A second request must return the same pool object, not build another one.
  EXPECT_EQ(Call("UI3DWidgetMgr", "GetRoot").AsRef<wf::SceneObject>().Alive(), pool.Alive());
  EXPECT_TRUE(Type("suodingEff").FindField("targetTf"));
  EXPECT_TRUE(Type("Blood").FindField("isHide"));
}

using wf::testing::CallBound;

TEST_F(UiBindings, ScriptsForwardTheCarouselsInputAndNameItsDirections) {
  auto* view = wf::SceneObject::Create("carousel")->AddComponent<MScrollView>();
  // With three pages, moving on from the first one has somewhere to go.
  view->Size = 3;
  // OnPress takes no argument saying whether the finger went down or up. The first call starts the
  // gesture, the drag of -2 along x gives its direction, and the second call ends it, after which
  // the index is 1.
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

// The damage counter's two forms of AddSkillHurt and of Play are told apart by their number of arguments, and a
// unit a script leaves out arrives as none: an aura hit of the tracked unit counts, one of another unit does not,
// and the team skill's show counts up to the sum.
TEST_F(UiBindings, ScriptsFeedTheDamageCounterThroughEitherFormOfItsCalls) {
  // The counter is a plain local object that no scene drives, so OnAwake and OnDestroy are called
  // by hand. OnAwake has to come before the skill event is dispatched further down.
  SkillHurtShow counter;
  counter.OnAwake(nullptr);
  auto* aura = wf::SceneObject::Create("aura")->AddComponent<CombatEntity>();
  // The counter recognises the aura's hits by this unit id; the other unit gets 7 so that its hit
  // is left out.
  aura->id = SkillHurtShow::kAuraUnitId;
  auto* other = wf::SceneObject::Create("other")->AddComponent<CombatEntity>();
  other->id = 7;
  // This announces the skill before any damage is added. Its first value, 3, is the number given
  // to Play later.
  ZEventCenter::DispatchEvent(ZEvent("SKILL_USING_SUCCESS", wf::Value(3), wf::Value(2)));
  const wf::Value none;
  // Three arguments pick the shorter form. Of the three hits, 400 from the aura counts, 90 from
  // unit 7 doesn't, and the 50 sent through the longer form doesn't either, so the sum stays at
  // 400.
  CallBound("SkillHurtShow", "AddSkillHurt", &counter, {wf::Value(wf::Ref<CombatEntity>(aura)), none, wf::Value(400)});
  CallBound("SkillHurtShow", "AddSkillHurt", &counter, {wf::Value(wf::Ref<CombatEntity>(other)), none, wf::Value(90)});
  CallBound("SkillHurtShow", "AddSkillHurt", &counter,
            {wf::Value(wf::Ref<CombatEntity>(aura)), none, wf::Value(50), wf::Value(12)});  // no team skill runs
  EXPECT_EQ(counter._sumHurt, 400);
  // The unit is none here, yet the show must still start and take over the sum of 400 as its
  // target.
  CallBound("SkillHurtShow", "Play", &counter, {none, wf::Value(3), wf::Value(0)});
  EXPECT_TRUE(counter._isPlay);
  EXPECT_EQ(counter._showSumHurt, 400);
  // The trailing underscore is there because `using` is a C++ keyword.
  const wf::FieldInfo* using_ = Type("SkillHurtShow").FindField("isUsing");
  ASSERT_TRUE(using_);
  EXPECT_TRUE(using_->get(&counter).AsBool());
  // Called while the counter still exists, since no scene object will do it when the local goes
  // out of scope.
  counter.OnDestroy();

  const auto& kinds = Type("LabelType").enumEntries();
  // Guards the index 12 below. As with the panel ids, the last value is 16 while the last index is
  // 15.
  ASSERT_EQ(kinds.size(), 16u);
  EXPECT_EQ(kinds.front().name, "Crit");
  EXPECT_EQ(kinds[12].name, "SkillNormal");
  EXPECT_EQ(kinds.back().value, 16);
  for (auto [method, arity] : {std::pair{"Init", 0}, {"AddBlood", 7}, {"Clear", 0}})
    EXPECT_TRUE(Type("HeadUpBloodMgr").FindMethod(method, arity)) << method;
}

TEST_F(UiBindings, LoadingPicturesAreFoundByNameOrPlaceAndListsJoin) {
  auto* list = wf::SceneObject::Create("pictures")->AddComponent<TexturesStaticLoad>();
  // The textures live on the stack and the list only refers to them, so they must outlast every
  // lookup in this test.
  wf::Texture2D a(2, 2), b(2, 2);
  a.name = "a", b.name = "b";
  list->textureArr = {wf::Ref<wf::Texture>(&a), wf::Ref<wf::Texture>(&b)};
  // Both forms of GetTexture take one argument, so the count can't separate them. The kind of
  // value does: text looks up by name and a number by place, which is why "b" gives the second
  // picture and 0 the first.
  EXPECT_EQ(CallBound("TexturesStaticLoad", "GetTexture", list, {wf::Value("b")}).AsRef<wf::Texture>().Alive(), &b);
  EXPECT_EQ(CallBound("TexturesStaticLoad", "GetTexture", list, {wf::Value(0)}).AsRef<wf::Texture>().Alive(), &a);
  EXPECT_TRUE(CallBound("TexturesStaticLoad", "GetRandomTexture", list).AsRef<wf::Texture>());
  // The source and the target are the same list. Two pictures must become four, in the order a, b,
  // a, b, so index 3 is b again. Code that walked the array while appending to it would be reading
  // from a list that keeps growing.
  CallBound("TexturesStaticLoad", "AddTextures", list, {wf::Value(list)});
  ASSERT_EQ(list->Length(), 4) << "a list added to itself holds its pictures twice";
  EXPECT_EQ(list->GetTexture(3), &b);
}

}  // namespace
}  // namespace game

#include "platform/widgets/ui_anchor.h"
#include "platform/widgets/ui_fixture.h"

namespace wf {
namespace {

using testing_ui::UiTest;

class UiLayoutTest : public UiTest {};

TEST_F(UiLayoutTest, TheRootMapsDesignUnitsToPixelsAtAnyScreen) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1024, 768}}) {
    Start(w, h);
    auto* s = AddSprite(root, "s", {100, 0, 0}, 100, 50);
    Frame();
    const float k = static_cast<float>(h) / 720.0f;
    auto c = s->worldCorners();
    EXPECT_NEAR(c[0].x, static_cast<float>(w) / 2 + 50 * k, 1e-3f) << w;
    EXPECT_NEAR(c[2].y - c[0].y, 50 * k, 1e-3f) << w;
  }
}

TEST_F(UiLayoutTest, AnchorsFollowTheirTargetAndPanelAlphaIsInherited) {
  auto* frame = AddSprite(root, "frame", {0, 0, 0}, 400, 300);
  auto* inner = AddSprite(&frame->gameObject(), "inner", {0, 0, 0}, 1, 1);
  inner->SetAnchor(&frame->transform(), 10, 20, -30, -40);
  EXPECT_EQ(inner->width(), 360);
  EXPECT_EQ(inner->height(), 240);
  EXPECT_NEAR(inner->transform().localPosition().x, -10, 1e-3f);
  frame->SetDimensions(200, 100);
  Frame();  // anchors update every frame by default
  EXPECT_EQ(inner->width(), 160);
  EXPECT_EQ(inner->height(), 40);

  UIPanel* outer = AddPanel(root, "outer", 1);
  UIPanel* nested = AddPanel(&outer->gameObject(), "nested", 2);
  auto* faded = AddSprite(&nested->gameObject(), "faded", {0, 0, 0}, 10, 10, {1, 1, 1, 0.5f});
  outer->set_alpha(0.5f);
  nested->set_alpha(0.8f);
  EXPECT_NEAR(faded->finalAlpha(), 0.5f * 0.5f * 0.8f, 1e-6f);
  EXPECT_EQ(faded->panel(), nested);
  auto order = UIPanel::list();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order.back(), nested) << "deepest drawn last";
}

TEST_F(UiLayoutTest, AScreenAnchorPinsToACornerOnce) {
  auto* o = Child(root, "corner");
  auto* a = o->AddComponent<UIAnchor>();
  a->side = UIAnchor::Side::TopRight;
  a->pixelOffset = {-20, -10};
  Frame();
  EXPECT_EQ(o->transform().position(), Vector3(1260, 710, 0));
  EXPECT_FALSE(a->enabled());
}

TEST_F(UiLayoutTest, SpritesSliceFillAndFitTheirPixels) {
  auto* s = AddSprite(root, "s", {0, 0, 0}, 100, 40);
  s->set_type(UISprite::Type::Sliced);
  EXPECT_EQ(s->geometry().positions.size(), 9u * 4);
  s->SetDimensions(3, 3);  // narrower than its borders: corners shrink, nothing turns inside out
  for (const Vector3& p : s->geometry().positions) EXPECT_LE(std::abs(p.x), 1.5f + 1e-4f);
  s->set_type(UISprite::Type::Filled);
  s->SetDimensions(100, 40);
  s->set_fillAmount(0.25f);
  auto g = s->geometry();
  ASSERT_EQ(g.positions.size(), 4u);
  EXPECT_NEAR(g.positions[2].x - g.positions[0].x, 25, 1e-3f);
  s->set_fillDirection(UISprite::FillDirection::Radial360);
  s->set_fillAmount(0.5f);
  float minX = 1e9f;
  for (const Vector3& p : s->geometry().positions) minX = std::min(minX, p.x);
  EXPECT_NEAR(minX, 0, 1e-3f) << "half a turn clockwise from twelve covers the right half";
  s->set_spriteName("白");
  s->MakePixelPerfect();
  EXPECT_EQ(s->width(), 4);
  s->set_fillAmount(std::nanf(""));
  EXPECT_EQ(s->fillAmount(), 0);
}

TEST_F(UiLayoutTest, AGridLaysOutItsActiveChildrenInRows) {
  auto* o = Child(root, "grid");
  auto* grid = o->AddComponent<UIGrid>();
  grid->cellWidth = 100, grid->cellHeight = 50, grid->maxPerLine = 2;
  for (const char* n : {"c", "a", "hidden", "b"}) Child(o, n);
  o->transform().Find("hidden")->gameObject().SetActive(false);
  grid->sorting = UIGrid::Sorting::Alphabetic;
  grid->Reposition();
  EXPECT_EQ(o->transform().Find("a")->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(o->transform().Find("b")->localPosition(), Vector3(100, 0, 0));
  EXPECT_EQ(o->transform().Find("c")->localPosition(), Vector3(0, -50, 0));
}

}  // namespace
}  // namespace wf

#include "platform/base/type_info.h"
#include "platform/widgets/ui_types.h"

namespace wf {
namespace {

TEST_F(UiLayoutTest, TemplatesAndScriptsMakeComponentsByName) {
  RegisterWidgetTypes();
  RegisterWidgetTypes();  // once is enough: a second call adds nothing
  const TypeInfo* type = TypeRegistry::Instance().Find("UILabel");
  ASSERT_NE(type, nullptr);
  auto* o = Child(root, "made");
  auto* label =
      static_cast<UILabel*>(o->Attach(std::unique_ptr<Component>(static_cast<Component*>(type->create().release()))));
  type->FindField("text")->set(label, Value(std::string("由名字而来")));
  type->FindField("depth")->set(label, Value(4));
  EXPECT_EQ(label->text(), "由名字而来");
  EXPECT_EQ(label->depth(), 4);
  EXPECT_TRUE(type->IsA(*TypeRegistry::Instance().Find("UIWidget")));
  const TypeInfo* fade = TypeRegistry::Instance().Find("TweenAlpha");
  ASSERT_NE(fade, nullptr);
  EXPECT_NE(fade->FindMethod("PlayForward", 0), nullptr);
}

}  // namespace
}  // namespace wf

/*
 * Checks where widgets, panels and grids end up on the screen and which shapes sprites and
 * textures draw there. Start sets a screen size and a root height in design units, 720 unless
 * given; the tests then place or anchor widgets, let a Frame run where the new layout depends on
 * one, and read sizes in units or corners in pixels. Geometry is read directly after a setter,
 * without a frame. Covered reduces a widget's quads to an area and a centre, so fills and repeats
 * can be checked without fixing how they are cut up.
 */
#include "platform/widgets/ui_anchor.h"
#include "platform/widgets/ui_fixture.h"

namespace wf {
namespace {

using testing_ui::UiTest;

// Adds nothing to UiTest but gives these tests a suite name of their own.
class UiLayoutTest : public UiTest {};

TEST_F(UiLayoutTest, TheRootMapsDesignUnitsToPixelsAtAnyScreen) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1024, 768}}) {
    Start(w, h);
    auto* s = AddSprite(root, "s", {100, 0, 0}, 100, 50);
    Frame();
    const float k = static_cast<float>(h) / 720.0f;
    auto c = s->worldCorners();
    // The left edge is 50 units right of the middle. At 2340 x 1080 a unit is 1.5 pixels, so it
    // lands on 1170 + 75 = 1245, and the height of 50 becomes 75.
    EXPECT_NEAR(c[0].x, static_cast<float>(w) / 2 + 50 * k, 1e-3f) << w;
    EXPECT_NEAR(c[2].y - c[0].y, 50 * k, 1e-3f) << w;
  }
  // A square screen fitted to a wide design: the root is as tall as it is asked to be, so the design's whole
  // width shows and nothing is cut off at the sides.
  for (int height : {1920, 2400, 200}) {
    // The scale is 1024 / height, so a sprite as wide as the root is tall covers the 1024 pixels
    // exactly. At 200 a unit is 5.12 pixels; at 2400 it is less than half a pixel.
    Start(1024, 1024, height);
    auto* wide = AddSprite(root, "wide", {0, 0, 0}, height, 10);
    Frame();
    auto c = wide->worldCorners();
    EXPECT_NEAR(c[0].x, 0, 1e-2f) << height;
    EXPECT_NEAR(c[2].x, 1024, 1e-2f) << height;
  }
}

TEST_F(UiLayoutTest, AnchorsFollowTheirTargetAndPanelAlphaIsInherited) {
  auto* frame = AddSprite(root, "frame", {0, 0, 0}, 400, 300);
  auto* inner = AddSprite(&frame->gameObject(), "inner", {0, 0, 0}, 1, 1);
  // The offsets are left, bottom, right, top, each from the target's own edge. In a frame of 400 x
  // 300 the sides go to -190 and 170, giving a width of 360 and a middle of -10; bottom and top go
  // to -130 and 110, giving 240. The first sizes are read with no frame between, so SetAnchor
  // applies them itself.
  inner->SetAnchor(&frame->transform(), 10, 20, -30, -40);
  EXPECT_EQ(inner->width(), 360);
  EXPECT_EQ(inner->height(), 240);
  EXPECT_NEAR(inner->transform().localPosition().x, -10, 1e-3f);
  frame->SetDimensions(200, 100);
  Frame();  // anchors update every frame by default
  // In 200 x 100 the same offsets give -90 to 70 and -30 to 10.
  EXPECT_EQ(inner->width(), 160);
  EXPECT_EQ(inner->height(), 40);

  UIPanel* outer = AddPanel(root, "outer", 1);
  UIPanel* nested = AddPanel(&outer->gameObject(), "nested", 2);
  auto* faded = AddSprite(&nested->gameObject(), "faded", {0, 0, 0}, 10, 10, {1, 1, 1, 0.5f});
  outer->set_alpha(0.5f);
  nested->set_alpha(0.8f);
  // The widget's own alpha times that of both panels above it: 0.5 * 0.5 * 0.8 = 0.2. It still
  // belongs to the nearest panel, nested.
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
  // The corner of the 1280 x 720 screen plus the offset. The anchor then turns itself off, so
  // later code may move the object freely.
  EXPECT_EQ(o->transform().position(), Vector3(1260, 710, 0));
  EXPECT_FALSE(a->enabled());
}

TEST_F(UiLayoutTest, SpritesSliceFillAndFitTheirPixels) {
  auto* s = AddSprite(root, "s", {0, 0, 0}, 100, 40);
  s->set_type(UISprite::Type::Sliced);
  // Four corners, four edges and the middle, a quad each.
  EXPECT_EQ(s->geometry().positions.size(), 9u * 4);
  s->SetDimensions(3, 3);  // narrower than its borders: corners shrink, nothing turns inside out
  // Half of 3 is 1.5. Borders kept at full size would cross over and put corners outside that.
  for (const Vector3& p : s->geometry().positions) EXPECT_LE(std::abs(p.x), 1.5f + 1e-4f);
  s->set_type(UISprite::Type::Filled);
  s->SetDimensions(100, 40);
  s->set_fillAmount(0.25f);
  // Copied, since the setters below change the sprite's own geometry.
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
  // NaN compares false with everything, so a clamp made of comparisons could let it through; the
  // setter has to end at 0.
  s->set_fillAmount(std::nanf(""));
  EXPECT_EQ(s->fillAmount(), 0);
}

// The area a widget's geometry covers, and the middle of it, in its local space.
struct Cover {
  float area = 0;
  Vector2 centre{0, 0};
};
// Sums the quads as polygons. The rectangle from (0, 0) to (50, 20), taken clockwise, gives two
// cross products of -1000, so a is -1000 and the area 1000. Its moment is (150, 60) * (-1000 / 6)
// = (-25000, -10000), which divided by -1000 puts the centre at (25, 10), the quarter turn
// expected below.
Cover Covered(const UIGeometry& g) {
  Cover c;
  float signedSum = 0;
  for (std::size_t i = 0; i + 4 <= g.positions.size(); i += 4) {
    float a = 0;
    Vector2 m{0, 0};
    for (std::size_t k = 0; k < 4; ++k) {  // each quad as a polygon; a repeated corner adds nothing
      const Vector3 p = g.positions[i + k], q = g.positions[i + (k + 1) % 4];
      const float cross = p.x * q.y - q.x * p.y;
      a += cross * 0.5f;
      m += Vector2{p.x + q.x, p.y + q.y} * (cross / 6);
    }
    // The area adds absolute values so that quads of opposite winding cannot cancel out, while the
    // centre needs the signed sum, because its moments carry the same sign.
    c.area += std::abs(a);
    signedSum += a;
    c.centre += m;
  }
  // With no geometry the sum is 0 and the centre stays at the origin.
  if (signedSum != 0) c.centre /= signedSum;
  return c;
}

TEST_F(UiLayoutTest, AFilledSpriteFillsFromItsOriginByItsAmountInEveryDirection) {
  using D = UISprite::FillDirection;
  // A quarter from the left covers x from -50 to -25, so its middle is -37.5; a quarter from below
  // covers y from -20 to -10, with its middle at -15. An empty centre means only the area and the
  // picture are checked.
  struct Case {
    D direction;
    bool invert;
    float amount;
    Vector2 centre;  // of what is drawn, in a 100 x 40 sprite centred on its origin
  } cases[] = {
      {D::Horizontal, false, 0.25f, {-37.5f, 0}},
      {D::Horizontal, true, 0.25f, {37.5f, 0}},
      {D::Vertical, false, 0.25f, {0, -15}},
      {D::Vertical, true, 0.25f, {0, 15}},
      {D::Horizontal, false, 1, {0, 0}},
      {D::Vertical, true, 1, {0, 0}},
      {D::Radial360, false, 0.25f, {25, 10}},  // clockwise from twelve: the top right quarter
      {D::Radial360, true, 0.25f, {-25, 10}},  // inverted, anticlockwise: the top left
      {D::Radial360, false, 0.5f, {25, 0}},
      {D::Radial360, true, 0.5f, {-25, 0}},
      {D::Radial360, false, 0.125f, {}},
      {D::Radial360, false, 0.75f, {}},
      {D::Radial360, true, 1, {0, 0}},
  };
  auto* s = AddSprite(root, "fill", {0, 0, 0}, 100, 40);
  s->set_type(UISprite::Type::Filled);
  for (const Case& c : cases) {
    s->set_fillDirection(c.direction);
    s->set_invert(c.invert);
    s->set_fillAmount(c.amount);
    const UIGeometry& g = s->geometry();
    const std::string what =
        std::to_string(static_cast<int>(c.direction)) + (c.invert ? " inverted " : " ") + std::to_string(c.amount);
    const Cover cover = Covered(g);
    // This also fixes how a radial fill treats a sprite that is not square. An eighth must cover
    // 500, half of the 50 x 20 quarter, so its edge runs to the sprite's corner; a true 45 degrees
    // would cover only 200.
    EXPECT_NEAR(cover.area, 4000 * c.amount, 1) << what;
    // A full sprite really is centred on zero, the same value that marks an unchecked centre, so
    // the amount tells the two apart.
    if (c.centre != Vector2{} || c.amount == 1) {
      EXPECT_NEAR(cover.centre.x, c.centre.x, 0.5f) << what;
      EXPECT_NEAR(cover.centre.y, c.centre.y, 0.5f) << what;
    }
    // The picture stays where it was: each corner samples the atlas where the whole sprite would there.
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
      // The second coordinate runs downward: the bottom at y = -20 samples 1 and the top at y = 20
      // samples 0. At x = -25 the first is 0.25.
      EXPECT_NEAR(g.uvs[i].x, (g.positions[i].x + 50) / 100, 1e-4f) << what;
      EXPECT_NEAR(g.uvs[i].y, 1 - (g.positions[i].y + 20) / 40, 1e-4f) << what;
    }
  }
  s->set_fillAmount(0);
  EXPECT_TRUE(s->geometry().empty());
}

TEST_F(UiLayoutTest, ATextureShowsItsUvRectangleRepeatedPastThePicturesEdge) {
  Texture2D picture(4, 4);
  auto* t = Child(root, "scrolling")->AddComponent<UITexture>();
  t->set_texture(&picture);
  t->SetDimensions(100, 100);
  auto quads = [&] { return t->geometry().positions.size() / 4; };
  // Every corner has to stay within one repeat, with a little room for float error, so that
  // repeating is done by cutting quads and does not depend on the texture's wrap mode.
  auto uvsInside = [&] {
    for (const Vector2& uv : t->geometry().uvs)
      if (uv.x < -1e-5f || uv.x > 1 + 1e-5f || uv.y < -1e-5f || uv.y > 1 + 1e-5f) return false;
    return true;
  };
  EXPECT_EQ(quads(), 1u);
  t->set_uvRect({0, -0.5f, 1, 1});  // scrolled half a picture down
  ASSERT_EQ(quads(), 2u);
  EXPECT_TRUE(uvsInside());
  EXPECT_EQ(Covered(t->geometry()).area, 100 * 100) << "the whole widget, no gap or overlap";
  // The lower half shows the picture's upper half (its top rows, the first uploaded), the upper half its lower.
  const UIGeometry& g = t->geometry();
  // The cut falls where the rectangle crosses 0, at the widget's middle. Below it the coordinate
  // goes from 0.5 up to the picture's top at 0; above it a new repeat starts at the picture's
  // bottom, 1, and reaches 0.5.
  EXPECT_EQ(g.positions[0].y, -50);
  EXPECT_EQ(g.positions[1].y, 0);
  EXPECT_NEAR(g.uvs[0].y, 0.5f, 1e-6f);
  EXPECT_NEAR(g.uvs[1].y, 0, 1e-6f);
  EXPECT_NEAR(g.uvs[4].y, 1, 1e-6f);
  EXPECT_NEAR(g.uvs[5].y, 0.5f, 1e-6f);
  // Across, 0.5 to 2.5 crosses 1 and 2 and makes three columns; up, 0 to 1.5 crosses 1 and makes
  // two rows.
  t->set_uvRect({0.5f, 0, 2, 1.5f});  // across three repeats and up two
  EXPECT_EQ(quads(), 6u);
  EXPECT_TRUE(uvsInside());
  EXPECT_NEAR(Covered(t->geometry()).area, 100 * 100, 1e-2f);
  // The rectangle ends exactly on whole numbers, which must not add empty quads at its edges.
  t->set_uvRect({-1, -1, 1, 1});  // one whole repeat, below and left of the picture
  EXPECT_EQ(quads(), 1u);
  EXPECT_TRUE(uvsInside());
}

TEST_F(UiLayoutTest, AnchorsSetOnceFollowANewScreenShape) {
  // A full-screen cover anchored once at its start, as the fade overlay and the full mask are.
  for (auto mode : {UIAnchorUpdate::OnStart, UIAnchorUpdate::OnEnable}) {
    Start(1280, 720);
    auto* cover = Child(root, "cover")->AddComponent<UITexture>();
    cover->updateAnchors = mode;
    // Two units past the left and right edges: 1280 + 4 = 1284.
    cover->SetAnchor(&root->transform(), -2, 0, 2, 0);
    Frame();
    EXPECT_EQ(cover->width(), 1284);
    EXPECT_EQ(cover->height(), 720);
    Screen::SetSize(2340, 1080);  // 1.5 pixels a unit: 1560 x 720 units
    Frame();
    EXPECT_EQ(cover->width(), 1564);
    EXPECT_EQ(cover->height(), 720);
    // Now 1440 units share 1080 pixels, 0.75 a unit, so the width is 2340 / 0.75 + 4 = 3124 and
    // the left edge lies 1.5 pixels off the screen.
    root->GetComponent<UIRoot>()->manualHeight = 1440;  // the root's height changes, the screen stays
    Frame();
    EXPECT_EQ(cover->width(), 3124);
    EXPECT_EQ(cover->height(), 1440);
    auto c = cover->worldCorners();
    EXPECT_NEAR(c[0].x, -2 * 0.75f, 1e-2f);
    EXPECT_NEAR(c[2].y, 1080, 1e-2f);
  }
}

// Sizes of zero end up as divisors in slider values, drag amounts and texture coordinates. Besides
// the values checked, each call has to come back without a crash or an endless loop.
TEST_F(UiLayoutTest, ZeroSizedThingsDrawNothingAndBreakNothing) {
  auto* texture = Child(root, "no size")->AddComponent<UITexture>();
  texture->SetDimensions(0, 0);
  texture->set_uvRect({0, 0, 0, 0});
  UIPanel* shut = AddPanel(root, "no view", 2);
  shut->clipping = UIClipping::SoftClip;
  shut->baseClipRegion = {0, 0, 0, 0};
  auto* inside = AddSprite(&shut->gameObject(), "inside", {0, 0, 0}, 50, 50, {1, 1, 1, 1}, 0, true);
  auto* scroll = shut->gameObject().AddComponent<UIScrollView>();
  auto* empty = AddPanel(root, "empty view", 3)->gameObject().AddComponent<UIScrollView>();
  auto* bar = AddSprite(root, "flat bar", {0, 0, 0}, 0, 0, {1, 1, 1, 1}, 0, true);
  auto* slider = bar->gameObject().AddComponent<UISlider>();
  slider->foregroundWidget = Ref<UIWidget>(bar);
  Frame();
  UISystem::Instance().UpdateAll();
  EXPECT_TRUE(texture->geometry().empty());
  int x, y, w, h;
  // True says that the panel clips, even though the area left is empty. Answering false would read
  // as no clipping and show everything.
  EXPECT_TRUE(shut->ScreenClip(x, y, w, h));
  EXPECT_EQ(w * h, 0) << "a view of no size shows nothing";
  EXPECT_NE(UICamera::Raycast(Screen720(0, 0)), &inside->gameObject()) << "nor can what it hides be touched";
  scroll->ResetPosition();
  scroll->SetDragAmount(1, 1);
  scroll->Drag({10, 10});
  empty->ResetPosition();
  EXPECT_FALSE(empty->RestrictWithinBounds());
  slider->set_value(0.5f);
  slider->ForceUpdate();
  Frame();
  UISystem::Instance().UpdateAll();
  // The bar is its own foreground, so the slider sizes it; half of no width is still none.
  EXPECT_EQ(bar->width(), 0);
}

TEST_F(UiLayoutTest, AClippedPanelsCornersAreItsViewMovedByTheClipOffset) {
  UIPanel* view = AddPanel(root, "view", 1);
  view->transform().set_localPosition({100, 50, 0});
  view->clipping = UIClipping::SoftClip;
  // Centre x, centre y, width, height. With the offset of 5 the view's middle is 15 right of the
  // panel, so it spans 655 to 855 in pixels and, upward, 355 to 455.
  view->baseClipRegion = {10, 0, 200, 100};
  int moves = 0;
  view->onClipMove = Delegate<void(UIPanel&)>::FromCallable({6, 6}, [&](UIPanel&) { ++moves; });
  view->set_clipOffset({5, -5});
  view->set_clipOffset({5, -5});
  EXPECT_EQ(moves, 1) << "only a move is told";
  auto c = view->worldCorners();  // 0 bottom left, 1 top left, 2 top right, 3 bottom right, in screen pixels
  EXPECT_EQ(c[0], Vector3(640 + 100 + 15 - 100, 360 + 50 - 5 - 50, 0));
  EXPECT_EQ(c[1], Vector3(c[0].x, c[2].y, 0));
  EXPECT_EQ(c[2], Vector3(640 + 100 + 15 + 100, 360 + 50 - 5 + 50, 0));
  EXPECT_EQ(c[3], Vector3(c[2].x, c[0].y, 0));
  EXPECT_EQ(view->GetViewSize(), Vector2(200, 100));
  // A clipping panel inside another draws only where both let it.
  UIPanel* inner = AddPanel(&view->gameObject(), "inner", 2);
  inner->clipping = UIClipping::SoftClip;
  // The inner panel sits at 740, not 745, as the clip offset moves the window and not the
  // children. Its own view runs from 790 to 890 and is cut at 855, leaving 65 across; its height
  // of 40 lies wholly inside.
  inner->baseClipRegion = {100, 0, 100, 40};  // reaches 35 past the outer view's right edge
  int x, y, w, h;
  ASSERT_TRUE(inner->ScreenClip(x, y, w, h));
  EXPECT_EQ(x, 640 + 100 + 50);
  EXPECT_EQ(x + w, static_cast<int>(c[2].x));
  EXPECT_EQ(y, 360 + 50 - 20);
  EXPECT_EQ(h, 40);
}

TEST_F(UiLayoutTest, AGridLaysOutItsActiveChildrenInRows) {
  auto* o = Child(root, "grid");
  auto* grid = o->AddComponent<UIGrid>();
  grid->cellWidth = 100, grid->cellHeight = 50, grid->maxPerLine = 2;
  // Created out of order on purpose, so the sorting has to put a and b in the first row and c in
  // the second, one cell height down.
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
  // The created object changes hands: release gives it up and the new unique_ptr passes it to
  // Attach. The cast down is valid because the type was looked up as UILabel.
  auto* label =
      static_cast<UILabel*>(o->Attach(std::unique_ptr<Component>(static_cast<Component*>(type->create().release()))));
  // Written through the registry by field name and read back through the normal getters, so a
  // field has to reach the same state as its setter.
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

// A whole screen drawn for real at phone and desktop sizes: Chinese and Latin text, overlapping panels and a
// clipped scroll view. Set WF_UI_SHOT_DIR to keep the pictures.
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/render/render_device.h"
#include "platform/widgets/ui_fixture.h"

namespace wf {
namespace {

using testing_ui::UiTest;

// Used both to draw and to compare, so a changed colour cannot put the two out of step.
const Color kBackground{0.08f, 0.10f, 0.16f, 1};
const Color kLower{0.80f, 0.25f, 0.20f, 1};
const Color kUpper{0.20f, 0.45f, 0.85f, 1};

// Builds one fixed screen, draws it at a given size and reads single points of the picture by
// design coordinates, so the same checks hold for different sizes.
class UiScreenTest : public UiTest {
 protected:
  // Both are set anew by Build. They point into the current scene and are good only until the next
  // Start or TearDown.
  UIPanel* view = nullptr;
  UILabel* title = nullptr;

  // Closes the device before the scene goes. The test has closed it already after its last size,
  // so Close has to bear a second call.
  void TearDown() override {
    RenderDevice::Instance().Close();
    UiTest::TearDown();
  }

  // Needs the root that Start makes, so Draw calls Start first.
  void Build() {
    auto* bg = AddSprite(root, "background", {0, 0, 0}, 10, 10, kBackground, -10);
    bg->set_type(UISprite::Type::Sliced);
    bg->SetAnchor(&root->transform(), 0, 0, 0, 0);
    title = AddLabel(root, "title", {0, 0, 0}, 900, 60, "", 36);
    // Anchors all four sides first, then gives each its own rule. Top and bottom hang 20 and 80
    // below the screen's top, so the title lies between y 340 and 280; the sides keep 440 from the
    // middle, 880 wide whatever the screen's shape.
    title->SetAnchor(&root->transform(), 0, 0, 0, 0);
    title->topAnchor = {Ref<Transform>(&root->transform()), 1, -20};
    title->bottomAnchor = {Ref<Transform>(&root->transform()), 1, -80};
    title->leftAnchor = {Ref<Transform>(&root->transform()), 0.5f, -440};
    title->rightAnchor = {Ref<Transform>(&root->transform()), 0.5f, 440};
    title->set_alignment(UILabel::Alignment::Center);
    title->set_text("浪潮之战 Wavefall — [ffd040]中文[-] and Latin text");

    // The red box covers x from -430 to -170 and y from -90 to 130, the blue one -310 to -50 and
    // -170 to 50. Where they overlap, the panels' depths decide, as both boxes have depth 0 in
    // their own panel.
    UIPanel* lower = AddPanel(root, "lower", 1);
    UIPanel* upper = AddPanel(root, "upper", 2);
    AddSprite(&lower->gameObject(), "red box", {-300, 20, 0}, 260, 220, kLower, 0);
    AddLabel(&lower->gameObject(), "red text", {-300, 100, 0}, 240, 40, "下层 lower", 26)->set_depth(1);
    AddSprite(&upper->gameObject(), "blue box", {-180, -60, 0}, 260, 220, kUpper, 0);
    auto* top = AddLabel(&upper->gameObject(), "blue text", {-180, -60, 0}, 240, 120, "", 24);
    top->set_depth(1);
    top->set_overflowMethod(UILabel::Overflow::ClampContent);
    top->set_text("上层面板盖住了下层。The top panel covers the lower one.");

    AddLabel(root, "lined text", {-240, -305, 0}, 460, 40, "[u]下划线 underlined[/u]  [s]删除线 struck[/s]", 26);

    view = AddPanel(root, "scroll view", 3);
    view->transform().set_localPosition({240, -30, 0});
    view->clipping = UIClipping::SoftClip;
    view->baseClipRegion = {0, 0, 360, 300};
    auto* scroll = view->gameObject().AddComponent<UIScrollView>();
    // The view is 360 x 300 and this frame 372 x 312 around the same middle, which leaves a rim of
    // 6 units on each side. The test looks at that rim, where a row that escaped the clipping
    // would show.
    AddSprite(root, "view frame", {240, -30, 0}, 372, 312, {0.3f, 0.3f, 0.35f, 1}, -5);
    SceneObject* content = Child(&view->gameObject(), "content");
    auto* grid = content->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->cellHeight = 56;
    for (int i = 0; i < 12; ++i) {
      SceneObject* row = Child(content, "row" + std::to_string(i));
      const float shade = i % 2 ? 0.85f : 0.7f;
      AddSprite(row, "bg", {0, 0, 0}, 420, 50, {shade, shade * 0.9f, 0.4f, 1}, 1);  // wider than the view: clipped
      AddLabel(row, "text", {0, 0, 0}, 330, 40, "第 " + std::to_string(i + 1) + " 行 · row " + std::to_string(i + 1),
               24)
          ->set_depth(2);
    }
    // Runs once the rows exist, setting them 56 apart. Twelve take more than the view's 300, so
    // there is something to cut off at the bottom too. ResetPosition comes last, with the rows in
    // their places.
    grid->Reposition();
    content->transform().set_localPosition({0, 122, 0});
    scroll->ResetPosition();
  }

  // Order matters: Start makes the root for this size, Open the matching target, then Build fills
  // the scene and the frames draw it before the picture is read.
  std::unique_ptr<Texture2D> Draw(int width, int height) {
    Start(width, height);
    RenderDevice::Instance().Open({width, height, false, "ui"});
    Build();
    Frame();
    Frame();
    auto shot = std::make_unique<Texture2D>();
    RenderDevice::Instance().ReadScreen(*shot);
    // Writes for example ui_1280x720.png. The directory has to exist, as ofstream does not make
    // one.
    if (const char* dir = std::getenv("WF_UI_SHOT_DIR")) {
      std::ofstream out(std::string(dir) + "/ui_" + std::to_string(width) + "x" + std::to_string(height) + ".png",
                        std::ios::binary);
      auto png = shot->EncodeToPNG();
      out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    return shot;
  }

  // A design point (from the screen's centre) as a pixel of the read-back picture, whose rows run from the top.
  static Color At(const Texture2D& shot, float x, float y) {
    // Screen points count up from the bottom, picture rows down from the top. At 1280 x 720 the
    // point (-400, -250) is pixel (240, 110), read from row 720 - 1 - 110 = 609.
    const Vector2 p = Screen720(x, y);
    return shot.GetPixel(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
  }
  // The three differences together may reach about 15 steps of 255, enough for rounding and far
  // less than the gaps between the colours compared. Alpha is left out.
  static bool Near(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.06f; }
};

TEST_F(UiScreenTest, DrawsTheScreenAtEverySize) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2340, 1080}}) {
    auto shot = Draw(w, h);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    EXPECT_TRUE(Near(At(*shot, -400, -250), kBackground)) << size;
    EXPECT_TRUE(Near(At(*shot, -400, 0), kLower)) << size << ": the lower box shows where it is uncovered";
    EXPECT_TRUE(Near(At(*shot, -280, -140), kUpper)) << size << ": the upper panel covers the lower";
    // Rows are wider than the view: beside the view only the frame shows, never a row.
    EXPECT_TRUE(Near(At(*shot, 240 + 183, 0), {0.3f, 0.3f, 0.35f, 1})) << size << ": clipped at the side";
    // The view ends at y = -180 and the frame at -186, so -183 lies between them.
    EXPECT_TRUE(Near(At(*shot, 240, -30 - 153), {0.3f, 0.3f, 0.35f, 1})) << size << ": clipped at the bottom";
    // The title's glyphs: bright pixels inside its box, none above it.
    int bright = 0;
    // Samples y from 285 to 319, inside the title's box. The background's red is 0.08, so only
    // glyphs can pass 0.7, the gold ones included.
    for (int x = -400; x < 400; x += 1)
      for (int y = 650 / 2 - 40; y < 650 / 2 - 5; y += 2)
        bright += At(*shot, static_cast<float>(x), static_cast<float>(y)).r > 0.7f;
    EXPECT_GT(bright, 200) << size;
    // The title's box ends at 340 and the screen at 360, so this point is between them.
    EXPECT_TRUE(Near(At(*shot, 0, 355), kBackground)) << size << ": nothing drawn above the title";
    // Lines under and through text are drawn: runs of bright pixels far longer than any glyph is wide.
    int longestRun = 0;
    for (int y = -330; y < -280; ++y)
      for (int x = -480, run = 0; x < 0; ++x) {
        // Counts bright points in a row and falls back to 0 at a dark one; run starts afresh with
        // each y. Letters at size 26 are broken by gaps long before 150, while an underline is
        // not.
        run = At(*shot, static_cast<float>(x), static_cast<float>(y)).r > 0.7f ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
      }
    EXPECT_GT(longestRun, 150) << size;
    EXPECT_GT(title->printedSize().x, 300) << size;
    EXPECT_LT(title->printedSize().x, 880) << size << ": the title fits on its line";
    // The next size opens the device again with other dimensions.
    RenderDevice::Instance().Close();
  }
}

}  // namespace
}  // namespace wf

// A panel of 200 sprites and 20 labels: bringing its batches up to date when nothing changed, against rebuilding
// them because one sprite moved each time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "ratio.h"

namespace {

// The scene holds the panel and the sprites, this struct the texture and atlas they draw from. The
// destructor's body runs before the members go, so the scene is reset while both are still alive.
struct UiScreen {
  std::unique_ptr<wf::Texture2D> picture = std::make_unique<wf::Texture2D>(8, 8);
  std::unique_ptr<wf::UIAtlas> atlas = std::make_unique<wf::UIAtlas>();
  wf::UIPanel* panel = nullptr;
  wf::UISprite* mover = nullptr;

  UiScreen() {
    wf::Application::Reset();
    wf::Clock::Instance().SetFixedStep(1.0f / 30);
    wf::SceneWorld::Instance().ResetActiveScene("ui bench");
    wf::Screen::SetSize(1280, 720);
    atlas->texture = wf::Ref<wf::Texture>(picture.get());
    atlas->spriteList = {{"white", 0, 0, 8, 8, 2, 2, 2, 2}};
    auto* root = wf::SceneObject::Create("UI Root");
    root->AddComponent<wf::UIRoot>();
    panel = root->AddComponent<wf::UIPanel>();
    for (int i = 0; i < 200; ++i) {
      auto* o = wf::SceneObject::Create("s");
      o->transform().SetParent(&root->transform(), false);
      // Twenty columns and ten rows, 30 apart: sprite 25 is in column 5 of row 1, at (-150, -120).
      // At 28 wide, neighbours leave a gap of 2.
      o->transform().set_localPosition(
          {static_cast<float>(i % 20) * 30 - 300, static_cast<float>(i / 20) * 30 - 150, 0});
      auto* s = o->AddComponent<wf::UISprite>();
      s->set_atlas(atlas.get());
      s->set_spriteName("white");
      s->set_type(wf::UISprite::Type::Sliced);
      s->SetDimensions(28, 28);
      if (!mover) mover = s;
    }
    for (int i = 0; i < 20; ++i) {
      auto* o = wf::SceneObject::Create("l");
      o->transform().SetParent(&root->transform(), false);
      auto* l = o->AddComponent<wf::UILabel>();
      l->SetDimensions(300, 30);
      l->set_depth(1);
      // The number makes each text different, and the mix of Chinese and Latin needs glyphs of
      // both.
      l->set_text("第 " + std::to_string(i) + " 行 row");
    }
    // The first build happens here, so the timed loops start from batches that are already up to
    // date.
    panel->UpdateBatches();
  }
  ~UiScreen() { wf::Application::Reset(); }
};

void UiPanelUnchanged(benchmark::State& state) {
  UiScreen s;
  for (auto _ : state) {
    s.panel->UpdateBatches();
    benchmark::DoNotOptimize(s.panel->drawCallCount());
  }
}

void UiPanelRebuilt(benchmark::State& state) {
  UiScreen s;
  float x = 0;
  for (auto _ : state) {
    // x grows between passes, so the sprite really moves before each update instead of being set
    // to where it already is.
    s.mover->transform().set_localPosition({x += 1, 0, 0});
    s.panel->UpdateBatches();
    benchmark::DoNotOptimize(s.panel->drawCallCount());
  }
}

}  // namespace

WF_BENCH_RATIO(ui_panel_unchanged, UiPanelUnchanged, UiPanelRebuilt, 0.5);

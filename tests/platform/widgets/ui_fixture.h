// A fresh game with a UI root at a screen size, a plain white atlas and helpers to build widgets and to step frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/input/touch_input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_controls.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_system.h"

namespace wf::testing_ui {

// The fixture owns the picture and the atlas, while root and rootPanel point into the scene and
// are good only until the next reset.
class UiTest : public ::testing::Test {
 protected:
  // Declared before the atlas that refers to it, so it is destroyed after the atlas.
  std::unique_ptr<Texture2D> atlasPicture;
  std::unique_ptr<UIAtlas> atlas;
  SceneObject* root = nullptr;
  UIPanel* rootPanel = nullptr;

  void SetUp() override { Start(1280, 720); }
  // Runs before the members are destroyed, so the reset comes while the atlas used by the sprites
  // still exists.
  void TearDown() override { Application::Reset(); }

  // Can be called again from a test to start over at another screen size. The reset comes first,
  // ahead of replacing the atlas that widgets of the previous scene point to.
  void Start(int width, int height, int manualHeight = 720) {
    Application::Reset();
    Clock::Instance().SetFixedStep(1.0f / 30);
    SceneWorld::Instance().ResetActiveScene("ui test");
    Screen::SetSize(width, height);
    atlasPicture = std::make_unique<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) atlasPicture->SetPixel(x, y, {1, 1, 1, 1});
    atlas = std::make_unique<UIAtlas>();
    atlas->name = "white";
    atlas->texture = Ref<Texture>(atlasPicture.get());
    atlas->spriteList = {{"white", 0, 0, 8, 8, 2, 2, 2, 2}, {"白", 0, 0, 4, 4}};
    root = SceneObject::Create("UI Root");
    root->AddComponent<UIRoot>()->manualHeight = manualHeight;
    rootPanel = root->AddComponent<UIPanel>();
  }

  static SceneObject* Child(SceneObject* parent, const std::string& name, Vector3 at = {0, 0, 0}) {
    auto* o = SceneObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    // Set after the parent, so the position counts from the parent and not from the scene's
    // origin.
    o->transform().set_localPosition(at);
    return o;
  }
  static UIPanel* AddPanel(SceneObject* parent, const std::string& name, int depth) {
    auto* p = Child(parent, name)->AddComponent<UIPanel>();
    p->set_depth(depth);
    return p;
  }
  // Not static like the other builders, because the sprite takes the fixture's own atlas.
  UISprite* AddSprite(SceneObject* parent, const std::string& name, Vector3 at, int w, int h, Color c = {1, 1, 1, 1},
                      int depth = 0, bool collider = false) {
    auto* o = Child(parent, name, at);
    // Off by default; the tests that click ask for it on the widgets meant to be hit.
    if (collider) o->AddComponent<BoxCollider>();
    auto* s = o->AddComponent<UISprite>();
    s->set_atlas(atlas.get());
    s->set_spriteName("white");
    s->SetDimensions(w, h);
    s->set_color(c);
    s->set_depth(depth);
    return s;
  }
  static UILabel* AddLabel(SceneObject* parent, const std::string& name, Vector3 at, int w, int h,
                           const std::string& text, int size = 24) {
    auto* l = Child(parent, name, at)->AddComponent<UILabel>();
    l->SetDimensions(w, h);
    l->set_fontSize(size);
    l->set_text(text);
    return l;
  }
  // The same 1/30 s that Start fixes as the clock's step.
  static void Frame() { SceneWorld::Instance().Tick(1.0f / 30); }
  // Screen pixels of a point given in design units from the screen's centre.
  static Vector2 Screen720(float x, float y) {
    // Scale follows the height alone. At 1280x720 it is 1 and (20, 0) becomes (660, 360); at
    // 640x360 it is 0.5 and the same point becomes (330, 180).
    const float s = static_cast<float>(Screen::height()) / 720.0f;
    return {static_cast<float>(Screen::width()) * 0.5f + x * s, static_cast<float>(Screen::height()) * 0.5f + y * s};
  }
};

}  // namespace wf::testing_ui

/*
 * Builds a modal box out of scene objects and turns a tap on it into one message back to the game.
 * The host's "MakeDialog" call becomes a request, Show builds the object tree for it, and the
 * button and veil handlers end in Answer, which removes the box and posts the choice. The box on
 * screen is remembered in an art object kept by the application, so Show, current and Answer agree
 * on whether a dialog is open.
 */
#include "app/host_dialog.h"

#include "app/desktop_host.h"
#include "platform/base/application.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"

namespace app {

namespace {

constexpr int kDepth = 10000;  // above every game panel
constexpr const char* kReceiver = "sdks";

// The box's picture: white with a border to slice, made once per game.
struct DialogArt {
  // The atlas refers to this member by address, so the art must stay where it was built.
  wf::Texture2D picture{16, 16};
  wf::UIAtlas atlas;
  wf::Ref<wf::SceneObject> shown;
  DialogArt() {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool edge = x < 2 || y < 2 || x > 13 || y > 13;
        picture.SetPixel(x, y, edge ? wf::Color{0.75f, 0.75f, 0.8f, 1} : wf::Color{1, 1, 1, 1});
      }
    atlas.name = "host dialog";
    atlas.texture = wf::Ref<wf::Texture>(&picture);
    // The 4-pixel slice borders of "box" are wider than its 2-pixel grey edge, so the edge keeps
    // its thickness when the box is stretched. "plain" covers pixels 4 to 11, which are all white.
    atlas.spriteList = {{"box", 0, 0, 16, 16, 4, 4, 4, 4}, {"plain", 4, 4, 8, 8}};
  }
};

DialogArt& Art() { return wf::Lazy<DialogArt>(); }

wf::SceneObject* Child(wf::SceneObject* parent, const char* name, wf::Vector3 at) {
  auto* o = wf::SceneObject::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  o->transform().set_localPosition(at);
  return o;
}

wf::UISprite* Box(wf::SceneObject* o, const char* sprite, int w, int h, wf::Color c, int depth) {
  auto* s = o->AddComponent<wf::UISprite>();
  s->set_atlas(&Art().atlas);
  s->set_spriteName(sprite);
  s->set_type(wf::UISprite::Type::Sliced);
  s->SetDimensions(w, h);
  s->set_color(c);
  s->set_depth(depth);
  return s;
}

wf::UILabel* Text(wf::SceneObject* parent, const char* name, wf::Vector3 at, int w, int h, const std::string& text,
                  int size, int depth) {
  auto* l = Child(parent, name, at)->AddComponent<wf::UILabel>();
  l->set_overflowMethod(wf::UILabel::Overflow::ShrinkContent);
  l->set_alignment(wf::UILabel::Alignment::Center);
  l->SetDimensions(w, h);
  l->set_fontSize(size);
  l->set_color({0.1f, 0.1f, 0.15f, 1});
  l->set_depth(depth);
  l->set_text(text);
  return l;
}

void Ok(wf::SceneObject*) { HostDialog::Answer(true); }
void Cancel(wf::SceneObject*) { HostDialog::Answer(false); }

void Button(wf::SceneObject* parent, const char* name, float x, const std::string& text, bool ok) {
  wf::SceneObject* b = Child(parent, name, {x, -95, 0});
  b->AddComponent<wf::BoxCollider>();
  Box(b, "box", 180, 56, ok ? wf::Color{0.55f, 0.8f, 0.55f, 1} : wf::Color{0.85f, 0.85f, 0.88f, 1}, 2);
  Text(b, "text", {0, 0, 0}, 160, 44, text, 24, 3);
  auto* listener = wf::UIEventListener::Get(b);
  if (ok)
    listener->onClick = wf::UIEventListener::ObjectHandler::Bind<&Ok>();
  else
    listener->onClick = wf::UIEventListener::ObjectHandler::Bind<&Cancel>();
}

}  // namespace

void HostDialog::Install(DesktopHost& host, bool headless) {
  host.On("MakeDialog", [headless](DesktopHost& h, const DesktopHost::HostCall& call) {
    auto text = [&](std::size_t i) {
      return i < call.args.size() && call.args[i].kind() == wf::ValueKind::Text ? call.args[i].AsText() : std::string();
    };
    // A missing or non-text argument becomes an empty text. Only a non-zero integer as argument 2
    // makes the box cancelable, so a short call gives false here although the struct's own default
    // is true.
    HostDialogRequest r{text(0), text(1),
                        call.args.size() > 2 && call.args[2].kind() == wf::ValueKind::Int && call.args[2].AsInt() != 0,
                        text(3), text(4)};
    if (headless)
      h.Send(kReceiver, "OnDialogOK", "");
    else
      Show(r);
    return wf::Value();
  });
}

void HostDialog::Show(const HostDialogRequest& request) {
  // The replaced dialog goes without an answer: no message is posted for it.
  if (wf::SceneObject* old = current()) wf::Destroy(old);
  auto* root = wf::SceneObject::Create("HostDialog");
  root->AddComponent<wf::UIRoot>();
  wf::DontDestroyOnLoad(root);
  auto* panel = Child(root, "panel", {0, 0, 0})->AddComponent<wf::UIPanel>();
  panel->set_depth(kDepth);
  wf::SceneObject* p = &panel->gameObject();
  // A veil over the whole screen: it dims the game and takes every touch that misses the box.
  wf::SceneObject* veil = Child(p, "veil", {0, 0, 0});
  veil->AddComponent<wf::BoxCollider>();
  auto* dim = Box(veil, "plain", 10, 10, {0, 0, 0, 0.55f}, 0);
  // The anchors reach 10 units past each side of the root, so the 10 by 10 size above is only a
  // start.
  dim->SetAnchor(&root->transform(), -10, -10, 10, 10);
  // This does not depend on the cancel button: a cancelable request with an empty cancel text can
  // still be cancelled by a tap on the veil.
  if (request.cancelable) wf::UIEventListener::Get(veil)->onClick = wf::UIEventListener::ObjectHandler::Bind<&Cancel>();
  wf::SceneObject* box = Child(p, "box", {0, 0, 0});
  // No listener goes with this collider. It catches taps on the bare parts of the box, which would
  // otherwise reach the veil and could cancel.
  box->AddComponent<wf::BoxCollider>();
  Box(box, "box", 560, 320, {0.96f, 0.96f, 0.98f, 1}, 1);
  Text(box, "title", {0, 115, 0}, 500, 44, request.title, 30, 2);
  auto* content = Text(box, "content", {0, 20, 0}, 500, 120, request.content, 24, 2);
  content->set_overflowMethod(wf::UILabel::Overflow::ClampContent);
  const bool two = !request.cancelText.empty();
  // A lone OK is centred. With two, the centres are 240 apart and each button is 180 wide, which
  // leaves a gap of 60.
  Button(box, "ok", two ? 120.0f : 0.0f, request.okText.empty() ? "OK" : request.okText, true);
  if (two) Button(box, "cancel", -120, request.cancelText, false);
  Art().shown = wf::Ref<wf::SceneObject>(root);
}

wf::SceneObject* HostDialog::current() {
  // Find may give null when no art has been made yet, and that counts as no dialog.
  auto* art = wf::Application::Current().Find<DialogArt>();
  return art ? art->shown.Alive() : nullptr;
}

void HostDialog::Answer(bool ok) {
  wf::SceneObject* shown = current();
  if (!shown) return;  // a second tap in the same frame: already answered
  wf::Destroy(shown);
  // Cleared at once, so that another Answer gets null from current() and posts nothing.
  Art().shown = {};
  wf::HostMessages::Instance().Post({kReceiver, ok ? "OnDialogOK" : "OnDialogCancel", ""});
}

}  // namespace app

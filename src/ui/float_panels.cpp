/*
 * Builds the simple floating panels from a table, where each row gives a panel id, the kind of
 * content it shows, the nodes it writes to and the tweens it plays. MakeFloatPanel picks the row,
 * OnAwake finds the nodes that row needs, and Init turns its tweens into moves of the panel.
 * SetFile then fills in the arguments of a show and starts it, and the tween marked as the death
 * ends it. Panels that show a loaded effect differ: they play only when the load has answered, and
 * give up their references at the end.
 */
#include "ui/float_panels.h"

#include <algorithm>
#include <array>

#include "core/scene_node.h"
#include "fight/fight_assets.h"
#include "platform/base/codec.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "ui/ui_assets.h"
#include "ui/ui_effect.h"

namespace game {

// Chooses how SetFile reads its arguments; a new kind needs a case there, and in OnAwake if it has
// nodes of its own.
enum class PanelContent { None, Toast, Text, Grade, Texts, Rewards, Titles, Restart, Effect };
enum class TweenKind { Scale, Alpha, Rise };

struct PanelTween {
  TweenKind kind;
  float from, to;  // a rise goes up by `to`
  float duration, delay;
  // Each row of the table marks one tween, and it is one that ends no earlier than the others;
  // marking a shorter one would cut the rest off.
  bool death = false;
};

// A null path means that the panel has no such node; Node turns it into an empty reference.
struct FloatPanelSpec {
  std::int32_t id;
  PanelContent content;
  const char* labelPath;   // the label read by the content, or null
  const char* spritePath;  // the sprite read by the content, or null
  std::vector<PanelTween> tweens;
};

namespace {

using K = TweenKind;
constexpr PanelTween Scale(float f, float t, float d, float delay = 0, bool death = false) {
  return {K::Scale, f, t, d, delay, death};
}
constexpr PanelTween Alpha(float f, float t, float d, float delay = 0, bool death = false) {
  return {K::Alpha, f, t, d, delay, death};
}
constexpr PanelTween Rise(float up, float d, float delay = 0, bool death = false) {
  return {K::Rise, 0, up, d, delay, death};
}
// The panel pops to 1.1 and back within 0.2 s, fades to 0.3 between 0.7 s and 1.0 s, and rises by
// 400 from 0.1 s to 1.1 s, where the rise ends the show.
const std::vector<PanelTween> kAddAttTweens = {Scale(0.5f, 1.1f, 0.1f), Scale(1.1f, 1, 0.1f, 0.1f),
                                               Alpha(1, 0.3f, 0.3f, 0.7f), Rise(400, 1, 0.1f, true)};
const std::vector<PanelTween> kLevelUpTweens = {Alpha(1, 0.3f, 1, 0.5f), Rise(400, 1, 0.5f, true)};
// The scale does not change; the tween only keeps the panel up for 0.8 s.
const std::vector<PanelTween> kStarTweens = {Scale(1, 1, 0.8f, 0, true)};

const std::vector<FloatPanelSpec>& Specs() {
  using C = PanelContent;
  // Built on the first call, and it copies the tween lists above, so it must not be called before
  // those have been constructed.
  static const std::vector<FloatPanelSpec> specs = {
      {1, C::Toast, "Sprite/Label", "Sprite", {Scale(1, 1, 1.2f), Alpha(1, 0, 0.8f, 0.8f, true)}},
      {6,
       C::Text,
       "Label",
       nullptr,
       {Scale(0.5f, 1.1f, 0.1f), Scale(1.1f, 1, 0.1f, 0.1f), Alpha(1, 0.3f, 0.45f, 0.7f, true), Rise(400, 1)}},
      {7, C::None, nullptr, nullptr, kLevelUpTweens},
      {8, C::Text, "Label", nullptr, {Alpha(1, 0.3f, 0.5f, 1.5f), Rise(200, 0.5f, 1.5f, true)}},
      {9,
       C::Grade,
       nullptr,
       "Sprite_teamSkill_grade",
       {Scale(0.5f, 1.1f, 0.03f), Scale(1.1f, 1.2f, 0.02f, 0.03f), Scale(1.2f, 1.5f, 0.01f, 0.05f),
        Alpha(1, 1, 0.3f, 0.2f, true)}},
      {10, C::Text, "Label", nullptr, kAddAttTweens},
      {11, C::Text, "Label", nullptr, kAddAttTweens},
      {13, C::Text, "Label", nullptr, kAddAttTweens},
      {14, C::Restart, nullptr, nullptr, kStarTweens},
      {15, C::Restart, nullptr, nullptr, kStarTweens},
      {16, C::Restart, nullptr, nullptr, kStarTweens},
      {17, C::None, nullptr, nullptr, kLevelUpTweens},
      {18, C::Texts, nullptr, nullptr, {Alpha(1, 0.3f, 1, 0.5f), Rise(80, 1, 0.5f, true)}},
      {19, C::Rewards, "Label", nullptr, {Alpha(1, 0.3f, 0.5f, 0.5f), Rise(400, 0.5f, 0.5f, true)}},
      {21, C::Text, "Label", nullptr, {Scale(0.5f, 1, 0.15f), Alpha(1, 0.3f, 0.1f, 2, true)}},
      {22, C::Titles, nullptr, "Text", {Scale(0.5f, 1, 0.15f), Alpha(1, 0.3f, 0.1f, 3, true)}},
      {23, C::None, nullptr, nullptr, {Alpha(1, 0, 0.25f, 0.2f, true)}},
      {26, C::Effect, nullptr, nullptr, {Alpha(1, 1, 2, 0, true)}},
  };
  return specs;
}

template <class T>
wf::Ref<T> Node(wf::SceneObject* root, const char* path) {
  if (!root || !path) return {};
  wf::Transform* t = root->transform().Find(path);
  return wf::Ref<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

}  // namespace

// An id without a row, such as 12, gives null, which the caller has to expect.
std::shared_ptr<FloatTextUnit> MakeFloatPanel(std::int32_t textId) {
  for (const FloatPanelSpec& spec : Specs())
    if (spec.id == textId) return std::make_shared<SimpleFloatPanel>(spec);
  return nullptr;
}

std::int32_t SimpleFloatPanel::FloatID() const { return spec_.id; }

void SimpleFloatPanel::OnAwake(wf::SceneObject* viewGO) {
  FloatTextUnit::OnAwake(viewGO);
  label = Node<wf::UILabel>(viewGO, spec_.labelPath);
  sprite = Node<wf::UISprite>(viewGO, spec_.spritePath);
  if (spec_.content == PanelContent::Titles) sprite2 = Node<wf::UISprite>(viewGO, "Text02");
  // Labels that are switched off at this moment are left out; the order found here decides which
  // argument goes to which label.
  if (spec_.content == PanelContent::Texts && viewGO)
    for (wf::UILabel* l : viewGO->GetComponentsInChildren<wf::UILabel>(false)) labels.emplace_back(l);
  if (spec_.content == PanelContent::Effect && viewGO) uiEffect = wf::Ref<UIEffect>(viewGO->GetComponent<UIEffect>());
}

void SimpleFloatPanel::OnDestroy() {
  FloatTextUnit::OnDestroy();
  label.Reset();
  labels.clear();
  sprite.Reset();
  sprite2.Reset();
  uiEffect.Reset();
  effect.Reset();
}

void SimpleFloatPanel::Init() {
  wf::SceneObject* panel = root();
  if (!panel) return;
  // The starting place is read once, before any tween has moved the panel, so that each rise
  // begins from the same spot.
  const wf::Vector3 start = panel->transform().localPosition();
  for (const PanelTween& t : spec_.tweens) {
    wf::Action call = t.death ? DeathCall() : wf::Action();
    switch (t.kind) {
      case K::Scale: MoveScale(t.from, t.to, t.duration, t.delay, call); break;
      case K::Alpha: MoveAlpha(t.from, t.to, t.duration, t.delay, call); break;
      case K::Rise: MovePosition(start, t.to, t.duration, t.delay, call); break;
    }
  }
  if (wf::UISprite* second = sprite2.Alive()) second->gameObject().SetActive(false);
}

void SimpleFloatPanel::SetFile(const wf::ValueArray& args) {
  switch (spec_.content) {
    // Toast, Effect and Restart return because they see to Play themselves; the other kinds leave
    // the switch and share the Play at its end.
    case PanelContent::Toast: ShowToast(args); return;
    case PanelContent::Text:
      if (wf::UILabel* l = label.Alive()) l->set_text(FloatArg(args, 0).ToText());
      break;
    case PanelContent::Grade:
      if (wf::UISprite* s = sprite.Alive()) s->set_spriteName(getSpriteName(FloatArg(args, 0).AsInt()));
      break;
    case PanelContent::Texts: ShowTexts(args); break;
    case PanelContent::Rewards:
      FloatArg(args, 0).AsUInt();
      FloatArg(args, 1).AsUInt();
      break;
    case PanelContent::Titles: ShowTitles(args); break;
    case PanelContent::Effect: LoadEffect(args); return;
    case PanelContent::Restart:
      Play();
      if (wf::SceneObject* panel = root()) {
        // Switching the panel off and on again makes the components on it go through their disable
        // and enable steps, so what they start on enabling starts anew for each show.
        panel->SetActive(false);
        panel->SetActive(true);
      }
      return;
    case PanelContent::None: break;
  }
  Play();
}

std::string SimpleFloatPanel::OwnershipNotice() {
  return wf::Base64Decode(wf::Settings::Instance().TextOr("ui.ownershipNotice", ""));
}

int SimpleFloatPanel::ToastWidth(const std::string& text) {
  // Each UTF-16 unit adds 35 to a margin of 80, within 290 and 1000: 10 units give 430, 3 give 185
  // and so 290, and 27 give 1025 and so 1000.
  return std::clamp(wf::Utf16Length(text) * 35 + 80, 290, 1000);
}

std::string SimpleFloatPanel::getSpriteName(std::int32_t grade) {
  static constexpr std::array<const char*, 4> kGrades = {"ruojitxt", "rencaitxt", "niubitxt", "diaobaotxt"};
  // Grades count from 1 and the array from 0, so grade 3 takes entry 2, "niubitxt". A grade
  // outside 1 to 4 gets the first name instead of reading past the array.
  return grade >= 1 && grade <= 4 ? kGrades[static_cast<std::size_t>(grade - 1)] : "ruojitxt";
}

void SimpleFloatPanel::ShowToast(const wf::ValueArray& args) {
  std::string text = FloatArg(args, 0).ToText();
  // The second argument is optional, hence the size test before it is read. The text is replaced
  // only if the decoded notice is not empty.
  if (args.size() > 1 && args[1].ToText().find("101") != std::string::npos) {
    std::string notice = OwnershipNotice();
    if (!notice.empty()) text = std::move(notice);
  }
  if (wf::UILabel* l = label.Alive()) l->set_text(text);
  // Measured after the possible replacement, so the background fits the text that is really shown.
  if (wf::UISprite* bg = sprite.Alive()) bg->set_width(ToastWidth(text));
  Play();
}

// A one-name title hides the second sprite of an earlier two-name one.
void SimpleFloatPanel::ShowTitles(const wf::ValueArray& args) {
  if (wf::UISprite* s = sprite.Alive()) {
    s->set_spriteName(WithoutCarriageReturns(FloatArg(args, 0).ToText()));
    // Has to follow the change of name, since it sizes the sprite from the picture it now has.
    s->MakePixelPerfect();
  }
  wf::UISprite* second = sprite2.Alive();
  if (!second) return;
  if (args.size() == 2) {
    second->set_spriteName(WithoutCarriageReturns(args[1].ToText()));
    second->gameObject().SetActive(true);
  } else {
    second->gameObject().SetActive(false);
  }
}

void SimpleFloatPanel::ShowTexts(const wf::ValueArray& args) {
  // Surplus arguments are ignored, and labels beyond the last argument keep their text.
  const std::size_t n = std::min(args.size(), labels.size());
  for (std::size_t i = 0; i < n; ++i) {
    const wf::Value& v = args[i];
    // An argument that is not text still uses up its place: with "a", 5, "c", labels 0 and 2 are
    // written and label 1 stays as it was.
    if (v.kind() != wf::ValueKind::Text) continue;
    if (wf::UILabel* l = labels[i].Alive()) l->set_text(v.AsText());
  }
}

void SimpleFloatPanel::LoadEffect(const wf::ValueArray& args) {
  effectName = FloatArg(args, 0).ToText();
  // The answer may come after the panel is gone, so the callback holds a reference it can test,
  // not a bare pointer.
  FightAssets::LoadAssetAsync("Effect/skillUIeffect/" + effectName + ".prefab",
                              [self = wf::Ref<SimpleFloatPanel>(this)](wf::Object* asset) {
                                if (SimpleFloatPanel* panel = self.Alive()) panel->OnEffectLoaded(asset);
                              });
}

// A panel destroyed before its effect arrived ignores it; a failed load still plays its two seconds.
void SimpleFloatPanel::OnEffectLoaded(wf::Object* asset) {
  wf::SceneObject* panel = root();
  if (!panel || disposed) return;
  if (wf::SceneObject* made = InstantiateAsset(asset)) {
    // The effect is made a child first, so that it is already under the panel when the UIEffect
    // component is enabled and initialised.
    SceneNodeHierarchy::ChangeParent(made, panel, true);
    effect = wf::Ref<wf::SceneObject>(made);
    if (UIEffect* ui = uiEffect.Alive()) {
      ui->set_enabled(true);
      ui->Init();
    }
  }
  Play();
}

void SimpleFloatPanel::Death() {
  // An effect panel is not kept for another show: it drops its references, and the disposed mark
  // makes OnEffectLoaded ignore a load that answers later.
  if (spec_.content != PanelContent::Effect) return FloatTextUnit::Death();
  OnDestroy();
  disposed = true;
}

}  // namespace game

// The copper exchange board, which stays until tapped, and the 2D effect that flies from a world point into the UI.
#include "core/estring.h"
#include "core/scene_node.h"
#include "core/util.h"
#include "fight/fight_assets.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "ui/float_result_nodes.h"
#include "ui/float_result_panels.h"
#include "ui/ui_assets.h"

namespace game {

using namespace float_nodes;

// --- copper exchange ---

void Float_exchange_copper::OnAwake(wf::SceneObject* viewGO) {
  FloatTextUnit::OnAwake(viewGO);
  one = ObjectRef(viewGO, "Obj_one");
  normalTile = ObjectRef(viewGO, "Obj_one/Sprite_normal_tile");
  critTile = ObjectRef(viewGO, "Obj_one/Sprite_crit_tile");
  critCount = Find<wf::UISprite>(viewGO, "Obj_one/Sprite_crit_tile/Sprite_Crit_count");
  oneCopper = Find<wf::UILabel>(viewGO, "Obj_one/Sprite_copper/Label_copper");
  ten = ObjectRef(viewGO, "Obj_ten");
  tenCopper = Find<wf::UILabel>(viewGO, "Obj_ten/Sprite_copper/Label_copper");
  tenCritCount = Find<wf::UILabel>(viewGO, "Obj_ten/Label_critCount");
  background = ObjectRef(viewGO, "Sprite_BG");
}

void Float_exchange_copper::OnDestroy() {
  FloatTextUnit::OnDestroy();
  one.Reset();
  ten.Reset();
  normalTile.Reset();
  critTile.Reset();
  background.Reset();
  critCount.Reset();
  oneCopper.Reset();
  tenCopper.Reset();
  tenCritCount.Reset();
}

// Sets up no tween that would end the show; the tap handler on the background is what calls Death.
void Float_exchange_copper::Init() {
  if (wf::SceneObject* bg = background.Alive())
    wf::UIEventListener::Get(bg)->onClick =
        wf::UIEventListener::ObjectHandler::Bind<&Float_exchange_copper::OnClickBG>(this);
}

void Float_exchange_copper::OnClickBG(wf::SceneObject*) { FloatTextUnit::Death(); }

// Arguments: 0 the number of exchanges, 1 the crits among them, 2 the copper, 3 the crit
// multiplier. Both boards are filled each time, but only one shows: Obj_one for a count below 2,
// Obj_ten from 2 on.
void Float_exchange_copper::SetFile(const wf::ValueArray& args) {
  const std::int32_t count = FloatArg(args, 0).AsInt();
  const std::int32_t crits = FloatArg(args, 1).AsInt();
  const std::int32_t copper = FloatArg(args, 2).AsInt();
  const std::int32_t multiplier = FloatArg(args, 3).AsInt();
  float_nodes::PlaySound(236);
  SetActive(one, count < 2);
  // The two tiles exclude each other: a multiplier of 1 or less shows the normal tile, 2 or more
  // the crit tile.
  SetActive(normalTile, multiplier < 2);
  SetActive(critTile, multiplier > 1);
  // The multiplier itself is the sprite name, so 3 asks for a sprite called "3".
  if (wf::UISprite* s = critCount.Alive()) s->set_spriteName(std::to_string(multiplier));
  SetText(oneCopper, std::to_string(copper));
  SetActive(ten, count > 1);
  SetText(tenCritCount, Util::FormatUIString(3275, {wf::Value(count), wf::Value(crits)}));
  SetText(tenCopper, std::to_string(copper));
  Play();
}

// --- the flying drop effect ---

void Float_3d_drop_effect::OnDestroy() {
  FloatTextUnit::OnDestroy();
  effect.Reset();
  // loadedName names the effect the panel carries and is empty when it carries none, so the two
  // are cleared together.
  loadedName.clear();
  flight.Reset();
}

// Arguments: 0 the effect name, 1 the target, 2 the flight time, 3 the start. The start is a world
// position, while the target is used as a local one, in the space of the panel's parent.
void Float_3d_drop_effect::SetFile(const wf::ValueArray& args) {
  std::string name = FloatArg(args, 0).ToText();
  const wf::Vector3 to = FloatArg(args, 1).AsVector();
  const float seconds = FloatArg(args, 2).AsFloat();
  const wf::Vector3 start = FloatArg(args, 3).AsVector();
  effectName = std::move(name);
  target = to;
  time = seconds;
  if (wf::Transform* t = mTransform.Alive()) t->set_position(start);
  // A reused panel asked for another effect drops the one it carries.
  if (effect && loadedName != effectName) {
    wf::Destroy(effect.Alive());
    effect.Reset();
    loadedName.clear();
  }
  // The right effect is already on the panel, so it flies at once without another load.
  if (effect) return Play();
  IsLife = true;  // flying soon: the next show takes another panel
  // The callback holds a reference that can go dead and the name it was asked for, so a late
  // answer can be matched with what the panel wants by then.
  FightAssets::LoadAssetAsync(EString::EFormat("Effect/{0}_2D.prefab", effectName),
                              [self = wf::Ref<Float_3d_drop_effect>(this), asked = effectName](wf::Object* asset) {
                                if (Float_3d_drop_effect* panel = self.Alive()) panel->OnEffectLoaded(asked, asset);
                              });
}

// A load for a panel that is gone, or for an effect asked before the latest one, is dropped; a failed load flies
// without an effect and the next show asks again.
void Float_3d_drop_effect::OnEffectLoaded(const std::string& name, wf::Object* asset) {
  wf::SceneObject* panel = root();
  // If A is asked and then B before A arrives, A's answer finds effectName at B and stops. If A is
  // asked twice, the second answer finds the effect in place and stops, so no second copy is made.
  if (!panel || disposed || name != effectName || effect) return;
  if (wf::SceneObject* made = InstantiateAsset(asset)) {
    // As a child of the panel the effect is carried along by the panel's own tween.
    SceneNodeHierarchy::ChangeParent(made, panel, true);
    effect = wf::Ref<wf::SceneObject>(made);
    loadedName = name;
  }
  Play();
}

void Float_3d_drop_effect::Play() {
  wf::SceneObject* panel = root();
  if (!panel) return;
  // The tween is made on the first flight and used again later. It starts disabled so that it
  // cannot run before its ends and duration are set.
  if (!flight) {
    auto* made = panel->AddComponent<wf::TweenPosition>();
    made->set_enabled(false);
    made->SetOnFinished(wf::Action::Bind<&Float_3d_drop_effect::FlightDone>(this));
    flight = wf::Ref<wf::TweenPosition>(made);
  }
  wf::TweenPosition* tween = flight.Alive();
  // SetFile has put the panel at its world start; reading that place back as a local position
  // gives both ends of the flight the same space.
  tween->from = panel->transform().localPosition();
  tween->to = target;
  tween->duration = time;
  tween->delay = 0;
  tween->method = wf::UITweener::Method::Linear;
  tween->ResetToBeginning();
  tween->PlayForward();
  IsLife = true;
}

void Float_3d_drop_effect::Death() {
  if (wf::TweenPosition* tween = flight.Alive()) {
    // The tween is stopped and rewound before the panel is parked below, so that it cannot pull
    // the panel back. The effect stays attached for a next show with the same name.
    tween->set_enabled(false);
    tween->ResetToBeginning();
  }
  if (wf::Transform* t = mTransform.Alive()) t->set_localPosition({-2000, -2000, 0});
  IsLife = false;
}

}  // namespace game

// Fast strengthen, whose values fly off to one point, and the refine result, which opens the strengthen master
// board as it ends when the refine reached a new master level.
#include "core/behaviour_util.h"
#include "core/event_bus.h"
#include "core/util.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_widget.h"
#include "ui/float_result_nodes.h"
#include "ui/float_result_panels.h"

namespace game {

using namespace float_nodes;

namespace {

constexpr int kEffectMarks = 8;  // four strengthen items, then four master items

// A path that leads nowhere gives an empty Flight rather than an error; FloatPos checks each tween
// before use, so a missing value does not stop the others.
Float_equip_fast_streng::Flight FlightOf(wf::SceneObject* root, const char* path) {
  Float_equip_fast_streng::Flight f;
  wf::SceneObject* node = NodeAt(root, path);
  if (!node) return f;
  f.label = wf::Ref<wf::UILabel>(node->GetComponent<wf::UILabel>());
  // The position tween keeps its own type because FloatPos rewrites its two ends; scale and alpha
  // are only rewound, played and timed, for which the base type is enough.
  f.position = wf::Ref<wf::TweenPosition>(node->GetComponent<wf::TweenPosition>());
  f.scale = wf::Ref<wf::UITweener>(node->GetComponent<wf::TweenScale>());
  f.alpha = wf::Ref<wf::UITweener>(node->GetComponent<wf::TweenAlpha>());
  return f;
}

}  // namespace

// --- fast strengthen ---

void Float_equip_fast_streng::OnAwake(wf::SceneObject* viewGO) {
  FloatTextUnit::OnAwake(viewGO);
  masterBoard = ObjectRef(viewGO, "Sprite_streng_master");
  masterTitle = Find<wf::UILabel>(viewGO, "Sprite_streng_master/Label_tile");
  masterLeft = FlightOf(viewGO, "Sprite_streng_master/Label_value_left");
  masterRight = FlightOf(viewGO, "Sprite_streng_master/Label_value_right");
  background = Find<wf::UIWidget>(viewGO, "Sprite_streng/TextureBG");
  strengLeft = FlightOf(viewGO, "Sprite_streng/Label_value_left");
  strengRight = FlightOf(viewGO, "Sprite_streng/Label_value_right");
  addCrit = Find<wf::UILabel>(viewGO, "Sprite_streng/Label_addCrit");
  costCopper = Find<wf::UILabel>(viewGO, "Sprite_streng/Label_costCopper");
  effectHolder = ObjectRef(viewGO, "Obj_effect");
}

void Float_equip_fast_streng::OnDestroy() {
  FloatTextUnit::OnDestroy();
  masterBoard.Reset();
  masterTitle.Reset();
  addCrit.Reset();
  costCopper.Reset();
  background.Reset();
  effectHolder.Reset();
  strengLeft = strengRight = masterLeft = masterRight = {};
}

// The panel stays opaque for 1.6 s, then fades from 1 to 0 in 0.3 s, and the end of that fade
// calls Death 1.9 s after the start.
void Float_equip_fast_streng::Init() { MoveAlpha(1, 0, 0.3f, 1.6f, DeathCall()); }

// Arguments: 0 the value for the master title, 1 the master items, 2 the strengthen items, 3 the
// crit text, 4 the copper text. Everything is read and checked before the first change to the
// panel, so arguments that throw leave the earlier picture whole.
void Float_equip_fast_streng::SetFile(const wf::ValueArray& args) {
  // The master board needs both its title value and its items; if either is blank the show runs
  // without it.
  const bool hasMaster = !IsBlank(FloatArg(args, 0)) && !IsBlank(FloatArg(args, 1));
  const std::string streng = FloatArg(args, 2).ToText();
  const std::string crit = FloatArg(args, 3).ToText();
  const std::string copper = FloatArg(args, 4).ToText();
  wf::SceneObject* holder = effectHolder.Alive();
  // MarkItems takes children 0 to 7 by index without checking, so this test has to come before it.
  if (!holder || holder->transform().childCount() < kEffectMarks)
    throw FloatArgsError("fast strengthen: \"Obj_effect\" needs " + std::to_string(kEffectMarks) + " children");
  // Called for its check alone, the result being dropped; SetStrengValue and SetMasterValue split
  // the same texts again once the panel may change.
  Slots(streng, 6, "fast strengthen items");
  if (hasMaster) Slots(FloatArg(args, 1).ToText(), 4, "fast strengthen master items");

  // All marks go off first, since a show without a master calls MarkItems only for children 0 to 3
  // and would otherwise keep the master marks of an earlier show.
  for (int i = 0; i < holder->transform().childCount(); ++i)
    holder->transform().GetChild(i)->gameObject().SetActive(false);
  SetText(addCrit, crit);
  SetText(costCopper, copper);
  if (!hasMaster) {
    SetActive(masterBoard, false);
    SetStrengValue(streng);
    // Set after SetStrengValue on purpose of order: 230 replaces the 444 that a fifth item sets
    // there. In the other branch SetStrengValue runs last, so its 444 and its lower board position
    // stand.
    if (wf::UIWidget* bg = background.Alive()) bg->set_height(230);
  } else {
    SetActive(masterBoard, true);
    if (wf::UIWidget* bg = background.Alive()) bg->set_height(394);
    // A reused panel may still have its board at y 250 from a show with a fifth item, so the
    // normal place is set again each time.
    SetLocal(masterBoard, {-128, 300, 0});
    SetText(masterTitle, Util::FormatUIString(2091, {FloatArg(args, 0)}));
    SetMasterValue(FloatArg(args, 1).ToText());
    SetStrengValue(streng);
  }
  FloatPos();
  Play();
}

// Items 0 to 3 switch the children from firstChild on: 0 for the strengthen items, 4 for the
// master items. With firstChild 4 and only items 0 and 2 filled, children 4 and 6 are on, 5 and 7
// off. It needs at least four items and the child count that SetFile has checked.
void Float_equip_fast_streng::MarkItems(const std::vector<std::string>& items, int firstChild) {
  wf::SceneObject* holder = effectHolder.Alive();
  for (int i = 0; i < 4; ++i)
    holder->transform().GetChild(firstChild + i)->gameObject().SetActive(!items[static_cast<std::size_t>(i)].empty());
}

void Float_equip_fast_streng::SetStrengValue(const std::string& text) {
  const std::vector<std::string> items = Slots(text, 6, "fast strengthen items");
  // Even slots go to the left label and odd ones to the right: 0 and 2, then 4 if filled; 1 and 3,
  // then 5 if filled. Leaving out an empty fifth or sixth item avoids a blank last line.
  std::string left = Lines(items, 0, 2), right = Lines(items, 1, 3);
  if (!items[4].empty()) {
    left += "\n" + items[4];
    // The extra line needs a taller background and a master board 50 units lower; this overrides
    // what SetFile set for the master case just before.
    if (wf::UIWidget* bg = background.Alive()) bg->set_height(444);
    SetLocal(masterBoard, {-128, 250, 0});
  }
  if (!items[5].empty()) right += "\n" + items[5];
  SetText(strengLeft.label, left);
  SetText(strengRight.label, right);
  MarkItems(items, 0);
}

void Float_equip_fast_streng::SetMasterValue(const std::string& text) {
  const std::vector<std::string> items = Slots(text, 4, "fast strengthen master items");
  SetText(masterLeft.label, Lines(items, 0, 2));
  SetText(masterRight.label, Lines(items, 1, 3));
  MarkItems(items, 4);
}

// Starts the four flights. The left and right values start apart, at x -120 and 170, and meet in
// one point for each board: y 250 for the strengthen values, y -160 for the master values, both at
// x 800.
void Float_equip_fast_streng::FloatPos() {
  struct Route {
    Flight* flight;
    wf::Vector3 from, to;
  };
  const Route routes[] = {{&strengLeft, {-120, 138, 0}, {800, 250, 0}},
                          {&masterLeft, {-120, -408, 0}, {800, -160, 0}},
                          {&strengRight, {170, 138, 0}, {800, 250, 0}},
                          {&masterRight, {170, -408, 0}, {800, -160, 0}}};
  for (const Route& r : routes) {
    // The ends are written before the rewind and the start below, so that a reused tween flies the
    // route given here.
    if (wf::TweenPosition* p = r.flight->position.Alive()) p->from = r.from, p->to = r.to;
    for (wf::UITweener* t :
         {static_cast<wf::UITweener*>(r.flight->position.Alive()), r.flight->scale.Alive(), r.flight->alpha.Alive()})
      if (t) {
        t->ResetToBeginning();
        t->PlayForward();
      }
  }
  for (const Route& r : routes)
    for (wf::UITweener* t :
         {static_cast<wf::UITweener*>(r.flight->position.Alive()), r.flight->scale.Alive(), r.flight->alpha.Alive()})
      if (t) t->duration = 0.3f;
}

void Float_equip_fast_streng::Death() {
  FloatTextUnit::Death();
  // Sent after the base class has ended the panel, so listeners run when this show is already
  // over.
  ZEventCenter::DispatchEvent(ZEvent("EV_TEAMFACE_YIJIANQIANGHUA"));
}

// --- refine ---

void Float_equip_refine::OnAwake(wf::SceneObject* viewGO) {
  FloatTextUnit::OnAwake(viewGO);
  refineBoard = ObjectRef(viewGO, "Sprite_jinglian_ditu");
  refineTitle = Find<wf::UILabel>(viewGO, "Sprite_jinglian_ditu/Label_tile");
  refineValue = Find<wf::UILabel>(viewGO, "Sprite_jinglian_ditu/Label_value");
  masterBoard = ObjectRef(viewGO, "Sprite_jinglian_dashi_ditu");
  masterTitle = Find<wf::UILabel>(viewGO, "Sprite_jinglian_dashi_ditu/Label_tile");
  masterValue = Find<wf::UILabel>(viewGO, "Sprite_jinglian_dashi_ditu/Label_value");
}

// A pending end call must not reach a panel that is gone.
void Float_equip_refine::OnDestroy() {
  BehaviourUtil::StopRoutine(dealyID);
  dealyID = 0;
  FloatTextUnit::OnDestroy();
  refineBoard.Reset();
  masterBoard.Reset();
  refineTitle.Reset();
  refineValue.Reset();
  masterTitle.Reset();
  masterValue.Reset();
}

// Argument 0 tells whether a master level was reached, 1 and 2 fill the refine board, and 3 to 9
// are read only when it was. All are read into locals first, so the running show is touched only
// once they have been converted.
void Float_equip_refine::SetFile(const wf::ValueArray& args) {
  const bool reachedMaster = FloatArg(args, 0).AsInt() != 0;
  const std::string title = Util::FormatUIString(40625, {FloatArg(args, 1)});
  const std::string value = FloatArg(args, 2).ToText();
  MasterHandOff next;
  std::string nextTitle, nextValue;
  if (reachedMaster) {
    nextTitle = FloatArg(args, 3).ToText();
    nextValue = FloatArg(args, 4).ToText();
    next.isMaster = true;
    next.masterlv = FloatArg(args, 5).AsInt();
    // The order counts, because the entries are told apart only by place: arguments 6, 7 and 8,
    // then the title from argument 3 in the last place.
    next.floatMasterArr = {FloatArg(args, 6).ToText(), FloatArg(args, 7).ToText(), FloatArg(args, 8).ToText(),
                           nextTitle};
    next.StrKey = FloatArg(args, 9).AsInt();
  }

  ResetToBeginning();
  Clear();  // the earlier shows' tweens go rather than pile up on the panel
  // A short bump: up to 1.1 in the first 0.1 s and, delayed by that same 0.1 s, back to 1 by 0.2
  // s.
  MoveScale(1, 1.1f, 0.1f, 0);
  MoveScale(1.1f, 1, 0.1f, 0.1f);
  // The end call of an earlier show must go, or it would cut this one short: a 1.0 s call made 0.8
  // s ago would end the new show after 0.2 s.
  BehaviourUtil::StopRoutine(dealyID);
  // Forgets the earlier hand-off; otherwise Death would open the master board again after a refine
  // that reached no new level.
  master.Reset();
  SetActive(masterBoard, false);
  SetText(refineTitle, title);
  SetText(refineValue, value);
  const wf::Action end = wf::Action::Bind<&Float_equip_refine::EndCall>(this);
  if (reachedMaster) {
    // With a master the panel sits 200 higher, and the refine board slides down by MOVE_LENGTH
    // between 0.2 s and 0.4 s. When the slide ends the master board appears, and the end call
    // follows at 1.2 s.
    if (wf::Transform* t = mTransform.Alive()) t->set_localPosition({0, 200, 0});
    SetText(masterTitle, nextTitle);
    SetText(masterValue, nextValue);
    if (wf::SceneObject* board = refineBoard.Alive())
      MovePosition(wf::Vector3(0, 0, 0), wf::Vector3(0, -MOVE_LENGTH, 0), 0.2f, 0.2f,
                   wf::Action::Bind<&Float_equip_refine::ShowMasterBoard>(this), board);
    dealyID = BehaviourUtil::DelayCall(1.2f, end);
    master = next;
  } else {
    // Undoes the height of 200 that a show with a master leaves on a reused panel.
    if (wf::Transform* t = mTransform.Alive()) t->set_localPosition({0, 0, 0});
    SetActive(refineBoard, true);
    dealyID = BehaviourUtil::DelayCall(1.0f, end);
  }
  Play();
}

void Float_equip_refine::ShowMasterBoard() { SetActive(masterBoard, true); }

void Float_equip_refine::Death() {
  dealyID = 0;
  // Takes back the slide, since a next show without a master does not place the refine board
  // itself.
  SetLocal(refineBoard, {0, 0, 0});
  SetActive(masterBoard, false);
  // The hand-off uses this panel, so it runs before the base class ends it.
  if (master.isMaster) master.Show(*this);
  FloatTextUnit::Death();
}

}  // namespace game

// The strengthen result and the strengthen master board it opens as it ends.
#include "core/behaviour_util.h"
#include "core/util.h"
#include "platform/render/effects.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_label.h"
#include "ui/float_result_nodes.h"
#include "ui/float_result_panels.h"

namespace game {

using namespace float_nodes;
using Method = wf::UITweener::Method;

// --- one strengthen ---

void Float_equip_streng::OnAwake(wf::SceneObject* viewGO) {
  FloatTextUnit::OnAwake(viewGO);
  masterBoard = ObjectRef(viewGO, "Sprite_jinglian_dashi_ditu");
  SetActive(masterBoard, false);
  resultBox = ObjectRef(viewGO, "tanzi");
  critLabel = Find<wf::UILabel>(viewGO, "tanzi/Label");
  typeLabel = Find<wf::UILabel>(viewGO, "tanzi/Label (1)");
  numberLabel = Find<wf::UILabel>(viewGO, "tanzi/Label (1)/Label (3)");
  valueLabel = Find<wf::UILabel>(viewGO, "tanzi/Label (4)");
  awakenLabel = Find<wf::UILabel>(viewGO, "tanzi/Label_Awaken_txt");
  critEffect = Find<wf::ParticleSystem>(viewGO, "tanzi/Label/ui_qianghuabaoji/ui_qianghuabaoji");
}

void Float_equip_streng::OnDestroy() {
  FloatTextUnit::OnDestroy();
  masterBoard.Reset();
  resultBox.Reset();
  critLabel.Reset();
  typeLabel.Reset();
  numberLabel.Reset();
  valueLabel.Reset();
  awakenLabel.Reset();
  critEffect.Reset();
}

// Hides the parts by scale, not by switching them off, so that the tweens of a show can bring each
// one up in its turn. Init and Death both call it, which gives a first show and a reused panel the
// same start.
void Float_equip_streng::ZeroScales() {
  SetScale(masterBoard, 0);
  SetScale(critLabel, 0);
  SetScale(typeLabel, 0);
  SetScale(numberLabel, 0);
}

void Float_equip_streng::Init() {
  // Keeps the resting place of the type label before any show moves it. SetFile works out both its
  // entrances from this value, so it must not be read again after a show has shifted the label.
  if (wf::SceneObject* type = ObjectOf(typeLabel)) typeLabelPos = type->transform().localPosition();
  ZeroScales();
}

// Argument 0 is the master flag, 1 the crit, 2 to 4 the number, value and awaken texts, 5 the
// title for the master board, and 7 to 11 the rest of the hand-off. The master arguments are read
// only when the flag is 1.
void Float_equip_streng::SetFile(const wf::ValueArray& args) {
  const bool reachedMaster = FloatArg(args, 0).AsInt() == 1;
  const bool crit = FloatArg(args, 1).AsInt() > 0;
  MasterHandOff next;
  if (reachedMaster) {
    next.isMaster = true;
    next.masterlv = FloatArg(args, 7).AsInt();
    // The last place takes the title, argument 5, after the three texts from arguments 8 to 10;
    // the refine panel fills its hand-off in the same order.
    next.floatMasterArr = {FloatArg(args, 8).ToText(), FloatArg(args, 9).ToText(), FloatArg(args, 10).ToText(),
                           FloatArg(args, 5).ToText()};
    next.StrKey = FloatArg(args, 11).AsInt();
  }
  const std::string number = FloatArg(args, 2).ToText();
  const std::string value = FloatArg(args, 3).ToText();
  const std::string awaken = Text(FloatArg(args, 4));

  Clear();  // what an abandoned earlier show may have left
  // Assigned for every show, so a show without a master replaces an earlier hand-off with an empty
  // one and Death opens nothing.
  master = next;
  SetText(numberLabel, number);
  SetText(valueLabel, value);
  SetText(awakenLabel, awaken);
  // A crit moves the whole box 70 to the left; Death puts it back.
  SetLocal(resultBox, crit ? wf::Vector3(-70, 0, 0) : wf::Vector3(0, 0, 0));

  wf::SceneObject* type = ObjectOf(typeLabel);
  wf::SceneObject* num = ObjectOf(numberLabel);
  const float late = crit ? 0.1f : 0.0f;  // a crit plays its mark first
  if (crit) {
    // A tween from 1 to 1 grows nothing: it gives full size to a label that ZeroScales left at 0.
    // Its end, at 0.2 s, sets off the particles. Without a crit the label gets no tween and stays
    // at scale 0.
    if (wf::SceneObject* mark = ObjectOf(critLabel))
      MoveScale(1, 1, 0.1f, 0.1f, wf::Action::Bind<&Float_equip_streng::PlayBaojiEffect>(this), mark, Method::EaseOut);
    if (type) {
      // With a duration of 0 the label is at full size just as its slide from the right starts,
      // both after 0.2 s.
      MoveScale(1, 1, 0, 0.2f, {}, type);
      MovePosition(typeLabelPos + wf::Vector3(MOVE_WIDTH_LENGTH, 0, 0), typeLabelPos, 0.1f, 0.2f, {}, type);
    }
  } else if (type) {
    // Without a crit the label does not slide: it is put 200 to the left of its resting place and
    // stays there for the show.
    type->transform().set_localPosition(typeLabelPos - wf::Vector3(200, 0, 0));
    MoveScale(1, 1, 0.1f, 0.1f, {}, type, Method::EaseOut);
  }
  if (num) {
    // The number shoots up to 4 and falls back to 1. Without a crit it grows from 0.2 s to 0.3 s
    // and shrinks until 0.5 s; with one, each step comes 0.1 s later and it rests at 0.6 s.
    MoveScale(0, 4, 0.1f, 0.2f + late, {}, num, Method::EaseOut);
    MoveScale(4, 1, 0.2f, 0.3f + late, {}, num, Method::EaseOut);
  }
  // Serves as the clock of the show: the scale stays 1, and its end calls Death after 1.0 s, or
  // 1.1 s with a crit.
  MoveScale(1, 1, 0.5f, 0.5f + late, DeathCall());
  Play();
}

void Float_equip_streng::PlayBaojiEffect() {
  if (wf::ParticleSystem* effect = critEffect.Alive()) {
    // Particles left from an earlier crit are removed first, so that the burst starts from
    // nothing.
    effect->Clear();
    effect->Play();
  }
}

// Does the whole ending itself, without the base class: parts back to scale 0, box back in place,
// tweens removed, panel parked far off the screen. IsLife turns false last, after the master board
// has been handed its values.
void Float_equip_streng::Death() {
  ZeroScales();
  SetLocal(resultBox, {0, 0, 0});
  Clear();
  if (wf::Transform* t = mTransform.Alive()) t->set_localPosition({-2000, -2000, 0});
  if (master.isMaster) master.Show(*this);
  IsLife = false;
}

// --- the master board ---

namespace {

// Adds the tweens of type T to a list: with below set, those of the whole subtree including
// switched-off nodes, else those on the node alone. A missing node adds nothing.
template <class T>
void Append(std::vector<wf::Ref<wf::UITweener>>& out, wf::SceneObject* node, bool below) {
  if (!node) return;
  if (below) {
    for (T* t : node->GetComponentsInChildren<T>(true)) out.emplace_back(t);
  } else {
    for (T* t : node->GetComponents<T>()) out.emplace_back(t);
  }
}

}  // namespace

void Float_equip_streng_master::OnAwake(wf::SceneObject* viewGO) {
  FloatTextUnit::OnAwake(viewGO);
  wf::SceneObject* board = NodeAt(viewGO, "Sprite_jinglian_dashi_ditu");
  auto at = [board](const char* path) { return NodeAt(board, path); };
  wf::SceneObject* left = at("Obj_value_left_go");
  wf::SceneObject* right = at("Obj_value_right_go");
  wf::SceneObject* add = at("Obj_add_value_go");
  leftLabels = AllBelow<wf::UILabel>(left);
  rightLabels = AllBelow<wf::UILabel>(right);
  addLabels = AllBelow<wf::UILabel>(add);
  tileLabel = Find<wf::UILabel>(board, "Label_tile_txt");
  tile1Label = Find<wf::UILabel>(board, "Label_tile_1_txt");
  tile2Label = Find<wf::UILabel>(board, "Label_tile_2_txt");

  // The tweens are sorted into lists for PlayMasterTween, which runs the head, column and tail
  // lists; their own delays set the order in which the parts appear.
  Append<wf::TweenScale>(headTweens, at("BG/bg_go"), false);
  Append<wf::TweenScale>(headTweens, at("BG/MasterTile_go"), false);
  for (const char* path : {"BG/MasterTile_go", "Label_tile_txt", "BG/Left_go", "BG/Right_go", "BG/Arrow_go",
                           "Label_tile_1_txt", "Label_tile_2_txt"})
    Append<wf::TweenAlpha>(headTweens, at(path), false);

  wf::SceneObject* arrowLeft = at("BG/ArrowLeft_go");
  for (wf::SceneObject* column : {left, right, arrowLeft}) {
    Append<wf::TweenPosition>(columnTweens, column, true);
    Append<wf::TweenAlpha>(columnTweens, column, true);
  }
  // These position tweens are in columnTweens too, which plays them. This second list gives one
  // handle for each row, by which SetRightValue shows or hides the arrow of row i.
  Append<wf::TweenPosition>(arrowTweens, arrowLeft, true);

  wf::SceneObject* arrowUp = at("BG/ArrowUp_go");
  for (wf::SceneObject* node : {arrowUp, add}) {
    // Only the node's own tweens are taken here, so tweens on the children of the up arrow are not
    // played through this list.
    Append<wf::TweenAlpha>(tailTweens, node, false);
    Append<wf::TweenPosition>(tailTweens, node, false);
  }
  // Kept apart because its delay tells PlayMasterTween when the board may be closed.
  if (add)
    if (auto* t = add->GetComponent<wf::TweenPosition>()) addPositionTween = wf::Ref<wf::UITweener>(t);
  if (arrowUp)
    for (int i = 0; i < arrowUp->transform().childCount(); ++i)
      upMarks.emplace_back(&arrowUp->transform().GetChild(i)->gameObject());

  effectNode = ObjectRef(board, "BG/Obj_effect_go");
  closeArea = ObjectRef(viewGO, "Sprite_jinglian_dashi_ditu/Texture_tex");
}

void Float_equip_streng_master::OnDestroy() {
  // Stops the latest pending call that would allow closing, since the panel it is bound to is
  // going.
  BehaviourUtil::StopRoutine(delayID);
  FloatTextUnit::OnDestroy();
  leftLabels.clear();
  rightLabels.clear();
  addLabels.clear();
  tileLabel.Reset();
  tile1Label.Reset();
  tile2Label.Reset();
  headTweens.clear();
  columnTweens.clear();
  tailTweens.clear();
  arrowTweens.clear();
  upMarks.clear();
  addPositionTween.Reset();
  effectNode.Reset();
  closeArea.Reset();
}

void Float_equip_streng_master::Init() {
  // The scale stays at 1; the tween only counts 0.7 s, after which the effect that SetFile
  // switched off is shown.
  MoveScale(1, 1, 0.7f, 0, wf::Action::Bind<&Float_equip_streng_master::PlayEffect>(this));
  if (wf::SceneObject* area = closeArea.Alive())
    wf::UIEventListener::Get(area)->onClick =
        wf::UIEventListener::ObjectHandler::Bind<&Float_equip_streng_master::OnClickClose>(this);
}

void Float_equip_streng_master::PlayEffect() { SetActive(effectNode, true); }

namespace {

// A column shows one item a label; more items than labels abandon the show.
void FillColumn(const std::vector<wf::Ref<wf::UILabel>>& labels, const std::string& text, const char* what) {
  // The loop goes over the labels, not the items, so each label is written and none keeps the text
  // of an earlier show.
  std::vector<std::string> items = Slots(text, labels.size(), what);
  for (std::size_t i = 0; i < labels.size(); ++i) SetText(labels[i], items[i]);
}

}  // namespace

// The right column comes before the left in the arguments: 0 level, 1 right, 2 left, 3 added, 4
// title, 5 text key. Nothing on the board changes until the row count and all three columns have
// passed their checks.
void Float_equip_streng_master::SetFile(const wf::ValueArray& args) {
  const std::int32_t level = FloatArg(args, 0).AsInt();
  const std::string right = FloatArg(args, 1).ToText();
  const std::string left = FloatArg(args, 2).ToText();
  const std::string added = FloatArg(args, 3).ToText();
  const std::string title = FloatArg(args, 4).ToText();
  const std::int32_t key = FloatArg(args, 5).AsInt();
  const std::size_t rows = Util::SplitStr_commn(right).value_or(std::vector<std::string>{}).size();
  // SetRightValue passes over rows that have no arrow, so without this check a row too many would
  // just lack its marks.
  if (rows > arrowTweens.size() || rows > upMarks.size())
    throw FloatArgsError("master board: " + std::to_string(rows) + " rows for " +
                         std::to_string(std::min(arrowTweens.size(), upMarks.size())) + " arrows");
  // The three calls only check the item counts; the columns are filled from the same texts further
  // down.
  Slots(left, leftLabels.size(), "master board, left column");
  Slots(right, rightLabels.size(), "master board, right column");
  Slots(added, addLabels.size(), "master board, added column");

  float_nodes::PlaySound(241);
  // Taps do nothing until AllowClose, which PlayMasterTween schedules.
  isCanClose = false;
  SetActive(effectNode, false);
  PlayMasterTween();
  masterLv = level;
  SetText(tileLabel, title);
  // The two titles show the step just made: for level 5 the first is formatted with 4 and the
  // second with 5.
  SetText(tile1Label, Util::FormatUIString(key, {wf::Value(masterLv - 1)}));
  SetText(tile2Label, Util::FormatUIString(key, {wf::Value(masterLv)}));
  SetLeftValue(left);
  SetRightValue(right);
  SetAddValue(added);
  Play();
}

void Float_equip_streng_master::SetLeftValue(const std::string& text) { FillColumn(leftLabels, text, "left column"); }

void Float_equip_streng_master::SetAddValue(const std::string& text) { FillColumn(addLabels, text, "added column"); }

void Float_equip_streng_master::SetRightValue(const std::string& text) {
  FillColumn(rightLabels, text, "right column");
  const std::size_t count = Util::SplitStr_commn(text).value_or(std::vector<std::string>{}).size();
  // The rows of the right column decide the marks: with two items, rows 0 and 1 show their arrow
  // and up mark, and rows 2 and 3 hide them. Both are set each time, as an earlier show may have
  // had more rows.
  for (std::size_t i = 0; i < 4; ++i) {
    const bool shown = i < count;
    if (i < arrowTweens.size()) SetActive(arrowTweens[i], shown);
    if (i < upMarks.size()) SetActive(upMarks[i], shown);
  }
}

void Float_equip_streng_master::PlayMasterTween() {
  for (auto* list : {&headTweens, &columnTweens, &tailTweens})
    for (auto& ref : *list)
      if (wf::UITweener* t = ref.Alive()) {
        t->ResetToBeginning();
        t->PlayForward();
        t->duration = 0.1f;
      }
  // An earlier show's call stays pending and may make the board closable sooner.
  const float closeAfter = (addPositionTween ? addPositionTween->delay : 0.0f) + 0.1f;
  // The wait is the delay of the added column's position tween plus the 0.1 s that each tween
  // runs: a delay of 0.6 s makes the board closable after 0.7 s. If that tween is missing, 0.1 s
  // is enough.
  delayID = BehaviourUtil::DelayCall(closeAfter, wf::Action::Bind<&Float_equip_streng_master::AllowClose>(this));
}

void Float_equip_streng_master::OnClickClose(wf::SceneObject*) {
  // A tap that comes too early is dropped, not remembered; the player has to tap again.
  if (isCanClose) FloatTextUnit::Death();
}

}  // namespace game

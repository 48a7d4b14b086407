// The team summary board, laid out top-down by a cursor, and the power counter whose digits roll from the old
// power to the new one.
#include <algorithm>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "platform/base/clock.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "ui/float_result_nodes.h"
#include "ui/float_result_panels.h"

namespace game {

using namespace float_nodes;

// --- the team summary board ---

void Float_Team_Put::OnAwake(wf::SceneObject* viewGO) {
  FloatTextUnit::OnAwake(viewGO);
  // A path the prefab lacks leaves an empty handle. The setters skip such handles, so a renamed
  // node shows up as a part that never changes, not as an error.
  background = Find<wf::UIWidget>(viewGO, "BG_tex");
  fateSprite = ObjectRef(viewGO, "BG_tex/Label_FateTile_sp");
  fateName = Find<wf::UILabel>(viewGO, "BG_tex/Label_FateTile_sp/Label_FateName_txt");
  suitBlock = ObjectRef(viewGO, "BG_tex/Obj_Suit_go");
  suitSeparator = ObjectRef(viewGO, "BG_tex/Obj_Suit_go/Sprite_fengge02_go");
  suitTile1 = Find<wf::UILabel>(viewGO, "BG_tex/Obj_Suit_go/Label_SuitTile01_txt");
  suit1A = Find<wf::UILabel>(viewGO, "BG_tex/Obj_Suit_go/Label_SuitTile01_txt/Label_Suit01A_txt");
  suit1B = Find<wf::UILabel>(viewGO, "BG_tex/Obj_Suit_go/Label_SuitTile01_txt/Label_Suit01B_txt");
  suitTile2Label = Find<wf::UILabel>(viewGO, "BG_tex/Obj_Suit_go/Label_SuitTile02_txt");
  suit2A = Find<wf::UILabel>(viewGO, "BG_tex/Obj_Suit_go/Label_SuitTile02_txt/Label_Suit02A_txt");
  suit2B = Find<wf::UILabel>(viewGO, "BG_tex/Obj_Suit_go/Label_SuitTile02_txt/Label_Suit02B_txt");
  masterBlock = ObjectRef(viewGO, "BG_tex/Obj_master_go");
  strengTile = Find<wf::UILabel>(viewGO, "BG_tex/Obj_master_go/Label_Strengtile_txt");
  refineTile = Find<wf::UILabel>(viewGO, "BG_tex/Obj_master_go/Label_Refinetile_txt");
  masterSeparator = ObjectRef(viewGO, "BG_tex/Obj_master_go/Sprite_fengge03_go");
  attLabel = Find<wf::UILabel>(viewGO, "BG_tex/Label_Att_txt");
}

void Float_Team_Put::OnDestroy() {
  FloatTextUnit::OnDestroy();
  background.Reset();
  for (auto* r : {&fateSprite, &suitBlock, &suitSeparator, &masterBlock, &masterSeparator}) r->Reset();
  for (auto* r : {&fateName, &suitTile1, &suit1A, &suit1B, &suitTile2Label, &suit2A, &suit2B, &strengTile, &refineTile,
                  &attLabel})
    r->Reset();
}

// The scale runs from 1 to 1, so the size holds. The fade waits 1.6 s and takes 0.8 s, and its end
// triggers the death call about 2.4 s after the start.
void Float_Team_Put::Init() {
  MoveScale(1, 1, 1.2f, 0);
  MoveAlpha(1, 0, 0.8f, 1.6f, DeathCall());
}

// The order of the calls is the layout. SetFate gives YPos its starting value, SetSuit and
// SetMaster move it down by what they use, SetAtt puts its label below them, and SetBG measures
// the result.
void Float_Team_Put::SetFile(const wf::ValueArray& args) {
  // A wrong count is only logged here. Extra arguments are ignored, while fewer than 11 make
  // FloatArg throw by the SetSuit call at the latest, which abandons the show.
  if (args.size() != 11) EDebug::LogError("Float_Team_Put弹字参数有误");
  ResetToBeginning();  // a new show restarts the whole timing
  SetFate(FloatArg(args, 7).ToText(), FloatArg(args, 8).ToText());
  SetSuit(FloatArg(args, 5).ToText(), FloatArg(args, 6).ToText(), FloatArg(args, 9).ToText(),
          FloatArg(args, 10).ToText());
  SetMaster(FloatArg(args, 1).ToText(), FloatArg(args, 3).ToText());
  SetAtt(FloatArg(args, 0).ToText());
  SetBG();
  Play();
}

void Float_Team_Put::SetFate(const std::string& name, const std::string& info) {
  if (name.empty() || info.empty()) {
    SetActive(fateSprite, false);
    // Without a fate line the cursor starts at -5. SetAtt later compares with this exact value to
    // learn that nothing was placed above it, so the two must change together.
    YPos = -5;
    return;
  }
  // The line sits at -70 and leaves the cursor at -160 for the next block.
  YPos = -70;
  SetActive(fateSprite, true);
  SetText(fateName, EString::EFormat("[FBCD0DFF]{0}[-]  [00FF00FF]{1}[-]", name, info));
  SetLocalY(fateSprite, static_cast<float>(YPos));
  YPos -= 90;
}

void Float_Team_Put::SetSuit(const std::string& tileA, const std::string& valueA, const std::string& tileB,
                             const std::string& valueB) {
  if (tileA.empty() || valueA.empty()) {
    SetActive(suitBlock, false);
    return;
  }
  // Both lists are split before any node of the block changes, so a list of more than four items
  // throws with the block still as it was.
  const std::vector<std::string> first = Slots(valueA, 4, "first set items");
  const bool second = !tileB.empty() && !valueB.empty();
  const std::vector<std::string> other = second ? Slots(valueB, 4, "second set items") : first;
  SetActive(suitBlock, true);
  SetLocalY(suitBlock, static_cast<float>(YPos));
  SetText(suitTile1, tileA);
  // Items alternate between the two labels: "a,b,c,d" puts a over c in the first and b over d in
  // the second.
  SetText(suit1A, Lines(first, 0, 2));
  SetText(suit1B, Lines(first, 1, 3));
  if (!second) {
    SetActive(suitTile2Label, false);
    // The separator's y is relative to the block and matches the height taken from the cursor: 140
    // for one set, 230 for two. From -160 the cursor goes to -300 or to -390.
    SetLocalY(suitSeparator, -140);
    YPos -= 140;
    return;
  }
  SetActive(suitTile2Label, true);
  SetText(suitTile2Label, tileB);
  SetText(suit2A, Lines(other, 0, 2));
  SetText(suit2B, Lines(other, 1, 3));
  SetLocalY(suitSeparator, -230);
  YPos -= 230;
}

void Float_Team_Put::SetMaster(const std::string& streng, const std::string& refine) {
  if (streng.empty() && refine.empty()) {
    SetActive(masterBlock, false);
    return;
  }
  SetLocalY(masterBlock, static_cast<float>(YPos));
  // Both labels are emptied first because the board is reused, and a line from the previous show
  // would otherwise stay when only one text is given.
  SetText(strengTile, "");
  SetText(refineTile, "");
  SetActive(masterBlock, true);
  SetLocalY(masterSeparator, -60);
  YPos -= 55;
  // A lone refine text takes the upper label, so a single line never leaves a gap above it. One
  // line moves the cursor by 55, two by 110.
  if (streng.empty()) {
    SetText(strengTile, refine);
    return;
  }
  SetText(strengTile, streng);
  if (!refine.empty()) {
    YPos -= 55;
    SetLocalY(masterSeparator, -120);
    SetText(refineTile, refine);
  }
}

void Float_Team_Put::SetAtt(std::string att) {
  if (att.empty()) {
    SetLocalY(masterBlock, -36);
    SetActive(masterSeparator, false);
    SetText(attLabel, "");
    SetLocalY(attLabel, static_cast<float>(YPos));
    return;
  }
  SetActive(masterSeparator, true);
  // A final line break is cut so that it doesn't add an empty line to the label, whose height sets
  // that of the background.
  if (att.back() == '\n') att.erase(att.rfind('\n'));
  // Still -5 means that fate, set and master are all absent. Zero then also tells SetBG that the
  // text stands alone.
  if (YPos == -5) YPos = 0;
  SetLocalY(attLabel, static_cast<float>(YPos - 30));
  SetText(attLabel, att);
}

void Float_Team_Put::SetBG() {
  wf::UILabel* att = attLabel.Alive();
  wf::UIWidget* bg = background.Alive();
  if (!att || !bg) return;
  // The label's y is negative, so subtracting it adds the depth above the text. With the label at
  // -190 and 100 high, the background becomes 35 + 190 + 100 = 325 high.
  const int height = 35 - static_cast<int>(LocalY(attLabel)) + att->height();
  bg->set_height(height);
  // The panel lays out on whole pixels: each half is a whole-number division, truncated towards zero.
  // NOLINTBEGIN(bugprone-integer-division)
  SetLocalY(background, static_cast<float>(height / 2));
  // Only a text that stands alone is placed anew. At 100 high the background is 165, and the label
  // goes to 50 - 82 = -32.
  if (YPos == 0) SetLocalY(attLabel, static_cast<float>(att->height() / 2 + (-height) / 2));
  // NOLINTEND(bugprone-integer-division)
}

// --- the power counter ---

namespace {

constexpr float kRestartAfter = 0.5f;  // a show sooner than this after the last one only changes the new value

int TextLength(std::int32_t v) { return static_cast<int>(std::to_string(v).size()); }

}  // namespace

// Cuts off the places above k, then scales the rest down to its top digit: for 1234 and k = 2, 34
// * 10 / 100 gives 3. Places beyond the number give 0, so 950 in four slots reads 0950.
std::int32_t Float_Fighting_tips::GetPlaceNum(std::int64_t v, int k) {
  std::int64_t p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return static_cast<std::int32_t>(((v % p) * 10) / p);
}

void Float_Fighting_tips::OnAwake(wf::SceneObject* viewGO) {
  FloatTextUnit::OnAwake(viewGO);
  digits = AllBelow<wf::UISprite>(NodeAt(viewGO, "AllNum"));
  // The container's own sprite is taken out so that index 0 is the first digit slot. The rolls get
  // the same treatment, since one slot number addresses both lists.
  if (wf::SceneObject* all = NodeAt(viewGO, "AllNum"))
    std::erase_if(digits, [all](const auto& s) { return &s->gameObject() == all; });
  rolls = AllBelow<wf::UITexture>(NodeAt(viewGO, "AllUV"));
  if (wf::SceneObject* all = NodeAt(viewGO, "AllUV"))
    std::erase_if(rolls, [all](const auto& t) { return &t->gameObject() == all; });
  arrows = ObjectRef(viewGO, "Arrows_go");
  arrow = Find<wf::UISprite>(viewGO, "Arrows_go/Arrows");
  little = Find<wf::UILabel>(viewGO, "Arrows_go/Label_little_txt");
  if (wf::SceneObject* label = ObjectOf(little)) {
    littleAlpha = wf::Ref<wf::UITweener>(label->GetComponent<wf::TweenAlpha>());
    littleScale = wf::Ref<wf::UITweener>(label->GetComponent<wf::TweenScale>());
  }
}

void Float_Fighting_tips::OnDestroy() {
  // The counter leaves the update list before its lists are emptied, because ZUpdate indexes them
  // by slot.
  AllUpdate::RemoveUpdate(shared_from_this());
  FloatTextUnit::OnDestroy();
  digits.clear();
  rolls.clear();
  arrows.Reset();
  arrow.Reset();
  little.Reset();
  littleAlpha.Reset();
  littleScale.Reset();
  n = playIndex = endIndex = 0;
}

void Float_Fighting_tips::Init() {
  MoveScale(0.5f, 1, 0.15f, 0);
  MoveAlpha(1, 0.3f, 0.1f, 2, DeathCall());
}

int Float_Fighting_tips::DigitCount() const { return std::max(TextLength(beforNum), TextLength(curNum)); }

// A first show, or one more than 0.5 s after the last, starts the count anew. A sooner one ignores
// its first argument and keeps the old value, the timers and the running tweens, changing only the
// target. The gap is measured from the latest show, not from the latest restart.
void Float_Fighting_tips::SetFile(const wf::ValueArray& args) {
  const std::int32_t before = FloatArg(args, 0).AsInt();
  const std::int32_t after = FloatArg(args, 1).AsInt();
  const float now = wf::Clock::Instance().time();
  const bool restart = !lastShow || now - *lastShow > kRestartAfter;
  // Checked before any member changes, so a number too long for the slots leaves a running count
  // untouched.
  const int needed = std::max(TextLength(restart ? before : beforNum), TextLength(after));
  if (static_cast<std::size_t>(needed) > digits.size() || static_cast<std::size_t>(needed) > rolls.size())
    throw FloatArgsError("power tips: " + std::to_string(needed) + " digits for " +
                         std::to_string(std::min(digits.size(), rolls.size())) + " slots");

  // Must be set before SetNum, whose digit count takes the longer of the old and new values.
  curNum = after;
  if (restart) {
    float_nodes::PlaySound(228);
    ResetToBeginning();
    // These two tweens come with the prefab and are not in tweenList, so the reset above doesn't
    // reach them.
    for (wf::UITweener* t : {littleAlpha.Alive(), littleScale.Alive()})
      if (t) {
        t->delay = 0.5f;
        t->ResetToBeginning();
        t->PlayForward();
      }
    beforNum = before;
    // The slot at index i starts rolling at about 0.3 + 0.1 * i seconds and stops at about 1 + 0.1
    // * i. Four digits are thus done near 1.3 s, before the fade that Init delays by 2 s.
    playIndex = 0, playTime = 0.3f, endIndex = 0, endTime = 1;
    SetNum(beforNum);
  } else if (DigitCount() > n) {
    // The new value is longer than the digits laid out: lay them out again, keeping the digits already stopped.
    SetNum(beforNum);
    for (int i = 0; i < std::min(endIndex, n); ++i) SetEnd(i);
  }
  lastShow = now;
  upRate = curNum > beforNum ? -1.8f : 1.8f;
  if (beforNum < curNum) {
    SetLocal(little, {0, 45, 0});
    // The difference is taken in 64 bits, as two 32-bit values can lie further apart than 32 bits
    // hold.
    SetText(little, EString::EFormat("[00ff00]+{0}", std::to_string(std::int64_t{curNum} - beforNum)));
  } else {
    SetLocal(little, {0, -77, 0});
    SetText(little, EString::EFormat("[ff0000]-{0}", std::to_string(std::int64_t{beforNum} - curNum)));
  }
  AllUpdate::AddUpdate(shared_from_this());
  if (wf::UISprite* s = arrow.Alive()) s->set_spriteName(beforNum < curNum ? "jiantoushang" : "jiantouxia");
  for (auto& t : rolls) SetActive(t, false);
  Play();
}

// Slot 0 shows the highest place, hence n - i. Going from 950 to 1020 lays out four slots that
// first read 0950, with the arrows 100 to the right of the last one.
void Float_Fighting_tips::SetNum(std::int32_t num) {
  n = DigitCount();
  if (wf::SceneObject* last = ObjectOf(digits[static_cast<std::size_t>(n - 1)]))
    SetLocal(arrows, {last->transform().localPosition().x + 100, 10, 0});
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const bool shown = static_cast<int>(i) < n;
    SetActive(digits[i], shown);
    if (shown)
      if (wf::UISprite* s = digits[i].Alive())
        s->set_spriteName(std::to_string(GetPlaceNum(num, n - static_cast<int>(i))));
  }
}

void Float_Fighting_tips::SetUV(int slot) {
  SetActive(rolls[static_cast<std::size_t>(slot)], true);
  SetActive(digits[static_cast<std::size_t>(slot)], false);
}

// Reads the digit from curNum at the moment of stopping, so a target changed in mid-roll still
// shows in the slots that have not stopped yet.
void Float_Fighting_tips::SetEnd(int slot) {
  SetActive(rolls[static_cast<std::size_t>(slot)], false);
  SetActive(digits[static_cast<std::size_t>(slot)], true);
  if (wf::UISprite* s = digits[static_cast<std::size_t>(slot)].Alive())
    s->set_spriteName(std::to_string(GetPlaceNum(curNum, n - slot)));
}

// At most one slot starts and one stops in a frame, so a long frame delays the rest instead of
// skipping them. Starting comes first: a slot that does both in one frame ends on its digit.
void Float_Fighting_tips::ZUpdate() {
  const float dt = wf::Clock::Instance().deltaTime();
  for (auto& ref : rolls)
    if (wf::UITexture* t = ref.Alive()) {
      wf::UVRect uv = t->uvRect();
      uv.y += upRate * dt;
      t->set_uvRect(uv);
    }
  playTime -= dt;
  if (playTime <= 0 && playIndex < n) {
    SetUV(playIndex);
    ++playIndex;
    playTime = 0.1f;
  }
  endTime -= dt;
  if (endTime <= 0 && endIndex < n) {
    endTime = 0.1f;
    SetEnd(endIndex);
    ++endIndex;
  }
}

void Float_Fighting_tips::Death() {
  AllUpdate::RemoveUpdate(shared_from_this());
  FloatTextUnit::Death();
  ZEventCenter::DispatchEvent(ZEvent("EV_TEAMFACE_FIGHTINGFLOAT"));
}

}  // namespace game

/*
 * Adds up the damage of the skill in use and runs a label up to the total. The skill event opens a
 * count and sets funType, which decides whether the hero or the team overloads of AddSkillHurt and
 * Play take effect. The sum grows while isUsing_ is set; Play copies it into the target and starts
 * the run, and ZUpdate advances the label until Close settles it and shrinks the panel. The tick
 * object carries the updates and must be registered in OnAwake and removed in OnDestroy.
 */
#include "ui/skill_hurt_show.h"

#include <cmath>

#include "combat/rules/skill.h"
#include "combat/rules/team_skill_mgr.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "data/cs_datacfg_manager.h"
#include "data/skill_cfg.h"
#include "fight/fight_assets.h"
#include "fight/update_tick.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/tween/tween_helper.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_widget.h"
#include "presentation/asset_go_list.h"

namespace game {
namespace {

constexpr const char* kSkillUsed = "SKILL_USING_SUCCESS";
constexpr std::int32_t kHeroSkill = 1, kTeamSkill = 2;
// The aura type also collects damage by unit id and counts up more slowly; the silent type never
// starts a display.
constexpr std::int32_t kAuraTeamSkillType = 3, kSilentTeamSkillType = 4;

template <class T>
wf::Ref<T> At(wf::Transform& root, const char* path) {
  wf::Transform* t = root.Find(path);
  return wf::Ref<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}

void SetScale(wf::SceneObject* o, float s) {
  if (o) o->transform().set_localScale({s, s, s});
}

void ScaleBy(wf::SceneObject* o, float s, float time, float delay) {
  if (!o) return;
  wf::TweenHelperArgs args;
  args.time = time;
  args.delay = delay;
  wf::TweenHelper::ScaleTo(o, {s, s, s}, args);
}

}  // namespace

// The tick is shared with the update list and points back here with a plain pointer, so the
// destructor and OnDestroy both clear that pointer.
SkillHurtShow::SkillHurtShow() : tick_(std::make_shared<UpdateTick<SkillHurtShow>>(this)) {}

SkillHurtShow::~SkillHurtShow() { static_cast<UpdateTick<SkillHurtShow>*>(tick_.get())->owner = nullptr; }

void SkillHurtShow::Listen(bool on) {
  auto listener = EventFunc<ZEvent>::Bind<&SkillHurtShow::StartUsingSkill>(this);
  if (on)
    ZEventCenter::AddEventListener(kSkillUsed, listener);
  else
    ZEventCenter::RemoveEventListener(kSkillUsed, listener);
}

void SkillHurtShow::OnAwake(wf::SceneObject* panel) {
  AllUpdate::AddUpdate(tick_);
  gameObject = wf::Ref<wf::SceneObject>(panel);
  if (panel) {
    wf::Transform& root = panel->transform();
    mTransform = wf::Ref<wf::Transform>(&root);
    _labelHurt = At<wf::UILabel>(root, "SpriteBG/Hurt_go/Label_hurt");
    _sprite_font = At<wf::UISprite>(root, "SpriteBG/Hurt_go/Sprite_tile");
    _panel = wf::Ref<wf::UIPanel>(panel->GetComponent<wf::UIPanel>());
    _spriteBg = At<wf::UISprite>(root, "SpriteBG");
    if (wf::Transform* hurt = root.Find("SpriteBG/Hurt_go")) {
      // PulseTween addresses two scale tweens by index, one to grow and one to settle, so missing
      // ones are added and both start disabled.
      auto tweens = hurt->gameObject().GetComponents<wf::TweenScale>();
      while (tweens.size() < 2) tweens.push_back(hurt->gameObject().AddComponent<wf::TweenScale>());
      for (wf::TweenScale* t : tweens) {
        t->set_enabled(false);
        spriteBgTs.emplace_back(t);
      }
    }
  }
  // The panel is hidden by its alpha and stays active; ShowPanel brings it back.
  if (wf::UIPanel* p = _panel.Alive()) p->set_alpha(0);
  FightAssets::LoadAssetAsync(kFontsPath, [life = life(), this](wf::Object* asset) {
    // The load may finish after this object is gone. The captured life flag is tested first
    // because reading tick_ needs a living object; an empty owner means OnDestroy has already run.
    if (!life->alive || !tick_ || !static_cast<UpdateTick<SkillHurtShow>*>(tick_.get())->owner) return;
    fontList = wf::Ref<AssetGOList>(AssetGOList::OfAsset(asset));
  });
  Listen(true);
}

void SkillHurtShow::OnDestroy() {
  Listen(false);
  AllUpdate::RemoveUpdate(tick_);
  static_cast<UpdateTick<SkillHurtShow>*>(tick_.get())->owner = nullptr;
  gameObject.Reset();
  mTransform.Reset();
  _labelHurt.Reset();
  _sprite_font.Reset();
  _panel.Reset();
  _spriteBg.Reset();
  spriteBgTs.clear();
  fontList.Reset();
}

void SkillHurtShow::StartUsingSkill(ZEvent& ev) {
  wf::Value first = ev.arg, second = ev.arg1;
  // The event carries its two values either singly or in a list, and a list takes precedence. The
  // second value tells the kind of skill; the first is a hero id for a hero skill and a team skill
  // type otherwise.
  if (ev.args) {
    first = ev.args->size() > 0 ? (*ev.args)[0] : wf::Value();
    second = ev.args->size() > 1 ? (*ev.args)[1] : wf::Value();
  }
  if (second.IsNone()) return;
  if (second.ToInt() == kHeroSkill) {
    teamSkillType = 0;
    palyTimes = 0;
    funType = kHeroSkill;
    CombatEntity* hero = CombatLink::Current().GetHeroByID(first.ToInt()).Alive();
    std::shared_ptr<Skill> skill = hero ? hero->GetActiveSkill() : nullptr;
    if (!skill) return;
    _heroId = hero->id;
    _skillId = skill->mTplID;
    skillCfg* row = CSDatacfgManager::Instance().GetskillCfg(_skillId);
    if (!row || row->type != 0) return;
    _sumHurt = 0;
    // One count per target; RemoveShootSkillChild takes them off until the last one ends the
    // skill.
    _shootSkillChildNum = row->target_num;
    isUsing_ = true;
    return;
  }
  funType = kTeamSkill;
  palyTimes = 0;
  _heroId = 0;
  _skillId = 0;
  _shootSkillChildNum = 0;
  _sumHurt = 0;
  teamSkillType = first.ToInt();
  isUsing_ = true;
}

bool SkillHurtShow::IsTracked(const CombatEntity* hero, std::int32_t skillId) const {
  return hero && hero->id == _heroId && skillId == _skillId;
}

void SkillHurtShow::AddSkillHurt(CombatEntity* hero, CombatEntity*, std::int32_t hurt, std::int32_t skillId) {
  if (!isUsing_) return;
  const bool heroSkill = funType == kHeroSkill && IsTracked(hero, skillId);
  // A teamSkillType of 0 means that no team skill is open, so it must not match a skill for which
  // the lookup returns 0.
  const bool teamSkill = funType == kTeamSkill && teamSkillType != 0 &&
                         TeamSkillMgr::Instance().isTeamSkillAndType(skillId) == teamSkillType;
  if (heroSkill || teamSkill) _sumHurt += hurt;
}

// This overload has no skill id to match, so aura damage is recognised by the unit that deals it.
void SkillHurtShow::AddSkillHurt(CombatEntity* entiy, CombatEntity*, std::int32_t hurt) {
  if (funType == kTeamSkill && isUsing_ && teamSkillType == kAuraTeamSkillType && entiy && entiy->id == kAuraUnitId)
    _sumHurt += hurt;
}

// Visual projectiles have no hero behind them: nothing to count down.
void SkillHurtShow::RemoveShootSkillChild(CombatEntity* hero, std::int32_t skillId) {
  if (!hero || !isUsing_ || !IsTracked(hero, skillId)) return;
  // The test uses the value before the decrement: with 3 targets the calls see 3, 2 and 1, and the
  // third one goes on to play. A count that starts at 0 ends on the first call.
  const std::int32_t before = _shootSkillChildNum--;
  if (before > 1) return;
  _shootSkillChildNum = 0;
  skillCfg* row = CSDatacfgManager::Instance().GetskillCfg(skillId);
  Play(hero, row ? row->fun_type : 0, skillId, true);
}

// Scales evenly on all axes. An index without a tween, or a tween that is gone, is ignored.
void SkillHurtShow::PulseTween(std::size_t which, float from, float to, float duration, float delay, bool pingpong,
                               bool reset) {
  if (which >= spriteBgTs.size()) return;
  wf::TweenScale* t = spriteBgTs[which].Alive();
  if (!t) return;
  t->from = {from, from, from};
  t->to = {to, to, to};
  t->duration = duration;
  t->delay = delay;
  t->style = pingpong ? wf::UITweener::Style::PingPong : wf::UITweener::Style::Once;
  if (reset) t->ResetToBeginning();
  t->PlayForward();
}

// A shrink still pending from the last count would hide this show: it goes first.
void SkillHurtShow::ShowPanel() {
  if (wf::UIPanel* p = _panel.Alive()) p->set_alpha(1);
  if (wf::UISprite* bg = _spriteBg.Alive()) {
    wf::TweenHelper::Stop(&bg->gameObject(), wf::TweenHelper::Kind::Scale);
    SetScale(&bg->gameObject(), 1);
  }
}

void SkillHurtShow::Play(CombatEntity* hero, std::int32_t type, std::int32_t skillId, bool isLast) {
  // A total of zero or less shows nothing, so a skill that did no damage never opens the panel.
  if (funType != kHeroSkill || !isUsing_ || !IsTracked(hero, skillId) || _sumHurt <= 0) return;
  if (isLast) isUsing_ = false;
  // Only the first call opens the panel and starts the run; later hits of the same skill just
  // raise the target the label is running to.
  if (palyTimes == 0) {
    _skillType = type;
    _showHurt = 0;
    ShowPanel();
    _isPlay = true;
    _lastTime = 1;
    PulseTween(0, 1, 1.2f, 0.1f, 0, false, false);
    // The delay equals the length of the first tween, so the settling starts when the growth to
    // 1.2 is done.
    PulseTween(1, 1.2f, 1, 0.1f, 0.1f, true, false);
  }
  _showSumHurt = static_cast<float>(_sumHurt);
  ++palyTimes;
}

void SkillHurtShow::Play(CombatEntity*, std::int32_t type, std::int32_t timeType) {
  if (funType != kTeamSkill || !isUsing_ || type == kSilentTeamSkillType || type != teamSkillType || _sumHurt <= 0)
    return;
  // A timeType of 1 closes the collecting. If the total has not changed since the last display,
  // nothing is replayed; both sides come from the same conversion to float, so the equality is
  // exact.
  if (timeType == 1) {
    isUsing_ = false;
    if (static_cast<float>(_sumHurt) == _showSumHurt) return;
    _lastTime = 1;
    // A shown value above 0 means that a count has already opened the panel, and it carries on
    // from there.
    if (_showHurt == 0) ShowPanel();
  } else {
    // Each of the other calls counts again from 0 up to the new total, over 3.5 s for the aura
    // type and 2 s for the rest.
    _showHurt = 0;
    _lastTime = type == kAuraTeamSkillType ? 3.5f : 2;
    ShowPanel();
    if (wf::UISprite* bg = _spriteBg.Alive()) ScaleBy(&bg->gameObject(), 1.2f, 0.1f, 0);
  }
  _skillType = 0;
  _showSumHurt = static_cast<float>(_sumHurt);
  _isPlay = true;
}

void SkillHurtShow::ClearSkillShow(std::int32_t heroid, std::int32_t skillid) {
  // Ids of another skill are ignored, so a late call cannot wipe the count of the skill that
  // followed.
  if (heroid != _heroId || skillid != _skillId) return;
  _heroId = _skillId = 0;
  funType = kTeamSkill;
  teamSkillType = 0;
  _shootSkillChildNum = 0;
  // A run in progress is not cut off: with no time left, the next ZUpdate goes straight to Close
  // and shows the target already set.
  _lastTime = 0;
  _sumHurt = 0;
  isUsing_ = false;
}

void SkillHurtShow::Close() {
  _isPlay = false;
  isUsing_ = false;
  PulseTween(0, 1, 1.5f, 0.2f, 0, false, false);
  PulseTween(1, 1.5f, 1, 0.2f, 0.2f, false, true);
  // ZUpdate writes the label after Close returns, so the last text is the exact target whatever
  // the frame steps added up to.
  _showHurt = _showSumHurt;
  // The total stays readable for 1.5 s before the background shrinks to nothing. ShowPanel stops
  // this tween if a new count begins in the meantime.
  if (wf::UISprite* bg = _spriteBg.Alive()) ScaleBy(&bg->gameObject(), 0, 0.1f, 1.5f);
}

// A count-up time of 0 (a broken skill) shows the total at once and closes.
void SkillHurtShow::ZUpdate() {
  if (!_isPlay) return;
  if (_showHurt < _showSumHurt && _lastTime > 0)
    _showHurt += wf::Clock::Instance().deltaTime() * _showSumHurt / _lastTime;
  else
    Close();
  SetHurtNum(static_cast<std::int32_t>(std::trunc(_showHurt)));
}

void SkillHurtShow::SetHurtNum(std::int32_t hurt) {
  wf::UILabel* label = _labelHurt.Alive();
  AssetGOList* fonts = fontList.Alive();
  // The type picks the title and is also the index into the font list, so just 0 for damage and 1
  // for healing are accepted; other types keep the previous look.
  if (_skillType == 0 || _skillType == 1) {
    if (wf::UISprite* title = _sprite_font.Alive()) title->set_spriteName(_skillType == 0 ? "伤害" : "治疗");
    // The fonts load asynchronously; until they arrive the number appears in the label's current
    // font.
    if (label && fonts)
      if (wf::UIFont* font = AssetGOList::FontOf(fonts->At(_skillType))) label->set_bitmapFont(font);
  }
  if (label) label->set_text(std::to_string(hurt));
}

}  // namespace game

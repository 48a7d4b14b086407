/*
 * Passes what combat units want shown on to the managers that own the display. Calls that change a
 * bar directly check that it is still alive and otherwise do nothing, so units may hold references
 * longer than the bars last. Floating panels and touch locks go through KRN and are dropped while
 * it or the service is absent. Damage counter calls ask skillHurtShow() anew each time, so they
 * follow whichever counter is current and do nothing when there is none.
 */
#include "fight/hud_combat_link.h"

#include "combat/units/combat_entity.h"
#include "core/krn.h"
#include "fight/global_go_mgr.h"
#include "platform/base/maths.h"
#include "ui/blood.h"
#include "ui/float_text_mgr.h"
#include "ui/head_up_blood_mgr.h"
#include "ui/progress_mgr.h"
#include "ui/skill_hurt_show.h"

namespace game {

namespace {

// A cast bar as units hold it; the bar itself may be destroyed under it (a scene change), which it outlives.
class ProgressBarView : public CastBarView {
 public:
  explicit ProgressBarView(wf::Ref<ProgressBar> bar) : bar_(std::move(bar)) {}
  void Init(bool isbreak) override {
    // The base state is set first, so the view stays usable when its bar is gone. A live bar then
    // has the last word on hide, which is copied only after the bar's own Init.
    CastBarView::Init(isbreak);
    if (auto* b = bar_.Alive()) b->Init(isbreak), hide = b->hide;
  }
  void SetPb(float ratio) override {
    if (auto* b = bar_.Alive()) b->SetPb(ratio);
  }
  void Hide() override {
    CastBarView::Hide();
    if (auto* b = bar_.Alive()) b->Hide();
  }
  void Clear() override {
    CastBarView::Clear();
    if (auto* b = bar_.Alive()) b->Clear();
    // Released last, because the bar must still be reachable for its own Clear; later calls then
    // touch only the base state.
    bar_.Reset();
  }

 private:
  wf::Ref<ProgressBar> bar_;
};

}  // namespace

wf::Ref<Blood> HudCombatLink::AddBlood(CombatEntity& unit) { return BloodMgr::Instance().AddBlood(unit); }

void HudCombatLink::RemoveBlood(const wf::Ref<Blood>& bar) { BloodMgr::Instance().RemoveBlood(bar); }

void HudCombatLink::ShowBlood(const wf::Ref<Blood>& bar, bool show) {
  if (auto* b = bar.Alive()) b->set_visible(show);
}

void HudCombatLink::SetHp(const wf::Ref<Blood>& bar, float ratio) {
  if (auto* b = bar.Alive()) b->SetHp(ratio);
}

// Hiding also switches the HP display off at once, but unhiding only lifts the flag and does not
// show it again.
void HudCombatLink::SetBloodHide(const wf::Ref<Blood>& bar, bool hide) {
  auto* b = bar.Alive();
  if (!b) return;
  b->isHide = hide;
  if (hide) b->SetHpShow(false);
}

void HudCombatLink::AddHeadUpBlood(bool isHero, const std::string& text, std::int32_t labelType, wf::Vector3 position,
                                   std::int32_t unitId, bool isbuff, std::int32_t index) {
  HeadUpBloodMgr::Instance().AddBlood(isHero, text, labelType, position, unitId, isbuff, index);
}

// Returns null when the manager made no bar, so the caller must check before using the view.
std::shared_ptr<CastBarView> HudCombatLink::AddProgressBar(CombatEntity& unit, bool breakskill) {
  wf::Ref<ProgressBar> bar = ProgressMgr::Instance().AddProgressBar(unit, breakskill);
  if (!bar.Alive()) return nullptr;
  return std::make_shared<ProgressBarView>(std::move(bar));
}

void HudCombatLink::ShowFocus(CombatEntity& unit, bool show) {
  auto* bar = unit.blood.Alive();
  if (!bar) return;
  if (show)
    bar->ShowFocus();
  else
    bar->HideFocus();
}

// Units never bring the game's services up: before they exist a panel or a lock has nowhere to go.
void HudCombatLink::FloatText(std::int32_t kind, float offset, const std::vector<std::string>& args, CombatEntity&) {
  if (KRN::isNull()) return;
  auto* panels = KRN::FloatTextMgr();
  if (!panels) return;
  wf::ValueArray values;
  for (const auto& text : args) values.emplace_back(text);
  // The offset becomes an integer here, so its fraction is lost, as with the damage amounts below.
  panels->FloatText(kind, wf::SaturateToInt(offset), values);
}

void HudCombatLink::AddSkillHurt(CombatEntity& unit, CombatEntity& target, float amount) {
  if (auto* counter = skillHurtShow()) counter->AddSkillHurt(&unit, &target, wf::SaturateToInt(amount));
}

void HudCombatLink::AddSkillHurt(CombatEntity& unit, CombatEntity& target, float amount, std::int32_t skillId) {
  if (auto* counter = skillHurtShow()) counter->AddSkillHurt(&unit, &target, wf::SaturateToInt(amount), skillId);
}

void HudCombatLink::SkillHurtPlay(CombatEntity& unit, std::int32_t funType, std::int32_t skillId, bool isLast) {
  if (auto* counter = skillHurtShow()) counter->Play(&unit, funType, skillId, isLast);
}

void HudCombatLink::ClearSkillShow(std::int32_t unitId, std::int32_t skillId) {
  if (auto* counter = skillHurtShow()) counter->ClearSkillShow(unitId, skillId);
}

// A lock asked for before the services exist is dropped, not remembered for later.
void HudCombatLink::Lock3DTouchEvent(const std::string& key) {
  if (KRN::isNull()) return;
  if (auto* globals = KRN::GlobalGOMgr()) globals->Lock3DTouchEvent(key);
}

void HudCombatLink::UnLock3DTouchEvent(const std::string& key) {
  if (KRN::isNull()) return;
  if (auto* globals = KRN::GlobalGOMgr()) globals->UnLock3DTouchEvent(key);
}

}  // namespace game

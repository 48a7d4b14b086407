/*
 * Gives the result panels their shared text, label and sound helpers, the hand-off to the
 * strengthen master board, and the factory that makes each panel. A panel splits its list
 * arguments through Slots and writes them out with SetText. The hand-off goes back through the
 * manager by id, which in turn asks MakeResultPanel for the unit.
 */
#include "ui/float_result_panels.h"

#include "core/krn.h"
#include "core/util.h"
#include "fight/sound_mgr.h"
#include "platform/widgets/ui_label.h"
#include "ui/float_result_nodes.h"

namespace game {

namespace float_nodes {

std::vector<std::string> Slots(const std::string& text, std::size_t count, std::string_view what) {
  std::vector<std::string> items = Util::SplitStr_commn(text).value_or(std::vector<std::string>{});
  // Too many items throw, while too few are padded: "a,b" for 4 slots gives a, b and two empty
  // strings, so callers can index each slot unchecked.
  if (items.size() > count)
    throw FloatArgsError(std::string(what) + ": " + std::to_string(items.size()) + " items for " +
                         std::to_string(count) + " slots");
  items.resize(count);
  return items;
}

void SetText(const wf::Ref<wf::UILabel>& label, const std::string& text) {
  if (wf::UILabel* l = label.Alive()) l->set_text(text);
}

void PlaySound(std::int32_t id) { SoundMgr::Instance().PlaySound(id); }

}  // namespace float_nodes

void MasterHandOff::Reset() {
  for (std::string& text : floatMasterArr) text.clear();
  isMaster = false;
}

// The board is single: a second hand-off while it shows refills it.
void MasterHandOff::Show(FloatTextUnit& from) const {
  // The panel's own manager comes first; the global one stands in when the panel has none.
  FloatTextMgr* mgr = from.mgr ? from.mgr : KRN::FloatTextMgr();
  if (!mgr) return;
  mgr->FloatText(FLOAT_TEXT_ID::Float_equip_streng_master, 0,
                 {wf::Value(masterlv), floatMasterArr[0], floatMasterArr[1], floatMasterArr[2], floatMasterArr[3],
                  wf::Value(StrKey)});
}

// Null tells GetFloatTextUnit that the id belongs elsewhere, and it falls back to a plain unit.
std::shared_ptr<FloatTextUnit> MakeResultPanel(std::int32_t textId) {
  switch (static_cast<FLOAT_TEXT_ID>(textId)) {
    case FLOAT_TEXT_ID::Float_equip_streng: return std::make_shared<Float_equip_streng>();
    case FLOAT_TEXT_ID::Float_equip_refine: return std::make_shared<Float_equip_refine>();
    case FLOAT_TEXT_ID::Float_equip_streng_master: return std::make_shared<Float_equip_streng_master>();
    case FLOAT_TEXT_ID::Float_equip_fast_streng: return std::make_shared<Float_equip_fast_streng>();
    case FLOAT_TEXT_ID::Float_exchange_copper: return std::make_shared<Float_exchange_copper>();
    case FLOAT_TEXT_ID::Float_3d_drop_effect: return std::make_shared<Float_3d_drop_effect>();
    case FLOAT_TEXT_ID::Float_Team_Put: return std::make_shared<Float_Team_Put>();
    case FLOAT_TEXT_ID::Float_Fighting_tips: return std::make_shared<Float_Fighting_tips>();
    default: return nullptr;
  }
}

}  // namespace game

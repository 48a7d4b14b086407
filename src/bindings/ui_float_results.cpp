// The result panels as scripts see them: they are shown through FloatTextMgr.FloatText by id; what scripts read
// of them directly is their layout constants and the digit rule of the power counter.
#include "bindings/bindings.h"
#include "platform/base/type_info.h"
#include "ui/float_result_panels.h"

namespace game::bindings {
namespace {

struct StrengPanel {};
struct RefinePanel {};
struct PowerTips {};

float MoveWidthLength() { return Float_equip_streng::MOVE_WIDTH_LENGTH; }
float MoveLength() { return Float_equip_refine::MOVE_LENGTH; }
std::int32_t GetPlaceNum(std::int32_t v, std::int32_t k) {
  return k < 0 || k > 18 ? 0 : Float_Fighting_tips::GetPlaceNum(v, k);
}

}  // namespace

void RegisterUiFloatResults() {
  wf::TypeBuilder<StrengPanel>("Float_equip_streng", wf::TypeKind::Static)
      .Method<&MoveWidthLength>("MOVE_WIDTH_LENGTH");
  wf::TypeBuilder<RefinePanel>("Float_equip_refine", wf::TypeKind::Static).Method<&MoveLength>("MOVE_LENGTH");
  wf::TypeBuilder<PowerTips>("Float_Fighting_tips", wf::TypeKind::Static).Method<&GetPlaceNum>("GetPlaceNum");
}

}  // namespace game::bindings

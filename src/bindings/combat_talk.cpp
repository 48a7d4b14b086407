// Fight talk, portals, drop pickups and skins as scripts see them: scripts make and raise talk events, hear them
// through a unit's talk manager, and set how many monsters a portal's groups bring.
#include "bindings/bindings.h"
#include "combat/rules/plot_fight_talk_mgr.h"
#include "combat/rules/portal.h"
#include "combat/rules/skin.h"
#include "combat/units/combat_entity.h"
#include "core/event_bus.h"
#include "platform/base/type_info.h"

namespace game::bindings {

namespace {

using Mgr = PlotFightTalkMgr;
using Param = PlotFightTalkMgr::PlotTermParam;

std::int32_t ParamType(Param* p) { return static_cast<std::int32_t>(p->type); }
void SetParamType(Param* p, std::int32_t v) { p->type = static_cast<Mgr::TestingType>(v); }
void OnTrigger(Mgr* m, wf::Value ev) { m->OnTrigger(ScriptEventOf(ev)); }
std::string TriggerName() { return Mgr::TRIGGER_PLOT; }

void DescribeTalk() {
  wf::EnumBuilder("TestingType")
      .Entry("TT_start_game", 1)
      .Entry("TT_npc_active", 2)
      .Entry("TT_kill_npc", 3)
      .Entry("TT_play_plot", 4)
      .Entry("TT_using_skill", 5)
      .Entry("TT_npc_birth_1min", 6)
      .Entry("TT_npc_receive", 7);
  wf::TypeBuilder<Param> p("PlotTermParam");
  p.MethodOf<&ParamType>("get_type").MethodOf<&SetParamType>("set_type");
  p.Field("sceneId", &Param::sceneId).Field("activeNpcs", &Param::activeNpcs).Field("teamHeros", &Param::teamHeros);
  p.Field("dieNpcId", &Param::dieNpcId).Field("storyId", &Param::storyId).Field("skillId", &Param::skillId);
  p.Field("userId", &Param::userId).Field("aiId", &Param::aiId).Field("npc", &Param::npc);
  wf::TypeBuilder<Mgr> m("PlotFightTalkMgr");
  m.Field("entity", &Mgr::entity).MethodOf<&OnTrigger>("OnTrigger").Method<&Mgr::Clear>("Clear");
  m.Method<&TriggerName>("get_TRIGGER_PLOT");
}

void DescribePortal() {
  using P = Portal;
  wf::TypeBuilder<P> p("Portal");
  p.Property<&P::MonseterNum, &P::set_MonseterNum>("MonseterNum").Property<&P::curRound, &P::set_curRound>("curRound");
  p.Property<&P::isPortalFinish, &P::set_isPortalFinish>("isPortalFinish");
  p.Method<&P::SplitMonsterArr>("SplitMonsterArr").Method<&P::TopMonsterId>("TopMonsterId");
  p.Method<&P::TopMonsterIds>("TopMonsterIds");
}

}  // namespace

void RegisterCombatTalk() {
  DescribeTalk();
  DescribePortal();
  // Templates name these components: their descriptions must exist before any template is read.
  PlotFightTalk::Type();
  Skin::Type();
}

}  // namespace game::bindings

// The fight recorder and player, as scripts arm a recording, end it, read its sides and leave a playback.
#include "bindings/bindings.h"
#include "combat/units/combat_entity.h"
#include "fight/replay_mgr.h"
#include "platform/base/type_info.h"

namespace game::bindings {
namespace {

using Unit = wf::Ref<CombatEntity>;

// Wraps the address of the singleton in a handle. Scripts fetch it first and call the other
// methods on it, which is why the wrappers below take the recorder as their first parameter.
wf::Ref<ReplayMgr> RecorderInstance() { return wf::Ref<ReplayMgr>(&ReplayMgr::Instance()); }

void AddUnitData(ReplayMgr* rec, std::int32_t type, Unit entity, wf::ValueArray values) {
  // The integer must be one of the ReplayExecuteType numbers registered below, because the cast
  // lets other values through unchanged. A dead entity records nothing, since AddData needs a
  // reference to it.
  if (CombatEntity* unit = entity.Alive()) rec->AddData(static_cast<ReplayExecuteType>(type), *unit, values);
}
void AddData(ReplayMgr* rec, std::int32_t type, wf::ValueArray values) {
  rec->AddData(static_cast<ReplayExecuteType>(type), values);
}

wf::ValueArray Ids(const std::vector<std::int32_t>& ids) {
  // Copies the ids in order, so a script that edits the array it gets does not change the
  // recorder's own list.
  wf::ValueArray out;
  for (std::int32_t id : ids) out.emplace_back(id);
  return out;
}
wf::ValueArray MineIds(ReplayMgr* rec) { return Ids(rec->GetMineHeroIDList()); }
wf::ValueArray EnemyIds(ReplayMgr* rec) { return Ids(rec->GetEnemyHeroIDList()); }

// The records are new: the list owns them.
wf::ValueArray Units(const HeroUnitList& units) {
  wf::ValueArray out;
  // A null record becomes an empty value and is not skipped, so positions still match the source
  // list: {a, null, b} arrives as three values with the middle one empty.
  for (const auto& unit : units) out.push_back(unit ? wf::Value(unit) : wf::Value());
  return out;
}
wf::ValueArray MineUnits(ReplayMgr* rec) { return Units(rec->GetMineCSHeroUnits()); }
wf::ValueArray EnemyUnits(ReplayMgr* rec) { return Units(rec->GetEnemyCSHeroUnits()); }

std::string CurJson(ReplayMgr* rec) { return rec->curJson(); }
void SetCurJson(ReplayMgr* rec, std::string text) { rec->set_curJson(std::move(text)); }

}  // namespace

void RegisterFightReplay() {
  // These numbers have to agree with the C++ enum, since AddData casts the script's integer
  // straight to it: a script that passes Blood sends 7.
  wf::EnumBuilder("ReplayExecuteType")
      .Entry("None", 0)
      .Entry("GameSpeed", 1)
      .Entry("Animation", 2)
      .Entry("Move", 3)
      .Entry("StopMove", 4)
      .Entry("UnitState", 5)
      .Entry("Effect", 6)
      .Entry("Blood", 7)
      .Entry("Dead", 8)
      .Entry("HeroAttr", 9)
      .Entry("Rage", 10);
  wf::EnumBuilder("ReplayPlayType").Entry("None", 0).Entry("REC", 1).Entry("RECing", 2).Entry("PlayREC", 3);

  using R = ReplayMgr;
  wf::TypeBuilder<R> b("ReplayMgr");
  b.Method<&RecorderInstance>("Instance");
  b.Method<&ConstantText<&R::REC_COMPRESS>>("get_REC_COMPRESS");
  b.Method<&ConstantText<&R::EnterCheckPoint>>("get_EnterCheckPoint");
  b.Method<&ConstantText<&R::OpenHurtInfo>>("get_OpenHurtInfo");
  b.Method<&R::IsPlayREC>("IsPlayREC");
  b.Method<&R::StartRecording>("StartRecording").Method<&R::StartREC>("StartREC").Method<&R::ResetREC>("ResetREC");
  b.Method<&R::ExitREC>("ExitREC").Method<&R::EndREC>("EndREC").Method<&R::ZUpdate>("ZUpdate");
  // MethodOf binds a free function whose first parameter is the object it is called on. Both
  // overloads share one script name and differ by the entity argument.
  b.MethodOf<&AddUnitData>("AddData").MethodOf<&AddData>("AddData");
  b.Method<&R::GetMineName>("GetMineName").Method<&R::GetMinePower>("GetMinePower");
  b.Method<&R::GetEnemyName>("GetEnemyName").Method<&R::GetEnemyPower>("GetEnemyPower");
  b.MethodOf<&MineIds>("GetMineHeroIDList").MethodOf<&EnemyIds>("GetEnemyHeroIDList");
  b.MethodOf<&MineUnits>("GetMineCSHeroUnits").MethodOf<&EnemyUnits>("GetEnemyCSHeroUnits");
  b.MethodOf<&CurJson>("get_curJson").MethodOf<&SetCurJson>("set_curJson");
}

}  // namespace game::bindings

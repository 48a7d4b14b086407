// The fight's drop pickups, as scripts call them: AI drop actions and the pool's upkeep.
#include "bindings/bindings.h"
#include "combat/rules/enemy_drop_item.h"
#include "combat/units/combat_entity.h"
#include "data/hero_unit.h"
#include "fight/enemy_drop_mgr.h"
#include "platform/base/type_info.h"

namespace game::bindings {
namespace {

using Unit = wf::Ref<CombatEntity>;
using Item = wf::Ref<EnemyDropItem>;
// Carries no state: it gives TypeBuilder a C++ type for the static script class, while the
// functions below work on the EnemyDropMgr singleton.
struct Drops {};

EnemyDropMgr& Mgr() { return EnemyDropMgr::Instance(); }

void AddDrop(wf::Ref<EnemyDropData> data, Unit unit) { Mgr().AddDrop(data.Alive(), unit.Alive()); }
// A name of its own lets the registration pick this function as a template argument without a
// cast; scripts see both under AddDrop, told apart by the extra hurt argument.
void AddDropForHurt(wf::Ref<EnemyDropData> data, Unit unit, float hurt) {
  Mgr().AddDrop(data.Alive(), unit.Alive(), hurt);
}
Item GetDropItem() { return Item(Mgr().GetDropItem()); }
Item CreatDropItem(std::int32_t dropId) { return Item(Mgr().CreatDropItem(dropId)); }
void RemoveDrop(Item item) {
  // The manager takes a reference, so a handle whose item is gone has to stop here; the call then
  // does nothing.
  if (EnemyDropItem* i = item.Alive()) Mgr().RemoveDrop(*i);
}
void ResetDropItem(Item drop) {
  if (EnemyDropItem* i = drop.Alive()) Mgr().ResetDropItem(*i);
}
void ClearDrop() { Mgr().ClearDrop(); }
void Clear() { Mgr().Clear(); }

}  // namespace

void RegisterFightDrops() {
  wf::TypeBuilder<Drops> b("EnemyDropMgr", wf::TypeKind::Static);
  b.Method<&AddDrop>("AddDrop").Method<&AddDropForHurt>("AddDrop");
  b.Method<&GetDropItem>("GetDropItem").Method<&CreatDropItem>("CreatDropItem");
  b.Method<&RemoveDrop>("RemoveDrop").Method<&ResetDropItem>("ResetDropItem");
  b.Method<&ClearDrop>("ClearDrop").Method<&Clear>("Clear");
}

}  // namespace game::bindings

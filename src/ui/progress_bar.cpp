/*
 * Builds a bar from its prefab, ties it to a unit's "headpoint" and keeps it there on screen while
 * callers set its fill. ProgressMgr::Init must have found the parent before AddProgressBar can
 * make a bar. On the bar, showBreak remembers that a show event went out, so that Hide or Clear
 * sends the matching hide event once.
 */
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/scene_node.h"
#include "data/checkpoint_cfg.h"
#include "data/game_data_mgr.h"
#include "data/mode_data.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_sprite.h"
#include "ui/progress_mgr.h"
#include "ui/ui3d_widget_mgr.h"
#include "ui/ui_assets.h"

namespace game {
namespace {

constexpr const char* kBarPath = "Misc/abmisc_3dui/Progressbar/Progressbar.prefab";
constexpr const char* kBreakPath = "Misc/abmisc_3dui/Progressbar/breakskill.prefab";
// Later chapters get no break mark object, though the show and hide events are still sent for a
// breakable cast.
constexpr std::int32_t kLastChapterWithBreakMarks = 2;

struct ProgressBarDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<ProgressBar>("ProgressBar")
                                  .Method<&ProgressBar::Init>("Init")
                                  .Method<&ProgressBar::SetPb>("SetPb")
                                  .Method<&ProgressBar::Hide>("Hide")
                                  .info();
};

// Returns 0 when no level has been entered, which counts as an early chapter and so allows the
// break mark.
std::int32_t EnteredChapter() {
  auto& level = CSGameDataMgr::Instance().levelData;
  if (!level || !level->checkpointUnit || !level->checkpointUnit->cfg) return 0;
  return level->checkpointUnit->cfg->chapter_id;
}

void Dispatch(const char* name, std::int32_t id) { ZEventCenter::DispatchEvent(ZEvent(name, wf::Value(id))); }

}  // namespace

const wf::TypeInfo& ProgressBar::Type() { return *wf::Lazy<ProgressBarDescription>().info; }

// Runs from Awake and again from AddProgressBar; repeating it just finds the same parts. The id
// sent with the events is the transform's, not the scene object's.
void ProgressBar::Bind() {
  instanceID = static_cast<std::int32_t>(transform().GetInstanceID());
  if (wf::Transform* fg = transform().Find("PBFG"))
    pb_sp = wf::Ref<wf::UISprite>(fg->gameObject().GetComponent<wf::UISprite>());
}

void ProgressBar::Update() {
  // Without a living target the bar stays where it last was.
  if (wf::Transform* target = targetTf.Alive())
    transform().set_position(UI3DWidgetMgr::WorldToUI(target->position() + offset()));
}

void ProgressBar::Init(bool isbreak) {
  // During a camera shot nothing changes: the bar is not shown, no event is sent and the fill is
  // kept.
  if (CombatLink::Current().IsCameraShotRunning()) return;
  gameObject().SetActive(true);
  if (wf::SceneObject* mark = breakGO.Alive()) mark->SetActive(isbreak);
  hide = false;
  showBreak = isbreak;
  if (isbreak) Dispatch(ProgressMgr::PD_PROGRESS_SHOW, instanceID);
  SetPb(0);
}

void ProgressBar::SetPb(float ratio) {
  if (wf::UISprite* fill = pb_sp.Alive()) fill->set_fillAmount(ratio);
}

void ProgressBar::Hide() {
  hide = true;
  gameObject().SetActive(false);
  if (wf::SceneObject* mark = breakGO.Alive()) mark->SetActive(false);
  // The flag is cleared right after the event, so a second Hide, or a Clear after Hide, sends
  // nothing more.
  if (showBreak) Dispatch(ProgressMgr::PD_PROGRESS_HIDE, instanceID);
  showBreak = false;
}

void ProgressBar::Clear() {
  if (showBreak) Dispatch(ProgressMgr::PD_PROGRESS_HIDE, instanceID);
  showBreak = false;
  breakGO.Reset();
  targetTf.Reset();
  pb_sp.Reset();
  // The scene object is fetched while this component still exists, since both are destroyed next.
  wf::SceneObject* bar = &gameObject();
  wf::Destroy(this);
  wf::Destroy(bar);
}

ProgressMgr& ProgressMgr::Instance() { return wf::Lazy<ProgressMgr>(); }

void ProgressMgr::Init() { parentGO = wf::Ref<wf::SceneObject>(wf::SceneObject::Find("UI Root/UIBY3D/Progress")); }

wf::Ref<ProgressBar> ProgressMgr::AddProgressBar(CombatEntity& unit, bool breakskill) {
  wf::SceneObject* parent = parentGO.Alive();
  if (!parent) {
    EDebug::LogError("ProgressMgr: no cast bar parent UI Root/UIBY3D/Progress");
    return {};
  }
  wf::SceneObject* made = InstantiateLoaded(kBarPath, "ProgressMgr");
  if (!made) return {};
  SceneNodeHierarchy::ChangeParent(made, parent, true);
  ProgressBar* bar = made->GetComponent<ProgressBar>();
  if (!bar) bar = made->AddComponent<ProgressBar>();
  bar->Bind();
  // A unit without a "headpoint" gives an empty target, and Update then never moves the bar.
  bar->targetTf = wf::Ref<wf::Transform>(unit.transform().Find("headpoint"));
  if (EnteredChapter() <= kLastChapterWithBreakMarks) {
    if (wf::SceneObject* mark = InstantiateLoaded(kBreakPath, "ProgressMgr")) {
      SceneNodeHierarchy::ChangeParent(mark, made, true);
      bar->breakGO = wf::Ref<wf::SceneObject>(mark);
    }
  }
  // Init comes last because it switches the break mark on or off, so the mark must already be
  // attached.
  bar->Init(breakskill);
  return wf::Ref<ProgressBar>(bar);
}

}  // namespace game

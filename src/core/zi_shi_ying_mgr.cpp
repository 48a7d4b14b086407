/*
 * Keeps the view of two cameras in step with the screen's shape. Init registers a listener for
 * size changes, and each event recomputes both cameras from the current screen size.
 */
#include "core/event_bus.h"
#include "core/event_names.h"
#include "core/krn.h"
#include "fight/global_go_mgr.h"
#include "platform/render/camera.h"

namespace game {
namespace {

// The manager lives with the locator for the run; the listener stays quiet once it is gone with its game.
EventFunc<ZEvent> SizeListener(ZiShiYingMgr* self, std::shared_ptr<bool> alive) {
  // The listener holds its own share of the flag, so it can still read it after the manager is
  // destroyed.
  return EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(self), 1}, [self, alive](ZEvent& ev) {
    if (*alive) self->upDataFengBianLv(ev);
  });
}

}  // namespace

ZiShiYingMgr::~ZiShiYingMgr() { *alive_ = false; }

void ZiShiYingMgr::Init() {
  ZEventCenter::AddEventListener(EventNameMgr::SCREEN_SIZE_CHANGED, SizeListener(this, alive_));
}

void ZiShiYingMgr::upDataFengBianLv(ZEvent&) {
  float width = static_cast<float>(wf::Screen::width());
  float height = static_cast<float>(wf::Screen::height());
  // The ratio is 1 at 1920 by 1080; 1600 by 1200 gives 1.333 and a field of view near 35.5.
  float ratio = height / (width * 0.5625f);
  game::GlobalGOMgr* global = KRN::GlobalGOMgr();
  if (auto* scene = global->SceneCamera.Alive())
    if (auto* camera = scene->GetComponent<wf::Camera>()) camera->fieldOfView = ratio * 26.66f;
  if (auto* player = global->PlayerCamera.Alive())
    if (auto* camera = player->GetComponent<wf::Camera>()) camera->orthographicSize = ratio * 2.35f;
}

}  // namespace game

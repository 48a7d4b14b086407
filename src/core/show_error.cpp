/*
 * Keeps the switch, the component and the draw hook in one shared state, so the hook can be set
 * before the component exists. AddShow drops text while the overlay is off; otherwise the
 * component buffers it, and OnGUI hands the buffer to the hook.
 */
#include "core/show_error.h"

#include "core/global_object.h"
#include "core/persist_path_mgr.h"
#include "platform/base/application.h"
#include "platform/base/files.h"

namespace game {

namespace {

struct ShowErrorState {
  bool isShow = false;
  wf::Ref<ShowError> instance;
  ShowError::DrawHook draw;
};

ShowErrorState& State() { return wf::Lazy<ShowErrorState>(); }

}  // namespace

bool ShowError::isShow() {
  if (State().isShow) return true;
  std::string root = PersistPathMgr::GetPersistentDataPath();
  // An empty root counts as no marker; otherwise the path would start at the file system's root.
  return !root.empty() && wf::FileExists(root + "/allAssets/startdebug.uab");
}

void ShowError::set_isShow(bool show) { State().isShow = show; }

void ShowError::AddShow(std::string_view log) {
  if (isShow()) showError().Show(log);
}

ShowError& ShowError::showError() {
  auto& s = State();
  if (!s.instance) s.instance = wf::Ref<ShowError>(GlobalObject::AddComponent<ShowError>());
  return *s.instance;
}

ShowError* ShowError::Find() {
  // Looks the state up without creating it.
  auto* s = wf::Application::Current().Find<ShowErrorState>();
  return s ? s->instance.Alive() : nullptr;
}

void ShowError::Show(std::string_view log) {
  if (mLines.size() > kMaxLines - 1) mLines.pop_front();
  mLines.emplace_back(log);
}

void ShowError::OnGUI() {
  if (auto& draw = State().draw) draw(mLines, style_);
}

void ShowError::set_drawHook(DrawHook hook) { State().draw = std::move(hook); }

}  // namespace game

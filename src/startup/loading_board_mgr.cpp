#include "startup/loading_board_mgr.h"

#include <cmath>

#include "core/edebug.h"
#include "core/estring.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/scene/scene_template.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_anchor.h"
#include "platform/widgets/ui_controls.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_widget.h"
#include "startup/startup_links.h"

namespace game {
namespace {

struct BoardHolder {
  std::unique_ptr<LoadingBoardMgr> board;
};

template <class T>
wf::Ref<T> ChildComponent(wf::Transform& root, std::string_view path) {
  wf::Transform* t = root.Find(path);
  return t ? wf::Ref<T>(t->gameObject().GetComponent<T>()) : wf::Ref<T>();
}

// "#0%": the value times 100, halves away from zero, then the sign.
std::string WholePercent(float value) {
  double scaled = static_cast<double>(value) * 100.0;
  return std::to_string(static_cast<long long>(std::round(scaled))) + "%";
}

}  // namespace

LoadingBoardMgr& LoadingBoardMgr::Instance() {
  auto& holder = wf::Lazy<BoardHolder>();
  if (!holder.board) {
    holder.board = std::make_unique<LoadingBoardMgr>();
  } else if (holder.board->isCleared) {
    holder.board->isCleared = false;
    holder.board->Init();
  }
  return *holder.board;
}

bool LoadingBoardMgr::Exists() {
  auto* holder = wf::Application::Current().Find<BoardHolder>();
  return holder && holder->board && !holder->board->isCleared;
}

LoadingBoardMgr::LoadingBoardMgr() { Init(); }

void LoadingBoardMgr::Init() {
  wf::SceneObject* camera = wf::SceneObject::Find("UI Root/Camera");
  if (!camera) EDebug::LogError("loading board: no \"UI Root/Camera\" in the scene");
  auto* source = wf::Resources::Load<wf::TemplateAsset>("Panel_update");
  if (!source) {
    EDebug::LogError("loading board: the built-in template \"Panel_update\" is missing");
    return;
  }
  wf::SceneObject* made = source->Instantiate(camera ? &camera->transform() : nullptr);
  made->set_name("Panel_update");
  made->transform().set_localScale({1, 1, 1});
  made->transform().set_localPosition({0, 0, 0});
  if (auto* panel = made->GetComponent<wf::UIPanel>()) panel->set_alpha(1);
  go = made;
  OnAwake(made);
}

void LoadingBoardMgr::OnAwake(wf::SceneObject* viewGO) {
  wf::Transform& t = viewGO->transform();
  mTransform = &t;
  ProgressBar_sdr = ChildComponent<wf::UISlider>(t, "ProgressBar_sdr");
  ForeGround_sp = ChildComponent<wf::UISprite>(t, "ProgressBar_sdr/ForeGround_sp");
  Thumb_sp = ChildComponent<wf::UISprite>(t, "ProgressBar_sdr/Thumb/Thumb");
  Percent_txt = ChildComponent<wf::UILabel>(t, "ProgressBar_sdr/Percent_txt");
  ClientVer_txt = ChildComponent<wf::UILabel>(t, "ProgressBar_sdr/ClientVer_txt");
  dialogPnl = ChildComponent<wf::UIPanel>(t, "DialogUI");
  if (auto* panel = dialogPnl.Alive()) {
    if (auto* own = viewGO->GetComponent<wf::UIPanel>()) panel->set_depth(own->depth() + 1);
    panel->gameObject().SetActive(false);
  }
  dialogText = ChildComponent<wf::UILabel>(t, "DialogUI/content_txt");
  if (wf::Transform* button = t.Find("DialogUI/Sprite_BG_leftTop_sp")) {
    dialogBtn = &button->gameObject();
    auto* listener = wf::UIEventListener::Get(&button->gameObject());
    listener->onClick = wf::UIEventListener::ObjectHandler::FromCallable(
        {reinterpret_cast<std::uintptr_t>(this), 1}, [this](wf::SceneObject* clicked) { OnDialogBtn(clicked); });
    listener->clickSoundId = 0;  // the dialog's button makes no click sound
  }
}

void LoadingBoardMgr::Show() {
  if (auto* o = go.Alive()) o->SetActive(true);
}

void LoadingBoardMgr::Close() {
  if (auto* o = go.Alive()) o->SetActive(false);
  Reset();
}

void LoadingBoardMgr::Reset() {
  _des.reset();
  _per = "0 %";
}

void LoadingBoardMgr::SetDepth(int depth) {
  if (auto* o = go.Alive())
    if (auto* panel = o->GetComponent<wf::UIPanel>()) panel->set_depth(depth);
}

void LoadingBoardMgr::SetDescri(const std::string& value) {
  _des = value;
  UpdateDP();
}

void LoadingBoardMgr::SetPercent(float value, const std::string& msg) {
  percent = value;
  if (auto* bar = ProgressBar_sdr.Alive()) bar->set_value(value);
  if (auto* fill = ForeGround_sp.Alive()) fill->set_fillAmount(value);
  if (auto* thumb = Thumb_sp.Alive()) thumb->gameObject().SetActive(value > 0.1f);
  _per = msg.empty() ? WholePercent(value) : msg;
  UpdateDP();
}

void LoadingBoardMgr::UpdateDP() {
  if (!_des) _des = "Loading...";
  if (auto* line = Percent_txt.Alive()) line->set_text(*_des + _per);
}

void LoadingBoardMgr::SetVer(const std::string& ver) {
  verText = EString::EFormat(versionMsg, ver);
  if (auto* label = ClientVer_txt.Alive()) label->set_text(verText);
}

void LoadingBoardMgr::OpenDialog(std::function<void()> call) {
  if (auto* panel = dialogPnl.Alive()) panel->gameObject().SetActive(true);
  if (auto* text = dialogText.Alive()) text->set_text(downError);
  dialgCallBack = std::move(call);
}

void LoadingBoardMgr::OnDialogBtn(wf::SceneObject*) {
  if (auto* panel = dialogPnl.Alive()) panel->gameObject().SetActive(false);
  // Taken out first: the action may open the dialog again with a new one.
  auto call = std::move(dialgCallBack);
  dialgCallBack = nullptr;
  if (call) call();
}

void LoadingBoardMgr::ShowAAS() {
  wf::SceneObject* notice = wf::SceneObject::Find("UI Root/Camera/Panel_AntiAddiction");
  if (!notice) {
    EDebug::LogError("loading board: no \"UI Root/Camera/Panel_AntiAddiction\" in the scene");
    return;
  }
  AASgo = notice;
  OnAwakeAAS(notice);
  if (auto* panel = notice->GetComponent<wf::UIPanel>()) panel->set_alpha(1);
  notice->SetActive(true);
}

void LoadingBoardMgr::OnAwakeAAS(wf::SceneObject* viewGO) {
  wf::Transform& t = viewGO->transform();
  anitTransform = &t;
  if (auto label = ChildComponent<wf::UILabel>(t, "BGTweenAlpha/rz_txt")) {
    auto& links = StartupLinks::Instance();
    if (StartupLinks::Has(links.registrationText, "the registration text")) label->set_text(links.registrationText());
  }
  BGTweenAlpha = ChildComponent<wf::TweenAlpha>(t, "BGTweenAlpha");
}

void LoadingBoardMgr::SetAASAlpha(float alpha) {
  if (auto* tween = BGTweenAlpha.Alive()) tween->set_value(alpha);
}

void LoadingBoardMgr::ShowAASEnd() {
  if (auto* bar = ProgressBar_sdr.Alive()) {
    wf::SceneObject& barObject = bar->gameObject();
    auto* anchor = barObject.GetComponent<wf::UIAnchor>();
    if (!anchor) anchor = barObject.AddComponent<wf::UIAnchor>();
    anchor->container = mTransform;
    anchor->side = wf::UIAnchor::Side::Center;
    anchor->pixelOffset = {0, -435};
    anchor->runOnlyOnce = !wf::Device::Instance().isEditor();
    barObject.SendMessage("SetSafeArea", wf::Value(std::int32_t{-1}), false);
    anchor->set_enabled(true);
  }
  if (auto* notice = AASgo.Alive()) notice->SetActive(false);
}

void LoadingBoardMgr::OnDestroy() {
  ProgressBar_sdr.Reset();
  ForeGround_sp.Reset();
  Thumb_sp.Reset();
  Percent_txt.Reset();
  ClientVer_txt.Reset();
  if (auto* tween = BGTweenAlpha.Alive()) tween->onFinished.clear();
  anitTransform.Reset();
  BGTweenAlpha.Reset();
}

void LoadingBoardMgr::Clear() {
  if (isCleared) return;
  isCleared = true;
  OnDestroy();
  if (auto* o = go.Alive()) wf::Destroy(o);
  go.Reset();
  if (auto* notice = AASgo.Alive()) wf::Destroy(notice);
  AASgo.Reset();
}

}  // namespace game

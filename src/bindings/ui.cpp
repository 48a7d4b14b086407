// The HUD and UI panels as scripts call them: floating panels by id, the world-to-UI conversion, the HUD
// managers' constants, the widgets whose callbacks scripts set, and the few widget settings a plain screen
// changes (a label's text, an object shown or hidden, its place, and where on the screen a button is touched).
#include "bindings/bindings.h"
#include "bindings/locator_manager.h"
#include "combat/units/combat_entity.h"
#include "core/krn.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "platform/physics/collider.h"
#include "platform/script/script_callback.h"
#include "platform/widgets/ui_controls.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_widget.h"
#include "presentation/asset_go_list.h"
#include "ui/blood.h"
#include "ui/capture_screenshot_mgr.h"
#include "ui/float_text_mgr.h"
#include "ui/head_up_blood_mgr.h"
#include "ui/m_scroll_view.h"
#include "ui/m_ui_wrap_content.h"
#include "ui/progress_mgr.h"
#include "ui/skill_hurt_show.h"
#include "ui/ui3d_widget_mgr.h"
#include "ui/ui_effect.h"
#include "ui/ui_mgrs.h"
#include "ui/ui_scene_camera.h"
#include "ui/ui_widgets.h"

namespace game::bindings {
namespace {

// Gives scripts the floating texts, head-up numbers, hurt display, coordinate conversions and
// scripted widgets. Functions registered with MethodOf take the widget or panel as their first
// argument, while the free functions registered with Method find their manager themselves or work
// on the object passed in. Scene objects and components cross as wf::Ref and are unwrapped with
// Alive() just before the C++ call. Script callbacks are turned into typed delegates, with an
// adapter where the C++ side passes raw pointers. RegisterUi runs the Describe helpers and then
// has the remaining components describe themselves.
struct Widgets3D {};
struct WidgetTools {};
struct HeadUpNumbers {};

// Throws when the value holds no scene object, so the callers below can use the result without a
// null check. The text in what ends the message: "move" gives "no scene object to move". Callers
// use the returned reference at once and do not store it.
wf::SceneObject& ObjectOf(const wf::Value& go, const char* what) {
  auto object = go.AsRef<wf::SceneObject>();
  if (!object) throw wf::MissingReferenceError(std::string("no scene object to ") + what);
  return *object;
}
void SetLabelText(wf::Value go, std::string text) {
  auto* label = ObjectOf(go, "write a text on").GetComponent<wf::UILabel>();
  // The second lookup only fetches the name for the message. It passes an empty text because the
  // same value was already resolved on the line above.
  if (!label) throw wf::Error("the object " + ObjectOf(go, "").name() + " has no label");
  label->set_text(std::move(text));
}
void SetObjectActive(wf::Value go, bool active) { ObjectOf(go, "show or hide").SetActive(active); }
// The position is relative to the parent, unlike the one WorldPosition returns. Under an unscaled,
// unrotated parent at x 100, setting x 10 here reads back there as 110, so the two values cannot
// be swapped.
void SetLocalPosition(wf::Value go, wf::Vector3 position) {
  ObjectOf(go, "move").transform().set_localPosition(position);
}
// A widget's place in the UI world, which is the screen in pixels from the bottom left.
wf::Vector3 WorldPosition(wf::Value go) { return ObjectOf(go, "find the place of").transform().position(); }
// The middle of the object's touch area in screen pixels from the bottom left, where a finger presses it.
wf::Vector3 TouchPoint(wf::Value go) {
  // The collider's bounds are used and not the object's own position, because a touch area may be
  // set off from the object's origin.
  auto* box = ObjectOf(go, "touch").GetComponent<wf::BoxCollider>();
  if (!box) throw wf::Error("the object " + ObjectOf(go, "").name() + " has no touch area");
  return box->bounds().center;
}

// An offset is a number of units up, or a vector.
void FloatText(std::int32_t textId, wf::Value offset, wf::ValueArray args) {
  // The manager is asked for at each call and may be absent, in which case the text is dropped
  // without an error. The two clearing calls below treat a missing manager the same way.
  FloatTextMgr* mgr = KRN::FloatTextMgr();
  if (!mgr) return;
  // The kind of the value picks the overload: a vector goes through whole, and any other kind is
  // converted to an integer. An offset of 50 thus takes the integer form.
  if (offset.kind() == wf::ValueKind::Vector)
    mgr->FloatText(textId, offset.AsVector(), args);
  else
    mgr->FloatText(textId, offset.ToInt(), args);
}
void ClearTeamTips() {
  if (FloatTextMgr* mgr = KRN::FloatTextMgr()) mgr->ClearTeamTips();
}
void ClearFloatTexts() {
  if (FloatTextMgr* mgr = KRN::FloatTextMgr()) mgr->Clear();
}
std::string FloatTextPath() { return FloatTextMgr::FLOAT_TEXT_PATH; }

wf::Vector3 WorldToUI(wf::Vector3 pos) { return UI3DWidgetMgr::WorldToUI(pos); }
wf::Vector3 UIToWorld(wf::Vector3 pos, float z) { return UI3DWidgetMgr::UIToWorld(pos, z); }
wf::Ref<wf::SceneObject> GetRoot() { return wf::Ref<wf::SceneObject>(UI3DWidgetMgr::GetRoot()); }

void InitNumbers() { HeadUpBloodMgr::Instance().Init(); }
// The value crosses as text, so any sign or formatting the script wants must already be in it.
void AddNumber(bool isHero, std::string value, std::int32_t type, wf::Vector3 pos, std::int32_t id, bool isbuff,
               std::int32_t index) {
  HeadUpBloodMgr::Instance().AddBlood(isHero, value, type, pos, id, isbuff, index);
}
void ClearNumbers() { HeadUpBloodMgr::Instance().Clear(); }

void DescribeHeadUpNumbers() {
  wf::EnumBuilder kinds("LabelType");
  const char* names[] = {"Crit",        "Withstand", "Normal",    "AddBlood", "Dodge",   "ReduceRage",
                         "AddHurt",     "Resist",    "buff",      "debuff",   "AddRage", "Kills",
                         "SkillNormal", "SkillCrit", "BuffState", "shield"};
  // The array counts from 0 and the enum from 1, so Crit is 1, Withstand is 2 and shield is 16. A
  // name's place is its value: inserting one in the middle renumbers those after it, and a name
  // added at the end needs the loop bound raised too.
  for (std::int32_t kind = 1; kind <= 16; ++kind) kinds.Entry(names[kind - 1], kind);
  wf::TypeBuilder<HeadUpNumbers>("HeadUpBloodMgr", wf::TypeKind::Static)
      .Method<&InitNumbers>("Init")
      .Method<&AddNumber>("AddBlood")
      .Method<&ClearNumbers>("Clear");
}

// The damage counter's units cross as references; a hit or show without a unit passes none.
void HurtAwake(SkillHurtShow* show, wf::Ref<wf::SceneObject> panel) { show->OnAwake(panel.Alive()); }
void HurtRelease(SkillHurtShow* show) { show->OnDestroy(); }
// The digit in the name counts the script arguments after the show itself. Both forms are
// registered as AddSkillHurt.
void AddHurt4(SkillHurtShow* show, wf::Ref<CombatEntity> hero, wf::Ref<CombatEntity> monster, std::int32_t hurt,
              std::int32_t skillId) {
  show->AddSkillHurt(hero.Alive(), monster.Alive(), hurt, skillId);
}
void AddHurt3(SkillHurtShow* show, wf::Ref<CombatEntity> entiy, wf::Ref<CombatEntity> monster, std::int32_t hurt) {
  show->AddSkillHurt(entiy.Alive(), monster.Alive(), hurt);
}
void PlayHero(SkillHurtShow* show, wf::Ref<CombatEntity> hero, std::int32_t type, std::int32_t skillId, bool isLast) {
  show->Play(hero.Alive(), type, skillId, isLast);
}
// The three-argument form of Play, next to the four-argument one of PlayHero. The two integers
// here mean something else than type and skillId there, so the number of arguments decides which
// meaning applies.
void PlayTeam(SkillHurtShow* show, wf::Ref<CombatEntity> hero, std::int32_t teamSkillType, std::int32_t timeType) {
  show->Play(hero.Alive(), teamSkillType, timeType);
}

void DescribeSkillHurtShow() {
  using S = SkillHurtShow;
  wf::TypeBuilder<S>("SkillHurtShow")
      .Property<&S::isUsing, &S::set_isUsing>("isUsing")
      .MethodOf<&HurtAwake>("OnAwake")
      .MethodOf<&HurtRelease>("OnDestroy")
      .MethodOf<&AddHurt4>("AddSkillHurt")
      .MethodOf<&AddHurt3>("AddSkillHurt")
      .MethodOf<&PlayHero>("Play")
      .MethodOf<&PlayTeam>("Play")
      .Method<&S::ClearSkillShow>("ClearSkillShow");
}

// Names come from FloatTextName for ids 1 to 26. An id beyond that gets no script name until the
// bound is raised, though FloatText takes plain numbers.
void DescribeFloatTextIds() {
  wf::EnumBuilder ids("FLOAT_TEXT_ID");
  for (std::int32_t id = 1; id <= 26; ++id) ids.Entry(FloatTextName(id), id);
}

// Script callbacks that name scene objects cross as references.
void Register(MScrollView* view, std::int32_t key, wf::Value call) {
  // The key is cast without a range check, so it must be one of the MoveWay values 0, 1 or 2. The
  // callback has to return a bool.
  view->Register(static_cast<MScrollView::MoveWay>(key), wf::ToDelegate<bool()>(call));
}
void unRegister(MScrollView* view, std::int32_t key) { view->unRegister(static_cast<MScrollView::MoveWay>(key)); }
// The carousel's input as a script forwards it: a drag step, and a press that goes down or up alike.
void OnDrag(MScrollView* view, wf::Vector3 delta) { view->OnDrag({delta.x, delta.y}); }
void OnPress(MScrollView* view) { view->OnPress(true); }

// Replaces the grid's callback; passing nothing removes it.
void SetInitializeItem(MUIWrapContent* grid, wf::Value call) {
  auto script = wf::ToDelegate<void(wf::Ref<wf::SceneObject>, std::int32_t, std::int32_t)>(call);
  // An empty script must leave an empty delegate. Wrapped in the lambda below, it would look like
  // a set callback to the grid.
  if (script.IsEmpty()) {
    grid->onInitializeItem = {};
    return;
  }
  // The lambda is a new object at each call, so the script's own identity is handed over with it.
  // It captures the script by value to outlive this setter, and turns the grid's raw pointer into
  // the reference the script expects.
  grid->onInitializeItem = MUIWrapContent::OnInitializeItem::FromCallable(
      script.Identity(), [script](wf::SceneObject* go, int wrapIndex, int realIndex) {
        script(wf::Ref<wf::SceneObject>(go), wrapIndex, realIndex);
      });
}
wf::Ref<wf::Transform> zhiDing(MUIWrapContent* grid, std::int32_t indx, std::int32_t count) {
  return wf::Ref<wf::Transform>(grid->zhiDing(indx, count));
}
void TopByIndex(MUIWrapContent* grid, std::int32_t index, std::int32_t count, std::int32_t num,
                wf::Ref<wf::UIPanel> panel) {
  grid->TopByIndex(index, count, num, panel.Alive());
}
void RefreshItem(MUIWrapContent* grid, wf::Ref<wf::Transform> item, std::int32_t index) {
  grid->RefreshItem(item.Alive(), index);
}
void WrapChildPosWithRealIndex(MUIWrapContent* grid, std::int32_t realIndex, wf::Ref<wf::UIScrollView> view) {
  grid->WrapChildPosWithRealIndex(realIndex, view.Alive());
}

// Works as SetInitializeItem does: one callback at a time, emptied by passing nothing. isPress is
// passed on unchanged, so the script has to look at it.
void SetOnClick(ButtonClickState* button, wf::Value call) {
  auto script = wf::ToDelegate<void(wf::Ref<wf::SceneObject>, bool)>(call);
  if (script.IsEmpty()) {
    button->onClick = {};
    return;
  }
  button->onClick = ButtonClickState::VoidDelegate::FromCallable(
      script.Identity(),
      [script](wf::SceneObject* go, bool isPress) { script(wf::Ref<wf::SceneObject>(go), isPress); });
}
void SetFunctionState(ButtonClickState* button, wf::Value isactive) {
  // Scripts may pass a bool or a number. Numbers count as on unless they are 0, so 2 turns the
  // state on.
  button->SetFunctionState(isactive.kind() == wf::ValueKind::Bool ? isactive.AsBool() : isactive.ToInt() != 0);
}

void AddFunctionList(LabelWriteEffect* writer, wf::Value call) {
  writer->AddFunctionList(wf::ToDelegate<void()>(call));
}

void MoveTo3(RollNumber* roll, float time, std::int32_t start, std::int32_t end) { roll->MoveTo(time, start, end); }
// The four-argument forms: a delay, or a callback in last place.
void MoveTo4(RollNumber* roll, float time, wf::Value second, std::int32_t third, wf::Value fourth) {
  // The kind of the last argument tells the two forms apart. (1, 0.5, 0, 100) is time, delay,
  // start and end; (1, 0, 100, f) is time, start, end and callback, with no delay. So third is the
  // start in one form and the end in the other, and second stays boxed because it may be a
  // fractional delay or a whole start. An end number must arrive as an Int, since any other kind
  // is taken for a callback.
  if (fourth.kind() == wf::ValueKind::Int)
    roll->MoveTo(time, second.ToFloat(), third, fourth.AsInt(), {});
  else
    roll->MoveTo(time, 0, second.ToInt(), third, wf::ToDelegate<void()>(fourth));
}
void MoveTo5(RollNumber* roll, float time, float delay, std::int32_t start, std::int32_t end, wf::Value call) {
  roll->MoveTo(time, delay, start, end, wf::ToDelegate<void()>(call));
}

void DescribeScriptedWidgets() {
  // These numbers are written by hand and must match MScrollView::MoveWay, because Register and
  // unRegister cast the script's integer straight to it.
  wf::EnumBuilder("MoveWay").Entry("center", 0).Entry("left", 1).Entry("right", 2);
  wf::EnumBuilder("Axial").Entry("X", 0).Entry("Y", 1);
  wf::TypeBuilder<MScrollView>("MScrollView")
      .Field("DragTarge", &MScrollView::DragTarge)
      .Field("FingerDragDistance", &MScrollView::FingerDragDistance)
      .Field("MoveDistanceUnit", &MScrollView::MoveDistanceUnit)
      .Field("MoveSumTime", &MScrollView::MoveSumTime)
      .Field("Index", &MScrollView::Index)
      .Field("Size", &MScrollView::Size)
      .MethodOf<&Register>("Register")
      .MethodOf<&unRegister>("unRegister")
      .MethodOf<&OnDrag>("OnDrag")
      .MethodOf<&OnPress>("OnPress")
      .Method<&MScrollView::MoveLeft>("MoveLeft")
      .Method<&MScrollView::MoveRight>("MoveRight")
      .Method<&MScrollView::SetTargePosition>("SetTargePosition")
      .Method<&MScrollView::Reste>("Reste");
  using W = MUIWrapContent;
  // The item callback is registered with a setter only, so scripts can replace or clear it but not
  // read it back. The same holds for onClick on ButtonClickState.
  wf::TypeBuilder<W>("MUIWrapContent")
      .Field("cellWidth", &W::cellWidth)
      .Field("cellHeight", &W::cellHeight)
      .Field("cullContent", &W::cullContent)
      .Field("minIndex", &W::minIndex)
      .Field("maxIndex", &W::maxIndex)
      .Field("LieShu", &W::LieShu)
      .MethodOf<&SetInitializeItem>("set_onInitializeItem")
      .Method<&W::OnStart>("OnStart")
      .Method<&W::SortBasedOnScrollMovement>("SortBasedOnScrollMovement")
      .Method<&W::SortAlphabetically>("SortAlphabetically")
      .Method<&W::ResetAllItem>("ResetAllItem")
      .Method<&W::ResetAllItemDown>("ResetAllItemDown")
      .Method<&W::ResetAllItemAndResetPositions>("ResetAllItemAndResetPositions")
      .MethodOf<&zhiDing>("zhiDing")
      .MethodOf<&TopByIndex>("TopByIndex")
      .Method<&W::WrapContent>("WrapContent")
      .MethodOf<&RefreshItem>("RefreshItem")
      .MethodOf<&WrapChildPosWithRealIndex>("WrapChildPosWithRealIndex")
      .Method<&W::RefreshChildData>("RefreshChildData");
  using B = ButtonClickState;
  wf::TypeBuilder<B>("ButtonClickState")
      .Field("strNormal", &B::strNormal)
      .Field("strPress", &B::strPress)
      .Field("interval_max_time", &B::interval_max_time)
      .Field("interval_min_time", &B::interval_min_time)
      .Field("less_speed", &B::less_speed)
      .Field("UsingSumTime", &B::UsingSumTime)
      .Property<&B::value, &B::set_value>("value")
      .Method<&B::OnClick>("OnClick")
      .Method<&B::OnPress>("OnPress")
      .Method<&B::OnHover>("OnHover")
      .MethodOf<&SetFunctionState>("SetFunctionState")
      .MethodOf<&SetOnClick>("set_onClick");
  using L = LabelWriteEffect;
  // isPlaying and TimeLen are registered without a setter and are read-only for scripts.
  wf::TypeBuilder<L>("LabelWriteEffect")
      .Field("_time_way", &L::_time_way)
      .Property<&L::isPlaying>("isPlaying")
      .Property<&L::TimeLen>("TimeLen")
      .Method<&L::Play>("Play")
      .Method<&L::Stop>("Stop")
      .MethodOf<&AddFunctionList>("AddFunctionList")
      .Method<&L::ClearFunction>("ClearFunction");
  // The three wrappers share one script name and differ in argument count: 3, 4 or 5. Count alone
  // cannot separate the two four-argument forms, which is why MoveTo4 takes both and decides by
  // kind.
  wf::TypeBuilder<RollNumber>("RollNumber")
      .MethodOf<&MoveTo3>("MoveTo")
      .MethodOf<&MoveTo4>("MoveTo")
      .MethodOf<&MoveTo5>("MoveTo");
}

}  // namespace

void RegisterUi() {
  DescribeFloatTextIds();
  wf::TypeBuilder<CaptureScreenshotMgr>("CaptureScreenshotMgr");  // handed to scripts by the locator
  // The functions listed here take no manager argument. They fetch it through KRN at each call, so
  // a script does not hold on to a particular FloatTextMgr through them.
  wf::TypeBuilder<LocatorManager<FloatTextMgr>>("FloatTextMgr")
      .Method<&FloatText>("FloatText")
      .Method<&ClearTeamTips>("ClearTeamTips")
      .Method<&ClearFloatTexts>("Clear")
      .Method<&FloatTextPath>("get_FLOAT_TEXT_PATH");
  wf::TypeBuilder<Widgets3D>("UI3DWidgetMgr", wf::TypeKind::Static)
      .Method<&WorldToUI>("WorldToUI")
      .Method<&UIToWorld>("UIToWorld")
      .Method<&GetRoot>("GetRoot");
  wf::TypeBuilder<WidgetTools>("WidgetTools", wf::TypeKind::Static)
      .Method<&SetLabelText>("SetText")
      .Method<&SetObjectActive>("SetActive")
      .Method<&SetLocalPosition>("SetLocalPosition")
      .Method<&TouchPoint>("TouchPoint")
      .Method<&WorldPosition>("WorldPosition");
  DescribeScriptedWidgets();
  DescribeHeadUpNumbers();
  DescribeSkillHurtShow();
  // The components described with their own code, so templates and scripts know them from the start.
  Blood::Type();
  // These calls matter for their side effect and their result is dropped. A component left out
  // stays unknown by name until other code asks for its type.
  suodingEff::Type();
  ProgressBar::Type();
  AssetGOList::Type();
  UIEffect::Type();
  FloatTweener::Type();
  MDragScrollView::Type();
  UIFrameAni::Type();
  UIUVAni::Type();
  UvTexAnimator::Type();
  UIPnl::Type();
  UIRootScale::Type();
  FullMask::Type();
  TexturesStaticLoad::Type();
  UISceneCamera::Type();
}

}  // namespace game::bindings

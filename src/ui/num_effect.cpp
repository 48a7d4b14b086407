// One floating number: its fill, its release and its four motions.
#include "core/behaviour_util.h"
#include "platform/base/random.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "ui/head_up_blood_mgr.h"
#include "ui/ui3d_widget_mgr.h"

namespace game {
namespace {

using Method = wf::UITweener::Method;
using LT = HeadUpBloodMgr::LabelType;

// Loads a one-shot tween and restarts it. The reset comes after the new values, so the run starts
// from them, and a null tween is skipped, which lets the motions ignore what a template lacks.
template <class T, class V>
void Run(T* tween, V from, V to, float duration, float delay, Method method) {
  if (!tween) return;
  tween->from = from;
  tween->to = to;
  tween->duration = duration;
  tween->delay = delay;
  tween->method = method;
  tween->style = wf::UITweener::Style::Once;
  tween->ResetToBeginning();
  tween->PlayForward();
}

template <class T>
void Off(const wf::Ref<T>& tween) {
  if (T* t = tween.Alive()) t->set_enabled(false);
}

}  // namespace

// Caches the parts of one label copy for reuse. A null copy leaves every reference empty, and the
// other methods then pass over them.
void NumEffect::OnAwake(wf::SceneObject* copy) {
  if (!copy) return;
  parent = wf::Ref<wf::SceneObject>(wf::SceneObject::Create("NumEffect"));
  go = wf::Ref<wf::SceneObject>(copy);
  copy->SetActive(true);
  tr = wf::Ref<wf::Transform>(&copy->transform());
  if (wf::Transform* l = copy->transform().Find("Label"))
    label = wf::Ref<wf::UILabel>(l->gameObject().GetComponent<wf::UILabel>());
  if (wf::Transform* s = copy->transform().Find("Sprite")) {
    sprite = wf::Ref<wf::UISprite>(s->gameObject().GetComponent<wf::UISprite>());
    wf::TweenPosition* tp = s->gameObject().GetComponent<wf::TweenPosition>();
    // The sprite gets a position tween of its own if it has none, and it is kept disabled here so
    // that it does not move the icon.
    if (!tp) tp = s->gameObject().AddComponent<wf::TweenPosition>();
    tp->set_enabled(false);
    buffTp = wf::Ref<wf::TweenPosition>(tp);
  }
  auto positions = copy->GetComponents<wf::TweenPosition>();
  auto scales = copy->GetComponents<wf::TweenScale>();
  auto alphas = copy->GetComponents<wf::TweenAlpha>();
  // The tweens are told apart by component order alone: the first carries the opening step, the
  // second the follow-up. With fewer than two, both references stay empty and that part of the
  // motion is left out.
  if (positions.size() >= 2)
    tPos1 = wf::Ref<wf::TweenPosition>(positions[0]), tPos2 = wf::Ref<wf::TweenPosition>(positions[1]);
  if (scales.size() >= 2) ts1 = wf::Ref<wf::TweenScale>(scales[0]), ts2 = wf::Ref<wf::TweenScale>(scales[1]);
  if (!alphas.empty()) ta1 = wf::Ref<wf::TweenAlpha>(alphas[0]);
}

// The listener is bound to this object, so the same binding is built for adding and removing.
// SetData adds it, and OnEnd or OnClear takes it off.
void NumEffect::Listen(bool on) {
  auto listener = EventFunc<ZEvent>::Bind<&NumEffect::OnClear>(this);
  if (on)
    ZEventCenter::AddEventListener(HeadUpBloodMgr::CLEAR_ALL, listener);
  else
    ZEventCenter::RemoveEventListener(HeadUpBloodMgr::CLEAR_ALL, listener);
}

// Fills the number as text and leaves it switched off until Send. The label and the sprite exclude
// each other, so a reused object must disable the one its last use showed.
void NumEffect::SetData(wf::UIFont* font, const std::string& text, std::int32_t type, bool isHero) {
  labelType = type;
  ishero = isHero;
  isbuff = false;
  if (wf::UILabel* l = label.Alive()) {
    l->set_bitmapFont(font);
    l->set_text(text);
    l->set_enabled(true);
  }
  if (wf::UISprite* s = sprite.Alive()) s->set_enabled(false);
  if (wf::SceneObject* g = go.Alive()) g->SetActive(false);
  Listen(true);
}

void NumEffect::SetData(const std::string& text, std::int32_t type, bool isHero, std::int32_t buffIndex) {
  labelType = type;
  ishero = isHero;
  isbuff = true;
  if (wf::UISprite* s = sprite.Alive()) {
    s->set_spriteName(text);
    // The sprite's size depends on the chosen image, so this follows the name.
    s->MakePixelPerfect();
    s->set_enabled(true);
  }
  if (wf::UILabel* l = label.Alive()) l->set_enabled(false);
  if (wf::SceneObject* g = go.Alive()) g->SetActive(false);
  index = buffIndex;
  Listen(true);
}

// Shows the filled number, starts its motion and books its end, so one of the SetData methods must
// come first. The object has to be owned by a shared_ptr for the weak reference to work.
void NumEffect::Send() {
  if (wf::SceneObject* g = go.Alive()) g->SetActive(true);
  OnStart();
  std::weak_ptr<NumEffect> self = weak_from_this();
  // The timer holds a weak reference, so it neither keeps the number alive nor calls one that is
  // gone.
  delayID = BehaviourUtil::DelayCall(isbuff ? 1.5f : 1.0f, [self] {
    if (auto num = self.lock()) num->OnEnd();
  });
}

// Projects the world point again on each update and moves parentTr, while the tweens work from the
// local position of tr.
void NumEffect::OnUpdate() {
  if (wf::Transform* p = parentTr.Alive()) p->set_position(UI3DWidgetMgr::WorldToUI(pos3D));
}

// The hero flag matters just for the five hit types grouped below; types not listed fall back to
// Rise.
NumEffect::Motion NumEffect::MotionFor(std::int32_t type, bool isHero) {
  switch (static_cast<LT>(type)) {
    case LT::buff:
    case LT::debuff: return Motion::BuffIcon;
    case LT::Kills:
    case LT::BuffState: return Motion::Pop;
    case LT::Crit:
    case LT::Withstand:
    case LT::Normal:
    case LT::ReduceRage:
    case LT::AddHurt: return isHero ? Motion::SidewaysFall : Motion::Rise;
    default: return Motion::Rise;
  }
}

void NumEffect::OnStart() {
  wf::Transform* t = tr.Alive();
  wf::UILabel* l = label.Alive();
  if (!t) return;
  // The current local position and scale are the base of all the targets below, so a reused number
  // has to be back at its rest values before this runs.
  const wf::Vector3 P = t->localPosition();
  scale = t->localScale();
  const wf::Vector3 S = scale;
  if (l) l->set_spacingX(labelType == static_cast<std::int32_t>(LT::Crit) && !ishero ? -15 : -10);
  auto depth = [&](int d) {
    if (l) l->set_depth(d);
  };
  float alphaTime = 0.4f, alphaDelay = 0.5f;
  switch (MotionFor(labelType, ishero)) {
    case Motion::Rise: {
      depth(1);
      // The rise has two legs: 30 units in 0.15 s, a pause until 0.25 s, then on to 120 units by
      // 0.8 s. The fade ends at 0.9 s, before Send's timer of 1 s.
      Run(tPos1.Alive(), P, P + wf::Vector3(0, 30, 0), 0.15f, 0, Method::Linear);
      Run(tPos2.Alive(), P + wf::Vector3(0, 30, 0), P + wf::Vector3(0, 120, 0), 0.55f, 0.25f, Method::EaseOut);
      const float peak = labelType == static_cast<std::int32_t>(LT::Normal) ? 3.0f : 2.1f;
      Run(ts1.Alive(), S * 0.8f, S * peak, 0.1f, 0, Method::Linear);
      Run(ts2.Alive(), S * 2.1f, S * 0.9f, 0.15f, 0.1f, Method::Linear);
      break;
    }
    case Motion::SidewaysFall: {
      depth(1);
      // One random offset serves both ends of the tween, so the number starts to one side and
      // falls straight down.
      const float x = static_cast<float>(wf::Random::Instance().Range(-80, 80));
      Off(tPos1);
      Run(tPos2.Alive(), P + wf::Vector3(x, 0, 0), P + wf::Vector3(x, -120, 0), 0.75f, 0.25f, Method::EaseOut);
      Off(ts1);
      Off(ts2);
      alphaTime = 0.7f;
      break;
    }
    case Motion::Pop: {
      depth(10);
      // The tween is loaded but left disabled; growth from nothing to 2.1 and back to 0.8 within
      // 0.25 s makes the pop.
      if (wf::TweenPosition* p1 = tPos1.Alive()) {
        p1->from = P + wf::Vector3(0, -30, 0);
        p1->to = P;
        p1->duration = 0.15f;
        p1->delay = 0;
        p1->method = Method::Linear;
        p1->ResetToBeginning();
        p1->set_enabled(false);
      }
      Off(tPos2);
      Run(ts1.Alive(), S * 0.0f, S * 2.1f, 0.1f, 0, Method::Linear);
      Run(ts2.Alive(), S * 2.1f, S * 0.8f, 0.15f, 0.1f, Method::Linear);
      break;
    }
    case Motion::BuffIcon: {
      depth(1);
      // Icons are stacked 20 units apart: index 0 sits at +10, index 1 at -10, index 2 at -30. The
      // position is set directly because both position tweens are off.
      t->set_localPosition(P + wf::Vector3(0, 10.0f - 20.0f * static_cast<float>(index), 0));
      Off(tPos1);
      Off(tPos2);
      Run(ts1.Alive(), S * 0.2f, S * 0.8f, 0.05f, 0, Method::Linear);
      Off(ts2);
      alphaTime = 0.1f;
      alphaDelay = 0.7f;
      break;
    }
  }
  // The fade is shared by all motions, with the length and delay chosen in the switch.
  Run(ta1.Alive(), 1.0f, 0.0f, alphaTime, alphaDelay, Method::EaseIn);
}

void NumEffect::OnEnd() {
  // Listening stops before the number is handed back, so a later CLEAR_ALL does not reach it while
  // it is idle.
  Listen(false);
  HeadUpBloodMgr::Instance().ResetNumEffect(*this);
  delayID = 0;
  Off(tPos1);
  Off(tPos2);
  Off(ts1);
  Off(ts2);
  Off(ta1);
  Off(buffTp);
  if (wf::UILabel* l = label.Alive()) l->set_enabled(false);
  if (wf::UISprite* s = sprite.Alive()) s->set_enabled(false);
}

// Lets go of the cached parts without destroying any object.
void NumEffect::DropReferences() {
  parentTr.Reset();
  go.Reset();
  tr.Reset();
  label.Reset();
  sprite.Reset();
  tPos1.Reset();
  tPos2.Reset();
  ts1.Reset();
  ts2.Reset();
  ta1.Reset();
  buffTp.Reset();
}

void NumEffect::OnClear(ZEvent&) {
  // The pending end is cancelled first; otherwise OnEnd would still hand this emptied number back
  // to the manager.
  if (delayID != 0) BehaviourUtil::StopRoutine(delayID);
  delayID = 0;
  Listen(false);
  DropReferences();
}

void NumEffect::Clear() { DropReferences(); }

}  // namespace game

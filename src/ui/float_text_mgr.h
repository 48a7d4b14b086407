// Floating panels: short pop-ups above every screen (toasts, banners, rising texts, result boards), shown by panel
// id with loosely typed arguments. Panels are made from "UI/Float/<name>.prefab", kept in one pool per id, parked
// off-screen when they end and reused by the next show of their id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/base/value.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweener.h"

namespace wf {
class TypeInfo;
}

namespace game {

class FloatTextMgr;

enum class FLOAT_TEXT_ID : std::int32_t {
  Float_normal = 1,
  Float_equip_streng = 2,
  Float_equip_refine = 3,
  Float_equip_streng_master = 4,
  Float_equip_fast_streng = 5,
  Float_hero_attribute = 6,
  Float_hero_shengji = 7,
  Float_hero_wuhun_shengji = 8,
  Float_teamSkill_lei = 9,
  Float_skill_addAttribute = 10,
  Float_exchange = 11,
  Float_exchange_copper = 12,
  Float_campfight_buybuff = 13,
  Float_heroStar_up = 14,
  Float_heroStar_step = 15,
  Float_heroStar_active = 16,
  Float_pet_upLv = 17,
  Float_pet_upTrain = 18,
  Float_rewards = 19,
  Float_3d_drop_effect = 20,
  Float_fight_tip = 21,
  Float_fight_fuwen = 22,
  Float_black_over = 23,
  Float_Team_Put = 24,
  Float_Fighting_tips = 25,
  Float_skill_uieffect = 26,
};

// The member name of an id (the template's name), or its decimal digits outside the enumeration.
std::string FloatTextName(std::int32_t id);
// Ids whose one pooled panel is taken again even while it shows.
bool IsSingleFloatText(std::int32_t id);

// A value of the wrong kind, or a missing one, at a position a panel reads: the show stops there.
class FloatArgsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
const wf::Value& FloatArg(const wf::ValueArray& args, std::size_t index);

class FloatTextUnit : public wf::Object {
 public:
  using Method = wf::UITweener::Method;
  std::vector<wf::Ref<wf::UITweener>> tweenList;
  wf::Ref<wf::Transform> mTransform;
  bool IsLife = false;
  // Set once the panel is gone for good; the pool forgets such units.
  bool disposed = false;
  // The manager that made the unit; panels that open another panel when they end go through it.
  FloatTextMgr* mgr = nullptr;

  virtual std::int32_t FloatID() const { return static_cast<std::int32_t>(FLOAT_TEXT_ID::Float_normal); }
  virtual void OnAwake(wf::SceneObject* viewGO);
  virtual void OnDestroy();
  virtual void SetFile(const wf::ValueArray& args) { (void)args; }
  virtual void Init() {}
  virtual void Play();
  virtual void ResetToBeginning();
  virtual void Death() { Park(); }
  virtual void Break() { Park(); }
  virtual void Clear();

  // Tween builders: each adds a disabled tween on `go` (the root when null) and lists it. `call` is its only finish
  // callback when set.
  wf::TweenScale* MoveScale(float from, float to, float duration, float delay, wf::Action call = {},
                            wf::SceneObject* go = nullptr, Method method = Method::Linear);
  wf::TweenPosition* MovePosition(wf::Vector3 from, float toUp, float duration, float delay, wf::Action call = {},
                                  wf::SceneObject* go = nullptr, Method method = Method::Linear);
  wf::TweenPosition* MovePosition(wf::Vector3 from, wf::Vector3 to, float duration, float delay, wf::Action call = {},
                                  wf::SceneObject* go = nullptr, Method method = Method::Linear);
  wf::TweenAlpha* MoveAlpha(float from, float to, float duration, float delay, wf::Action call = {},
                            wf::SceneObject* go = nullptr, Method method = Method::Linear);
  // The finish callback that ends the panel through its class's Death.
  wf::Action DeathCall();

  wf::SceneObject* root() const;

 protected:
  void Park();

 private:
  void OnDeathFinished() { Death(); }
  template <class T>
  T* AddTween(float duration, float delay, const wf::Action& call, wf::SceneObject* go, Method method);
};

class FloatTextMgr {
 public:
  static constexpr const char* FLOAT_TEXT_PATH = "UI/Float/";
  using Pool = std::vector<std::shared_ptr<FloatTextUnit>>;

  FloatTextMgr();

  void FloatText(std::int32_t textId, std::int32_t offsetY, const wf::ValueArray& args);
  void FloatText(std::int32_t textId, wf::Vector3 offsetPos, const wf::ValueArray& args);
  void FloatText(FLOAT_TEXT_ID textId, std::int32_t offsetY, const wf::ValueArray& args) {
    FloatText(static_cast<std::int32_t>(textId), offsetY, args);
  }
  static std::shared_ptr<FloatTextUnit> GetFloatTextUnit(std::int32_t textId);
  void ClearTeamTips();
  void Clear();

  wf::SceneObject* FloatTextControl();
  std::map<std::int32_t, Pool> CacheFloatTextDic;

 private:
  void OnLoaded(std::int32_t textId, wf::Vector3 offsetPos, const wf::ValueArray& args, wf::Object* asset);
  std::shared_ptr<FloatTextUnit> TakeFromPool(std::int32_t textId);
  wf::Ref<wf::SceneObject> control_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A tween of one float value on the shared object "TweenerHelper"; a new Execute takes over the running one.
class FloatTweener : public wf::UITweener {
 public:
  using setValue = wf::Delegate<void(float)>;
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  float from = 0, to = 1;
  setValue fn;
  static wf::SceneObject* placeholder();
  static FloatTweener* Execute(float from, float to, float duration, setValue fn, bool pingpong);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace game

// Models on a stage: loading by config id, the cache, and what the script layer does to one model.
#include <charconv>
#include <vector>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/scene_node.h"
#include "core/util.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "data/unit_cfg.h"
#include "fight/fight_assets.h"
#include "platform/widgets/ui_events.h"
#include "ui/ui_assets.h"
#include "ui/ui_model_display_mgr.h"

namespace game {
namespace {

// The template name of a model: a pet's resource name, a hero's or monster's icon; empty when the row is missing.
std::string TemplateName(UIModelDisplayType type, std::int32_t id, bool isHero) {
  CSDatacfgManager& cfg = CSDatacfgManager::Instance();
  // The pet stage is tested first, so isHero has no say there; it only chooses between the hero
  // and monster tables.
  if (type == UIModelDisplayType::MDT_Pet) {
    PetsCfg* row = cfg.GetPetsCfg(id);
    return row ? std::string(row->resName) : std::string();
  }
  if (isHero) {
    herosCfg* row = cfg.GetherosCfg(id);
    return row ? std::string(row->icon) : std::string();
  }
  monstersCfg* row = cfg.GetmonstersCfg(id);
  return row ? std::string(row->icon) : std::string();
}

// "r,g,b,a" with each a whole number 0-255; false for anything shorter or malformed.
bool ParseColour(const std::string& text, wf::Color& out) {
  // The parts gather here and reach out only when all four have passed, so a false return leaves
  // the caller's colour untouched.
  float parts[4];
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t end = text.find(',', at);
    // The last part has no comma after it and runs to the end of the text.
    if (end == std::string::npos) end = text.size();
    // Reaching the end before the fourth part means too few parts: "255,128,0" stops at i = 2, and
    // an empty text at i = 0.
    if (i < 3 && end == text.size()) return false;
    int v = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + end;
    while (first < last && *first == ' ') ++first;
    // from_chars takes no leading spaces, hence the skip above, and it reports an error for an
    // empty part or a number too big for int.
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || v < 0 || v > 255) return false;
    while (ptr < last && *ptr == ' ') ++ptr;
    // Anything left after the digits and spaces, as in "12a" or "1 2", fails the whole text.
    if (ptr != last) return false;
    // Scales 0-255 to 0-1, so "255,51,0,255" becomes 1, 0.2, 0, 1.
    parts[i] = static_cast<float>(v) / 255.0f;
    at = end + 1;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace

// Monsters have no folder of their own: asked for on the hero stage with isHero false, they load
// from the hero folder. A null folder makes CreatHeroModel return before it changes idDic.
const char* UIModelDisplayMgr::ModelPath(UIModelDisplayType type) {
  switch (type) {
    case UIModelDisplayType::MDT_Heros: return "CombatUnit/";
    case UIModelDisplayType::MDT_Pet: return "PetUnit/";
    default: return nullptr;
  }
}

// Shows the model of an id, from the cache or by loading it. For a cached model action runs before
// this returns, otherwise when the load ends. It is not run when the stage has no bound widget or
// the id gives no template name.
void UIModelDisplayMgr::AttachObject(UIModelDisplayType type, std::int32_t id, Action action, bool isHero) {
  UIModelDisplay* stage = Stage(type);
  if (!stage || !stage->Attached()) return;
  // At ten entries the stage is cleared instead of searched, so the request goes on to load even
  // if its id was among the ten.
  if (stage->modelList.size() >= UIModelDisplay::kMaxModels) {
    stage->Clear();
  } else {
    // Hides every cached model first, so the one shown next stands alone.
    SetActive(type, false);
    auto cached = stage->modelList.find(id);
    // An entry can outlast its object; a dead reference counts as a miss and the model is loaded
    // again.
    if (cached != stage->modelList.end() && cached->second) {
      idDic[type] = id;
      cached->second->SetActive(true);
      if (action) action();
      return;
    }
  }
  std::string name = TemplateName(type, id, isHero);
  if (name.empty()) return;
  CreatHeroModel(type, id, std::move(action), name);
}

void UIModelDisplayMgr::CreatHeroModel(UIModelDisplayType type, std::int32_t id, Action action,
                                       const std::string& name) {
  const char* folder = ModelPath(type);
  if (!folder) return;
  // Noted before the load starts, because Loaded compares against it to tell whether this id is
  // still the one wanted.
  idDic[type] = id;
  // The manager may be cleared before the load lands: the callback holds it by reference, not by pointer.
  wf::Ref<UIModelDisplayMgr> self(this);
  FightAssets::LoadAssetAsync(std::string(folder) + name + ".prefab",
                              [self, type, id, action = std::move(action)](wf::Object* asset) {
                                // With the manager gone there is no stage to fill, but the caller
                                // still gets its action.
                                if (UIModelDisplayMgr* mgr = self.Alive())
                                  mgr->Loaded(type, id, action, asset);
                                else if (action)
                                  action();
                              });
}

// Ends a load. Requests can overlap: ask for 7 and then 9, and when 7 lands idDic holds 9, so 7 is
// cached but hidden.
void UIModelDisplayMgr::Loaded(UIModelDisplayType type, std::int32_t id, const Action& action, wf::Object* asset) {
  UIModelDisplay* stage = Stage(type);
  if (stage) {
    // The same id may have been asked for twice before the first load landed; the second landing
    // finds it cached and makes no other copy.
    auto cached = stage->modelList.find(id);
    bool has = cached != stage->modelList.end() && cached->second;
    // A failed load leaves the cache as it was; the asset manager has said why.
    if (!has)
      if (wf::SceneObject* made = InstantiateAsset(asset)) AttachObject(type, id, made);
    // Looked up again because AttachObject may have just added the entry.
    cached = stage->modelList.find(id);
    if (cached != stage->modelList.end())
      if (wf::SceneObject* model = cached->second.Alive()) model->SetActive(idDic[type] == id);
  }
  // Runs after a failed load too, so it does not prove that a model exists; IsThere tells.
  if (action) action();
}

// Puts a made model on its stage. Its whole tree takes the root's layer, since the stage's camera
// draws one layer only.
void UIModelDisplayMgr::AttachObject(UIModelDisplayType type, std::int32_t id, wf::SceneObject* obj) {
  UIModelDisplay* stage = Stage(type);
  wf::SceneObject* root = stage ? stage->root.Alive() : nullptr;
  if (!root || !obj) return;
  TransformExtension::SetLayerOfTree(*obj, root->layer());
  obj->transform().SetParent(&root->transform(), true);
  // Assignment also replaces a dead reference kept under the same id.
  stage->modelList[id] = wf::Ref<wf::SceneObject>(obj);
}

// Shows or hides all of a stage's live models and leaves idDic alone.
void UIModelDisplayMgr::SetActive(UIModelDisplayType type, bool active) {
  if (UIModelDisplay* stage = Stage(type))
    for (auto& [id, model] : stage->modelList)
      if (wf::SceneObject* m = model.Alive()) m->SetActive(active);
}

// Unlike GetModel this writes no log line, so it suits a plain question. A destroyed model counts
// as absent.
bool UIModelDisplayMgr::IsThere(UIModelDisplayType type, std::int32_t id) const {
  auto it = uiModelList.find(type);
  if (it == uiModelList.end()) return false;
  auto model = it->second.modelList.find(id);
  return model != it->second.modelList.end() && model->second;
}

// Null covers a missing stage, an id not cached and a destroyed model alike; the methods below
// return early on it.
wf::SceneObject* UIModelDisplayMgr::GetModel(UIModelDisplayType type, std::int32_t id) {
  if (UIModelDisplay* stage = Stage(type)) {
    auto it = stage->modelList.find(id);
    if (it != stage->modelList.end())
      if (wf::SceneObject* model = it->second.Alive()) return model;
  }
  EDebug::Log(EString::EFormat("UIModelDisplayMgr.uiModelList中没有ID：{0}的模型", id));
  return nullptr;
}

void UIModelDisplayMgr::SetTransform(wf::Vector3 pos, wf::Vector3 rot, UIModelDisplayType type, std::int32_t id,
                                     float sca) {
  wf::SceneObject* model = GetModel(type, id);
  if (!model) return;
  wf::Transform& t = model->transform();
  t.set_localPosition(pos);
  // The yaw is given relative to a half turn: rot.y = 30 sets 210.
  t.set_localEulerAngles({rot.x, rot.y + 180, rot.z});
  t.set_localScale({sca, sca, sca});
}

// The shared end of the three play methods, which differ in the runner's state and in which clips
// loop. A model without a runner is passed over without a log line.
void UIModelDisplayMgr::PlayOn(UIModelDisplayType type, std::int32_t id, const std::string& clip,
                               AnimationRunner::AniState state, bool loops) {
  AnimationRunner* runner = GetCurModelAnimation(type, id);
  if (!runner) return;
  runner->set_aniState(state);
  runner->Clear();
  runner->Play(clip);
  runner->SetWrapModel(loops ? wf::AnimWrap::Loop : wf::AnimWrap::Once);
}

// Only showidle loops here; any other clip plays once.
void UIModelDisplayMgr::PlayAniamtion(UIModelDisplayType type, std::int32_t id, AniType ani) {
  PlayOn(type, id, AnimationRunner::NameOf(ani), AnimationRunner::AniState::show, ani == AniType::showidle);
}

void UIModelDisplayMgr::PlayAniamtion(UIModelDisplayType type, std::int32_t id, const std::string& ani, bool isHero) {
  wf::SceneObject* model = GetModel(type, id);
  if (!model) return;
  // Checked here as well as in PlayOn, because only this method logs a missing runner.
  if (!model->GetComponent<AnimationRunner>()) {
    EDebug::Log(EString::EFormat("ID:{0}的模型身上没有AnimationRunner", id));
    return;
  }
  // By name both idle clips loop, whatever isHero says.
  PlayOn(type, id, ani, isHero ? AnimationRunner::AniState::show : AnimationRunner::AniState::fighting,
         ani == "showidle" || ani == "idle");
}

void UIModelDisplayMgr::PlayMonsterAniamtion(UIModelDisplayType type, std::int32_t id, AniType ani) {
  PlayOn(type, id, AnimationRunner::NameOf(ani), AnimationRunner::AniState::fighting, ani == AniType::idle);
}

AnimationRunner* UIModelDisplayMgr::GetCurModelAnimation(UIModelDisplayType type, std::int32_t id) {
  wf::SceneObject* model = GetModel(type, id);
  return model ? model->GetComponent<AnimationRunner>() : nullptr;
}

// Touches neither idDic nor the other models, so showing one this way does not hide the one
// already shown.
void UIModelDisplayMgr::SetActive(UIModelDisplayType type, std::int32_t id, bool action) {
  if (wf::SceneObject* model = GetModel(type, id)) model->SetActive(action);
}

void UIModelDisplayMgr::RelationSpin(wf::UIDragSpin* spin, UIModelDisplayType type, std::int32_t id) {
  wf::SceneObject* model = GetModel(type, id);
  // The spin keeps this target until told otherwise, so call again after another model is shown.
  if (model && spin) spin->target = wf::Ref<wf::Transform>(&model->transform());
}

void UIModelDisplayMgr::ChangeGaoliangShader(UIModelDisplayType type, std::int32_t id, bool isHero) {
  wf::SceneObject* model = GetModel(type, id);
  if (!model) return;
  CSDatacfgManager& cfg = CSDatacfgManager::Instance();
  std::string text;
  if (isHero) {
    herosCfg* row = cfg.GetherosCfg(id);
    if (!row) return;
    text = row->showrgb;
  } else {
    monstersCfg* row = cfg.GetmonstersCfg(id);
    if (!row) return;
    text = row->showrgb;
  }
  wf::Color colour;
  if (!ParseColour(text, colour)) return;  // a short or broken colour gives no highlight
  Util::ChangeShader(model, colour, kHighlightShader, kHighlightSourceShader);
}

}  // namespace game

/*
 * Builds the game's managers in a fixed order and hands them out through static accessors. An
 * accessor goes through krn(), which on first use adds the locator to the global object and runs
 * Init. Some managers are owned here by smart pointers; others are reached through their own
 * Instance() and only pointed to. The sub-asset manager stands apart and is made when first asked
 * for.
 */
#include "core/krn.h"

#include "combat/rules/team_skill_mgr.h"
#include "core/global_object.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "fight/game_qutily_ctr.h"
#include "fight/global_go_mgr.h"
#include "fight/scene_mgr.h"
#include "fight/sound_mgr.h"
#include "fight/time_mgr.h"
#include "fight/time_update_mgr.h"
#include "platform/base/application.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/effect_mgr.h"
#include "presentation/presentation_mgrs.h"
#include "sdk/plugins_sdk_mgr.h"
#include "sdk/sdk_mgrs.h"
#include "startup/startup_links.h"
#include "startup/sub_asset_mgr.h"
#include "ui/ui_mgrs.h"

namespace game {
namespace {

// The locator under construction is reachable before any manager exists, so a manager that asks for an earlier
// one gets it, and a second build never starts.
struct KrnSlot {
  // A Ref and not an owning pointer: the component belongs to the scene object, and once it is
  // destroyed the slot reads as empty.
  wf::Ref<KRN> krn;
};

}  // namespace

KRN::KRN() = default;
// Defined here, where the manager headers are included, because a unique_ptr needs the complete
// type to delete what it holds.
KRN::~KRN() = default;

// Uses Find and not Lazy, so asking creates neither the slot nor the locator; teardown code can
// call it without starting a build.
bool KRN::isNull() {
  auto* slot = wf::Application::Current().Find<KrnSlot>();
  return !slot || !slot->krn;
}

KRN& KRN::krn() {
  auto& slot = wf::Lazy<KrnSlot>();
  if (!slot.krn) {
    // Stored before Init runs: a manager constructor that calls krn() then finds the slot filled
    // and gets this object back.
    slot.krn = GlobalObject::AddComponent<KRN>();
    slot.krn->Init();
  }
  return *slot.krn;
}

// The order of the lines is a dependency order. A constructor may ask for a manager built above
// it, but one owned by unique_ptr further down would still come back null.
void KRN::Init() {
  if (isInit) return;
  set_enabled(false);
  // Set before the first manager is made, so a nested call to Init returns at once instead of
  // building everything twice.
  isInit = true;
  auto made = [this](const char* name) { buildOrder.emplace_back(name); };
  // The comma runs the assignment first, so a name enters buildOrder only after its manager
  // exists.
  csDatacfgMgr = &CSDatacfgManager::Instance(), made("CSDatacfgManager");
  csGameDataMgr = &CSGameDataMgr::Instance(), made("CSGameDataMgr");
  // The game:: prefix is needed as a template argument, since inside KRN the bare name finds the
  // accessor function. Before `::` functions are skipped in lookup, so TimeMgr::Instance() below
  // works without it.
  globalGOMgr = std::make_unique<game::GlobalGOMgr>(), made("GlobalGOMgr");
  sceneMgr = std::make_shared<game::SceneMgr>(), made("SceneMgr");
  // Follows directly, so the managers built after this point meet a scene manager that already has
  // its assets.
  sceneMgr->SetAssets(game::MakeSceneAssets());
  timeMgr = &TimeMgr::Instance(), made("TimeMgr");
  timeUpdateMgr = &TimeUpdateMgr::Instance(), made("TimeUpdateMgr");
  effectMgr = &EffectMgr::Instance(), made("EffectMgr");
  soundMgr = &SoundMgr::Instance(), made("SoundMgr");
  teamSkillMgr = &TeamSkillMgr::Instance(), made("TeamSkillMgr");
  uiEffectMgr = std::make_unique<game::UIEffectMgr>(), made("UIEffectMgr");
  floatTextMgr = std::make_unique<game::FloatTextMgr>(), made("FloatTextMgr");
  storyMgr = std::make_unique<game::StoryMgr>(), made("StoryMgr");
  ziShiYingMgr = std::make_unique<game::ZiShiYingMgr>(), made("ZiShiYingMgr");
  gameQutilyCtr = &GameQutilyCtr::Instance(), made("GameQutilyCtr");
  pluginsSdkMgr = &game::PluginsSdkMgr::Instance(), made("PluginsSdkMgr");
  cameraShotMgr = &CameraShotMgr::Instance(), made("CameraShotMgr");
  productsCfgMgr = std::make_unique<game::ProductsCfgMgr>(), made("ProductsCfgMgr");
  pelkoPayMgr = std::make_unique<game::PelkoPayMgr>(), made("PelkoPayMgr");
  googlePayMgr = std::make_unique<game::GooglePayMgr>(), made("GooglePayMgr");
  captureScreenshotMgr = std::make_unique<game::CaptureScreenshotMgr>(), made("CaptureScreenshotMgr");
}

game::GlobalGOMgr* KRN::GlobalGOMgr() { return krn().globalGOMgr.get(); }
// The caller gets a plain pointer and no share in ownership; it must not delete it or keep it
// beyond the locator.
game::SceneMgr* KRN::SceneMgr() { return krn().sceneMgr.get(); }
game::TimeMgr* KRN::TimeMgr() { return krn().timeMgr; }
game::TimeUpdateMgr* KRN::TimeUpdateMgr() { return krn().timeUpdateMgr; }
game::EffectMgr* KRN::EffectMgr() { return krn().effectMgr; }
game::SoundMgr* KRN::SoundMgr() { return krn().soundMgr; }
game::TeamSkillMgr* KRN::TeamSkillMgr() { return krn().teamSkillMgr; }
game::UIEffectMgr* KRN::UIEffectMgr() { return krn().uiEffectMgr.get(); }
game::FloatTextMgr* KRN::FloatTextMgr() { return krn().floatTextMgr.get(); }
game::CSGameDataMgr* KRN::CSGameDataMgr() { return krn().csGameDataMgr; }
game::StoryMgr* KRN::StoryMgr() { return krn().storyMgr.get(); }
game::CSDatacfgManager* KRN::CfgDataMgr() { return krn().csDatacfgMgr; }
game::ZiShiYingMgr* KRN::ZiShiYingMgr() { return krn().ziShiYingMgr.get(); }
game::SubAssetMgr* KRN::SubAssetMgr() {
  // Made on first ask, which game set-up makes before the login scene loads: a downloader listens to every scene
  // load from its making, and code that makes its own (tests) must not hear a second one.
  auto& slot = krn().subAssetMgr;
  // Not part of Init, so this manager has no entry in buildOrder.
  if (!slot) slot = game::SubAssetMgr::Create();
  return slot.get();
}
game::GameQutilyCtr* KRN::GameQutilyCtr() { return krn().gameQutilyCtr; }
game::PluginsSdkMgr* KRN::PluginsSdkMgr() { return krn().pluginsSdkMgr; }
game::CameraShotMgr* KRN::CameraShotMgr() { return krn().cameraShotMgr; }
game::ProductsCfgMgr* KRN::ProductsCfgMgr() { return krn().productsCfgMgr.get(); }
game::PelkoPayMgr* KRN::PelkoPayMgr() { return krn().pelkoPayMgr.get(); }
game::GooglePayMgr* KRN::GooglePayMgr() { return krn().googlePayMgr.get(); }
game::CaptureScreenshotMgr* KRN::CaptureScreenshotMgr() { return krn().captureScreenshotMgr.get(); }

}  // namespace game

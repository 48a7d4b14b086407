/*
 * Keeps the installed asset source and sends each request to it, or to the built-in resources for
 * a call the source leaves unset.
 */
#include "fight/fight_assets.h"

#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"

namespace game {

namespace {
struct FightAssetState {
  FightAssets::Source source;
};
}  // namespace

void FightAssets::Install(Source source) { wf::Lazy<FightAssetState>().source = std::move(source); }

void FightAssets::LoadAssetAsync(const std::string& path, OnLoaded done) {
  auto& source = wf::Lazy<FightAssetState>().source;
  if (source.loadAsync) return source.loadAsync(path, std::move(done));
  // Without an installed loader the load is synchronous, so done runs before this call returns.
  wf::Object* asset = wf::Resources::Load(path);
  if (done) done(asset);
}

wf::Object* FightAssets::GetLoadedAsset(const std::string& path) {
  auto& source = wf::Lazy<FightAssetState>().source;
  if (source.getLoaded) return source.getLoaded(path);
  return wf::Resources::Load(path);
}

}  // namespace game

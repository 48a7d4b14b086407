// A fresh game with a catalogue and bundles of its own: text bundles written into the packaged folder (compressed,
// fetched by request) or the writable one (uncompressed, opened from the file), and frames run until a condition.
#pragma once

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "core/edebug.h"
#include "core/frame_pump.h"
#include "core/log_writer.h"
#include "data/misc_cfg.h"
#include "platform/assets/bundle_archive.h"
#include "startup/asset_mgr.h"
#include "startup/config_asset_mgr.h"

namespace game::testing {

class AssetBundles : public ContentFolders {
 protected:
  void SetUp() override {
    ContentFolders::SetUp();
    ZAllUpdate::allUpdate();
    EnsureCatalogueTypes();
    catalogue = std::make_shared<ResToABName>();
    depends = std::make_shared<ABDepends>();
    ConfigAssetMgr::Instance().r2abName = catalogue;
  }
  void TearDown() override {
    EDebug::Release();
    ContentFolders::TearDown();
  }

  // A bundle of text assets, each holding its own name; their load paths are "Assets/" + the asset name.
  void Bundle(const std::string& name, const std::vector<std::string>& assets, bool compressed = true,
              const std::vector<std::string>& needs = {}) {
    std::vector<wf::BundleEntry> entries;
    for (const auto& asset : assets) {
      entries.push_back({asset, std::vector<std::uint8_t>(asset.begin(), asset.end())});
      catalogue->Add(asset, "Assets/" + asset, name, compressed);
    }
    std::string file = (compressed ? packaged : writable) + name;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    wf::WriteBundle(file, entries);
    if (!needs.empty()) depends->AddDepend(name, needs);
  }
  // Makes the dependency lines the ones in use; call once every bundle is declared.
  void Ready() { depends->Init(depends); }

  static AssetMgr::Data& D() { return AssetMgr::data(); }
  static void Share(const std::string& name, int type) {
    auto row = std::make_shared<asset_sharedCfg>();
    row->asset = name;
    row->type = type;
    D().m_assetShared.emplace_back(name, row);
  }
  static bool Open(const std::string& name) { return D().m_LoadedAssetBundles.count(name) != 0; }
  static std::string CachedText(const std::string& inBundleName) {
    auto* text = dynamic_cast<wf::TextAsset*>(AssetMgr::CachedAsset(inBundleName).get());
    return text ? text->text() : "<not cached>";
  }
  static bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  static std::string LogText() {
    std::ifstream file(EDebug::writer().logFilePath());
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }

  std::shared_ptr<ResToABName> catalogue;
  std::shared_ptr<ABDepends> depends;
};

}  // namespace game::testing

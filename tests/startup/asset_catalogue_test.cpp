/*
 * Checks the tables that map a load path to its bundle and a bundle to its dependencies, and the
 * index that tells which content is present. Lookup tests fill the fixture's catalogue by hand,
 * while load tests write tables with the pack tool and let the config manager read them back over
 * several frames. The manager is a shared instance reached through Instance(), so tests change its
 * state directly. Code that waits for a load must run frames, since LoadConfig only starts the
 * work.
 */
#include <gtest/gtest.h>

#include "asset_fixture.h"
#include "catalogue_pack.h"
#include "core/event_bus.h"
#include "core/read_file_tool.h"
#include "platform/base/codec.h"
#include "platform/base/files.h"
#include "startup/asset_util.h"
#include "table_pack.h"

namespace game {
namespace {

using testing::AssetBundles;

class Catalogue : public AssetBundles {
 protected:
  // The pack tool's tables, written into a folder of their own.
  void PackCatalogue(const std::string& outDir, const std::string& assets, const std::string& needs) {
    // The sources go under root/src, so outDir receives only what the tool writes and can be
    // checked for staying absent.
    Put(root + "/src/assets.tsv", assets);
    Put(root + "/src/depends.tsv", needs);
    pack::WriteCatalogue(outDir, root + "/src/assets.tsv", root + "/src/depends.tsv");
  }
};

// A table line is the bundle name, three blanks, then the dependencies parted by single blanks.
// This test uses no fixture, so it resets the application itself at both ends.
TEST(DependencyTable, SplitsEachLineAfterItsNameAndThreeBlanks) {
  wf::Application::Reset();
  auto table = std::make_shared<ABDepends>();
  table->AddDepend("ui/main.uab", {"ui/atlas.uab", "shared/font.uab"});
  table->AddDepend("lonely.uab", {});
  table->AddDepend("ui/main.uab", {"ui/atlas2.uab", "shared/font.uab"});  // replaced in place
  // Three adds leave ui/main.uab at index 0 because the repeated name overwrites its own line
  // instead of adding another.
  EXPECT_EQ(table->dependStrList[0], "ui/main.uab   ui/atlas2.uab shared/font.uab");
  // GetDepend is static, so Init is handed the table's own shared pointer to make it the one that
  // lookups read.
  table->Init(table);
  std::vector<std::string> depends;
  ASSERT_TRUE(ABDepends::GetDepend("ui/main.uab", depends));
  EXPECT_EQ(depends, (std::vector<std::string>{"ui/atlas2.uab", "shared/font.uab"}));
  // The vector still holds two names from the lookup before, so finding it empty shows that a
  // lookup replaces the output and does not append to it. A listed bundle without dependencies
  // gives true, an unknown one false.
  ASSERT_TRUE(ABDepends::GetDepend("lonely.uab", depends));
  EXPECT_TRUE(depends.empty()) << "nothing after the blanks names no bundle";
  EXPECT_FALSE(ABDepends::GetDepend("other.uab", depends));
  // Init splits the raw lines into the lookup lists and then drops them.
  EXPECT_TRUE(table->dependStrList.empty());
  wf::Application::Reset();
}

TEST_F(Catalogue, LookupsTakeTheFirstEntryAndReportOnlyUnlistedBundlePaths) {
  catalogue->Add("hero.prefab", "Assets/Hero.prefab", "units/hero.uab", true);
  // This entry repeats the load path under another asset name and bundle, so any answer naming
  // units/other.uab would mean the later entry won.
  catalogue->Add("hero2.prefab", "Assets/Hero.prefab", "units/other.uab", false);
  catalogue->Add("sword.png", "Assets/Sword.png", "items/sword.uab", false);
  const ConfigAssetMgr& c = ConfigAssetMgr::Instance();
  wf::testing::LogLines lines;
  EXPECT_EQ(c.LoadPathToABPath("Assets/Hero.prefab"), "units/hero.uab");
  EXPECT_EQ(c.LoadPathToAssetName("Assets/Hero.prefab"), "hero.prefab");
  // The compressed flag of the entry picks the folder prefix: true gives compress/, false gives
  // uncompress/.
  EXPECT_EQ(c.LoadPathToABFullPath("Assets/Hero.prefab"), "compress/units/hero.uab");
  EXPECT_EQ(c.LoadPathToABFullPath("Assets/Sword.png"), "uncompress/items/sword.uab");
  EXPECT_EQ(c.AssetNameToABPath("sword.png"), "items/sword.uab");
  EXPECT_TRUE(c.IsNullAsset("Assets/Sword.png")) << "true means listed";
  EXPECT_TRUE(lines.lines.empty());

  // Misses differ by lookup: the flags give false, the asset name lookup an empty string, and the
  // load path lookups nullopt.
  EXPECT_FALSE(c.IsNullAsset("Assets/None.png"));
  EXPECT_EQ(c.AssetNameToABPath("none.png"), "");
  EXPECT_FALSE(c.GetIsCompressByABName("none.uab"));
  EXPECT_EQ(c.LoadPathToAssetName("Assets/None.png"), std::nullopt);
  EXPECT_TRUE(lines.lines.empty()) << "those lookups are silent";
  EXPECT_EQ(c.LoadPathToABPath("Assets/None.png"), std::nullopt);
  EXPECT_EQ(c.LoadPathToABFullPath("Assets/None.png"), std::nullopt);
  // Two failed lookups make two lines, so the full path lookup reports a miss once, not once for
  // itself and once for the bundle path.
  ASSERT_EQ(lines.lines.size(), 2u);
  EXPECT_EQ(lines.lines[0].message, "资源：Assets/None.png 未找到对应的 ab包");
  EXPECT_EQ(lines.lines[0].type, wf::LogType::Error);
}

TEST_F(Catalogue, LoadsThePackedBundlesInOrderAndFillsTheBlobCache) {
  PackCatalogue(packaged,
                "loadPath\tbundle\tassetName\tcompressed\n"
                "Assets/Hero.prefab\tunits/hero.uab\thero.prefab\t1\n"
                "Data/Levels/Info.bytes\tconfig.uab\tlevels.bin\t0\n",
                "bundle\tdepends\nunits/hero.uab\tshared/a.uab shared/b.uab\n");
  std::string blob = "level bytes";
  // The third bundle holds the raw blobs; its asset name must match the levels.bin row of the
  // table above.
  wf::WriteBundle(packaged + "config.uab", {{"levels.bin", std::vector<std::uint8_t>(blob.begin(), blob.end())}});
  ConfigAssetMgr& c = ConfigAssetMgr::Instance();
  // Drops the fixture's catalogue, so the entries found after the load come from the packed
  // tables.
  c.r2abName = nullptr;
  EXPECT_EQ(c.loadProgress(), 0.0f);
  c.LoadConfig();
  EXPECT_TRUE(c.isLoading);
  c.LoadConfig();  // a second start while loading is ignored
  std::vector<float> atEachBundle;
  int seen = 0;
  // Takes one progress sample as each bundle finishes. The third sets isLoaded as well and is
  // skipped, which leaves two samples.
  ASSERT_TRUE(RunUntil([&] {
    if (c.loadedCount > seen && !c.isLoaded) {
      seen = c.loadedCount;
      atEachBundle.push_back(c.loadProgress());
    }
    return c.isLoaded;
  }));
  ASSERT_EQ(atEachBundle.size(), 2u);
  // With one of three bundles done, progress is 1/3 plus up to another 1/3 for the request under
  // way, hence the range instead of an exact value.
  EXPECT_GE(atEachBundle[0], 1.0f / 3);
  EXPECT_LE(atEachBundle[0], 2.0f / 3) << "the second request at most done";
  EXPECT_GE(atEachBundle[1], 2.0f / 3);
  EXPECT_FALSE(c.isLoading);
  EXPECT_EQ(c.loadedCount, 3);
  EXPECT_EQ(c.LoadPathToABPath("Assets/Hero.prefab"), "units/hero.uab");
  std::vector<std::string> depends;
  ASSERT_TRUE(ABDepends::GetDepend("units/hero.uab", depends));
  EXPECT_EQ(depends, (std::vector<std::string>{"shared/a.uab", "shared/b.uab"}));
  // The blob is asked for without its .bytes ending, though the table lists
  // Data/Levels/Info.bytes.
  auto bytes = ReadFileTool::GetBytesAsset("Data/Levels/Info");
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), blob);
}

TEST_F(Catalogue, TheWritableCopyWinsAndABrokenOneStopsTheLoad) {
  PackCatalogue(packaged, "loadPath\tbundle\tassetName\tcompressed\nAssets/A\ta.uab\ta\t1\n", "bundle\tdepends\n");
  // Both folders now hold an abdepends.uab; the packaged one is good, so the load can fail only if
  // the writable one is preferred.
  Put(writable + "abdepends.uab", "torn");
  int dialogs = 0;
  D().host.showDialog = [&](auto&&...) { ++dialogs; };
  ConfigAssetMgr& c = ConfigAssetMgr::Instance();
  c.LoadConfig();
  // Waits for loading to stop, not for isLoaded, which stays false after a failure.
  ASSERT_TRUE(RunUntil([&] { return !c.isLoading; }));
  EXPECT_FALSE(c.isLoaded);
  EXPECT_EQ(c.failedBundle, "abdepends.uab");
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(wf::FileExists(writable + "abdepends.uab")) << "the broken copy goes, the packaged one serves next time";
}

TEST_F(Catalogue, ThePackToolRefusesNamesThatLeaveTheContentFolder) {
  // Each name is tried as an asset's bundle and then as a dependency, because the tool must check
  // both columns.
  for (auto bad : {"../x.uab", "a//b.uab", "vsfbx_v1.uab", "..uab/x"}) {
    EXPECT_THROW(
        PackCatalogue(root + "/out", std::string("loadPath\tbundle\tassetName\tcompressed\nA\t") + bad + "\ta\t1\n",
                      "bundle\tdepends\n"),
        pack::SourceError)
        << bad;
    // The asset table is only a header here, so the dependency column alone can cause the refusal.
    EXPECT_THROW(PackCatalogue(root + "/out", "loadPath\tbundle\tassetName\tcompressed\n",
                               std::string("bundle\tdepends\nok.uab\t") + bad + "\n"),
                 pack::SourceError)
        << bad;
  }
  // The refusal comes before the output folder is created, so bad tables leave nothing half
  // written.
  EXPECT_FALSE(wf::DirectoryExists(root + "/out"));
}

class ContentIndex : public AssetBundles {
 protected:
  void Index(std::initializer_list<std::pair<const char*, int>> files) {
    ResList list;
    for (auto [path, loadType] : files) {
      auto record = std::make_shared<FileInfoRes>();
      record->mDataPath = path;
      record->loadType = loadType;
      list.AddResData(record);
    }
    AssetUtil::SetAssetCfg(list);
  }
};

TEST_F(ContentIndex, BaseContentIsAlwaysPresentAndSubPackagesOnlyOnceStored) {
  // Load types 0 and 1 count as present without a file on disk; 2 and 3 need their file in the
  // writable folder.
  Index({{"base0.uab", 0}, {"base1.uab", 1}, {"sub/a.uab", 2}, {"sub/b.uab", 3}});
  EXPECT_TRUE(AssetUtil::Exists("base0.uab"));
  EXPECT_TRUE(AssetUtil::Exists("base1.uab"));
  EXPECT_FALSE(AssetUtil::Exists("sub/a.uab"));
  auto need = AssetUtil::GetNeedLoadList();
  ASSERT_EQ(need.size(), 2u);
  EXPECT_EQ(need[0]->mDataPath, "sub/a.uab");
  Put(writable + "sub/a.uab", "x");
  Put(writable + "sub/b.uab", "x");
  EXPECT_TRUE(AssetUtil::GetNeedLoadList().empty());
  // A path the index does not list is absent too, but that case is logged.
  EXPECT_FALSE(AssetUtil::Exists("unknown.uab"));
  EXPECT_NE(LogText().find("没有找到资源：unknown.uab"), std::string::npos);
}

TEST_F(ContentIndex, ANetworkChangeIsRaisedOnceAtTheNextTick) {
  // Reachability is set before AssetUtil is first used here, so Wi-Fi is the known starting state
  // and the first frame has no change to report.
  wf::Device::Instance().set_internetReachability(wf::NetworkReachability::ReachableViaLocalAreaNetwork);
  AssetUtil::Instance();
  EXPECT_TRUE(AssetUtil::IsWifiNetwork());
  int raised = 0;
  auto count = [&](ZEvent&) { ++raised; };
  ZEventCenter::AddEventListener(AssetUtil::NETWORK_CHANGE, EventFunc<ZEvent>::FromCallable({1, 2}, count));
  Frames(1);
  EXPECT_EQ(raised, 0);
  wf::Device::Instance().set_internetReachability(wf::NetworkReachability::ReachableViaCarrierDataNetwork);
  // Setting the device value raises nothing by itself; the change is noticed at a tick, and the
  // two further frames see no new difference.
  EXPECT_EQ(raised, 0);
  Frames(3);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(AssetUtil::IsWifiNetwork());
}

TEST_F(ContentIndex, ACachedBundleIsUnpackedIntoTheContentFolderOnly) {
  AssetUtil::SaveCacheBundleFile("cache/one.uab", wf::GzipCompress("bundle bytes"));
  EXPECT_EQ(Read(writable + "cache/one.uab"), "bundle bytes");
  // Joined to the writable folder, this name would land in root/data, which is where the next line
  // looks for a stray file.
  EXPECT_THROW(AssetUtil::SaveCacheBundleFile("../escape.uab", wf::GzipCompress("x")), wf::Error);
  EXPECT_FALSE(wf::FileExists(root + "/data/escape.uab"));
  Put(packaged + "packed.txt", "inside the package");
  auto bytes = AssetUtil::LoadDataFromStreamPath("packed.txt");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "inside the package");
  // Reading a path that climbs out gives an empty result, where saving to one throws.
  EXPECT_FALSE(AssetUtil::LoadDataFromStreamPath("../package/allAssets/packed.txt"));
}

}  // namespace
}  // namespace game

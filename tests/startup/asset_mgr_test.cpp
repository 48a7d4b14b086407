/*
 * Drives the bundle manager from an ask to a cached asset and through the clear between scenes. An
 * ask puts its bundle and dependencies in m_WaitList; frames move them to m_LoadingList and then
 * to m_LoadedAssetBundles, a load-all fills the cache, the callbacks run, and bundles that are not
 * shared close. All of this state is static and reached through D(), so tests read it and
 * sometimes set it directly. Bundles must be declared before Ready(), and Ready() must come before
 * the first ask, or the dependencies are not in use yet.
 */
#include <gtest/gtest.h>

#include "asset_fixture.h"
#include "core/behaviour_util.h"
#include "core/read_file_tool.h"
#include "data/cs_datacfg_manager.h"
#include "data/js_db_mgr.h"
#include "data/packed_tables.h"
#include "platform/base/files.h"
#include "platform/scene/scene.h"
#include "startup/asset_util.h"

namespace game {
namespace {

using testing::AssetBundles;

class BundleManager : public AssetBundles {};

// The first ask opens the bundle and caches both of its assets, so the later ask for the other one
// needs neither a queue entry nor a frame.
TEST_F(BundleManager, CachesEveryAssetOfTheBundleAndAnswersLaterAsksInsideTheCall) {
  Bundle("ui/one.uab", {"a.txt", "b.txt"});
  Ready();
  std::string seenInCallback;
  int calls = 0;
  auto op = AssetMgr::LoadAssetAsync("Assets/a.txt", [&](const std::shared_ptr<AssetOperation>& done) {
    ++calls;
    auto* text = dynamic_cast<wf::TextAsset*>(done->GetAsset());
    seenInCallback = text ? text->text() : "<none>";
  });
  EXPECT_TRUE(op->isAsync);
  ASSERT_TRUE(RunUntil([&] { return calls == 1; }));
  EXPECT_EQ(seenInCallback, "a.txt");
  EXPECT_EQ(CachedText("b.txt"), "b.txt");
  EXPECT_FALSE(Open("ui/one.uab")) << "closed once its assets are cached";
  // Frees assets nobody holds, which would take a.txt if the cache did not own it, as its bundle
  // is already closed.
  wf::AssetBundle::UnloadUnusedAssets();
  EXPECT_EQ(CachedText("a.txt"), "a.txt") << "the cache keeps what it holds alive";

  bool answered = false;
  // For a cached asset the callback runs before LoadAssetAsync returns, so a callback must not
  // rely on the variable that receives the operation.
  auto again =
      AssetMgr::LoadAssetAsync("Assets/b.txt", [&](const std::shared_ptr<AssetOperation>&) { answered = true; });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(again->isAsync);
  EXPECT_TRUE(again->IsDone());
  EXPECT_TRUE(D().m_WaitList.empty());
  EXPECT_EQ(AssetMgr::GetLoadedAsset<wf::TextAsset>("Assets/b.txt")->text(), "b.txt");
  // Asking for a cached asset as the wrong type gives null, the same answer as a plain miss would
  // suggest, and leaves no log line.
  EXPECT_EQ(AssetMgr::GetLoadedAsset<wf::TemplateAsset>("Assets/b.txt"), nullptr);
  EXPECT_EQ(LogText().find("获取"), std::string::npos) << "a type mismatch is silent";
}

TEST_F(BundleManager, TwoAsksBeforeTheOpenQueueOnceAndCountTheDependenciesOnce) {
  Bundle("dep1.uab", {"d1.txt"});
  Bundle("dep2.uab", {"d2.txt"});
  Bundle("main.uab", {"m1.txt", "m2.txt"}, true, {"dep1.uab", "dep2.uab"});
  Ready();
  std::vector<std::int64_t> doneAt;
  auto record = [&](const std::shared_ptr<AssetOperation>&) { doneAt.push_back(wf::Clock::Instance().frameCount()); };
  AssetMgr::LoadAssetAsync("Assets/m1.txt", record);
  AssetMgr::LoadAssetAsync("Assets/m2.txt", record);
  // The first ask queues the bundle ahead of its two dependencies. The second finds it queued and
  // only raises its count, giving 2 for main.uab and 1 for dep1.uab.
  EXPECT_EQ(D().m_WaitList, (std::vector<std::string>{"main.uab", "dep1.uab", "dep2.uab"}));
  EXPECT_EQ(D().m_RefCountDic["main.uab"], 2);
  EXPECT_EQ(D().m_RefCountDic["dep1.uab"], 1);
  ASSERT_TRUE(RunUntil([] { return Open("main.uab"); }));
  // The count gathered while the bundle was queued is carried over to the opened bundle, so it
  // takes both asks finishing to release it.
  EXPECT_EQ(D().m_LoadedAssetBundles["main.uab"]->m_ReferencedCount, 2);
  ASSERT_TRUE(RunUntil([&] { return doneAt.size() == 2; }));
  EXPECT_EQ(doneAt[0], doneAt[1]) << "one shared load-all finishes both";
  EXPECT_EQ(CachedText("m2.txt"), "m2.txt");
  // A dependency is opened for its bundle's sake but not loaded in full, so its own assets stay
  // out of the cache.
  EXPECT_EQ(CachedText("d1.txt"), "<not cached>");
  EXPECT_TRUE(D().m_LoadedAssetBundles.empty()) << "the bundle and its dependencies are all released";
  EXPECT_TRUE(D().m_Dependencies.empty());
}

TEST_F(BundleManager, SetUpTakesTheSharedRowsAndTheirDependenciesAtTheirFirstMention) {
  depends->AddDepend("ui/2d.uab", {"font.uab", "ui/common.uab"});
  Ready();
  // Rows are taken in order. ui/common.uab enters with type 3, then ui/2d.uab with type 1 brings
  // in font.uab under its own type 1. Its other dependency and the third row name ui/common.uab
  // again, and the first type, 3, stands.
  ReadFileTool::SetData(
      {{"Data/allcfgs.bytes",
        testing::PackTables({{"asset_shared",
                              {"id", "type", "asset"},
                              {{"1", "3", "ui/common.uab"}, {"2", "1", "ui/2d.uab"}, {"3", "2", "ui/common.uab"}}}})}});
  // The tables must be loaded before Initialize, which reads the shared rows from them.
  JsDBMgr::WaitForLoad();
  auto manifest = AssetMgr::Initialize("ignored");
  EXPECT_TRUE(manifest->IsDone());
  EXPECT_EQ(manifest->progress(), 1.0f);
  std::string shared;
  for (const auto& [name, row] : D().m_assetShared) shared += name + ":" + std::to_string(row->type) + " ";
  EXPECT_EQ(shared, "ui/common.uab:3 ui/2d.uab:1 font.uab:1 ");
  EXPECT_EQ(CSDatacfgManager::Instance().asset_sharedCfgDic.size(), 0u) << "the rows are read once";
  EXPECT_EQ(D().cacheLimit, 104857600);
}

// Shared types decide what outlives a clear: type 3 is kept for either value of the flag, type 1
// when it is false and type 2 when it is true.
TEST_F(BundleManager, SharedBundlesStayOpenAndTheClearKeepsTheTypesOfTheNextScene) {
  Bundle("s1.uab", {"s1.txt"});
  Bundle("s2.uab", {"s2.txt"});
  Bundle("s3.uab", {"s3.txt"});
  Bundle("plain.uab", {"p.txt"});
  Ready();
  Share("s1.uab", 1);
  Share("s2.uab", 2);
  Share("s3.uab", 3);
  int done = 0;
  for (auto path : {"Assets/s1.txt", "Assets/s2.txt", "Assets/s3.txt", "Assets/p.txt"})
    AssetMgr::LoadAssetAsync(path, [&](const std::shared_ptr<AssetOperation>&) { ++done; });
  ASSERT_TRUE(RunUntil([&] { return done == 4; }));
  EXPECT_TRUE(Open("s1.uab") && Open("s2.uab") && Open("s3.uab"));
  // Even an explicit unload leaves a shared bundle open; only the clear closes it.
  AssetMgr::UnloadAssetBundle("s2.uab");
  EXPECT_TRUE(Open("s2.uab"));

  // The name passed in does not reach the list, which is built from the shared rows and the flag.
  AssetMgr::SetNextNeedAssets({"ignored"}, false);
  EXPECT_EQ(D().nextNeedAssetList, (std::vector<std::string>{"s1.uab", "s3.uab"}));
  bool cleared = false;
  AssetMgr::Preclear([&] { cleared = true; });
  EXPECT_FALSE(cleared);
  Frames(1);
  EXPECT_TRUE(cleared) << "nothing loading: the next step ends the clear";
  EXPECT_TRUE(Open("s1.uab") && Open("s3.uab"));
  EXPECT_FALSE(Open("s2.uab"));
  EXPECT_EQ(CachedText("s3.txt"), "s3.txt");
  EXPECT_EQ(CachedText("s2.txt"), "<not cached>");
  // This bundle closed as soon as it was loaded, yet its asset was still cached until the clear
  // dropped it.
  EXPECT_EQ(CachedText("p.txt"), "<not cached>");

  AssetMgr::SetNextNeedAssets({}, true);
  EXPECT_EQ(D().nextNeedAssetList, (std::vector<std::string>{"s2.uab", "s3.uab"}));
}

// The clear must not close a bundle whose load-all is still running, so it holds its callback back
// until the request ends.
TEST_F(BundleManager, TheClearWaitsForARunningLoadAll) {
  Bundle("busy.uab", {"x.txt"});
  Ready();
  AssetMgr::LoadAssetBundle("busy.uab");
  ASSERT_TRUE(RunUntil([] { return Open("busy.uab"); }));
  auto& loaded = *D().m_LoadedAssetBundles["busy.uab"];
  // LoadAssetBundle only opens the bundle, so the test starts the load-all itself to give the
  // clear something to wait for.
  loaded.m_Request = loaded.m_AssetBundle->LoadAllAssetsAsync();
  int cleared = 0;
  AssetMgr::Preclear([&] { ++cleared; });
  // Preclear notes the bundles with a running load-all here; the later steps wait for them.
  EXPECT_EQ(D().ab2AsstsList, (std::vector<std::string>{"busy.uab"}));
  Frames(1);
  EXPECT_EQ(cleared, 0) << "the load-all was still running at this frame's step";
  Frames(1);
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(Open("busy.uab"));
  Frames(2);
  EXPECT_EQ(cleared, 1) << "the callback runs once";
}

// The bundle is still open when the ask is made but closes when the clear ends. Without a new
// place in the queue, the operation would wait for a bundle that is gone.
TEST_F(BundleManager, AnAssetAskedForDuringTheClearIsQueuedAgainWhenItsBundleCloses) {
  Bundle("busy.uab", {"x.txt", "y.txt"});
  Ready();
  AssetMgr::LoadAssetBundle("busy.uab");
  ASSERT_TRUE(RunUntil([] { return Open("busy.uab"); }));
  auto& loaded = *D().m_LoadedAssetBundles["busy.uab"];
  loaded.m_Request = loaded.m_AssetBundle->LoadAllAssetsAsync();
  bool cleared = false;
  AssetMgr::Preclear([&] { cleared = true; });
  bool arrived = false;
  AssetMgr::LoadAssetAsync("Assets/y.txt", [&](const std::shared_ptr<AssetOperation>&) { arrived = true; });
  // Waiting for the clear first makes sure that the arrival checked next is reached after the
  // bundle was closed.
  ASSERT_TRUE(RunUntil([&] { return cleared; }));
  EXPECT_TRUE(RunUntil([&] { return arrived; })) << "the bundle the clear closed is opened again";
  EXPECT_EQ(CachedText("y.txt"), "y.txt");
}

TEST_F(BundleManager, TheFrameBudgetAndTheFourRequestLimitHoldLoadsBack) {
  for (int i = 0; i < 5; ++i) Bundle("n" + std::to_string(i) + ".uab", {"n" + std::to_string(i) + ".txt"});
  Ready();
  // With a budget of 0 no load may start, so all five bundles stay queued however many frames run.
  D().maxTime = 0;
  int done = 0;
  for (int i = 0; i < 5; ++i)
    AssetMgr::LoadAssetAsync("Assets/n" + std::to_string(i) + ".txt",
                             [&](const std::shared_ptr<AssetOperation>&) { ++done; });
  Frames(3);
  EXPECT_EQ(D().m_WaitList.size(), 5u) << "no budget, no start";
  EXPECT_TRUE(D().m_LoadingList.empty());
  D().maxTime = 0.01f;
  Frames(1);
  // One frame with a budget starts four requests. The fifth bundle, n4.uab, keeps its place in the
  // queue and reports progress 0.
  EXPECT_EQ(D().m_LoadingList.size(), 4u);
  EXPECT_EQ(D().m_WaitList, (std::vector<std::string>{"n4.uab"}));
  EXPECT_EQ(AssetMgr::GetSingleProgress("n4.uab"), 0.0f);
  ASSERT_TRUE(RunUntil([&] { return done == 5; }));
}

TEST_F(BundleManager, AnUncompressedBundleWaitsInTheQueueUntilItsFileIsThere) {
  Bundle("local.uab", {"l.txt"}, false);
  Ready();
  std::string file = writable + "local.uab";
  // Bundle() has already written the file, so its bytes are kept aside and the file removed to act
  // as one that has yet to arrive.
  std::string bytes = Read(file);
  std::filesystem::remove(file);
  bool done = false;
  AssetMgr::LoadAssetAsync("Assets/l.txt", [&](const std::shared_ptr<AssetOperation>&) { done = true; });
  // The manager looks again on later frames, so a missing writable file delays the ask without
  // recording an error.
  Frames(5);
  EXPECT_FALSE(done);
  EXPECT_EQ(D().m_WaitList, (std::vector<std::string>{"local.uab"}));
  EXPECT_TRUE(D().m_DownloadingErrors.empty()) << "a bundle not yet copied is not broken";
  Put(file, bytes);
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_EQ(CachedText("l.txt"), "l.txt");
}

// A file that exists but cannot be read as a bundle is treated unlike a missing one: it is
// deleted, logged and shown in a dialog.
TEST_F(BundleManager, ABrokenBundleIsDeletedReportedAndEndsTheRunWhenConfirmed) {
  Bundle("bad.uab", {"bad.txt"}, false);
  Ready();
  Put(writable + "bad.uab", "not a bundle at all");
  std::string shownTitle;
  std::function<void()> ok;
  int quits = 0;
  D().host.showDialog = [&](const std::string& title, const std::string&, bool cancelable, const std::string& okText,
                            const std::string&, std::function<void()> onOK, std::function<void()>) {
    shownTitle = title + "|" + okText + (cancelable ? "|cancelable" : "");
    // Keeps the confirm action instead of running it, so the test can show that quitting follows
    // the confirmation and not the error.
    ok = std::move(onOK);
  };
  D().host.quit = [&] { ++quits; };
  bool called = false;
  auto op = AssetMgr::LoadAssetAsync("Assets/bad.txt", [&](const std::shared_ptr<AssetOperation>&) { called = true; });
  // The callback runs on failure too, with a null asset, so callers have to check GetAsset().
  ASSERT_TRUE(RunUntil([&] { return called; }));
  EXPECT_FALSE(wf::FileExists(writable + "bad.uab"));
  EXPECT_EQ(shownTitle, "System error|Confirm");
  EXPECT_EQ(D().m_DownloadingErrors["bad.uab"], "bad.uab 不是ab包");
  EXPECT_EQ(op->GetAsset(), nullptr);
  ASSERT_TRUE(ok);
  ok();
  EXPECT_EQ(quits, 1);
  EXPECT_NE(LogText().find("资源加载错误" + writable + "bad.uab__________error"), std::string::npos);

  // The error sticks until a clear: a new ask ends with it in the next step.
  bool again = false;
  AssetMgr::LoadAssetAsync("Assets/bad.txt", [&](const std::shared_ptr<AssetOperation>&) { again = true; });
  Frames(1);
  EXPECT_TRUE(again);
}

TEST_F(BundleManager, AFailedFetchIsRecordedWithoutADialogAndAFailedDependencyKeepsItsBundleOpen) {
  Bundle("gone.uab", {"g.txt"});
  Bundle("host.uab", {"h.txt"}, true, {"gone.uab"});
  Ready();
  // Removed after Ready(), so the catalogue and the dependency line still name the bundle and only
  // the fetch can fail.
  std::filesystem::remove(packaged + "gone.uab");
  bool dialog = false;
  D().host.showDialog = [&](auto&&...) { dialog = true; };
  bool hostDone = false;
  auto op = AssetMgr::LoadAssetAsync("Assets/h.txt", [&](const std::shared_ptr<AssetOperation>&) { hostDone = true; });
  // The host's ask still ends, so its caller is not left waiting on a dependency that will never
  // come.
  ASSERT_TRUE(RunUntil([&] { return hostDone; }));
  EXPECT_FALSE(dialog);
  EXPECT_NE(D().m_DownloadingErrors["gone.uab"].find("加载资源出错：gone.uab url: "), std::string::npos);
  EXPECT_EQ(CachedText("h.txt"), "<not cached>") << "a dependency's error caches nothing";
  EXPECT_TRUE(Open("host.uab")) << "and leaves the bundle open until the next clear";
  // The clear closes the bundle left open and empties the error list. An empty callback is
  // allowed.
  AssetMgr::Preclear({});
  Frames(1);
  EXPECT_FALSE(Open("host.uab"));
  EXPECT_TRUE(D().m_DownloadingErrors.empty());
}

TEST_F(BundleManager, ABundleNameThatLeavesTheContentFolderIsNeitherOpenedNorDeleted) {
  // The file is a valid bundle, so the refusal must come from its name and not from its content.
  std::string outside = root + "/data/outside.uab";
  wf::WriteBundle(outside, {{"o.txt", {'o'}}});
  catalogue->Add("o.txt", "Assets/o.txt", "../outside.uab", false);
  Ready();
  bool called = false;
  auto op = AssetMgr::LoadAssetAsync("Assets/o.txt", [&](const std::shared_ptr<AssetOperation>&) { called = true; });
  ASSERT_TRUE(RunUntil([&] { return called; }));
  EXPECT_EQ(op->GetAsset(), nullptr);
  EXPECT_FALSE(Open("../outside.uab"));
  // A broken bundle in the writable folder is deleted; this shows that the deletion does not
  // follow a name out of that folder.
  EXPECT_TRUE(wf::FileExists(outside));
  EXPECT_NE(D().m_DownloadingErrors["../outside.uab"].find("not a content path"), std::string::npos);
}

TEST_F(BundleManager, PresenceNamesTheFirstMissingDependencyAndStops) {
  Bundle("m.uab", {"m.txt"});
  Ready();
  // Fills the split lists directly, after Ready() has run. They run in parallel: the dependencies
  // at index 0 belong to the name at index 0.
  depends->dependList = {{"a.uab", "b.uab", "c.uab"}};
  depends->nameList = {"m.uab"};
  ResList list;
  auto add = [&](const std::string& path, int loadType) {
    auto record = std::make_shared<FileInfoRes>();
    record->mDataPath = path;
    record->loadType = loadType;
    list.AddResData(record);
  };
  // The bundle and a.uab count as present by load type. Both b.uab and c.uab lack their files, so
  // b.uab, the first in dependency order, is the one reported.
  add("m.uab", 0);
  add("a.uab", 1);
  add("b.uab", 2);
  add("c.uab", 2);
  AssetUtil::SetAssetCfg(list);
  EXPECT_FALSE(AssetMgr::Exists("Assets/m.txt"));
  std::string log = LogText();
  EXPECT_NE(log.find("资源还未下载 assetname:Assets/m.txt abname:m.uab dep:b.uab"), std::string::npos) << log;
  EXPECT_EQ(log.find("dep:c.uab"), std::string::npos);
  // Presence asks only whether the file exists, so content that is no bundle is enough here.
  Put(writable + "b.uab", "x");
  Put(writable + "c.uab", "x");
  // The list form needs every path to be present; a repeated path does no harm.
  EXPECT_TRUE(AssetMgr::Exists(std::vector<std::string>{"Assets/m.txt", "Assets/m.txt"}));
  EXPECT_FALSE(AssetMgr::Exists("Assets/unlisted.txt"));
}

TEST_F(BundleManager, UnlistedPathsFailTheCallerAndAnUnlistedLevelEndsWithItsError) {
  Ready();
  wf::testing::LogLines lines;
  // The throw comes before anything is queued, so a failed ask leaves no operation behind.
  EXPECT_THROW(AssetMgr::LoadAssetAsync("Assets/none.txt"), wf::Error);
  EXPECT_TRUE(D().m_WaitList.empty() && D().m_InProgressOperations.empty());
  EXPECT_TRUE(lines.Has("资源：Assets/none.txt 未找到对应的 ab包"));
  // A level ask does not throw for an unlisted path. It returns an operation that ends on the next
  // step, so code waiting for it still goes on.
  auto level = AssetMgr::LoadLevelAsync("Assets/Scene/none.scene", "none", false);
  Frames(1);
  EXPECT_TRUE(level->isCacheAsset);
  EXPECT_EQ(level->progress(), 1.0f);
}

TEST_F(BundleManager, ASceneLoadsFromItsBundleAndReleasesIt) {
  std::string scene = R"({"name": "arena", "roots": [{"name": "Ground"}, {"name": "Sun"}]})";
  // Bundle() makes the folder itself, but this bundle is written directly, so the subfolder has to
  // be made first.
  std::filesystem::create_directories(packaged + "scene");
  wf::WriteBundle(packaged + "scene/arena.uab",
                  {{"arena.scene", std::vector<std::uint8_t>(scene.begin(), scene.end())}});
  catalogue->Add("arena.scene", "Assets/Scene/arena.scene", "scene/arena.uab", true);
  Ready();
  auto level = AssetMgr::LoadLevelAsync("Assets/Scene/arena.scene", "arena", false);
  // The operation marks itself finished once the scene is in place, and by then its bundle has
  // been released.
  ASSERT_TRUE(RunUntil([&] { return level->isCacheAsset; }));
  EXPECT_EQ(wf::SceneWorld::Instance().activeScene().name(), "arena");
  EXPECT_NE(wf::SceneObject::Find("Ground"), nullptr);
  EXPECT_FALSE(Open("scene/arena.uab"));
}

TEST_F(BundleManager, APreloadCountsWhatIsCachedAndNeverGoesBack) {
  Bundle("p1.uab", {"p1.txt"});
  Bundle("p2.uab", {"p2.txt"});
  Bundle("p3.uab", {"p3.txt"});
  Ready();
  int done = 0;
  auto count = [&](const std::shared_ptr<AssetOperation>&) { ++done; };
  AssetMgr::LoadAssetAsync("Assets/p1.txt", count);
  AssetMgr::LoadAssetAsync("Assets/p2.txt", count);
  ASSERT_TRUE(RunUntil([&] { return done == 2; }));
  auto preload = AssetMgr::PreloadingAsync({"Assets/p1.txt", "Assets/p2.txt", "Assets/p3.txt"});
  // Two of the three assets are cached already, so progress starts at 2/3 or above, not at 0.
  EXPECT_GE(preload->progress(), 2.0f / 3);
  float last = 0;
  while (!preload->IsDone()) {
    Frames(1);
    float now = preload->progress();
    EXPECT_GE(now, last);
    last = now;
    // Turns a preload that never finishes into a failure instead of an endless loop.
    ASSERT_LT(wf::Clock::Instance().frameCount(), 1000);
  }
  EXPECT_EQ(last, 1.0f);
  // An empty list counts as finished at once, so waiting code needs no special case.
  EXPECT_EQ(AssetMgr::PreloadingAsync({})->progress(), 1.0f);
}

// The operation is taken by value, so the coroutine keeps it alive while suspended. The two flags
// are plain pointers and must outlive the routine.
wf::Routine WaitThenNote(std::shared_ptr<ABOperation> operation, bool* resumed, bool* doneThen) {
  co_await WaitForOperation(operation);
  *doneThen = operation->IsDone();
  *resumed = true;
}

TEST_F(BundleManager, ARoutineWaitingOnAnOperationGoesOnOnceItIsDone) {
  Bundle("r.uab", {"r.txt"});
  Ready();
  std::shared_ptr<ABOperation> op = AssetMgr::LoadAssetAsync("Assets/r.txt");
  bool resumed = false, doneThen = false;
  BehaviourUtil::StartRoutine(WaitThenNote(op, &resumed, &doneThen));
  // After one frame the bundle is still loading, so the routine has to be suspended at its wait.
  Frames(1);
  EXPECT_FALSE(resumed);
  ASSERT_TRUE(RunUntil([&] { return resumed; }));
  EXPECT_TRUE(doneThen);
}

// ClearOnLoad removes the callback but does not cancel the load: the asset is still cached and the
// bundle still closes.
TEST_F(BundleManager, ClearOnLoadStillCachesAndReleasesButCallsNoOne) {
  Bundle("q.uab", {"q.txt"});
  Ready();
  bool called = false;
  auto op = AssetMgr::LoadAssetAsync("Assets/q.txt", [&](const std::shared_ptr<AssetOperation>&) { called = true; });
  op->ClearOnLoad();
  // Polls the operation itself, since its callback can no longer signal the end.
  ASSERT_TRUE(RunUntil([&] { return op->isCacheAsset; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(CachedText("q.txt"), "q.txt");
  EXPECT_FALSE(Open("q.uab"));
}

}  // namespace
}  // namespace game

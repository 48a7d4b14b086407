// The sub-package downloader against the development content server on a loopback port.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "content_fixture.h"
#include "core/event_bus.h"
#include "core/frame_pump.h"
#include "core/krn.h"
#include "core/wait_main_thread.h"
#include "data/checkpoint_cfg.h"
#include "fight/scene_mgr.h"
#include "platform/base/files.h"
#include "platform/http/http_request.h"
#include "startup/asset_util.h"
#include "startup/loading_board_mgr.h"
#include "startup/sub_asset_mgr.h"
#include "startup/url_loader.h"

namespace game {
namespace {

// One server process serves the whole suite from a temporary folder. Each test empties that
// folder, clears the faults and notes the length of the request log, so it sees only its own files
// and requests. Served files and the local list are filled together by Serve, and EnterLogin then
// hands the list to the downloader.
class SubPackages : public testing::ContentFolders {
 protected:
  static void SetUpTestSuite() {
    served_ = new std::string(wf::testing::MakeTempFolder());
    // The ports file lies beside the content folder, not in it: a folder x gives x/../x.ports. It
    // therefore never counts as content.
    std::string ports = *served_ + "/../" + std::filesystem::path(*served_).filename().string() + ".ports";
    server_ = new wf::testing::ChildProcess(
        {"python3", WF_SOURCE_DIR "/tools/devserver/devserver.py", "--content", *served_, "--ports", ports});
    // Waits up to 1000 times 10 ms, about 10 seconds, for the server to write its ports file.
    for (int i = 0; i < 1000 && !wf::FileExists(ports); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // With no ports file the text falls back to "{}" and the address to an empty string, so a
    // server that did not start is reported by the assertion in SetUp.
    base_ = new std::string(nlohmann::json::parse(wf::ReadFile(ports).value_or("{}")).value("content", ""));
    std::filesystem::remove(ports);
  }
  static void TearDownTestSuite() {
    // The server goes before the folder it reads from is removed.
    delete server_;
    std::filesystem::remove_all(*served_);
    delete served_;
    delete base_;
  }
  void SetUp() override {
    ContentFolders::SetUp();
    ASSERT_FALSE(base_->empty()) << "the content server did not start";
    // Removes the entries but keeps the folder, since the running server was started with its
    // path.
    for (const auto& entry : std::filesystem::directory_iterator(*served_)) std::filesystem::remove_all(entry.path());
    Faults("{}");
    // The log grows over the whole suite. With 7 entries noted here and 10 later, Requested
    // returns the last 3.
    logBase = AllRequested().size();
    ZAllUpdate::allUpdate();
    WaitMainThread::Setup();
    PathUtil::slots().SERVER_URL = *base_;
    // Wi-Fi is the default because the downloader then starts by itself; tests of the carrier case
    // change this before EnterLogin.
    wf::Device::Instance().set_internetReachability(wf::NetworkReachability::ReachableViaLocalAreaNetwork);
    ZEventCenter::AddEventListener(
        SubAssetMgr::SHOW_DOWNASSET_DIALOG,
        EventFunc<ZEvent>::FromCallable({1, 1}, [this](ZEvent& ev) { dialogs.push_back(ev.arg.AsInt()); }));
    for (auto name : {SubAssetMgr::DOWN_COMPLETE, SubAssetMgr::START_LOAD, SubAssetMgr::STOP_LOAD})
      ZEventCenter::AddEventListener(
          name, EventFunc<ZEvent>::FromCallable({1, reinterpret_cast<std::uintptr_t>(name)},
                                                [this](ZEvent& ev) { events.push_back(ev.name); }));
    login = std::make_shared<checkpointCfg>();
    login->id = 99;
  }
  void TearDown() override {
    // The downloader is released before the base fixture takes down the game around it.
    mgr.reset();
    ContentFolders::TearDown();
  }

  // Polls until the server has answered, so a new fault is in force before the test goes on. After
  // 10 seconds it returns without an error, and the test's own expectations have to show the
  // problem.
  static void Control(const std::string& path, const std::string& body) {
    auto request = wf::HttpRequest::PostRaw(*base_ + path, body, "application/json");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.Poll() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The JSON maps a request path to the way the server should misbehave on it; "{}" stands for
  // normal serving.
  static void Faults(const std::string& json) { Control("__faults", json); }
  // The paths the client asked the server for since the test began, with their queries.
  std::vector<std::string> Requested() const {
    auto all = AllRequested();
    // The smaller of the two lengths keeps the start iterator inside the vector if the log is
    // shorter than the noted length.
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(logBase, all.size())),
                                    all.end());
  }
  static std::vector<std::string> AllRequested() {
    auto request = wf::HttpRequest::Get(*base_ + "__log");
    while (!request.Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<std::string> out;
    for (const auto& line : wf::SplitDropEmpty(request.body(), "\n")) {
      std::string path = nlohmann::json::parse(line).value("path", "");
      // Paths beginning with "/__" are the fixture's own control calls. Leaving them out keeps
      // setting faults and reading the log from changing the counts.
      if (path.rfind("/__", 0) != 0) out.push_back(path);
    }
    return out;
  }

  // A sub-package file on the server and in the local list.
  ResList::Record Serve(const std::string& dataPath, const std::string& bytes, int loadType = 2) {
    std::string file = *served_ + "/" + dataPath;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    wf::WriteFileAtomic(file, bytes);
    auto record = std::make_shared<FileInfoRes>();
    record->mDataPath = dataPath;
    // Checksum and size come from the very bytes put on the server, so a download fails its check
    // only when a test arranges it.
    record->mDataMD5 = VSTools::GetCRC32(bytes);
    record->mSize = static_cast<std::uint32_t>(bytes.size());
    // True means the bytes are stored as they arrive. A test that clears it makes the downloader
    // unpack them first.
    record->isCompress = true;
    record->loadType = loadType;
    // The list and the caller share this record, so a test can still alter it after Serve and
    // before EnterLogin.
    list.AddResData(record);
    return record;
  }
  // The login scene has loaded: the downloader sets itself up.
  void EnterLogin() {
    // The list has to be set before the event, because the downloader works out what to fetch
    // while handling it. An existing downloader is kept, so a second call would not set up
    // another.
    AssetUtil::SetAssetCfg(list);
    if (!mgr) mgr = SubAssetMgr::Create();
    KRN::SceneMgr()->curSceneName = "login";
    // The scene manager gets a bare pointer here; the fixture's login member owns the record and
    // must outlive its use.
    KRN::SceneMgr()->checkPoint = login.get();
    ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK", wf::Value(99)));
  }
  // Tests the condition before each frame and once more after the last, so one that already holds
  // costs no frame. The 2 ms pause gives the server real time to answer: 3000 frames last at least
  // 6 seconds. With a condition that is never true it simply runs the given number of frames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
      peakInFlight = std::max<int>(peakInFlight, mgr ? mgr->curLoadingCount.load() : 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
  bool Completed() const { return Count(SubAssetMgr::DOWN_COMPLETE) > 0; }

  static std::string* served_;
  static std::string* base_;
  static wf::testing::ChildProcess* server_;
  ResList list;
  std::shared_ptr<SubAssetMgr> mgr;
  std::shared_ptr<checkpointCfg> login;
  std::vector<int> dialogs;
  std::vector<std::string> events;
  // The highest loading count seen between frames, sampled by RunUntil; frames run directly
  // through Frames do not update it.
  int peakInFlight = 0;
  std::size_t logBase = 0;
};
std::string* SubPackages::served_ = nullptr;
std::string* SubPackages::base_ = nullptr;
wf::testing::ChildProcess* SubPackages::server_ = nullptr;

TEST_F(SubPackages, OnWifiFetchesTwoAtATimeStoresChecksAndRecordsEveryFile) {
  // Load type 1 marks base content, and present.uab is already on disk with matching bytes.
  // Neither is queued, so the total is 3000 + 2000 + 1000 = 6000.
  Serve("base.uab", "base content", 1);
  Put(writable + "present.uab", "here");
  Serve("present.uab", "here");
  Serve("sub/a.uab", std::string(3000, 'a'));
  Serve("sub/b.uab", std::string(2000, 'b'));
  Serve("sub/c.uab", std::string(1000, 'c'));
  KRN::SceneMgr()->curSceneName = "init";
  KRN::SceneMgr()->checkPoint = login.get();
  AssetUtil::SetAssetCfg(list);
  mgr = SubAssetMgr::Create();
  ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK"));
  EXPECT_TRUE(events.empty()) << "not while the first scene is shown";
  EnterLogin();
  EXPECT_EQ(events, (std::vector<std::string>{SubAssetMgr::START_LOAD}));
  EXPECT_EQ(mgr->totalBytes, 6000u);
  ASSERT_TRUE(RunUntil([&] { return Completed(); }));
  EXPECT_EQ(peakInFlight, 2);
  for (auto [path, size] : {std::pair{"sub/a.uab", 3000}, {"sub/b.uab", 2000}, {"sub/c.uab", 1000}})
    EXPECT_EQ(Read(writable + path).size(), static_cast<std::size_t>(size)) << path << " is on disk at completion";
  // The cache file holds entries for the three fetched files only. Its mCrc32 is not the plain
  // checksum but a key made from the path on disk and that checksum.
  auto cache = CrcList::CreatFromBytes(Read(writable + "eff_crc.uab"));
  ASSERT_EQ(cache->filelist.size(), 3u);
  EXPECT_EQ(cache->GetResData("sub/b.uab")->mDataMD5, VSTools::GetCRC32(std::string(2000, 'b')));
  EXPECT_EQ(cache->GetResData("sub/b.uab")->mCrc32,
            VSTools::VerificationKey(writable + "sub/b.uab", VSTools::GetCRC32(std::string(2000, 'b'))));
  auto asked = Requested();
  EXPECT_EQ(asked.size(), 3u) << "base content and stored files are not fetched";
  // The checksum travels as the query, so a changed file is asked for under a different address.
  EXPECT_NE(std::find(asked.begin(), asked.end(), "/sub/a.uab?" + VSTools::GetCRC32(std::string(3000, 'a'))),
            asked.end());
  EXPECT_EQ(mgr->ProgressString(), "100%");
  EXPECT_TRUE(mgr->isStart);

  ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK", wf::Value(99)));
  Frames(3);
  EXPECT_EQ(Count(SubAssetMgr::DOWN_COMPLETE), 1) << "set up once, completed once";
  mgr->SetForceDown(true);
  EXPECT_EQ(Count(SubAssetMgr::DOWN_COMPLETE), 2) << "nothing left: forcing completes at once";
  EXPECT_NE(LoadingBoardMgr::Instance()._des.value_or(""), "Downloading...");
}

TEST_F(SubPackages, OnACarrierNetworkItOffersTheDownloadAndFetchesNothingUntilStarted) {
  Serve("sub/a.uab", "aaaa");
  wf::Device::Instance().set_internetReachability(wf::NetworkReachability::ReachableViaCarrierDataNetwork);
  EnterLogin();
  EXPECT_EQ(dialogs, (std::vector<int>{2}));
  EXPECT_TRUE(mgr->isShowDialog());
  // There is nothing to wait for, so 30 frames simply run by to show that no request goes out
  // without a start.
  RunUntil([] { return false; }, 30);
  EXPECT_TRUE(Requested().empty());
  mgr->ShowDownassetDialog();
  mgr->StartDown();
  mgr->ShowDownassetDialog();
  // The code follows the state: 2 was the offer on entering, 0 is shown before the start and 1
  // once the download runs.
  EXPECT_EQ(dialogs, (std::vector<int>{2, 0, 1}));
  ASSERT_TRUE(RunUntil([&] { return Completed(); }));
  EXPECT_EQ(Read(writable + "sub/a.uab"), "aaaa");
}

TEST_F(SubPackages, AFileThatFailsTwiceIsRetriedAndStored) {
  Serve("sub/a.uab", "aaaa");
  Faults(R"({"/sub/a.uab": {"fail": 2}})");
  EnterLogin();
  ASSERT_TRUE(RunUntil([&] { return Completed(); }));
  EXPECT_EQ(Read(writable + "sub/a.uab"), "aaaa");
  EXPECT_TRUE(mgr->m_errorDic.empty());
  // Two failed attempts and the one that succeeds. That stays below the limit of three failures,
  // hence no dialog and an empty error table.
  EXPECT_EQ(Requested().size(), 3u);
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(SubPackages, TheThirdFailureOfAFileStopsTheDownload) {
  // The first fault refuses more attempts than the limit allows; the second answers, but with
  // damaged content. Both must end the same way.
  for (auto mode : {R"({"/sub/a.uab": {"fail": 9}})", R"({"/sub/a.uab": {"corrupt": true}})"}) {
    SCOPED_TRACE(mode);
    // Two rounds share one test body, so whatever SetUp would normally renew is cleared by hand.
    mgr.reset();
    dialogs.clear();
    events.clear();
    list = ResList();
    Serve("sub/a.uab", "aaaa");
    Faults(mode);
    EnterLogin();
    ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs, (std::vector<int>{3}));
    EXPECT_FALSE(mgr->isStart);
    EXPECT_EQ(Count(SubAssetMgr::STOP_LOAD), 1);
    EXPECT_EQ(mgr->curLoadingCount.load(), 0) << "a failed file frees its slot";
    EXPECT_FALSE(wf::FileExists(writable + "sub/a.uab"));
    EXPECT_EQ(mgr->loadedBytes, 0u);
    // 90 frames outlast the retry interval, so the file is queued again, yet nothing fetches it
    // while the downloader is stopped.
    RunUntil([] { return false; }, 90);
    EXPECT_FALSE(Completed());
    ASSERT_EQ(mgr->waitList.size(), 1u) << "back in the queue after its interval, waiting for a new start";
    ZEventCenter::DispatchEvent(ZEvent("SCENE_START_LOAD"));  // the next set-up must not hear this one's listeners
    ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK"));
    mgr->Stop();
    AllUpdate::RemoveUpdate(mgr);
  }
}

TEST_F(SubPackages, AFileThatCannotBeUnpackedIsAFailedDownload) {
  // The bytes match the record's checksum and size, which leaves unpacking as the step that fails.
  Serve("sub/packed.uab", "not gzip at all")->isCompress = false;  // flagged as gzip-packed in transit
  EnterLogin();
  ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
  EXPECT_EQ(dialogs, (std::vector<int>{3}));
  EXPECT_EQ(mgr->curLoadingCount.load(), 0);
  EXPECT_EQ(mgr->loadedBytes, 0u);
  EXPECT_FALSE(wf::FileExists(writable + "sub/packed.uab"));
}

TEST_F(SubPackages, ASceneLoadHoldsBackNewStartsButNotTheOneInFlight) {
  Serve("sub/a.uab", "aaaa");
  Serve("sub/b.uab", "bbbb");
  Serve("sub/c.uab", "cccc");
  // Holding back a.uab for 0.3 seconds keeps it in flight while the scene load has the downloader
  // paused.
  Faults(R"({"/sub/a.uab": {"stall": 0.3}})");
  wf::Device::Instance().set_internetReachability(wf::NetworkReachability::ReachableViaCarrierDataNetwork);
  EnterLogin();
  ZEventCenter::DispatchEvent(ZEvent("SCENE_START_LOAD"));
  EXPECT_TRUE(mgr->isPause());
  mgr->StartDown();  // starts one file even while paused
  ASSERT_TRUE(RunUntil([&] { return wf::FileExists(writable + "sub/a.uab") && mgr->curLoadingCount == 0; }));
  // Twenty more frames under the pause must bring no second request, although a slot is free and
  // two files wait.
  RunUntil([] { return false; }, 20);
  EXPECT_EQ(Requested().size(), 1u);
  // Another level's id ends the pause just as well; only the first set-up is tied to the login
  // scene.
  ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK", wf::Value(1002)));
  ASSERT_TRUE(RunUntil([&] { return Completed(); }));
  EXPECT_EQ(Read(writable + "sub/c.uab"), "cccc");
}

TEST_F(SubPackages, AListEntryOutsideTheContentFolderIsNeverWritten) {
  std::filesystem::create_directories(*served_ + "/sub");
  Serve("evil.uab", "evil");
  // The path goes down one folder and up two, so it would land beside the content folder. It is
  // changed in both the records and the name list to keep the two in step.
  list.resdata.back()->mDataPath = "sub/../../evil.uab";  // as a list that escaped its check would name it
  list.filelist.back() = "sub/../../evil.uab";
  EnterLogin();
  ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
  EXPECT_EQ(dialogs, (std::vector<int>{3}));
  EXPECT_FALSE(wf::FileExists(root + "/data/evil.uab"));
  EXPECT_FALSE(wf::FileExists(root + "/evil.uab"));
}

TEST_F(SubPackages, ForcingShowsTheBoardAndUnforcingCompletesAtOnce) {
  Serve("sub/a.uab", "aaaa");
  wf::Device::Instance().set_internetReachability(wf::NetworkReachability::ReachableViaCarrierDataNetwork);
  EnterLogin();
  mgr->SetForceDown(true);
  EXPECT_EQ(LoadingBoardMgr::Instance()._des.value_or(""), "Downloading...");
  EXPECT_TRUE(mgr->isStart);
  // Completion here means that the forced wait is over, not that the files have arrived.
  mgr->SetForceDown(false);
  EXPECT_EQ(Count(SubAssetMgr::DOWN_COMPLETE), 1) << "even with the file still missing";
}

TEST_F(SubPackages, ProgressTextsAndPriorities) {
  mgr = SubAssetMgr::Create();
  EXPECT_EQ(mgr->Progress(), 0.0f) << "nothing to fetch reads 0, not a division by zero";
  mgr->totalBytes = 1000;
  mgr->curBytes = 571;
  // 571 of 1000 bytes is 57.1 percent, shown without decimals.
  EXPECT_EQ(mgr->ProgressString(), "57%");
  mgr->totalBytes = 3 * 1024 * 1024;
  mgr->curBytes = 3 * 512 * 1024;
  // 3 * 512 * 1024 bytes are 1.5 MB, half of the 3 MB total, so TotalSize does not return the
  // plain total its name suggests.
  EXPECT_EQ(mgr->TotalSize(), "1.50");
  for (auto path : {"a", "b", "c", "d", "e"}) {
    auto record = std::make_shared<FileInfoRes>();
    record->mDataPath = path;
    mgr->waitList.push_back(record);
  }
  // The named files move to the front in the order asked, d then b, and the rest keep theirs: a,
  // c, e. The repeated d neither moves again nor appears twice.
  mgr->PriorityDown({"d", "b", "d"});
  std::string order;
  for (const auto& record : mgr->waitList) order += record->mDataPath;
  EXPECT_EQ(order, "dbace");
  // Looking up names must not leave entries behind in the table.
  EXPECT_TRUE(mgr->assetDic.empty());
}

TEST_F(SubPackages, ALocalContentSourceGetsNoChecksumQuery) {
  std::filesystem::create_directories(root + "/local");
  Put(root + "/local/sub/a.uab", "aaaa");
  PathUtil::slots().SERVER_URL = root + "/local/";
  auto record = Serve("sub/a.uab", "aaaa");
  EnterLogin();
  ASSERT_EQ(mgr->loaders.size(), 1u);
  // On a folder path a "?checksum" ending would become part of the file name, so none may be
  // added.
  EXPECT_EQ(mgr->loaders[0]->url(), root + "/local/sub/a.uab");
  ASSERT_TRUE(RunUntil([&] { return Completed(); }));
  EXPECT_EQ(Read(writable + "sub/a.uab"), "aaaa");
}

}  // namespace
}  // namespace game

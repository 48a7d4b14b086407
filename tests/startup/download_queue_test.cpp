/*
 * Runs the download queue against a real local HTTP server, from queued URL to stored file. A test
 * puts bytes in the served folder, may ask the server for faults, queues a list or a URL on
 * AssetDownMgr, then runs frames until the callbacks have fired. It then compares the results with
 * the writable folder, the cache list or the server's request log. The server process, its folder
 * and its port are shared by the suite, and SetUp sends /__clear before each test so that the log
 * counts from that test's start.
 */
#include <gtest/gtest.h>

#include <optional>

#include <chrono>
#include <sstream>
#include <thread>

#include "content_fixture.h"
#include "core/frame_pump.h"
#include "core/wait_main_thread.h"
#include "platform/assets/bundle_archive.h"
#include "platform/base/codec.h"
#include "platform/base/settings.h"
#include "platform/http/http_request.h"
#include "startup/ab_check_update.h"
#include "startup/asset_down_mgr.h"
#include "startup/unzip_asset_mgr.h"

namespace game {
namespace {

using Record = AssetDownMgr::Record;

class DownloadQueue : public testing::ContentFolders {
 protected:
  // One server lives for the whole suite, so files served by one test are still there in the next.
  static void SetUpTestSuite() {
    served_ = new std::string(wf::testing::MakeTempFolder());
    // The script takes the module folder and the served folder as arguments and reports the port
    // it got. The flush matters: output to a pipe is buffered, and ReadLine would otherwise wait
    // while the script sleeps. The long sleep keeps the process, and with it the server, alive.
    std::string launch =
        "import sys,time; sys.path.insert(0, sys.argv[1]); import content_server as c; "
        "s,_=c.serve(sys.argv[2]); print('PORT', s.server_address[1], flush=True); time.sleep(1e9)";
    server_ = new wf::testing::ChildProcess({"python3", "-c", launch, WF_SOURCE_DIR "/tools/devserver", *served_});
    // A line such as PORT 40123 splits into the word, which is dropped, and the number.
    std::istringstream line(server_->ReadLine());
    std::string word;
    line >> word >> port_;
  }
  static void TearDownTestSuite() {
    delete server_;
    // The folder is removed after the server object is gone and before the string naming it is
    // deleted.
    std::filesystem::remove_all(*served_);
    delete served_;
  }
  void SetUp() override {
    ContentFolders::SetUp();
    // codeFile is the name under which the unpacked native code is expected in the writable
    // folder.
    wf::Settings::Instance().LoadText(R"({"native": {"codeFile": "libnative.so"}})", "test");
    // As the script layer may set them; "x86" is a prefix of another processor's name.
    PathUtil::slots().ARCH_ABI_TYPE = "x86";
    PathUtil::slots().CSSCRIPT_PATH = "x86_csscript.uab";
    // An empty string still counts as a body, so this is a POST; only a call without the argument
    // makes a GET.
    Control("/__clear", "");
    ZAllUpdate::allUpdate();
    WaitMainThread::Setup();
  }

  static std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // A GET of `path`, or a POST of `body` when there is one.
  static std::string Control(const std::string& path, std::optional<std::string> body = std::nullopt) {
    auto request =
        body ? wf::HttpRequest::PostRaw(Url(path), *body, "application/json") : wf::HttpRequest::Get(Url(path));
    // The wait has its own ten-second limit and runs no frames, so a control request does not move
    // the game on. After the limit, whatever body there is comes back.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.Poll() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.body();
  }
  // The next `count` requests of `path` fail, stall or come corrupt.
  static void Fault(const std::string& path, const std::string& mode, int count) {
    // Mode fail with count 2 gives {"fail": 2}. Any other mode but stall becomes a flag of its own
    // name, so corrupt with 2 gives {"corrupt": true, "times": 2}. The path is then wrapped around
    // it as the key.
    std::string fault = mode == "fail"    ? R"({"fail": )" + std::to_string(count) + "}"
                        : mode == "stall" ? R"({"hang": 30, "times": )" + std::to_string(count) + "}"
                                          : R"({")" + mode + R"(": true, "times": )" + std::to_string(count) + "}";
    Control("/__faults", R"({")" + path + R"(": )" + fault + "}");
  }
  // The files (paths with queries) asked for since the test began.
  static std::vector<std::string> Requests() {
    std::vector<std::string> out;
    for (const auto& line : wf::SplitDropEmpty(Control("/__log"), "\n")) {
      if (line.find(R"("method": "GET")") == std::string::npos) continue;
      // The searched text is nine characters long, so adding 9 lands on the first character of the
      // path, which runs to the next quote.
      auto at = line.find(R"("path": ")") + 9;
      std::string path = line.substr(at, line.find('"', at) - at);
      // The test's own control requests start with /__ and are left out, so the counts cover
      // downloads only.
      if (!path.starts_with("/__")) out.push_back(path);
    }
    return out;
  }
  // Frames of 1/30 s of game real time, a few wall milliseconds apart, until `done` or a cap.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    // The default cap of 3000 frames is 100 s of game time but only some 9 s of sleeping. Timeouts
    // that follow the game clock thus pass quickly.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    // The last frame may have met the condition, so it is asked once more.
    return done();
  }
  // The sum is passed in and not derived, because for some packs it covers the unpacked content. A
  // test can also list a wrong one on purpose.
  static Record Serve(const std::string& dataPath, std::string_view bytes, std::string sum, bool isCompress = true) {
    Put(*served_ + "/" + dataPath, bytes);
    auto record = std::make_shared<FileInfoRes>();
    record->mDataPath = dataPath;
    record->mDataMD5 = std::move(sum);
    record->mSize = static_cast<std::uint32_t>(bytes.size());
    record->isCompress = isCompress;
    record->mPath = Url("/" + dataPath);
    return record;
  }
  static Record ServeCrc(const std::string& dataPath, std::string_view bytes, bool isCompress = true) {
    return Serve(dataPath, bytes, VSTools::GetCRC32(bytes), isCompress);
  }

  static inline wf::testing::ChildProcess* server_ = nullptr;
  static inline std::string* served_ = nullptr;
  static inline int port_ = 0;
};

// WriteBundle writes to a file, so the bytes take a detour through a scratch file, which the next
// call overwrites.
std::string BundleBytes(const std::vector<wf::BundleEntry>& entries, const std::string& folder) {
  wf::WriteBundle(folder + "/bundle.tmp", entries);
  return *wf::ReadFile(folder + "/bundle.tmp");
}

TEST_F(DownloadQueue, AListIsCheckedUnpackedAndWrittenWithItsCache) {
  std::string code = "script code", native = "native code", engine = "engine data";
  std::string bundle = BundleBytes({{"icon.png", {1, 2, 3}}, {"code.bytes", {code.begin(), code.end()}}}, root);
  std::string packedNative = wf::LzmaAloneCompress(native);
  std::string gz = wf::GzipCompress("unpacked content");
  std::string engineGz = wf::GzipCompress(engine);
  Put(packaged + "local.uab", "from the package");
  auto local = std::make_shared<FileInfoRes>();
  local->mDataPath = "local.uab";
  local->mDataMD5 = VSTools::GetCRC32("from the package");
  local->isCompress = true;
  // This record points into the package and its file is not in the served folder, so it can only
  // succeed if the queue reads local paths as well as URLs.
  local->mPath = PathUtil::StreamingAssetsPath("local.uab");
  // For the three script packs the MD5 is of what comes out, the code text inside the bundle or
  // the native code after LZMA. Checked against the served bytes, it would not match.
  auto list = std::make_shared<AssetDownMgr::RecordList>(AssetDownMgr::RecordList{
      ServeCrc("ui/plain.uab", "plain bytes"),
      ServeCrc("packed.uab", gz, false),  // the listed sum is of the served bytes
      Serve("config.uab", "tables", VSTools::GetMD5("tables")),
      Serve("csscript.uab", bundle, VSTools::GetMD5(code)),
      Serve("x86_csscript.uab", packedNative, VSTools::GetMD5(native)),
      Serve("x86_64_csscript.uab", packedNative, VSTools::GetMD5(native)),
      ServeCrc("assets_bin_Data.uab/level0.uab", engineGz),
      local,
  });
  // The queue removes records from the list it was given, so a copy is kept for the checks after
  // the finish.
  auto caller = *list;
  std::vector<std::optional<std::string>> completed;
  bool finished = false;
  auto& queue = AssetDownMgr::Instance();
  queue.AddUpdateData(
      list, [&](const std::optional<std::string>& key, const std::string&) { completed.push_back(key); },
      [&] { finished = true; });
  EXPECT_EQ(queue.totalFileCount, 8);
  ASSERT_TRUE(RunUntil([&] { return finished; }));

  EXPECT_TRUE(list->empty());  // the caller's own list empties as its files arrive
  // A list calls back once for all its files and passes a key, whereas a single URL calls back
  // without one.
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_TRUE(completed[0].has_value());
  EXPECT_EQ(Read(writable + "ui/plain.uab"), "plain bytes");
  EXPECT_EQ(Read(writable + "packed.uab"), "unpacked content");
  EXPECT_EQ(Read(writable + "config.uab"), "tables");
  EXPECT_EQ(Read(writable + "csscript.uab"), code);  // the text asset, not the bundle
  EXPECT_EQ(Read(writable + "x86_csscript.uab"), native);
  EXPECT_EQ(Read(writable + "libnative.so"), native);
  EXPECT_EQ(Read(writable + ABCheckUpdate::NATIVE_SWITCH_MARK), "x86_csscript.uab");
  EXPECT_FALSE(wf::FileExists(writable + "x86_64_csscript.uab"));  // another processor's pack
  // The file stays packed at its listed path, and an unpacked copy goes to the path with the first
  // .uab cut out.
  EXPECT_EQ(Read(writable + "assets_bin_Data.uab/level0.uab"), engineGz);
  EXPECT_EQ(Read(writable + "assets_bin_Data/level0.uab"), engine);
  EXPECT_EQ(Read(writable + "local.uab"), "from the package");

  // The cache vouches for every written file, so the next check hashes none of them.
  auto cache = CrcList::CreatFromBytes(Read(writable + "eff_crc.uab"));
  // Eight records less the other processor's pack leave seven; the extra copies, such as
  // libnative.so, have no entry of their own.
  EXPECT_EQ(cache->resdata.size(), 7u);
  auto& check = ABCheckUpdate::Instance();
  check.clientCrcList = cache;
  for (const Record& r : caller)
    if (r->mDataPath != "x86_64_csscript.uab") {
      EXPECT_TRUE(check.VerifyMD5(r->mDataPath, r->mDataMD5)) << r->mDataPath;
    }

  auto requests = Requests();
  // The listed sum is appended as the query, so a changed file is asked for under a different URL.
  EXPECT_NE(std::find(requests.begin(), requests.end(), "/ui/plain.uab?" + VSTools::GetCRC32("plain bytes")),
            requests.end());
  EXPECT_FLOAT_EQ(queue.WriteProgress(), 0.f);  // the finish clears the counters
  EXPECT_FALSE(queue.isStart);
}

TEST_F(DownloadQueue, SingleUrlsCallBackInQueueOrderEvenWhenALaterOneArrivesFirst) {
  ServeCrc("a.txt", "A");
  ServeCrc("b.txt", "B");
  // Two failures hold back a.txt while b.txt can arrive at once. B must then wait, and the
  // repeated a.txt gets its own callback, not a merged one.
  Fault("/a.txt", "fail", 2);
  std::vector<std::string> got;
  auto& queue = AssetDownMgr::Instance();
  for (auto name : {"a.txt", "b.txt", "a.txt"})
    queue.AddUpdateData(Url(std::string("/") + name),
                        [&](const std::optional<std::string>& key, const std::string& ab) {
                          EXPECT_FALSE(key.has_value());
                          got.push_back(ab);
                        });
  ASSERT_TRUE(RunUntil([&] { return got.size() == 3; }));
  EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_TRUE(queue.IsDownSuccess);  // nothing counted in bytes
  EXPECT_FLOAT_EQ(queue.Progress(), 0.f);
  EXPECT_TRUE(queue.errorDownFiles.empty());                                        // counts go once a URL succeeds
  for (const auto& r : Requests()) EXPECT_NE(r.find('?'), std::string::npos) << r;  // each carries the minutes
}

TEST_F(DownloadQueue, ASingleUrlStillWaitingOutlivesTheFinishOfAList) {
  ServeCrc("late.txt", "L");
  // Three failures keep the URL waiting while the one-file list completes. If the finish dropped
  // waiting URLs, L would never come and the run would reach its cap.
  Fault("/late.txt", "fail", 3);
  auto list = std::make_shared<AssetDownMgr::RecordList>(AssetDownMgr::RecordList{ServeCrc("one.uab", "1")});
  bool finished = false;
  std::vector<std::string> got;
  auto& queue = AssetDownMgr::Instance();
  queue.AddUpdateData(
      list, [&](const std::optional<std::string>&, const std::string& ab) { got.push_back(ab); },
      [&] { finished = true; });
  queue.AddUpdateData(Url("/late.txt"),
                      [&](const std::optional<std::string>&, const std::string& ab) { got.push_back(ab); });
  ASSERT_TRUE(RunUntil([&] { return finished && got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{"1", "L"}));
}

TEST_F(DownloadQueue, FailuresRetryAndOnlyAStallOrFourLateFailuresPause) {
  int dialogs = 0;
  std::function<void()> onContinue;
  auto& queue = AssetDownMgr::Instance();
  // The dialog keeps its continue function and does not call it, so the test can look at the
  // paused queue before letting it go on.
  queue.set_networkDialog([&](std::function<void()> go) {
    ++dialogs;
    onContinue = std::move(go);
  });
  ServeCrc("f.txt", "F");
  // Three failures in a row are retried without a dialog; the fourth request succeeds.
  Fault("/f.txt", "fail", 3);
  std::string got;
  queue.AddUpdateData(Url("/f.txt"), [&](const std::optional<std::string>&, const std::string& ab) { got = ab; });
  ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
  EXPECT_EQ(dialogs, 0);

  ServeCrc("s.txt", "S");
  Fault("/s.txt", "stall", 1);
  got.clear();
  queue.AddUpdateData(Url("/s.txt"), [&](const std::optional<std::string>&, const std::string& ab) { got = ab; });
  ASSERT_TRUE(RunUntil([&] { return dialogs == 1; }));
  EXPECT_FALSE(queue.CanDownFile);
  // A count of 3 is planted for an unrelated URL to show that continuing sets every count back to
  // 1, not only that of the stalled file.
  queue.errorDownFiles["http://elsewhere/x"] = 3;
  onContinue();
  for (const auto& [url, count] : queue.errorDownFiles) EXPECT_EQ(count, 1) << url;
  ASSERT_TRUE(RunUntil([&] { return got == "S"; }));

  // Past the first 15 s, the fourth failure of one URL pauses too.
  RunUntil([] { return wf::Clock::Instance().realtimeSinceStartup() > 16; });
  ServeCrc("g.txt", "G");
  Fault("/g.txt", "fail", 4);
  got.clear();
  // Clearing the counts lets g.txt start from nothing, so the dialog comes from its own four
  // failures.
  queue.errorDownFiles.clear();
  queue.AddUpdateData(Url("/g.txt"), [&](const std::optional<std::string>&, const std::string& ab) { got = ab; });
  ASSERT_TRUE(RunUntil([&] { return dialogs == 2; }));
  EXPECT_GT(wf::Clock::Instance().realtimeSinceStartup(), 15.f);
  onContinue();
  ASSERT_TRUE(RunUntil([&] { return got == "G"; }));
}

TEST_F(DownloadQueue, ACorruptOrUnpackableFileIsFetchedAgainNeverWritten) {
  auto& queue = AssetDownMgr::Instance();
  // This dialog continues at once, so a pause does not stop the retries.
  queue.set_networkDialog([](std::function<void()> go) { go(); });
  Fault("/c.uab", "corrupt", 2);
  auto corrupt = std::make_shared<AssetDownMgr::RecordList>(AssetDownMgr::RecordList{ServeCrc("c.uab", "clean")});
  bool finished = false;
  queue.AddUpdateData(corrupt, {}, [&] { finished = true; });
  ASSERT_TRUE(RunUntil([&] { return finished; }));
  EXPECT_EQ(Read(writable + "c.uab"), "clean");
  // Two corrupt answers and a clean one make three requests.
  EXPECT_EQ(Requests().size(), 3u);

  // Listed as gzip-packed but not: it never unpacks, so it is refetched and the finish waits.
  auto broken =
      std::make_shared<AssetDownMgr::RecordList>(AssetDownMgr::RecordList{ServeCrc("broken.uab", "not gzip", false)});
  finished = false;
  queue.AddUpdateData(broken, {}, [&] { finished = true; });
  // The log still holds the three requests for c.uab, so six means that broken.uab was tried three
  // times. The sum of its served bytes is right; only the unpacking fails.
  RunUntil([&] { return Requests().size() >= 6; }, 600);
  EXPECT_GE(Requests().size(), 6u);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(wf::FileExists(writable + "broken.uab"));
}

TEST_F(DownloadQueue, ANativePackThatUnpacksToOtherCodeIsFetchedAgainAndNeverStored) {
  auto& queue = AssetDownMgr::Instance();
  queue.set_networkDialog([](std::function<void()> go) { go(); });
  auto list = std::make_shared<AssetDownMgr::RecordList>(AssetDownMgr::RecordList{
      Serve("x86_csscript.uab", wf::LzmaAloneCompress("tampered"), VSTools::GetMD5("listed code"))});
  bool finished = false;
  queue.AddUpdateData(list, {}, [&] { finished = true; });
  // The condition is expected to be met by the third request, and 600 frames, or 20 s of game
  // time, bound the wait. Further retries may follow, hence the check for at least three.
  RunUntil([&] { return Requests().size() >= 3; }, 600);
  EXPECT_GE(Requests().size(), 3u);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(wf::FileExists(writable + "libnative.so"));
  EXPECT_FALSE(wf::FileExists(writable + "x86_csscript.uab"));
  EXPECT_FALSE(wf::FileExists(writable + ABCheckUpdate::NATIVE_SWITCH_MARK));
}

TEST_F(DownloadQueue, TheUnpackWorkerCallsBackOnItsThreadAndHandsOnToTheMainThread) {
  auto mainThread = std::this_thread::get_id();
  // The worker thread writes this flag, so it is atomic. The delivered text is a plain string
  // because it is assigned in the function handed to WaitMainThread, not in the worker's callback.
  std::atomic<bool> onWorker{false};
  std::string delivered;
  std::atomic<int> failed{0};
  auto& worker = UnzipAssetMgr::Instance();
  // A native pack is LZMA-decoded first, then gunzipped when flagged not compressed.
  std::string packed = wf::LzmaAloneCompress(wf::GzipCompress("both"));
  worker.AddUnzip(
      packed, "x_csscript.uab",
      [&](std::string bytes, const std::string&) {
        onWorker = std::this_thread::get_id() != mainThread;
        // The bytes are captured by copy, since the callback's parameter is gone by the time the
        // main thread runs this.
        WaitMainThread::Wait([&, bytes] { delivered = bytes; });
      },
      false);
  // Text that is not gzip goes to the failure callback.
  worker.AddUnzip(
      "junk", "bad.uab", [](std::string, const std::string&) {}, false,
      [&](const std::string&, const std::string&) { ++failed; });
  ASSERT_TRUE(RunUntil([&] { return !delivered.empty() && failed == 1; }));
  EXPECT_TRUE(onWorker);
  EXPECT_EQ(delivered, "both");
  // The failed job has to be counted off as well, or the number would stay at 1.
  EXPECT_EQ(UnzipAssetMgr::UnZipFileCount(), 0);
  EXPECT_EQ(UnzipAssetMgr::Decompress(UnzipAssetMgr::Compress("text")), "text");
}

}  // namespace
}  // namespace game

/*
 * Exercises the bridge between the host and its script layer: registration, calls by name, reading
 * of streams, loading of the script module, and the adaptors that let script objects act as host
 * routines, components and delegates. Most tests call a fixture class in the script runtime and
 * read back a text or number that the class recorded, so they see the effect on the script side.
 * The loader tests replace the bundle source with a fake whose progress and completion the test
 * sets by hand. Tests of routines and components advance time through Frames(), and static script
 * logs are cleared before use.
 */
#include <gtest/gtest.h>

#include "core/behaviour_util.h"

#include "platform/base/type_info.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/edebug.h"
#include "core/log_writer.h"
#include "platform/base/device.h"

#include "platform/script/script_fixture.h"
#include "startup/call_js_api.h"
#include "startup/il_asset_mgr.h"
#include "startup/script_adapters.h"
#include "startup/script_runtime_mgr.h"

namespace game {
namespace {

using wf::Value;
using wf::ValueArray;

class ScriptHost : public wf::testing::ScriptTest {};

// The game's log file, in a data folder of its own.
struct GameLog {
  // The process id keeps test processes that run side by side out of each other's folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("wf_script_host_" + std::to_string(::getpid()));
  GameLog() {
    std::filesystem::create_directories(folder);
    wf::Device::Instance().set_persistentDataPath(folder.string());
  }
  // The log is released before its folder is deleted.
  ~GameLog() {
    EDebug::Release();
    std::filesystem::remove_all(folder);
  }
  // Reads the whole file anew on each call, so lines written since the last call count. A file
  // that can't be opened reads as empty text and gives false.
  bool Has(const std::string& part) const {
    std::ifstream file(EDebug::writer().logFilePath());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return text.find(part) != std::string::npos;
  }
};

TEST_F(ScriptHost, InitRegistersOnceInOrder) {
  auto& mgr = ScriptRuntimeMgr::Instance();
  mgr.Init();
  const std::vector<std::string> order{"delegates", "adaptors", "json", "value types", "bindings"};
  EXPECT_EQ(mgr.registrations, order);
  EXPECT_EQ(ClassAdapter::registered(),
            (std::vector<std::string>{"ScriptComponentAdapter", "RoutineAdapter", "Vector3Binder", "QuaternionBinder",
                                      "Vector2Binder"}));
  const auto rows = DelegateAdapter::registrations();
  ASSERT_EQ(rows.size(), 50u);
  int convertors = 0;
  // Adds 1 for each convertor, as the comparison turns into 0 or 1; 19 of the 50 rows are
  // convertors.
  for (auto& r : rows) convertors += r.kind == DelegateKind::Convertor;
  EXPECT_EQ(convertors, 19);
  EXPECT_EQ(rows[0].shape, "GameObject");
  EXPECT_EQ(rows[9].shape, "UICallback") << "the UI-toolkit share comes first";
  EXPECT_EQ(rows[13].shape, rows[31].shape) << "one signature is registered twice";

  // Created after the first Init(), so the message looked for below comes from the repeated call,
  // which must add no rows.
  GameLog log;
  mgr.Init();
  EXPECT_TRUE(log.Has("已经初始化过了，不要重复初始化"));
  EXPECT_EQ(mgr.registrations, order);
  EXPECT_EQ(DelegateAdapter::registrations().size(), 50u);
}

TEST_F(ScriptHost, InvokeByNameSkipsWhatTheTypeLacksAndCastsTyped) {
  EILTypeInstance::EInvoke(crossings, "Absent", {Value(1)});
  // A missing method gives the default of the requested type, here 0 and then an empty string, and
  // does not throw.
  EXPECT_EQ(EILTypeInstance::EInvoke<std::int32_t>(crossings, "Absent"), 0);
  EXPECT_EQ(EILTypeInstance::EInvoke<std::string>(crossings, "Absent"), "");
  EXPECT_EQ(EILTypeInstance::EInvoke<std::int32_t>(crossings, "Add", {Value(2), Value(5)}), 7);
  // The method exists and returns an integer, so asking for a string is an error and not a case
  // for the default.
  EXPECT_THROW(EILTypeInstance::EInvoke<std::string>(crossings, "Add", {Value(2), Value(5)}), wf::Error);
  EILTypeInstance::EInvoke(nullptr, "Add", {Value(1), Value(2)});  // no object: nothing runs
  EXPECT_EQ(EILAppDomain::EInvokeStatic<std::int32_t>(nullptr, "Fixture.Crossings", "StaticAdd", {Value(4), Value(5)}),
            9)
      << "the domain argument is not used";
}

TEST_F(ScriptHost, TheBridgeCallsTheApiObjectByName) {
  ASSERT_TRUE(CallJSApi::pkJSApi());
  CallJSApi::CallJsFun("AssetCollect", {Value(1003)});
  // Read directly from the runtime here and through the bridge further down; both must give 41.
  EXPECT_EQ(rt().Invoke(CallJSApi::pkJSApi(), "Answer"), Value(41));
  CallJSApi::CallJsFun("OpenPlot", {Value(7), Value(0.0f)});
  CallJSApi::CallJsFun("OpenPlot", {Value(8)});  // the wrong argument count: nothing runs
  // Called twice so that the summary can show a count of 2. That count, and plot 7 surviving the
  // rejected call with 8, show that the calls reached one lasting object.
  CallJSApi::CallLoadJsObjToCs();
  CallJSApi::CallLoadJsObjToCs();
  EXPECT_EQ(CallJSApi::CallJsFun<std::int32_t>("Answer"), 41);
  EXPECT_EQ(CallJSApi::CallJsFun<std::string>("Text"), "text");
  EXPECT_EQ(CallJSApi::CallJsFun<std::int32_t>("Missing"), 0);
  // The object is made once per game and keeps what the calls did.
  EXPECT_EQ(rt().Invoke(CallJSApi::pkJSApi(), "Summary"), Value("loads 2, plot 7 0"));
}

TEST(CallJSApiText, BytesAsLowerCaseHex) {
  // Each byte takes two digits, so 10 becomes 0a with its leading zero. The second argument leaves
  // no trace in the result.
  EXPECT_EQ(CallJSApi::Bytes2String({10, 255}, "ignored"), "0aff");
  EXPECT_EQ(CallJSApi::Bytes2String({}, ""), "");
}

// A source of a given size that may or may not report its length.
class FakeStream : public IUrlStream {
 public:
  FakeStream(int size, bool reportsLength) : size_(size), reports_(reportsLength) {}
  int getContentLength() override { return reports_ ? size_ : -1; }
  // Notes the size of the buffer it is offered, then fails, ends with -1 or fills what it can; the
  // last read may be shorter than the buffer.
  int read(std::vector<std::uint8_t>& chunk) override {
    chunkSizes.push_back(static_cast<int>(chunk.size()));
    if (failAt >= 0 && at_ >= failAt) throw wf::Error("connection reset");
    if (at_ >= size_) return -1;
    int n = std::min<int>(static_cast<int>(chunk.size()), size_ - at_);
    // Each byte is its position modulo 256, so a lost, repeated or misplaced chunk shows up unless
    // it shifts the data by a multiple of 256.
    for (int i = 0; i < n; ++i) chunk[i] = static_cast<std::uint8_t>(at_ + i);
    at_ += n;
    return n;
  }
  void close() override { closed = true; }
  std::vector<int> chunkSizes;
  bool closed = false;
  // Negative means no failure. Otherwise the first read that starts at or after this position
  // throws.
  int failAt = -1;

 private:
  int size_;
  bool reports_;
  int at_ = 0;
};

TEST(CallJSApiStream, ChunkedReadHonoursTheLimit) {
  struct Case {
    int size, max;
    bool reportsLength;
    std::size_t expected;
    int chunk;
  };
  // A limit of 0 means no limit. The buffer is as long as the reported length but at most 32768,
  // which also serves when the length is unknown: 100 gives 100, 70000 gives 32768. The limit does
  // not shrink the buffer, so a limit of 10 still reads with 100 and cuts the result. A limit of
  // 40000 lies beyond the first 32768 bytes, so the cut comes after a further read.
  for (Case c : {Case{100, 0, true, 100, 100}, Case{100, 10, true, 10, 100}, Case{100, 1000, true, 100, 100},
                 Case{70000, 0, false, 70000, 32768}, Case{70000, 0, true, 70000, 32768},
                 Case{70000, 40000, false, 40000, 32768}}) {
    FakeStream stream(c.size, c.reportsLength);
    auto bytes = CallJSApi::ReadStream(stream, c.max);
    EXPECT_EQ(bytes.size(), c.expected) << c.size << " " << c.max;
    EXPECT_EQ(stream.chunkSizes.front(), c.chunk);
    EXPECT_TRUE(stream.closed);
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] != static_cast<std::uint8_t>(i)) {
        // Stops at the first wrong byte, as one shift would otherwise report thousands.
        ADD_FAILURE() << "byte " << i;
        break;
      }
  }
  FakeStream failing(100000, true);
  // The read at position 0 succeeds, so the error arrives with bytes already collected.
  failing.failAt = 40000;
  EXPECT_THROW(CallJSApi::ReadStream(failing, 0), wf::Error);
  EXPECT_TRUE(failing.closed) << "closed on the error path too";
}

TEST(CallJSApiStream, AMissingFileGivesNoneWithALoggedError) {
  wf::testing::LogLines log;
  EXPECT_FALSE(CallJSApi::LoadDataFromStreamPath("/nonexistent/file.bin", 0));
  // Flushed before the search so that a line still waiting to be written is found.
  wf::AppLog::Instance().Flush();
  EXPECT_TRUE(log.Has("/nonexistent/file.bin"));
}

// A bundle request the test completes by hand.
class FakeRequest : public IScriptBundleRequest {
 public:
  // Shared by the test and the request. The loader owns the request, so the test keeps its own
  // hold on the state to change progress during a load and to look at it afterwards.
  struct State {
    float progress = 0;
    bool done = false;
    bool unloaded = false;
    std::optional<std::vector<std::uint8_t>> image;
    std::string location;
  };
  explicit FakeRequest(std::shared_ptr<State> s) : s_(std::move(s)) {}
  bool isDone() const override { return s_->done; }
  float progress() const override { return s_->progress; }
  // Answers only to the loader's own asset name. An unset image plays a bundle that lacks the
  // asset.
  std::optional<std::vector<std::uint8_t>> LoadTextAssetBytes(const std::string& name) override {
    return name == ILAssetMgr::kImageAsset ? s_->image : std::nullopt;
  }
  void Unload() override { s_->unloaded = true; }

 private:
  std::shared_ptr<State> s_;
};

// Has no behaviour of its own; it is the component that routines run on.
struct Host : wf::Component {};

class ModuleLoad : public ScriptHost {
 protected:
  void SetUp() override {
    ScriptHost::SetUp();
    host = wf::SceneObject::Create("host")->AddComponent<Host>();
    // Three callables: one opens a request for a location, one turns a relative path into a
    // location, one starts the loader's routine. The last one uses the host, which is therefore
    // created first.
    ILAssetMgr::Instance().SetSources(
        [s = state](const std::string& location) {
          s->location = location;
          return std::make_unique<FakeRequest>(s);
        },
        [](const std::string& path) { return "file:///data/" + path; },
        [this](wf::Routine r) { host->StartRoutine(std::move(r)); });
  }
  // Frames until the loader settles; the image parses in milliseconds.
  void WaitForLoader() {
    auto& mgr = ILAssetMgr::Instance();
    // Each round runs a frame and then sleeps for a millisecond, so that work outside the frame
    // loop gets real time as well. After 2000 rounds it returns without an error, so callers check
    // the loader's state themselves.
    for (int i = 0; i < 2000 && !mgr.IsLoaded() && !mgr.IsFailed(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::shared_ptr<FakeRequest::State> state = std::make_shared<FakeRequest::State>();
  Host* host = nullptr;
};

TEST_F(ModuleLoad, ProgressIsHalfTheFetchThenAPacedHalf) {
  auto& mgr = ILAssetMgr::Instance();
  EXPECT_EQ(mgr.loadProgress(), 0.0f);
  state->image = wf::testing::ReadScriptFile("FixtureV1.dll");
  mgr.LoadAssets();
  EXPECT_EQ(state->location, "file:///data/javascript.uab");
  state->progress = 0.4f;
  // The fetch counts for half: 0.4 of it gives 0.2.
  EXPECT_FLOAT_EQ(mgr.loadProgress(), 0.2f);
  state->done = true;
  state->progress = 1;
  // Reading the value moves the second half forward, so this must be the first read after the
  // fetch is done: 0.5 plus one step of 1/30, about 0.533. The loop below runs no frames and still
  // brings it to 1, where it stays.
  EXPECT_FLOAT_EQ(mgr.loadProgress(), 0.5f + 1.0f / 30);
  for (int i = 0; i < 100; ++i) EXPECT_LE(mgr.loadProgress(), 1.0f);
  EXPECT_FLOAT_EQ(mgr.loadProgress(), 1.0f);
  WaitForLoader();
  ASSERT_TRUE(mgr.IsLoaded());
  EXPECT_TRUE(state->unloaded) << "the bundle goes as soon as its bytes are taken";
  EXPECT_FALSE(mgr.IsFailed());
  EXPECT_FLOAT_EQ(mgr.loadProgress(), 1.0f);
  auto entry = rt().New("Fixture.Crossings");
  EXPECT_EQ(EILTypeInstance::EInvoke<std::int32_t>(entry, "Add", {Value(1), Value(2)}), 3);
}

TEST_F(ModuleLoad, ABrokenModuleFailsWithACauseInsteadOfWaitingForEver) {
  struct Case {
    std::optional<std::vector<std::uint8_t>> image;
    const char* cause;
  };
  // Both cases use the same manager. WaitForLoader() also stops on a failure, so one left over
  // from the first case could end the second wait early; the search for each case's own cause in
  // its own log tells them apart.
  for (auto& c : {Case{std::nullopt, "has no Assets/Resource/HotFixDll/ilrhf.bytes"},
                  Case{std::vector<std::uint8_t>{'M', 'Z', 0, 0}, "is not an assembly"}}) {
    wf::testing::LogLines log;
    state->done = true;
    state->image = c.image;
    ILAssetMgr::Instance().LoadAssets();
    WaitForLoader();
    wf::AppLog::Instance().Flush();
    EXPECT_TRUE(ILAssetMgr::Instance().IsFailed()) << c.cause;
    EXPECT_FALSE(ILAssetMgr::Instance().IsLoaded());
    EXPECT_TRUE(log.Has(c.cause)) << c.cause;
  }
}

class Adaptors : public ModuleLoad {};

TEST_F(Adaptors, AScriptEnumeratorRunsAsARoutine) {
  // The step log is static in the script class, so it outlives any single enumerator.
  rt().InvokeStatic("Fixture.Steps", "ClearLog");
  auto adaptor = RoutineAdapter().CreateCLRInstance(ScriptRuntimeMgr::appdomain(), rt().New("Fixture.Steps"));
  auto handle = host->StartRoutine(RoutineAdapter::Run(adaptor));
  EXPECT_EQ(rt().InvokeStatic("Fixture.Steps", "LogText"), Value("step 1")) << "the first step runs at the start";
  Frames(1);
  EXPECT_EQ(rt().InvokeStatic("Fixture.Steps", "LogText"), Value("step 1,step 2"));
  // Still waiting after these 10 frames; the 20 that follow are enough for the wait, the inner
  // enumerator and the last step.
  Frames(10);
  EXPECT_EQ(rt().InvokeStatic("Fixture.Steps", "LogText"), Value("step 1,step 2")) << "waiting half a second";
  Frames(20);
  EXPECT_EQ(rt().InvokeStatic("Fixture.Steps", "LogText"), Value("step 1,step 2,step 3,inner 0,inner 1,inner 2,step 4"))
      << "a yielded enumerator runs to its end first";
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Adaptors, ScriptsStartRoutinesAndHoldTheirHandles) {
  // The type registry is searched by name below, so the bindings must be in place first.
  wf::ScriptRuntime::EnsureBindings();
  rt().InvokeStatic("Fixture.Steps", "ClearLog");
  const wf::MethodInfo* start = wf::TypeRegistry::Instance().Find("BehaviourUtil")->FindMethod("StartRoutine", 2);
  ASSERT_NE(start, nullptr);
  // The arguments a script would pass: the enumerator and the id to register the routine under.
  // The method is static, hence the null target in the call.
  wf::Value args[] = {Value(std::static_pointer_cast<wf::Object>(rt().New("Fixture.Steps"))), Value(std::uint32_t{40})};
  Value handle = start->invoke(nullptr, args);
  const wf::TypeInfo* type = handle.AsObject() ? handle.AsObject()->GetTypeInfo() : nullptr;
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->name(), "Coroutine");
  EXPECT_EQ(type->FindField("IsRunning")->get(handle.AsObject()), Value(true));
  BehaviourUtil::StopRoutine(40);  // registered under the script's id
  // The handle follows the routine: the same object that reported true now reports false after a
  // stop made by id alone.
  EXPECT_EQ(type->FindField("IsRunning")->get(handle.AsObject()), Value(false));
}

TEST_F(Adaptors, RoutineAdaptorLooksMethodsUpByTheirSecondName) {
  auto domain = ScriptRuntimeMgr::appdomain();
  RoutineAdapter::Adaptor plain(domain, rt().New("Fixture.Explicit"));
  // The class has only the interface-qualified method names, so the adaptor must fall back to them
  // once the short names are not found.
  EXPECT_TRUE(plain.MoveNext());
  EXPECT_EQ(plain.Current(), Value(1)) << "found as System.Collections.IEnumerator.get_Current";
  RoutineAdapter::Adaptor none(domain, rt().New("Fixture.NoMoveNext"));
  EXPECT_FALSE(none.MoveNext()) << "an enumerator without MoveNext ends at once";
  none.Dispose();  // absent: nothing happens
  EXPECT_EQ(RoutineAdapter::BaseCLRTypes(),
            (std::vector<std::string>{"IEnumerator<object>", "IEnumerator", "IDisposable"}));
}

TEST_F(Adaptors, AComponentAdaptorSkipsAwakeBeforeItsObjectIsAttached) {
  rt().InvokeStatic("Fixture.Behaviour", "ClearCalls");
  auto* go = wf::SceneObject::Create("scripted");
  auto* adaptor = ScriptComponentAdapter::Add(*go, "Fixture.Behaviour");
  ASSERT_NE(adaptor, nullptr);
  Frames(2);
  Value calls = rt().InvokeStatic("Fixture.Behaviour", "CallsText");
  // Two frames give one Start and two Updates. Awake is missing because it comes while the
  // component is being added, before there is a script object to forward it to.
  EXPECT_EQ(calls, Value("Start,Update,Update"));
  EXPECT_EQ(adaptor->ToString(), "behaviour of the fixture");
  EXPECT_EQ(ScriptComponentAdapter::Add(*go, "Fixture.Absent"), nullptr);
}

TEST_F(Adaptors, ScriptsHandTheirClassesToTheHost) {
  wf::SceneObject::Create("scripted");
  rt().InvokeStatic("Fixture.Hosted", "Reset");
  rt().InvokeStatic("Fixture.Hosted", "StartAll", {Value("scripted")});
  Frames(30);
  std::string state = rt().InvokeStatic("Fixture.Hosted", "State").AsText();
  // The text before the first bar is the log of the routine steps; the counters follow it.
  EXPECT_EQ(state.substr(0, state.find('|')), "step 1,step 2,step 3,inner 0,inner 1,inner 2,step 4");
  EXPECT_NE(state.find("|30|30|"), std::string::npos) << "listed once, ticked each frame: " << state;
  rt().InvokeStatic("Fixture.Hosted", "StopUpdates");
  Frames(2);
  state = rt().InvokeStatic("Fixture.Hosted", "State").AsText();
  // The first counter stays at 30 once updates are stopped, while the second goes on for the two
  // extra frames, from 30 to 32.
  EXPECT_NE(state.find("|30|32|"), std::string::npos) << state;
}

TEST_F(Adaptors, AnUpdateAdaptorCallsZUpdateByName) {
  auto updater = rt().New("Fixture.Updater");
  IZUpdateAdapter::Adaptor item(ScriptRuntimeMgr::appdomain(), updater);
  item.ZUpdate();
  item.ZUpdate();
  // The count is read from the script object itself, which shows that both calls arrived there.
  EXPECT_EQ(rt().Invoke(updater, "get_Ticks"), Value(2));
}

TEST_F(Adaptors, ConvertorsCheckTheRegisteredShape) {
  // Convertors are looked up among the registered rows, so registration has to come first.
  ScriptRuntimeMgr::Instance().Init();
  Value doubler = rt().Invoke(crossings, "Doubler");
  // The shape is checked at conversion, so a mismatch is reported here and not at some later call.
  EXPECT_THROW(DelegateAdapter::ToIntComparison(doubler), wf::Error) << "one argument, not two";
  EXPECT_THROW(DelegateAdapter::Convert<void(int)>("NoSuchDelegate", doubler), wf::Error);
  auto asEvent = DelegateAdapter::Convert<std::int32_t(std::int32_t)>("OnLoadAsset", doubler);
  EXPECT_EQ(asEvent(21), 42);
  EXPECT_FALSE(DelegateAdapter::ToThreadStart(Value())) << "a null delegate converts to an empty one";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Needs a process whose script layer has no API type yet: the test runner gives each test its own.
TEST(CallJSApiWithoutApiType, LogsOnceAndSkipsEveryCall) {
  wf::Application::Reset();
  wf::testing::StartTestRuntime();
  // The type stays known once a fixture has loaded it, and the case under test can then no longer
  // be produced, so the test skips.
  if (wf::ScriptRuntime::Instance().HasType("PKJsApi")) GTEST_SKIP() << "an earlier test loaded an API type";
  GameLog log;
  EXPECT_FALSE(CallJSApi::pkJSApi());
  EXPECT_TRUE(log.Has("PKJsApi is null"));
  CallJSApi::CallJsFun("AssetCollect", {Value(1)});
  // Without an API object a typed call gives the default, as it does for a missing method.
  EXPECT_EQ(CallJSApi::CallJsFun<std::int32_t>("Answer"), 0);
  // Leaves no state of this bare runtime behind for a test that follows.
  wf::Application::Reset();
}

}  // namespace
}  // namespace game

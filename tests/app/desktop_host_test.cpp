/*
 * Exercises DesktopHost, which takes the game's Java calls on a desktop, by making calls and
 * checking what it recorded, answered or threw. Most tests talk to the host directly; others
 * install it with wf::InstallJavaBridge and go through wf::Java(). Messages that the host sends
 * wait in the shared HostMessages queue until a SceneWorld tick delivers them. The queue and the
 * installed bridge are shared by all tests, so the fixture clears the one before each test and
 * resets wf::Application after it.
 */
#include "app/desktop_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/scene/scene.h"
#include "support/child_process.h"

namespace app {
namespace {

using wf::HostMessage;
using wf::HostMessages;
using wf::JavaError;

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_shared<DesktopHost>();
    // Messages left by an earlier test would upset the pending counts.
    HostMessages::Instance().Clear();
  }
  // Reset also takes out a bridge that the test installed, as the NullJavaBridge test shows.
  void TearDown() override { wf::Application::Reset(); }
  std::shared_ptr<DesktopHost> host_;
};

TEST_F(DesktopHostTest, RecordsTypedCallsWithTheirSignatures) {
  auto activity = host_->CurrentActivity();
  host_->CallVoid(*activity, "PayVivo", {Value("6"), Value(600), Value("月卡🙂")});
  host_->CallVoid(*activity, "PayVivo", {Value(6)});
  ASSERT_EQ(host_->CallsOf("PayVivo").size(), 2u);
  auto first = host_->CallsOf("PayVivo")[0];
  EXPECT_EQ(first.kind, DesktopHost::CallKind::Instance);
  EXPECT_EQ(first.className, activity->className());
  // The signature follows from the kinds of the arguments: text, int, text, and V for a call
  // without a result.
  EXPECT_EQ(first.signature, "(Ljava/lang/String;ILjava/lang/String;)V");
  EXPECT_EQ(first.args[1].kind(), wf::ValueKind::Int);
  // The emoji needs two UTF-16 units, so this also checks that such text survives the call.
  EXPECT_EQ(first.args[2].AsText(), "月卡🙂");
  EXPECT_EQ(host_->CallsOf("PayVivo")[1].signature, "(I)V");  // "6" and 6 are different Java methods
}

TEST_F(DesktopHostTest, LacksOrThrowsWhereToldAndStillRecords) {
  auto activity = host_->CurrentActivity();
  host_->Lack("Logout");
  host_->Throw("Exit", "java.lang.IllegalStateException", "no window");
  // Caught by hand rather than with EXPECT_THROW, because the Java class inside the exception is
  // what matters.
  try {
    host_->CallVoid(*activity, "Logout");
    FAIL();
  } catch (const JavaError& e) {
    EXPECT_EQ(e.javaClass(), "java.lang.NoSuchMethodError");
  }
  try {
    host_->CallVoid(*activity, "Exit");
    FAIL();
  } catch (const JavaError& e) {
    EXPECT_EQ(e.javaClass(), "java.lang.IllegalStateException");
    EXPECT_EQ(e.javaMessage(), "no window");
  }
  // Both calls threw and both are on record. The count is taken before New, so that call has no
  // part in it.
  EXPECT_EQ(host_->calls().size(), 2u);
  // A class that was never added can be neither made nor found.
  EXPECT_THROW(host_->New("com.channel.Missing", {}), JavaError);
  EXPECT_FALSE(host_->HasClass("com.channel.Missing"));
}

TEST_F(DesktopHostTest, HandlersAnswerInTheAskedTypeAndAClassCanBeNamed) {
  host_->AddClass("com.pelko.PathMgr");
  // A handler under the full class and method name wins over one under the bare method name, set
  // next.
  host_->On("com.pelko.PathMgr.GetExternalPersistencePath", [](DesktopHost&, auto&) { return Value("/sdcard/x"); });
  host_->On("GetExternalPersistencePath", [](DesktopHost&, auto&) { return Value(3); });
  EXPECT_EQ(host_->CallStaticText("com.pelko.PathMgr", "GetExternalPersistencePath"), "/sdcard/x");
  host_->AddClass("other.PathMgr");
  // This class has no handler of its own and falls back to the bare name, whose int does not fit
  // the text asked for.
  EXPECT_THROW(host_->CallStaticText("other.PathMgr", "GetExternalPersistencePath"), JavaError);  // an int, not a text
  EXPECT_EQ(host_->CallStaticText("other.PathMgr", "Unset"), "");
  // With no handler at all a call does not throw; the answer follows the asked type, here 0 for
  // Int.
  EXPECT_EQ(host_->CallStatic("other.PathMgr", "Count", {}, JavaType::Int).AsInt(), 0);
}

TEST_F(DesktopHostTest, FieldsObjectsAndByteArrays) {
  host_->SetStatic("com.host.Info", "channelId", Value("ch9"));
  EXPECT_EQ(host_->GetStaticField("com.host.Info", "channelId", JavaType::Text).AsText(), "ch9");
  // An unset static field throws, unlike a call without a handler.
  EXPECT_THROW(host_->GetStaticField("com.host.Info", "absent", JavaType::Text), JavaError);
  auto map = host_->New("java.util.HashMap", {});
  host_->SetField(*map, "size", Value(2));
  EXPECT_EQ(host_->GetField(*map, "size", JavaType::Int).AsInt(), 2);
  // Works like Java's read(byte[]): the handler fills the caller's array in place and returns the
  // number of bytes.
  host_->On("read", [](DesktopHost& host, const DesktopHost::HostCall& call) {
    auto& bytes = DesktopHost::Of(*wf::JavaBridge::AsJava(call.args[0])).bytes;
    bytes.assign({1, 2, 3});
    (void)host;
    return Value(3);
  });
  // The array starts as zeros, so the 1, 2, 3 found later can only have come from the handler.
  std::vector<std::uint8_t> empty(3, 0);
  auto array = host_->NewByteArray(empty);
  auto stream = host_->New("java.net.URL", std::vector<Value>{Value("file:///a")});
  EXPECT_EQ(host_->Call(*stream, "read", std::vector<Value>{Value(array)}, JavaType::Int).AsInt(), 3);
  EXPECT_EQ(host_->GetBytes(*array), (std::vector<std::uint8_t>{1, 2, 3}));
  // "[B" is Java's name for a byte array.
  EXPECT_EQ(host_->CallsOf("read")[0].signature, "([B)I");
  array->Release();
  // A released array can no longer be read.
  EXPECT_THROW(host_->GetBytes(*array), JavaError);
}

// Receives host messages and notes them in order. OnExit takes no text, so a handler without a
// parameter is covered too.
struct Sdks : wf::Component {
  std::vector<std::string> got;
  void OnLoginSuccess(std::string text) { got.push_back("login " + text); }
  void OnExit() { got.push_back("exit"); }
  const wf::TypeInfo* GetTypeInfo() const override { return wf::Lazy<Description>().info; }
  struct Description {
    // The names given here are the ones that messages are matched against.
    const wf::TypeInfo* info = &wf::TypeBuilder<Sdks>("Sdks")
                                    .Method<&Sdks::OnLoginSuccess>("OnLoginSuccess")
                                    .Method<&Sdks::OnExit>("OnExit")
                                    .info();
  };
};

TEST_F(DesktopHostTest, AnswersReachTheSceneBetweenFramesNeverInsideTheCall) {
  wf::InstallJavaBridge(host_);
  // The object's name is the address that the messages below use.
  auto* sdks = wf::SceneObject::Create("sdks")->AddComponent<Sdks>();
  host_->AnswerWith("Login", {"sdks", "OnLoginSuccess", "uid*token"});
  host_->On("Exit", [](DesktopHost& host, auto&) {
    host.Send("sdks", "OnExit", "");
    // One message names a method that does not exist and the next an object that does not exist;
    // both are queued like the others and dropped at delivery.
    host.Send("sdks", "NoSuchHandler", "dropped");
    host.Send("nobody", "OnExit", "dropped");
    return Value();
  });
  auto activity = wf::Java().CurrentActivity();
  wf::Java().CallVoid(*activity, "Login");
  wf::Java().CallVoid(*activity, "Exit");
  EXPECT_TRUE(sdks->got.empty());
  // One answer from Login and three messages from Exit.
  EXPECT_EQ(HostMessages::Instance().pending(), 4u);
  // A single tick empties the queue and keeps the order of sending.
  wf::SceneWorld::Instance().Tick(0.02f);
  EXPECT_EQ(sdks->got, (std::vector<std::string>{"login uid*token", "exit"}));
  EXPECT_EQ(HostMessages::Instance().pending(), 0u);
}

TEST(NullJavaBridge, HasNoHostAndEveryCallThrows) {
  // Starts without a bridge, whatever ran before.
  wf::Application::Reset();
  EXPECT_FALSE(wf::Java().HasHost());
  EXPECT_FALSE(wf::Java().HasClass("java.lang.Object"));
  // Without a host the two questions above answer false, while real calls throw.
  EXPECT_THROW(wf::Java().CurrentActivity(), JavaError);
  EXPECT_THROW(wf::Java().CallStaticText("a.B", "c"), JavaError);
  wf::InstallJavaBridge(std::make_shared<DesktopHost>());
  EXPECT_TRUE(wf::Java().HasHost());
  wf::Application::Reset();
  EXPECT_FALSE(wf::Java().HasHost());
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Reads a URL the way the game's chunked reader does: length, stream, read until -1.
std::string ReadThroughUrl(wf::JavaBridge& java, const std::string& address, int chunk) {
  auto url = java.New("java.net.URL", std::vector<Value>{Value(address)});
  auto connection = wf::JavaBridge::AsJava(java.Call(*url, "openConnection", {}, JavaType::Object));
  int length = java.Call(*connection, "getContentLength", {}, JavaType::Int).AsInt();
  auto stream = wf::JavaBridge::AsJava(java.Call(*connection, "getInputStream", {}, JavaType::Object));
  std::vector<std::uint8_t> zeros(static_cast<std::size_t>(chunk), 0);
  auto array = java.NewByteArray(zeros);
  std::string out;
  for (;;) {
    // One array serves every read, so only its first n bytes are new; the rest may be left over
    // from the read before.
    int n = java.Call(*stream, "read", std::vector<Value>{Value(array)}, JavaType::Int).AsInt();
    if (n < 0) break;
    auto bytes = java.GetBytes(*array);
    out.append(bytes.begin(), bytes.begin() + n);
  }
  // The reported length goes in front, so one comparison checks both it and the bytes.
  return std::to_string(length) + ":" + out;
}

TEST(DesktopHostUrl, ReadsAPackagedFileInChunksAndFailsForAMissingOne) {
  std::string folder = wf::testing::MakeTempFolder();
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(folder + "/packaged.txt") << std::string(100, 'x') << "end";
  DesktopHost host;
  // 100 + 3 = 103 bytes, not a multiple of 32, so at least one read comes back short.
  EXPECT_EQ(ReadThroughUrl(host, "file://" + folder + "/packaged.txt", 32), "103:" + std::string(100, 'x') + "end");
  // The same file by a bare path, with a chunk larger than the whole file.
  EXPECT_EQ(ReadThroughUrl(host, folder + "/packaged.txt", 4096), "103:" + std::string(100, 'x') + "end");
  EXPECT_THROW(ReadThroughUrl(host, folder + "/missing.txt", 32), wf::JavaError);
  std::filesystem::remove_all(folder);
  wf::Application::Reset();
}

}  // namespace
}  // namespace app

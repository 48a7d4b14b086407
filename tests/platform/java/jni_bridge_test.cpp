/*
 * Calls Java from C++ through the bridge and checks what crosses: arguments, results, fields,
 * exceptions, byte arrays and messages sent back. A call names its class or object, its method and
 * the kind of result wanted, and the answer comes back as a Value. Traffic from Java to the game
 * takes another road: the host class posts to the HostMessages queue, and a later tick of
 * SceneWorld hands the message to the scene object it names. That queue and the application state
 * are shared by the whole process, so the fixture clears them around the tests.
 */
#include "platform/java/jni_bridge.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/java/host_messages.h"
#include "platform/scene/scene.h"

namespace wf {
namespace {

constexpr const char* kHost = "wavefall.test.TestHost";

class JniBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue is cleared after the start, so a message posted while the bridge came up cannot
    // upset a test that expects exactly one pending.
    bridge_ = StartJniBridge({.classPath = {WF_JAVA_TEST_CLASSES}, .hostClass = kHost});
    HostMessages::Instance().Clear();
  }
  void TearDown() override {
    bridge_.reset();
    Application::Reset();
  }
  // The result kind takes part in the method lookup as well as in the conversion: asking add for
  // Text finds no method at all.
  Value Static(const char* method, std::vector<Value> args, JavaType result) {
    return bridge_->CallStatic(kHost, method, args, result);
  }
  std::shared_ptr<JavaBridge> bridge_;
};

TEST_F(JniBridgeTest, StaticCallsTellAnIntFromATextAndTakeEveryKind) {
  EXPECT_EQ(Static("describe", {Value(1)}, JavaType::Text).AsText(), "int:1");
  EXPECT_EQ(Static("describe", {Value("1")}, JavaType::Text).AsText(), "text:1");
  EXPECT_EQ(Static("add", {Value(2), Value(40)}, JavaType::Int).AsInt(), 42);
  EXPECT_TRUE(Static("isEmpty", {Value("")}, JavaType::Bool).AsBool());
  EXPECT_EQ(Static("half", {Value(3.0f)}, JavaType::Float).AsFloat(), 1.5f);
  EXPECT_TRUE(Static("nullText", {}, JavaType::Text).IsNone());
  // No exact signature: the parameter that accepts the argument is found.
  EXPECT_EQ(Static("lengthOf", {Value("abcd")}, JavaType::Int).AsInt(), 4);
  // No text has length -1, so this answer shows that an empty Value reached Java as something
  // other than an empty text.
  EXPECT_EQ(Static("lengthOf", {Value()}, JavaType::Int).AsInt(), -1);
  JavaRef map = bridge_->New("java.util.HashMap", {});                    // an object for a parameter of its base class
  EXPECT_EQ(Static("lengthOf", {Value(map)}, JavaType::Int).AsInt(), 2);  // "{}"
  // Texts and ints alternate, with the ints at the odd places.
  std::vector<Value> eighteen;
  for (int i = 0; i < 18; ++i) {
    if (i % 2)
      eighteen.emplace_back(i);
    else
      eighteen.emplace_back("ab");
  }
  // The odd numbers 1, 3 ... 17 sum to 81 and 18 is the argument count, so 99 needs both the full
  // count and intact int values.
  EXPECT_EQ(Static("countArgs", eighteen, JavaType::Int).AsInt(), 18 + 81);
  EXPECT_TRUE(bridge_->HasHost());
}

TEST_F(JniBridgeTest, ChineseAndEmojiCrossBothWays) {
  // Emoji lie outside the 16-bit range: Java holds them as surrogate pairs, and JNI's modified
  // UTF-8 encodes them differently from standard UTF-8. A plain byte copy would pass the Chinese
  // text and break here.
  for (std::string text : {"中文", "🙂👍🏽", "混合 mixed 🐉 text", ""}) {
    EXPECT_EQ(Static("echo", {Value(text)}, JavaType::Text).AsText(), text);
  }
  // Java's own length() would be 4, as the emoji takes two chars. A count of 3 means the pair
  // arrived whole.
  EXPECT_EQ(Static("codePoints", {Value("中文🙂")}, JavaType::Int).AsInt(), 3);
  EXPECT_EQ(bridge_->GetStaticField(kHost, "greeting", JavaType::Text).AsText(), "你好");
}

TEST_F(JniBridgeTest, ObjectsTheirMethodsAndFields) {
  JavaRef hero = bridge_->New(kHost, std::vector<Value>{Value("hero")});
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->className(), kHost);
  // rename answers with the former name, so the call's result and the field read next prove two
  // different things.
  EXPECT_EQ(bridge_->Call(*hero, "rename", std::vector<Value>{Value("新名🙂")}, JavaType::Text).AsText(), "hero");
  EXPECT_EQ(bridge_->GetField(*hero, "name", JavaType::Text).AsText(), "新名🙂");
  bridge_->SetField(*hero, "level", Value(9));
  EXPECT_EQ(bridge_->Call(*hero, "getLevel", {}, JavaType::Int).AsInt(), 9);
  // The arguments pick the constructor: with none given the host names itself "unnamed".
  EXPECT_EQ(bridge_->GetField(*bridge_->New(kHost, {}), "name", JavaType::Text).AsText(), "unnamed");

  JavaRef activity = bridge_->CurrentActivity();
  EXPECT_EQ(bridge_->GetField(*activity, "name", JavaType::Text).AsText(), "activity");
  bridge_->SetStaticField(kHost, "counter", Value(5));
  EXPECT_EQ(bridge_->GetStaticField(kHost, "counter", JavaType::Int).AsInt(), 5);

  // The object comes back inside a Value, and AsJava takes out the reference on which further
  // calls are made.
  JavaRef map = JavaBridge::AsJava(bridge_->Call(*hero, "makeMap", {}, JavaType::Object));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->className(), "java.util.HashMap");
  bridge_->Call(*map, "put", std::vector<Value>{Value("k"), Value("值")}, JavaType::Object);
  // HashMap.get is declared to return Object, yet the text is asked for as Text, so the lookup
  // must accept a result type wider than the requested one.
  EXPECT_EQ(bridge_->Call(*map, "get", std::vector<Value>{Value("k")}, JavaType::Text).AsText(), "值");
  map->Release();
  EXPECT_TRUE(map->released());
  // The C++ handle outlives the Java reference it held. A call on it after Release must throw
  // instead of handing a dead reference to the virtual machine.
  EXPECT_THROW(bridge_->Call(*map, "size", {}, JavaType::Int), JavaError);
}

TEST_F(JniBridgeTest, AJavaExceptionIsCatchableAndTheBridgeGoesOn) {
  JavaRef hero = bridge_->New(kHost, {});
  try {
    bridge_->Call(*hero, "fail", std::vector<Value>{Value("boom 💥")}, JavaType::Void);
    FAIL() << "no exception";
  } catch (const JavaError& e) {
    EXPECT_EQ(e.javaClass(), "java.lang.IllegalStateException");
    EXPECT_EQ(e.javaMessage(), "boom 💥");
    EXPECT_NE(e.javaStack().find("TestHost.fail"), std::string::npos) << e.javaStack();
  }
  // JNI forbids most calls while an exception is pending, so this one works only if the bridge
  // cleared the exception when it turned it into a JavaError.
  EXPECT_EQ(Static("echo", {Value("after")}, JavaType::Text).AsText(), "after");
}

TEST_F(JniBridgeTest, MissingMethodsClassesAndFieldsThrow) {
  JavaRef hero = bridge_->New(kHost, {});
  // Turns the outcome of a call into a string, so that a call which throws nothing fails the
  // comparison with a readable text. Exceptions other than JavaError pass through and fail the
  // test.
  auto javaClassOf = [](auto&& call) {
    try {
      call();
    } catch (const JavaError& e) {
      return e.javaClass();
    }
    return std::string("nothing thrown");
  };
  EXPECT_EQ(javaClassOf([&] { bridge_->Call(*hero, "noSuchMethod", {}, JavaType::Void); }),
            "java.lang.NoSuchMethodError");
  // The float fits neither the int nor the text form of describe, and it must not be rounded to
  // reach one.
  EXPECT_EQ(javaClassOf([&] { Static("describe", {Value(1.5f)}, JavaType::Text); }), "java.lang.NoSuchMethodError");
  EXPECT_EQ(javaClassOf([&] { Static("add", {Value(1), Value(2)}, JavaType::Text); }), "java.lang.NoSuchMethodError");
  EXPECT_EQ(javaClassOf([&] { bridge_->GetField(*hero, "nope", JavaType::Int); }), "java.lang.NoSuchFieldException");
  EXPECT_EQ(javaClassOf([&] { bridge_->FindClass("no.such.Type"); }), "java.lang.NoClassDefFoundError");
  EXPECT_FALSE(bridge_->HasClass("no.such.Type"));
  EXPECT_TRUE(bridge_->HasClass("java.util.HashMap"));
}

TEST_F(JniBridgeTest, TheCalleeFillsAByteArray) {
  JavaRef hero = bridge_->New(kHost, {});
  std::vector<std::uint8_t> zeros(5, 0);
  JavaRef array = bridge_->NewByteArray(zeros);
  EXPECT_EQ(array->className(), "[B");
  EXPECT_EQ(bridge_->Call(*hero, "fill", std::vector<Value>{Value(array)}, JavaType::Int).AsInt(), 5);
  // Element i is set to 3 * i. The array began as zeros, so the other four values can only have
  // been written on the Java side and read back afterwards.
  EXPECT_EQ(bridge_->GetBytes(*array), (std::vector<std::uint8_t>{0, 3, 6, 9, 12}));
}

TEST_F(JniBridgeTest, AMessageFromJavaIsQueuedNotDelivered) {
  JavaRef activity = bridge_->CurrentActivity();
  bridge_->CallVoid(*activity, "login", {Value("玩家🙂"), Value(7)});
  EXPECT_EQ(HostMessages::Instance().pending(), 1u);
  auto messages = HostMessages::Instance().Take();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (HostMessage{"sdks", "OnLoginSuccess", "玩家🙂*7"}));
}

// Answers queued by a game that never ran a frame must not reach the next game.
TEST(HostMessageQueue, ANewGameStartsWithNoneOfTheLastGamesAnswers) {
  // The count below must be exactly 1, so leftovers of earlier tests are dropped first.
  Application::Reset();
  HostMessages::Instance().Post(HostMessage{"sdks", "OnLoginSuccess", "old"});
  ASSERT_EQ(HostMessages::Instance().pending(), 1u);
  Application::Reset();
  EXPECT_EQ(HostMessages::Instance().pending(), 0u);
}

// Registers OnLoginSuccess under the same string the queued message carries, which lets a message
// made of plain text find a C++ method.
struct LoginReceiver : Component {
  std::vector<std::string> got;
  void OnLoginSuccess(std::string text) { got.push_back(text); }
  const TypeInfo* GetTypeInfo() const override { return Lazy<Description>().info; }
  struct Description {
    const TypeInfo* info =
        &TypeBuilder<LoginReceiver>("LoginReceiver").Method<&LoginReceiver::OnLoginSuccess>("OnLoginSuccess").info();
  };
};

TEST_F(JniBridgeTest, AMessageSentBackReachesTheSceneObjectInTheNextFrame) {
  // Java() is used from here on, so the bridge has to be installed before it.
  InstallJavaBridge(bridge_);
  // The object's name must equal the target in the message, "sdks".
  auto* receiver = SceneObject::Create("sdks")->AddComponent<LoginReceiver>();
  Java().CallVoid(*Java().CurrentActivity(), "login", {Value("玩家🙂"), Value(7)});
  EXPECT_TRUE(receiver->got.empty());  // never inside the outgoing call
  SceneWorld::Instance().Tick(0.02f);
  EXPECT_EQ(receiver->got, std::vector<std::string>{"玩家🙂*7"});
  // The second tick shows that a delivered message has left the queue.
  SceneWorld::Instance().Tick(0.02f);
  EXPECT_EQ(receiver->got.size(), 1u);
}

TEST_F(JniBridgeTest, AWorkerThreadIsAttachedOnItsFirstCall) {
  std::string answer;
  // A JNI environment belongs to one thread, so a new native thread must be attached before it can
  // call. The join comes before answer is read, which makes the worker's write visible here.
  std::thread worker([&] { answer = Static("echo", {Value("线程")}, JavaType::Text).AsText(); });
  worker.join();
  EXPECT_EQ(answer, "线程");
}

}  // namespace
}  // namespace wf

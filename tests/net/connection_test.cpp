// The socket client and its facade against the development game server over real loopback sockets.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/log_writer.h"
#include "core/update_list.h"
#include "net/client.h"
#include "net/event_manager.h"
#include "net/veskar_client.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/settings.h"
#include "support/child_process.h"
#include "support/fresh_game.h"

namespace game {
namespace {

// Drives the game's socket client against one Python server process that the whole suite shares. A
// test works either through the Client facade, started by RunFacade, or through its own
// VeskarClient, started by Open; both write answers and pushes as text lines into got. Arriving
// messages wait in a queue that a frame drains, so a test sees them only after Until or Frames has
// ticked AllUpdate. Facade events collect in events, while Open's state changes and handshake data
// sit behind statesLock because client threads may report them. TearDown waits until the client is
// released before the game state goes.
class Connection : public wf::testing::FreshGame {
 protected:
  static void SetUpTestSuite() {
    server_ = new wf::testing::ChildProcess({"python3", WF_SOURCE_DIR "/tools/devserver/game_server.py"});
    std::istringstream line(server_->ReadLine());
    std::string word;
    // The first word of the server's line is skipped and the second is the port: "word 4100" gives
    // 4100. A line without a number leaves port_ at 0.
    line >> word >> port_;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    FreshGame::SetUp();
    // A port of 0 means the server gave none; the fatal assertion in SetUp keeps the test body
    // from running at all.
    ASSERT_GT(port_, 0);
    Client::instance();
    // Names are appended in the order the events fire, so a test can check which came first as
    // well as whether one came.
    for (const char* name : {Client::CONNECT_SERVER, Client::LOGIN_SERVER, Client::NETWORK_DISCONNECTED})
      ZEventCenter::AddEventListener(name,
                                     EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 1},
                                                                     [this](ZEvent& e) { events.push_back(e.name); }));
  }
  void TearDown() override {
    // The client's time-out thread and socket handlers hold it while they run and log; the game's state may go only
    // once they have let go.
    std::weak_ptr<VeskarClient> last = client;
    // Tests that use only the facade leave client null. An empty weak_ptr counts as expired, so
    // for them the wait below ends at once.
    if (client) client->Dispose();
    client.reset();
    // The weak_ptr was taken before the reset, so it shows when the last other holder has let go.
    // The wait is bounded at 5000 sleeps of a millisecond, so a leaked client slows the run but
    // does not hang it.
    for (int i = 0; i < 5000 && !last.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    FreshGame::TearDown();
  }

  // Frames until the condition holds; false after five seconds.
  static bool Until(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is checked before the first tick, so one that already holds returns true
    // without running a frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      AllUpdate::s_instance().Tick();
      // The pause gives the socket threads time to receive between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs a fixed number of frames with no condition, for showing that something does not happen.
  // Each frame sleeps at least a millisecond, so Frames(200) covers at least 200 ms.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      AllUpdate::s_instance().Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool Saw(const std::string& name) const { return std::find(events.begin(), events.end(), name) != events.end(); }

  // Waits for a LOGIN_SERVER in events but clears neither events nor got. A second run in the same
  // test needs events cleared first, or the earlier login satisfies the wait at once. A failed
  // assertion here returns only from this helper, not from the test that called it.
  void RunFacade() {
    Client::instance().Run(
        "127.0.0.1", port_,
        [this](std::uint32_t id, std::uint32_t code, const std::string& text) {
          // An answer becomes "r<id> <code> <text>", for example "r5 7 {}"; a push becomes "p
          // <route> <text>". One list for both keeps their relative order visible.
          got.push_back("r" + std::to_string(id) + " " + std::to_string(code) + " " + text);
          // The hook runs after the line is recorded, so inside it got already counts the current
          // message.
          if (onResponse) onResponse();
        },
        [this](const std::string& route, const std::string& text) {
          got.push_back("p " + route + " " + text);
          if (onPush) onPush();
        });
    ASSERT_TRUE(Until([&] { return Saw(Client::LOGIN_SERVER); }));
  }

  // A client of our own, connected with the given handshake user data and local handshake data.
  void Open(const Json& user, const Json* local = nullptr) {
    client = VeskarClient::Create();
    // Added before initClient, so that the states of the connection attempt itself are recorded
    // too.
    client->AddStateListener([this](NetWorkState s) {
      std::lock_guard lock(statesLock);
      states.push_back(s);
    });
    // Atomic because the connected callback may run on another thread than the one polling it.
    std::atomic<bool> up{false};
    client->initClient(
        "127.0.0.1", port_, [&] { up = true; },
        [this](std::uint32_t id, std::uint32_t code, const std::string& text) {
          got.push_back("r" + std::to_string(id) + " " + std::to_string(code) + " " + text);
        },
        [this](const std::string& route, const std::string& text) { got.push_back("p " + route + " " + text); });
    ASSERT_TRUE(Until([&] { return up.load(); }));
    // The handshake starts only once the socket is up. The user data of its result is kept as
    // compact JSON so that tests can compare plain text; it stays empty as long as no handshake
    // succeeds.
    ASSERT_TRUE(client->connect(&user, local, [this](const Json& u) {
      std::lock_guard lock(statesLock);
      handshakeUser = wf::DumpCompact(u);
    }));
  }
  // Returns a copy, so the caller holds no reference to the shared string after the lock is
  // released.
  std::string HandshakeUser() {
    std::lock_guard lock(statesLock);
    return handshakeUser;
  }
  // Looks through every state recorded so far, not the current one. It stays true once a state was
  // passed, and states from an earlier Open in the same test count as well.
  bool Reached(NetWorkState s) {
    std::lock_guard lock(statesLock);
    return std::find(states.begin(), states.end(), s) != states.end();
  }
  static Json LocalHandshake() {
    std::ifstream in(WF_SOURCE_DIR "/tools/devserver/game_handshake.json");
    std::stringstream text;
    text << in.rdbuf();
    return wf::ParseJson(text.str());
  }

  // Static, so all tests of the suite talk to the same process and port.
  static inline wf::testing::ChildProcess* server_ = nullptr;
  static inline int port_ = 0;
  std::vector<std::string> events;
  std::vector<std::string> got;
  // Empty unless a test sets them, which is why the callbacks check before calling.
  std::function<void()> onResponse, onPush;
  std::shared_ptr<VeskarClient> client;
  // Guards states and handshakeUser; the client's callbacks, HandshakeUser and Reached take it.
  std::mutex statesLock;
  std::vector<NetWorkState> states;
  std::string handshakeUser;
};

// Four requests go out before any frame runs, and their answers must come back in sending order,
// each carrying the id that Request returned.
TEST_F(Connection, FullHandshakeThenRequestsResponsesAndPushes) {
  RunFacade();
  // The socket connects before the login completes, so CONNECT_SERVER has to be the first event.
  EXPECT_EQ(events.front(), Client::CONNECT_SERVER);
  EXPECT_EQ(Client::instance().state(), NetWorkState::CONNECTED);
  std::uint32_t echo = Client::instance().Request("test.echo", std::string(R"({"a":"é","n":[1,2]})"));
  std::uint32_t coded = Client::instance().Request("test.code", std::string("{}"));
  std::uint32_t bare = Client::instance().Request("test.nodata", std::string("{}"));
  // The flag 300 does not fit in one byte, and the expected answer has negative and fractional
  // numbers, a list and a nested object, so a slip in the encoding of any of these shows in the
  // text.
  std::uint32_t area = Client::instance().Request("area.info", std::string(R"({"id":3,"name":"","flags":[1,300]})"));
  EXPECT_GT(echo, 0u);
  ASSERT_TRUE(Until([&] { return got.size() == 4; }));
  EXPECT_EQ(got[0], "r" + std::to_string(echo) + R"( 0 {"a":"é","n":[1,2]})");
  // The code 7 reaches the callback unchanged next to the body; the next check shows that an
  // answer without data is handed over as an empty object.
  EXPECT_EQ(got[1], "r" + std::to_string(coded) + " 7 {}");
  EXPECT_EQ(got[2], "r" + std::to_string(bare) + " 0 {}");
  EXPECT_EQ(got[3], "r" + std::to_string(area) +
                        R"( 0 {"x":0.1,"hp":-5,"ok":true,"names":["a","b"],"pos":{"x":-1,"y":2},"d":2.5})");
  // Emptied so that the count of 2 below covers only the two pushes: onArea for the request, and
  // notified, which carries back the route and data of the notify.
  got.clear();
  Client::instance().Request("test.area", Json::object());
  Client::instance().Notify("hello", std::string(R"({"k":1})"));
  ASSERT_TRUE(Until([&] { return got.size() == 2; }));
  EXPECT_EQ(got[0], R"(p onArea {"pos":[{"x":1,"y":-2},{"x":3,"y":4}]})");
  EXPECT_EQ(got[1], R"(p notified {"route":"hello","data":{"k":1}})");
}

TEST_F(Connection, ManyPackagesInOneWriteArriveInOrderAndOneByteAtATime) {
  RunFacade();
  Client::instance().Request("test.push", std::string(R"({"count":300})"));
  // 300 pushes and the answer to the request make 301 entries.
  ASSERT_TRUE(Until([&] { return got.size() == 301; }));
  for (int i = 0; i < 300; ++i)
    ASSERT_EQ(got[static_cast<std::size_t>(i)], "p onPush {\"n\":" + std::to_string(i) + "}");
  // The id was not kept, so the text is compared from the first space on: "r9 0 {...}" becomes " 0
  // {...}". Being last shows that the answer did not overtake the pushes.
  EXPECT_EQ(got.back().substr(got.back().find(' ')), R"( 0 {"pushed":300})");
  got.clear();
  // The reply comes in pieces smaller than a package, so the client has to hold what it has until
  // the rest arrives.
  Client::instance().Request("test.bytewise", std::string("{}"));
  ASSERT_TRUE(Until([&] { return got.size() == 1; }));
  EXPECT_NE(got[0].find(R"({"slow":"yes"})"), std::string::npos);
}

// In the two short modes the session runs on the handshake data handed to Open; a refusal must end
// it even though the same local data is available.
TEST_F(Connection, ShortRepliesUseTheLocalHandshakeUnlessTheyRefuse) {
  Json local = LocalHandshake();
  for (const char* mode : {"short", "pad100"}) {
    got.clear();
    Open(Json{{"mode", mode}}, &local);
    ASSERT_TRUE(Until([&] { return !HandshakeUser().empty(); })) << mode;
    EXPECT_EQ(HandshakeUser(), R"({"uid":1})") << "the local data's user, " << mode;
    client->request("area.info", Json{{"id", 1}});
    ASSERT_TRUE(Until([&] { return got.size() == 1; })) << mode;
    EXPECT_NE(got[0].find(R"("hp":-5)"), std::string::npos) << "decoded by the local descriptions";
    client->Logout();
    // Without this the next mode's wait would pass on the text left by the previous one.
    handshakeUser.clear();
  }
  wf::testing::LogLines log;
  Open(Json{{"mode", "refuse"}}, &local);
  ASSERT_TRUE(Until([&] { return Reached(NetWorkState::DISCONNECTED); }));
  // Still empty, so the handshake callback did not run for the refused session.
  EXPECT_EQ(HandshakeUser(), "");
}

TEST_F(Connection, TheHandshakeTypeIsASetting) {
  // Loaded before Open because the type travels in the handshake; the server puts the type it
  // received into the user data, where the test reads it.
  wf::Settings::Instance().LoadText(R"({"net":{"handshakeType":"other-socket"}})", "test settings");
  Open(Json{{"mode", "full"}});
  ASSERT_TRUE(Until([&] { return !HandshakeUser().empty(); }));
  EXPECT_EQ(HandshakeUser(), R"({"uid":1,"type":"other-socket"})");
}

TEST_F(Connection, KickCloseSilenceAndRefusalEndTheSession) {
  wf::testing::LogLines log;
  for (const char* route : {"test.kick", "test.close"}) {
    // The events of the previous route would otherwise satisfy both the login wait and the
    // disconnect wait.
    events.clear();
    RunFacade();
    Client::instance().Request(route, std::string("{}"));
    ASSERT_TRUE(Until([&] { return Saw(Client::NETWORK_DISCONNECTED); })) << route;
    EXPECT_EQ(Client::instance().state(), NetWorkState::DISCONNECTED) << route;
    EXPECT_FALSE(Client::instance().IsNetConnected());
  }
  // Shortens the heartbeat's second to 40 ms before the client opens. With an interval of 1, the
  // 200 frames below span at least five beats.
  HeartBeatService::msPerSecond = 40;
  Open(Json{{"mode", "full"}, {"hb", 1}});
  ASSERT_TRUE(Until([&] { return !HandshakeUser().empty(); }));
  Frames(200);  // answered heartbeats keep it up
  EXPECT_FALSE(Reached(NetWorkState::DISCONNECTED));
  // From here the server leaves heartbeats unanswered, and the missing answers alone must bring
  // the state to DISCONNECTED.
  client->notify("test.silence", Json::object());
  ASSERT_TRUE(Until([&] { return Reached(NetWorkState::DISCONNECTED); }));
  // The value is static and would carry over into the tests that follow.
  HeartBeatService::msPerSecond = 1000;

  // A port that nobody listens on.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so bind picks a free one and getsockname reads it back; closing the socket
  // then leaves a port number without a listener.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  events.clear();
  Client::instance().Run("127.0.0.1", ntohs(addr.sin_port), nullptr, nullptr);
  ASSERT_TRUE(Until([&] { return Saw(Client::NETWORK_DISCONNECTED); }));
  // A failed connect raises the same NETWORK_DISCONNECTED event as a lost session; the state ERROR
  // tells the two apart.
  EXPECT_EQ(Client::instance().state(), NetWorkState::ERROR);
}

TEST_F(Connection, RequestsNeedAConnection) {
  wf::testing::LogLines log;
  // An id of 0 means that nothing was sent; requests on a live connection get ids above 0.
  EXPECT_EQ(Client::instance().Request("test.echo", std::string("{}")), 0u);
  RunFacade();
  // The text is valid JSON but an array, not an object, and is refused with an exception instead
  // of an id of 0.
  EXPECT_THROW(Client::instance().Request("test.echo", std::string("[1]")), std::exception);
  Client::instance().CloseNetState();
  EXPECT_EQ(Client::instance().state(), NetWorkState::TIMEOUT);
  EXPECT_EQ(Client::instance().Request("test.echo", std::string("{}")), 0u);
  // RunFacade has to wait for the new login, not find the one from the first run.
  events.clear();
  RunFacade();  // runs again after CloseNetState
  std::uint32_t a = Client::instance().Request("test.echo", std::string("{}"));
  std::uint32_t b = Client::instance().Request("test.echo", std::string("{}"));
  EXPECT_EQ(b, a + 1);
}

TEST_F(Connection, LogoutFromInsideADeliveryEndsTheDrain) {
  RunFacade();
  Client::instance().Request("test.push", std::string(R"({"count":5})"));
  Client::instance().Request("test.push", std::string(R"({"count":5})"));
  // The first answer comes after five pushes, and the logout then happens while the queue is still
  // being delivered.
  onResponse = [] { Client::instance().Logout(); };
  ASSERT_TRUE(Until([&] { return Client::instance().state() == NetWorkState::CLOSED; }));
  // Extra frames give messages of the closed connection a chance to show up. The count must stay
  // at 5 pushes + 1 answer = 6.
  Frames(20);
  EXPECT_EQ(got.size(), 6u) << "the second answer is dropped with the connection";
  // A logout the client asked for itself is not reported as a lost connection.
  EXPECT_FALSE(Saw(Client::NETWORK_DISCONNECTED));
}

TEST_F(Connection, ACallbackThatThrowsLeavesTheRestForTheNextFrameInOrder) {
  RunFacade();
  Client::instance().Request("test.push", std::string(R"({"count":4})"));
  auto queue = Client::instance().pc()->eventManager();
  // Waits without ticking, so the messages pile up in the queue instead of being delivered one by
  // one.
  for (int i = 0; i < 5000 && queue->Queued() < 5; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(queue->Queued(), 5u) << "four pushes and the answer, waiting for one frame";
  // The line is recorded before the hook runs, so the size is 2 during the second push. It is
  // larger at every later one, so the hook throws just once.
  onPush = [this] {
    if (got.size() == 2) throw std::runtime_error("script callback broke");
  };
  EXPECT_THROW(AllUpdate::s_instance().Tick(), std::runtime_error);
  EXPECT_EQ(got, (std::vector<std::string>{"p onPush {\"n\":0}", "p onPush {\"n\":1}"}));
  // 5 queued less 2 taken: the message whose callback threw had already left the queue, which is
  // why it is not repeated.
  EXPECT_EQ(queue->Queued(), 3u);
  AllUpdate::s_instance().Tick();
  ASSERT_EQ(got.size(), 5u) << "the failed push is not delivered again";
  EXPECT_EQ(got[2], "p onPush {\"n\":2}");
  EXPECT_EQ(got[3], "p onPush {\"n\":3}");
  EXPECT_EQ(got[4].substr(got[4].find(' ')), R"( 0 {"pushed":4})");
}

TEST_F(Connection, HostilePackagesEndTheMessageWithALogLine) {
  std::string root = ::testing::TempDir() + "wf_net_hostile";
  // Removed first so that nothing an earlier run left under this path is still there.
  std::filesystem::remove_all(root);
  wf::CreateDirectories(root);
  wf::Device::Instance().set_persistentDataPath(root + "/");
  RunFacade();
  // A push whose described body claims a count of billions, then a good push.
  Client::instance().Request("test.raw", std::string(R"({"hex":"040000060700060a0901"})"));
  Client::instance().Request("test.raw", std::string(R"({"hex":"0400000506016f7b7d"})"));
  ASSERT_TRUE(Until([&] { return !got.empty(); }));
  // The good push is the first entry, so the broken one was not delivered, and the connection
  // outlived it.
  EXPECT_EQ(got[0], "p o {}");
  EXPECT_EQ(Client::instance().state(), NetWorkState::CONNECTED);
  // A log that cannot be read becomes an empty text, which fails the search below instead of
  // stopping the test with an error.
  std::string text = wf::ReadFile(EDebug::writer().logFilePath()).value_or("");
  EXPECT_NE(text.find("消息id onArea 解析失败"), std::string::npos) << text;
}

TEST_F(Connection, AThousandReconnectsLeaveNothingBehind) {
  // On Linux this directory has one entry for each thread of the process.
  auto threads = [] {
    std::size_t n = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
  };
  // Weak pointers watch the objects without keeping them alive. The three lists are filled
  // together, so an index means the same session in each.
  std::vector<std::weak_ptr<VeskarClient>> clients;
  std::vector<std::weak_ptr<Protocol>> protocols;
  std::vector<std::weak_ptr<EventManager>> managers;
  std::size_t threadsAtStart = 0;
  for (int i = 0; i < 1000; ++i) {
    events.clear();
    got.clear();
    RunFacade();
    if (i == 0) threadsAtStart = threads();  // the socket pool runs from the first connection on
    auto pc = Client::instance().pc();
    clients.push_back(pc);
    protocols.push_back(pc->protocol());
    managers.push_back(pc->eventManager());
    // Every tenth session answers a request: a request right behind the handshake's acknowledgement waits for the
    // server's delayed acknowledgement, so one in each session would make this test slow for nothing.
    if (i % 10 == 9) {
      // The text differs in each session that asks, for example {"i":9} in the tenth, so an answer
      // from an older session would not match.
      std::string text = "{\"i\":" + std::to_string(i) + "}";
      std::uint32_t id = Client::instance().Request("test.echo", text);
      ASSERT_TRUE(Until([&] { return !got.empty(); })) << i;
      ASSERT_EQ(got, std::vector<std::string>{"r" + std::to_string(id) + " 0 " + text}) << i;
    }
    Client::instance().Logout();
    ASSERT_EQ(Client::instance().state(), NetWorkState::CLOSED) << i;
  }
  // A late report of an old attempt does not end the newest.
  RunFacade();
  Frames(10);
  EXPECT_EQ(Client::instance().state(), NetWorkState::CONNECTED);
  // Every earlier connection lets go of its client, protocol and queue; each attempt's time-out thread ends.
  auto released = [&] {
    for (std::size_t i = 0; i < clients.size(); ++i)
      if (!clients[i].expired() || !protocols[i].expired() || !managers[i].expired()) return false;
    return true;
  };
  // Until keeps ticking frames while it waits, so releases that need a frame can also happen.
  EXPECT_TRUE(Until(released));
  EXPECT_TRUE(Until([&] { return threads() <= threadsAtStart; }))
      << threads() << " threads, " << threadsAtStart << " after the first connection";
}

TEST_F(Connection, AConnectThatHangsTimesOut) {
  // A listener that never accepts, its backlog filled, lets further connects hang.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd, 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // Non-blocking connects return at once, so the test does not hang on them; the sockets stay open
  // to keep the backlog occupied.
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(c);
  }
  client = VeskarClient::Create();
  // Set before initClient starts the attempt, and well below the five seconds that Until allows.
  client->timeoutMSec = 300;
  client->AddStateListener([this](NetWorkState s) {
    std::lock_guard lock(statesLock);
    states.push_back(s);
  });
  client->initClient("127.0.0.1", ntohs(addr.sin_port), nullptr, nullptr, nullptr);
  // Either outcome ends the wait: where the system completes the connect in spite of the backlog,
  // the test is skipped rather than failed.
  EXPECT_TRUE(Until([&] { return Reached(NetWorkState::TIMEOUT) || Reached(NetWorkState::CONNECTED); }));
  if (Reached(NetWorkState::CONNECTED)) GTEST_SKIP() << "this system accepts beyond the backlog";
  // The static timeoutID names the attempt that ran out of time, which must be this client's.
  EXPECT_EQ(VeskarClient::timeoutID.load(), client->attemptId());
  for (int c : fillers) ::close(c);
  ::close(fd);
}

}  // namespace
}  // namespace game

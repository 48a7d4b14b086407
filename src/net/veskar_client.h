// The game-server socket client: one connection attempt and the connection it opens, with its package
// dispatcher, transport, handshake and heartbeat. Completions run on the network pool's threads; every socket
// operation of one connection goes through that connection's strand.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "net/message_protocol.h"
#include "net/net_types.h"

namespace game {

class EventManager;
class VeskarClient;
struct NetLink;  // the socket and its strand

using ResponseCallBack = std::function<void(std::uint32_t id, std::uint32_t code, const std::string& msgString)>;
using PushCallBack = std::function<void(const std::string& route, const std::string& jsonString)>;
using HandshakeCallback = std::function<void(const Json& user)>;

class HandShakeService {
 public:
  static constexpr const char* Version = "0.3.0";
  // The type text is a setting ("net.handshakeType"); this is its default.
  static constexpr const char* Type = "veskar-socket";
  // Read on the main thread: settings are main-thread state.
  static std::string TypeText();
  static Bytes RequestBody(const Json& user, const std::string& type);
  HandshakeCallback callback;
};

class Transporter;

class HeartBeatService : public std::enable_shared_from_this<HeartBeatService> {
 public:
  // Milliseconds that one heartbeat second lasts; tests shorten it.
  static inline std::atomic<int> msPerSecond{1000};
  static inline std::atomic<std::int32_t> count{0};

  HeartBeatService(int seconds, std::shared_ptr<NetLink> link, std::weak_ptr<class Protocol> protocol);
  void start();
  void stop();
  void resetTimeout();

  std::int32_t interval = 0;
  std::atomic<std::int32_t> timeout{0};
  std::int32_t id = 0;

 private:
  void Arm();
  void Tick();
  std::shared_ptr<NetLink> link_;
  std::weak_ptr<class Protocol> protocol_;
  std::atomic<std::int64_t> lastTime_{0};
  std::atomic<bool> running_{false};
  struct Timer;
  std::shared_ptr<Timer> timer_;
};

class Transporter : public std::enable_shared_from_this<Transporter> {
 public:
  static constexpr int HeadLength = 4;
  static constexpr std::size_t BufferSize = 1024;
  static inline std::atomic<std::uint32_t> currentSocketID{0};

  Transporter(std::shared_ptr<NetLink> link, std::uint32_t id, std::function<void(Bytes)> processer);
  void start() { receive(); }
  void receive();
  void send(Bytes package);
  void close();
  bool closed() const { return closed_.load(); }

  const std::uint32_t id;
  std::function<void()> onDisconnect;

 private:
  // Reads that one completion handles before it hands the socket back to the pool.
  static constexpr int kReadsPerTurn = 32;
  void ReadSome();  // on the strand
  void OnRead(std::size_t n);
  void OnReadError(const std::error_code& ec);
  void WriteNext();
  std::shared_ptr<NetLink> link_;
  std::function<void(Bytes)> messageProcesser_;
  std::atomic<bool> closed_{false};
  PackageAssembler assembler_;  // touched only on the strand
  std::vector<std::uint8_t> stateObject_ = std::vector<std::uint8_t>(BufferSize);
  std::vector<Bytes> sendQueue_;  // strand only
  bool onSending_ = false;
};

class Protocol : public std::enable_shared_from_this<Protocol> {
 public:
  Protocol(std::weak_ptr<VeskarClient> pc, std::shared_ptr<NetLink> link, std::uint32_t id);
  ~Protocol();
  void Open();  // after construction: wires the transporter back to this
  std::string handshakeType = HandShakeService::Type;

  void start(const Json* user, const Json* handShakeData, HandshakeCallback callback);
  void send(const std::string& route, std::uint32_t id, Json& msg);
  void send(PackageType type);
  void send(PackageType type, const Bytes& body);
  void send(PackageType type, const Json& body);
  void processMessage(const Bytes& bytes);
  void close();
  std::shared_ptr<VeskarClient> getClient() const { return pc_.lock(); }
  ProtocolState state() const { return state_.load(); }
  std::shared_ptr<Transporter> transporter() const { return transporter_; }

 private:
  void processHandshakeData(const Json& data);
  std::weak_ptr<VeskarClient> pc_;
  std::shared_ptr<NetLink> link_;
  std::shared_ptr<Transporter> transporter_;
  std::recursive_mutex lockObj_;
  std::atomic<ProtocolState> state_{ProtocolState::start};
  HandShakeService handshake_;
  std::shared_ptr<HeartBeatService> heartBeatService_;
  std::unique_ptr<MessageProtocol> messageProtocol_;  // under lockObj_
  std::unique_ptr<Json> clientHandshake_;
};

class VeskarClient : public std::enable_shared_from_this<VeskarClient> {
 public:
  using StateHandler = std::function<void(NetWorkState)>;

  static inline std::atomic<std::uint32_t> curSocketID{0};
  static inline std::atomic<std::uint32_t> timeoutID{0};
  static inline std::atomic<std::uint32_t> reqId{1};

  static std::shared_ptr<VeskarClient> Create();
  VeskarClient();
  ~VeskarClient();

  // Handlers may be added and removed from any thread; they run on the thread that made the change.
  int AddStateListener(StateHandler handler);
  void RemoveStateListener(int token);

  void initClient(const std::string& host, int port, std::function<void()> callback, ResponseCallBack responseFun,
                  PushCallBack pushFun);
  bool connect() { return connect(nullptr, nullptr, nullptr); }
  bool connect(const Json& user) { return connect(&user, nullptr, nullptr); }
  bool connect(HandshakeCallback cb) { return connect(nullptr, nullptr, std::move(cb)); }
  bool connect(const Json* user, const Json* handShakeData, HandshakeCallback handshakeCallback);
  std::uint32_t request(const std::string& route, const Json& msg);
  std::uint32_t request(const std::string& route);
  void notify(const std::string& route, const Json& msg);

  void processMessage(Message message);
  void OnResponseMsg(std::uint32_t id, std::uint32_t code, const std::string& text);
  void OnPushMsg(const std::string& route, const std::string& text);

  void disconnect();
  void Logout();
  // True for the call that released the connection.
  bool Dispose();

  NetWorkState netWorkState() const { return netWorkState_.load(); }
  bool disposed() const { return disposed_.load(); }
  std::uint32_t attemptId() const { return attemptId_.load(); }
  std::shared_ptr<EventManager> eventManager() const;
  std::shared_ptr<Protocol> protocol() const;

  int timeoutMSec = 8000;

 private:
  struct TimeoutEvent {
    std::mutex lock;
    std::condition_variable cv;
    bool set = false;
    void Set();
    void Reset();
  };
  void ChangeState(NetWorkState state);
  void OnConnected(std::function<void()> callback);
  void OnConnectFailed(const std::string& error, bool socketError);
  static void RunTimeout(std::weak_ptr<VeskarClient> self, std::shared_ptr<TimeoutEvent> event, int ms);

  std::atomic<NetWorkState> netWorkState_{NetWorkState::CLOSED};
  std::atomic<bool> disposed_{false};
  std::atomic<std::uint32_t> attemptId_{0};
  mutable std::mutex lock_;  // guards the members below and orders a connect against its time-out
  std::vector<std::pair<int, StateHandler>> listeners_;
  int nextToken_ = 1;
  std::shared_ptr<EventManager> eventManager_;
  std::shared_ptr<NetLink> socket_;
  std::shared_ptr<Protocol> protocol_;
  std::string handshakeType_;
  ResponseCallBack responseFun_;
  PushCallBack pushFun_;
  std::shared_ptr<TimeoutEvent> timeoutEvent_ = std::make_shared<TimeoutEvent>();
};

}  // namespace game

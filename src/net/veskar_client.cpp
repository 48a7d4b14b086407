/*
 * Runs one attempt to reach the game server and the connection that comes of it. initClient
 * resolves the address, starts the connect on the socket's strand and starts a thread that waits
 * for the time limit; the connect and that thread settle the outcome under lock_. After that
 * connect() starts the handshake, request and notify send through the Protocol, and processMessage
 * hands what arrives to the EventManager. Dispose releases the parts once and disposed_ is not
 * reset, so a new connection needs a new client.
 */
#include "net/veskar_client.h"

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "net/event_manager.h"
#include "net/net_link.h"
#include "platform/base/application.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/threads.h"

namespace game {

void VeskarClient::TimeoutEvent::Set() {
  {
    // The flag changes under the mutex, so a waiter between testing it and going to sleep cannot
    // miss the notify.
    std::lock_guard lock(this->lock);
    set = true;
  }
  cv.notify_all();
}

void VeskarClient::TimeoutEvent::Reset() {
  std::lock_guard lock(this->lock);
  set = false;
}

std::shared_ptr<VeskarClient> VeskarClient::Create() { return std::make_shared<VeskarClient>(); }

VeskarClient::VeskarClient() = default;

// Covers a client dropped without Dispose. Close posts work that holds its own reference, so the
// link outlives this client.
VeskarClient::~VeskarClient() {
  if (socket_) socket_->Close();
}

int VeskarClient::AddStateListener(StateHandler handler) {
  std::lock_guard lock(lock_);
  listeners_.emplace_back(nextToken_, std::move(handler));
  return nextToken_++;
}

void VeskarClient::RemoveStateListener(int token) {
  std::lock_guard lock(lock_);
  std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

void VeskarClient::ChangeState(NetWorkState state) {
  netWorkState_ = state;
  std::vector<std::pair<int, StateHandler>> listeners;
  {
    std::lock_guard lock(lock_);
    // Handlers run on a copy with lock_ released, so one may add or remove listeners without a
    // deadlock. One removed during the round can still be called by it.
    listeners = listeners_;
  }
  for (auto& [token, handler] : listeners) handler(state);
}

std::shared_ptr<EventManager> VeskarClient::eventManager() const {
  std::lock_guard lock(lock_);
  return eventManager_;
}

std::shared_ptr<Protocol> VeskarClient::protocol() const {
  std::lock_guard lock(lock_);
  return protocol_;
}

// Call it on the main thread, because TypeText reads settings, and on a client owned by a
// shared_ptr, because weak_from_this is empty otherwise. Looking up a host name blocks the caller;
// an IPv4 literal skips that. A failed lookup reports ERROR before a socket or time-out thread
// exists.
void VeskarClient::initClient(const std::string& host, int port, std::function<void()> callback,
                              ResponseCallBack responseFun, PushCallBack pushFun) {
  auto manager = std::make_shared<EventManager>(weak_from_this());
  {
    std::lock_guard lock(lock_);
    responseFun_ = std::move(responseFun);
    pushFun_ = std::move(pushFun);
    eventManager_ = manager;
    handshakeType_ = HandShakeService::TypeText();
  }
  timeoutEvent_->Reset();
  manager->Register();
  ChangeState(NetWorkState::CONNECTING);

  std::error_code ec;
  asio::ip::address_v4 address;
  auto literal = asio::ip::make_address(host, ec);
  if (!ec && literal.is_v4()) {
    address = literal.to_v4();
  } else {
    EDebug::Log("Dns.GetHostEntry(" + host + ")");
    asio::io_context lookupIo;
    asio::ip::tcp::resolver resolver(lookupIo);
    auto results = resolver.resolve(host, "", ec);
    if (ec) {
      EDebug::LogError("Dns GetHostEntry Exception:" + ec.message());
      ChangeState(NetWorkState::ERROR);
      return;
    }
    bool found = false;
    for (const auto& entry : results) {
      if (entry.endpoint().address().is_v4()) {
        address = entry.endpoint().address().to_v4();
        found = true;
        break;
      }
    }
    if (!found) {
      EDebug::LogError("can not parse host : " + host);
      ChangeState(NetWorkState::ERROR);
      return;
    }
  }

  EDebug::Log("init socket");
  auto link = std::make_shared<NetLink>(wf::Lazy<NetIo>().io);
  std::uint32_t attempt = ++curSocketID;
  attemptId_ = attempt;
  {
    std::lock_guard lock(lock_);
    socket_ = link;
  }
  wf::AppLog::Instance().Info("ipType:InterNetwork port:" + std::to_string(port) + " ipAddress:" + address.to_string());

  asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  std::weak_ptr<VeskarClient> weak = weak_from_this();
  auto event = timeoutEvent_;
  asio::post(link->strand, [weak, link, endpoint, callback = std::move(callback), event]() mutable {
    // The handler holds the client weakly, so a pending connect does not keep it alive. The event
    // is set even when the client is gone, which spares the time-out thread the rest of its wait.
    link->socket.async_connect(endpoint, asio::bind_executor(link->strand, [weak, callback = std::move(callback),
                                                                            event](const std::error_code& ec) {
                                 if (auto self = weak.lock()) {
                                   if (!ec)
                                     self->OnConnected(callback);
                                   else
                                     self->OnConnectFailed(ec.message(), ec != asio::error::operation_aborted);
                                 }
                                 event->Set();
                               }));
  });

  int ms = timeoutMSec;
  wf::StartBackgroundThread("socketTimeout", [weak, event, ms] { RunTimeout(weak, event, ms); });
}

void VeskarClient::OnConnected(std::function<void()> callback) {
  {
    // Dispose raises disposed_ before it takes lock_, so either it finds the protocol_ made here
    // and closes it, or the check below sees the flag. The lock is not recursive: Open must not
    // call back into a client method that takes it.
    std::lock_guard lock(lock_);
    // The time-out or a logout got here first: this attempt stays ended.
    if (disposed_ || netWorkState_ == NetWorkState::TIMEOUT) {
      EDebug::LogError("connect completed after the attempt ended");
      return;
    }
    protocol_ = std::make_shared<Protocol>(weak_from_this(), socket_, attemptId_);
    protocol_->handshakeType = handshakeType_;
    protocol_->Open();
    netWorkState_ = NetWorkState::CONNECTED;  // under the lock, so the time-out check sees it
  }
  ChangeState(NetWorkState::CONNECTED);
  if (callback) callback();
}

void VeskarClient::OnConnectFailed(const std::string& error, bool socketError) {
  EDebug::LogError("socket connect: " + error);
  if (!socketError || disposed_) return;  // a connect that our own close cut short is not a socket error
  {
    // The state is claimed under lock_ before listeners hear of it: a TIMEOUT already there ends
    // this call, and an ERROR written here ends RunTimeout. One attempt therefore does not report
    // both.
    std::lock_guard lock(lock_);
    if (netWorkState_ == NetWorkState::TIMEOUT) return;
    timeoutID = attemptId_.load();
    netWorkState_ = NetWorkState::ERROR;
  }
  ChangeState(NetWorkState::ERROR);
  Dispose();
}

void VeskarClient::RunTimeout(std::weak_ptr<VeskarClient> weak, std::shared_ptr<TimeoutEvent> event, int ms) {
  bool signalled;
  {
    std::unique_lock lock(event->lock);
    // The predicate absorbs spurious wake-ups and returns at once if the event is already set. The
    // result is only logged; the state read below decides.
    signalled = event->cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return event->set; });
  }
  auto self = weak.lock();
  if (!self) return;
  EDebug::Log(std::string("OnTimeoutEvent:") + (signalled ? "True" : "False"));
  {
    std::lock_guard lock(self->lock_);
    NetWorkState s = self->netWorkState_;
    if (s == NetWorkState::CONNECTED || s == NetWorkState::ERROR) return;
    if (self->protocol_) return;  // it connected once: never a time-out
    EDebug::Log("!Timeout ...");
    timeoutID = self->attemptId_.load();
    self->netWorkState_ = NetWorkState::TIMEOUT;
  }
  self->ChangeState(NetWorkState::TIMEOUT);
  self->Dispose();
}

// True means that the handshake was started, not that the server answered. disposed_ is tested
// too, because protocol_ stays set after Dispose.
bool VeskarClient::connect(const Json* user, const Json* handShakeData, HandshakeCallback handshakeCallback) {
  auto p = protocol();
  if (!p || disposed_) {
    EDebug::LogError("connect: the socket is not connected");
    return false;
  }
  try {
    p->start(user, handShakeData, std::move(handshakeCallback));
    return true;
  } catch (const std::exception& e) {
    EDebug::LogError(std::string("connect: ") + e.what());
    return false;
  }
}

// Ids come from one counter shared by all clients, starting at 1 because notify sends 0. An id is
// returned even when there is no protocol and nothing was sent. The message is copied because send
// takes it by non-const reference.
std::uint32_t VeskarClient::request(const std::string& route, const Json& msg) {
  std::uint32_t id = reqId++;
  if (auto p = protocol()) {
    Json copy = msg;
    p->send(route, id, copy);
  }
  return id;
}

std::uint32_t VeskarClient::request(const std::string& route) { return request(route, Json::object()); }

void VeskarClient::notify(const std::string& route, const Json& msg) {
  if (auto p = protocol()) {
    Json copy = msg;
    p->send(route, 0, copy);
  }
}

// A response without a code is dropped. Its body is passed on only with code 0:
// {"code":0,"data":{"gold":5}} yields {"gold":5}, while code 7 with the same data yields {}.
void VeskarClient::processMessage(Message message) {
  if (!message.data || !message.data->is_object()) return;
  auto manager = eventManager();
  if (!manager) return;
  const Json& data = *message.data;
  // The line carries the whole text: build it only when it is written.
  const bool logged = HasLevel(EDebug::CurrentLogLevels(), LogLevel::INFO);
  const char* isNewText = curSocketID == Transporter::currentSocketID ? "True" : "False";
  try {
    if (message.type == MessageType::MSG_RESPONSE) {
      const Json* code = wf::Find(data, "code");
      if (!code) return;
      std::uint32_t value = wf::JsonToUInt32(*code);
      const Json* body = wf::Find(data, "data");
      std::string text = value == 0 && body ? wf::DumpCompact(*body) : std::string();
      if (text.empty()) text = "{}";
      if (logged)
        EDebug::Log(std::string("isnew ") + isNewText + " 收到消息 回馈 " + message.route + " 实体id " +
                    std::to_string(message.id) + " code-> " + std::to_string(value) + "\n" + text);
      manager->AddResponse(message.id, value, std::move(text));
    } else if (message.type == MessageType::MSG_PUSH) {
      std::string text = data.empty() ? "{}" : wf::DumpCompact(data);
      if (logged) EDebug::Log(std::string("isnew ") + isNewText + " 收到消息 推送 " + message.route + " \n" + text);
      manager->AddPush(std::move(message.route), std::move(text));
    }
  } catch (const std::exception& e) {
    // A message whose code or text cannot be read ends that message only.
    EDebug::LogError("消息id " + message.route + " 解析失败：\n" + e.what());
  }
}

void VeskarClient::OnResponseMsg(std::uint32_t id, std::uint32_t code, const std::string& text) {
  ResponseCallBack fun;
  {
    std::lock_guard lock(lock_);
    // Copied so that the callback runs without lock_: one that sends a request takes that lock
    // again in protocol().
    fun = responseFun_;
  }
  if (fun) fun(id, code, text);
}

void VeskarClient::OnPushMsg(const std::string& route, const std::string& text) {
  PushCallBack fun;
  {
    std::lock_guard lock(lock_);
    fun = pushFun_;
  }
  if (fun) fun(route, text);
}

void VeskarClient::disconnect() {
  if (!Dispose()) return;  // the end of a connection is reported once
  ChangeState(NetWorkState::DISCONNECTED);
}

void VeskarClient::Logout() {
  // Unlike disconnect, this reports CLOSED even if the connection was already released.
  Dispose();
  ChangeState(NetWorkState::CLOSED);
  timeoutEvent_->Set();
}

bool VeskarClient::Dispose() {
  if (disposed_.exchange(true)) return false;
  std::shared_ptr<Protocol> p;
  std::shared_ptr<EventManager> manager;
  std::shared_ptr<NetLink> link;
  {
    // Only the pointers are taken under lock_. Closing happens after its release, so a close that
    // leads back into a locking method cannot deadlock.
    std::lock_guard lock(lock_);
    p = protocol_;
    manager = eventManager_;
    link = socket_;
  }
  if (p) p->close();
  if (manager) manager->Dispose();
  if (link) link->Close();
  return true;
}

}  // namespace game

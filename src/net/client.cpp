/*
 * Keeps the current socket client, tracks its state and turns its network events into bus events
 * on the main thread. What the callbacks need sits in a shared core behind one mutex; they hold it
 * weakly, so they may still fire once the facade is gone. Run creates the client, listens to its
 * state, loads the handshake text and starts connecting. Once connected, the handshake is sent,
 * and its reply raises the login event.
 */
#include "net/client.h"

#include <chrono>
#include <mutex>

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/read_file_tool.h"
#include "core/wait_main_thread.h"
#include "net/net_link.h"
#include "platform/base/application.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace game {

struct Client::Core {
  mutable std::mutex lock;
  NetWorkState state = NetWorkState::CLOSED;
  std::shared_ptr<VeskarClient> pc;
  std::shared_ptr<const Json> handShakeData;
  std::string handShakeText;
  std::chrono::steady_clock::time_point watch;

  // Returns the seconds since the last mark and moves the mark to now, so the handshake time
  // logged in Run does not include the connect time. A gap of 1234 ms gives 1.234.
  double Lap() {
    std::lock_guard guard(lock);
    auto now = std::chrono::steady_clock::now();
    // NOLINTNEXTLINE(bugprone-narrowing-conversions): a count of milliseconds is exact in a double
    double seconds = std::chrono::duration_cast<std::chrono::milliseconds>(now - watch).count() * 0.001;
    watch = now;
    return seconds;
  }
  void OnStateChanged(const VeskarClient* sender, NetWorkState state);
};

namespace {

void Post(const char* eventName) {
  // The name is copied into the task, so the task does not depend on the caller's pointer when it
  // runs.
  WaitMainThread::Wait([name = std::string(eventName)] { ZEventCenter::DispatchEvent(ZEvent(name)); });
}

void PostDisconnected() {
  Post(Client::NETWORK_DISCONNECTED);
  EDebug::Log("与服务器连接断开,可能是网络状态不好或账号在别处登陆");
}

std::string Seconds(double s) {
  std::string text = std::to_string(s);
  // Keeps three decimals: 1.234 prints as "1.234000", the dot is at index 1, and the first 5
  // characters are "1.234".
  return text.substr(0, text.find('.') + 4);
}

}  // namespace

void Client::Core::OnStateChanged(const VeskarClient* sender, NetWorkState newState) {
  {
    // The lock covers only the check and the write. Posting and logging come after its release,
    // because the mutex is not recursive and code reached from there may ask for the state.
    std::lock_guard guard(lock);
    // Judged by the sender: a late report of an older attempt never ends the newest.
    if (sender != pc.get()) {
      if (newState == NetWorkState::DISCONNECTED)
        EDebug::LogError(std::string("网络连接状态变更为：") + NetWorkStateName(newState) + " isnew：False");
      return;
    }
    state = newState;
  }
  // These three states count as a lost connection and raise the event; a change to CLOSED is only
  // logged.
  if (newState == NetWorkState::DISCONNECTED || newState == NetWorkState::TIMEOUT || newState == NetWorkState::ERROR)
    PostDisconnected();
  EDebug::Log(std::string("网络连接状态变更为：") + NetWorkStateName(newState));
}

Client& Client::instance() { return wf::Lazy<Client>(); }

Client::Client() : core_(std::make_shared<Core>()) {
  wf::Lazy<NetIo>();  // made first so that it outlives every connection of this facade
  WaitMainThread::Setup();
}

Client::~Client() {
  std::shared_ptr<VeskarClient> pc;
  {
    // The client is taken out under the lock but disposed after it: a state report made during
    // Dispose would need the same lock. With the core's handle now empty, such a report also fails
    // the sender check and changes nothing.
    std::lock_guard guard(core_->lock);
    pc = std::move(core_->pc);
  }
  if (pc) pc->Dispose();
}

NetWorkState Client::state() const {
  std::lock_guard guard(core_->lock);
  return core_->state;
}

std::shared_ptr<VeskarClient> Client::pc() const {
  std::lock_guard guard(core_->lock);
  return core_->pc;
}

std::shared_ptr<const Json> Client::handShakeData() const {
  std::lock_guard guard(core_->lock);
  return core_->handShakeData;
}

// An attempt still in progress counts as connected, which makes Run ignore a second call and lets
// Logout act on the attempt.
bool Client::IsNetConnected() const {
  NetWorkState s = state();
  return s == NetWorkState::CONNECTING || s == NetWorkState::CONNECTED;
}

void Client::Run(const std::string& host, std::int32_t port, ResponseCallBack responseFun, PushCallBack pushFun) {
  if (IsNetConnected()) return;
  auto pc = VeskarClient::Create();
  // Weak, because the core owns the client and the client is given this listener; a shared handle
  // here could tie the two into a cycle that is never freed.
  std::weak_ptr<Core> weakCore = core_;
  const VeskarClient* sender = pc.get();
  pc->AddStateListener([weakCore, sender](NetWorkState s) {
    if (auto core = weakCore.lock()) core->OnStateChanged(sender, s);
  });
  bool needText;
  {
    std::lock_guard guard(core_->lock);
    // The new client becomes the current one before it starts connecting, so its own reports pass
    // the sender check while those of the previous client stop counting.
    core_->pc = pc;
    // The file is read only while neither parsed data nor text is held, so later runs reuse the
    // first read. After a failed read the text stays empty and the next run tries again.
    needText = !core_->handShakeData && core_->handShakeText.empty();
  }
  if (needText) {
    try {
      std::string text = ReadFileTool::GetTextAsset("Data/handshake");
      std::lock_guard guard(core_->lock);
      core_->handShakeText = std::move(text);
    } catch (const std::exception& e) {
      EDebug::LogError(std::string("Client::Run 读取握手数据失败: ") + e.what());
    }
  }
  {
    std::lock_guard guard(core_->lock);
    // Marked after the file has been read, so reading does not count towards the connect time.
    core_->watch = std::chrono::steady_clock::now();
  }
  std::weak_ptr<VeskarClient> weakPc = pc;
  auto connected = [weakCore, weakPc] {
    auto core = weakCore.lock();
    auto client = weakPc.lock();
    if (!core || !client) return;
    wf::AppLog::Instance().Info("与服务器连接成功用时: " + Seconds(core->Lap()) + "秒");
    Post(CONNECT_SERVER);
    std::shared_ptr<const Json> data;
    {
      std::lock_guard guard(core->lock);
      // Parsed on the first connection and kept for later ones. If parsing fails, the handshake
      // goes out with null data, and the next connection parses the kept text again.
      if (!core->handShakeData && !core->handShakeText.empty()) {
        try {
          Json parsed = wf::ParseJson(core->handShakeText);
          if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
          core->handShakeData = std::make_shared<const Json>(std::move(parsed));
        } catch (const std::exception& e) {
          EDebug::LogError(std::string("握手数据解析失败: ") + e.what());
        }
      }
      data = core->handShakeData;
    }
    client->connect(nullptr, data.get(), [weakCore](const Json& user) {
      auto c = weakCore.lock();
      if (!c) return;
      wf::AppLog::Instance().Info("与服务器握手成功用时: " + Seconds(c->Lap()) + "秒 \n" + wf::DumpCompact(user));
      Post(LOGIN_SERVER);
    });
  };
  try {
    pc->initClient(host, port, connected, std::move(responseFun), std::move(pushFun));
  } catch (const std::exception& e) {
    wf::AppLog::Instance().Info(std::string("与服务器连接出错: ") + e.what());
  }
}

void Client::Request(const std::string& route, const Json& msg) {
  NetWorkState s = state();
  auto client = pc();
  if (s != NetWorkState::CONNECTED || !client) {
    wf::AppLog::Instance().Info(std::string("网络连接状态不对 state：") + NetWorkStateName(s));
    return;
  }
  client->request(route, msg);
}

std::uint32_t Client::Request(const std::string& route, const std::string& msg) {
  NetWorkState s = state();
  auto client = pc();
  // The local shared handle keeps the client alive through the call, even if another one replaces
  // it in the core meanwhile.
  if (s != NetWorkState::CONNECTED || !client) {
    wf::AppLog::Instance().Info(std::string("网络连接状态不对 state：") + NetWorkStateName(s));
    // 0 tells the caller that nothing was sent. The text is parsed only after this check, so a
    // malformed message throws only while connected.
    return 0;
  }
  Json parsed = wf::ParseJson(msg);
  if (!parsed.is_object()) throw wf::FormatError("Request: the message is not a JSON object");
  return client->request(route, parsed);
}

void Client::Notify(const std::string& route, const std::string& msg) {
  Json parsed = wf::ParseJson(msg);
  if (!parsed.is_object()) throw wf::FormatError("Notify: the message is not a JSON object");
  Notify(route, parsed);
}

void Client::Notify(const std::string& route, const Json& msg) {
  // Unlike Request, this checks only that a client exists, not that the state is CONNECTED.
  if (auto client = pc()) client->notify(route, msg);
}

void Client::Logout() {
  if (!IsNetConnected()) return;
  if (auto client = pc()) client->Logout();
}

void Client::CloseNetState() {
  std::shared_ptr<VeskarClient> client;
  {
    std::lock_guard guard(core_->lock);
    // Written directly rather than through OnStateChanged, so this step raises no event, and
    // IsNetConnected turns false at once. Dispose again runs outside the lock.
    core_->state = NetWorkState::TIMEOUT;
    client = core_->pc;
  }
  if (client) client->Dispose();
}

void Client::OnDisconnect() { PostDisconnected(); }

}  // namespace game

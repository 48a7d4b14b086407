/*
 * Sends a heartbeat once per interval and disconnects the client after more than two intervals
 * without a reset. Each wait is one-shot on the link's strand: Tick checks the silence, sends and
 * arms the next. Pending handlers hold the service, so it lives until they have run.
 */
#include <chrono>

#include "core/edebug.h"
#include "net/net_link.h"
#include "net/veskar_client.h"

namespace game {

namespace {
// A monotonic clock: the wall clock may jump while a connection is silent.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

struct HeartBeatService::Timer {
  explicit Timer(NetLink& link) : timer(link.strand) {}
  asio::steady_timer timer;
};

HeartBeatService::HeartBeatService(int seconds, std::shared_ptr<NetLink> link, std::weak_ptr<Protocol> protocol)
    : interval(seconds * msPerSecond.load()), link_(std::move(link)), protocol_(std::move(protocol)) {
  id = ++count;
}

void HeartBeatService::start() {
  // An interval of 0 turns heartbeats off: no timer is made, and stop returns early.
  if (interval < msPerSecond.load() || interval <= 0) return;
  timeout = 0;
  lastTime_ = NowMs();
  timer_ = std::make_shared<Timer>(*link_);
  running_ = true;
  Arm();
}

void HeartBeatService::Arm() {
  auto self = shared_from_this();
  auto timer = timer_;
  asio::post(link_->strand, [self, timer] {
    if (!self->running_) return;
    timer->timer.expires_after(std::chrono::milliseconds(self->interval));
    timer->timer.async_wait([self](const std::error_code& ec) {
      // Cancelling sets `ec`, but a wait that has already expired arrives without an error; the
      // flag catches that one.
      if (ec || !self->running_) return;
      self->Tick();
    });
  });
}

void HeartBeatService::Tick() {
  timeout = static_cast<std::int32_t>(NowMs() - lastTime_.load());
  auto protocol = protocol_.lock();
  if (!protocol) return;
  // With an interval of 3000 ms, 6000 ms of silence still passes and 6001 disconnects. Returning
  // without Arm ends the cycle.
  if (timeout > 2 * interval) {
    EDebug::LogWarning("timeout id:" + std::to_string(id));
    if (auto pc = protocol->getClient()) pc->disconnect();
    return;
  }
  protocol->send(PackageType::PKG_HEARTBEAT);
  Arm();
}

void HeartBeatService::resetTimeout() {
  timeout = 0;
  lastTime_ = NowMs();
}

void HeartBeatService::stop() {
  EDebug::LogWarning("start stop id:" + std::to_string(id) + " " + (timer_ ? "timer" : "null"));
  if (!timer_) return;
  running_ = false;
  auto timer = timer_;
  // Cancelled on the strand because a timer must not be used from two threads at once; the capture
  // keeps it alive until then.
  asio::post(link_->strand, [timer] { timer->timer.cancel(); });
  EDebug::LogWarning("end stop id:" + std::to_string(id));
}

}  // namespace game

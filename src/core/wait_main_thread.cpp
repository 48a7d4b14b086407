#include "core/wait_main_thread.h"

#include <mutex>
#include <vector>

#include "platform/base/application.h"

namespace game {

namespace {

// Lives for the process: a worker may post while a game is torn down or before the next one is set up.
struct Queue {
  std::recursive_mutex lock;
  std::vector<std::function<void()>> waitList;
};
std::once_flag g_queueOnce;
Queue* g_queue = nullptr;

Queue& TheQueue() {
  std::call_once(g_queueOnce, [] { g_queue = new Queue(); });
  return *g_queue;
}

struct QueueState {
  std::shared_ptr<WaitMainThread> instance;
  ~QueueState() {  // a fresh game starts with an empty queue
    Queue& q = TheQueue();
    std::lock_guard lock(q.lock);
    q.waitList.clear();
  }
};

}  // namespace

void WaitMainThread::Wait(std::function<void()> callback) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.lock);
  q.waitList.push_back(std::move(callback));
}

void WaitMainThread::Setup() {
  auto& s = wf::Lazy<QueueState>();
  if (s.instance) return;
  TheQueue();
  s.instance = std::make_shared<WaitMainThread>();
  AllUpdate::AddUpdate(s.instance);
}

void WaitMainThread::ZUpdate() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.lock);
  std::size_t ran = 0;
  // Run callbacks leave the queue, the one that throws included; those behind it wait for the next pass.
  struct DropRun {
    Queue& q;
    std::size_t& ran;
    ~DropRun() { q.waitList.erase(q.waitList.begin(), q.waitList.begin() + static_cast<std::ptrdiff_t>(ran)); }
  } drop{q, ran};
  while (ran < q.waitList.size()) {
    std::function<void()> callback = std::move(q.waitList[ran]);
    ++ran;
    if (callback) callback();
  }
}

std::size_t WaitMainThread::QueuedCount() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.lock);
  return q.waitList.size();
}

}  // namespace game

// Messages from the host app to scene objects: (object name, method name, one text). The host may post from any
// thread; they are queued and delivered on the main thread between frames, never inside the call that caused them.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace wf {

struct HostMessage {
  std::string object;
  std::string method;
  std::string text;
  bool operator==(const HostMessage&) const = default;
};

// One queue for the process: a host thread may post at any time, even while a game is being reset. A reset
// drops what is still queued, so a fresh game starts with no old answers.
class HostMessages {
 public:
  static HostMessages& Instance();

  // Any thread.
  void Post(HostMessage message);
  // Main thread: takes everything queued so far, oldest first.
  std::vector<HostMessage> Take();
  std::size_t pending() const;
  void Clear();

  // Main thread, once a frame: sends each queued message by method name to the active object of that name
  // (every component of it that has the method gets the text; one without parameters ignores it). A message for an
  // object or method that is not there is dropped; one that throws ends that delivery only and is logged.
  // Messages posted during delivery wait for the next frame.
  void DeliverToScene();

 private:
  mutable std::mutex lock_;
  std::vector<HostMessage> queue_;
};

}  // namespace wf

// One web request of the content pipeline, with a stall rule: a request whose progress has not moved for 10 s
// of real time counts as timed out. Reading `isTimeout` (and `error`, which reads it) moves the stall clock, so
// read each once per look.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/http_request.h"

namespace wf {
class BundleArchive;
}

namespace game {

class UrlLoader {
 public:
  static constexpr float kStallSeconds = 10;

  explicit UrlLoader(std::string url);
  // A POST of the form when one is given, else a GET; no log line.
  UrlLoader(std::string url, std::optional<wf::HttpFields> form);
  ~UrlLoader();

  const std::string& url() const { return url_; }
  const std::string& bytes() const { return www.body(); }
  float progress() const { return www.progress(); }
  bool isDone() const { return www.isDone(); }
  // The response read as a bundle; null when it is not one.
  std::unique_ptr<wf::BundleArchive> assetBundle() const;

  bool isTimeout();
  // "timeout..." when stalled, else the request's own error; empty when there is none.
  std::string error();
  void Dispose();

  wf::HttpRequest www;
  float lastTime = 0;
  float _progress = 0;

 private:
  std::string url_;
};

}  // namespace game

/*
 * Starts an HTTP request on construction and is then polled by its owner, without callbacks. The
 * stall rule has no timer of its own: error() runs isTimeout(), which compares the progress with
 * that of the previous look.
 */
#include "startup/url_loader.h"

#include "core/edebug.h"
#include "platform/assets/bundle_archive.h"
#include "platform/base/clock.h"

namespace game {

UrlLoader::UrlLoader(std::string url) : url_(std::move(url)) {
  EDebug::Log("下载路径：" + url_);
  www = wf::HttpRequest::Get(url_);
  lastTime = wf::Clock::Instance().realtimeSinceStartup();
}

UrlLoader::UrlLoader(std::string url, std::optional<wf::HttpFields> form) : url_(std::move(url)) {
  www = form ? wf::HttpRequest::PostForm(url_, std::move(*form)) : wf::HttpRequest::Get(url_);
  lastTime = wf::Clock::Instance().realtimeSinceStartup();
}

UrlLoader::~UrlLoader() = default;

std::unique_ptr<wf::BundleArchive> UrlLoader::assetBundle() const {
  if (!www.ok()) return nullptr;
  try {
    const std::string& body = www.body();
    return wf::BundleArchive::FromBytes(std::vector<std::uint8_t>(body.begin(), body.end()), url_);
  } catch (const wf::BundleError&) {
    return nullptr;
  }
}

// The time is taken before the clock is reset. With the last movement at 20 s and the next look at
// 31 s, this look reports a stall even if progress has moved, and a second would not.
bool UrlLoader::isTimeout() {
  float now = wf::Clock::Instance().realtimeSinceStartup();
  float taken = now - lastTime;
  float p = www.progress();
  if (p != _progress) {
    lastTime = now;
    _progress = p;
  }
  return taken > kStallSeconds && !www.isDone();
}

std::string UrlLoader::error() {
  if (isTimeout()) return "timeout...";
  return www.isDone() ? www.error() : std::string();
}

void UrlLoader::Dispose() {
  // A running request is dropped, not cancelled; dropping the last handle ends its transfer safely.
  if (www.isDone()) www = wf::HttpRequest();
}

}  // namespace game

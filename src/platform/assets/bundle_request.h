// A bundle fetched by URL (http, https, file or a packaged path) and opened from the received bytes. A request that
// fails (transport, status, cut body) reports its error; one that arrives but holds no bundle is done without
// error and without a bundle, so that a caller can tell a broken file from a failed fetch.
#pragma once

#include <memory>
#include <string>

#include "platform/http/http_request.h"

namespace wf {

class AssetBundle;

class BundleRequest {
 public:
  // Starts the fetch at once.
  static std::unique_ptr<BundleRequest> Get(std::string url);

  const std::string& url() const { return url_; }
  bool isDone() const { return http_.isDone(); }
  float progress() const { return http_.isDone() ? 1.0f : http_.progress(); }
  // Empty while running and when the fetch succeeded.
  const std::string& error() const { return http_.isDone() ? http_.error() : none_; }
  // The bundle once done without error; null when the bytes are not a bundle. Opened on first read.
  std::shared_ptr<AssetBundle> assetBundle();
  // Drops the transfer and the bytes.
  void Dispose();

 private:
  explicit BundleRequest(std::string url);
  std::string url_;
  HttpRequest http_;
  std::shared_ptr<AssetBundle> bundle_;
  bool opened_ = false;
  std::string none_;
};

}  // namespace wf

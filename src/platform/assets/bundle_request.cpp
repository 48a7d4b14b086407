/*
 * Fetches a bundle through HttpRequest and opens it the first time the caller asks for it after a
 * successful fetch.
 */
#include "platform/assets/bundle_request.h"

#include "platform/assets/asset_bundle.h"

namespace wf {

BundleRequest::BundleRequest(std::string url) : url_(std::move(url)) { http_ = HttpRequest::Get(url_); }

std::unique_ptr<BundleRequest> BundleRequest::Get(std::string url) {
  return std::unique_ptr<BundleRequest>(new BundleRequest(std::move(url)));
}

std::shared_ptr<AssetBundle> BundleRequest::assetBundle() {
  if (opened_ || !http_.isDone() || !http_.ok()) return bundle_;
  // Set before the attempt, so bytes that are no bundle are tried once and null is remembered.
  opened_ = true;
  const std::string& body = http_.body();
  try {
    bundle_ = AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(body.begin(), body.end()), url_);
  } catch (const BundleError&) {
    bundle_ = nullptr;
  }
  return bundle_;
}

void BundleRequest::Dispose() {
  if (http_ && !http_.isDone()) http_.Cancel();
  http_ = HttpRequest();
  bundle_ = nullptr;
  // Later assetBundle calls stop at this flag and return null without asking the emptied request.
  opened_ = true;
}

}  // namespace wf

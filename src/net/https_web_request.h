// A blocking form post over HTTP or HTTPS for code that runs on a thread of its own. Certificates are checked by
// the standard rules; a failed check fails the request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/object.h"

namespace game {

using FormFields = std::vector<std::pair<std::string, std::string>>;

class HttpsData : public wf::Object {
 public:
  HttpsData() = default;
  explicit HttpsData(std::string address) : url(std::move(address)) {}
  std::string text;
  std::vector<std::uint8_t> bytes;
  std::string encoding = "utf-8";
  std::string url;
  std::int64_t contentLength = -1;
  std::optional<std::string> error;
  float progress = 0;
  bool isDone = false;
};

struct HttpResponse {
  long status = 0;
  std::int64_t contentLength = -1;  // as declared; -1 when none was
  std::vector<std::uint8_t> body;
};

class HttpsWebRequest {
 public:
  static const char* DefaultUserAgent;
  // Keys and values are URL-escaped, so a value cannot add fields. Throws with the full error text.
  static HttpResponse CreatePostHttpResponse(const std::string& url, const FormFields* parameters,
                                             const std::string& charset);
  // Never throws: a failure ends in `error`.
  static std::shared_ptr<HttpsData> SendHTTPSMessage(const std::string& url, const FormFields* parameters);
  static std::shared_ptr<HttpsData> DownFileHTTPS(const std::string& url) { return SendHTTPSMessage(url, nullptr); }
  // For a thread of its own: the bus event named by the URL is raised on the main thread, where the bus lives.
  static void DownFileHTTPSThread(const std::string& url);
  static void WriteDownFileHTTPS(const HttpsData& hData, const std::string& writeUrl);
};

// The form escaping of this client: UTF-8 bytes, a space as '+', the listed marks, controls and non-ASCII bytes
// as '%' and two lower-case hex digits.
std::string FormEscape(std::string_view text);

}  // namespace game

// Web requests. A request runs without blocking and is polled once a frame: done, progress, status, headers, body
// and error text. Completion callbacks run on the thread that pumps the requests (the main thread), never inside
// the call that started them. A blocking form serves worker threads.
//
//   auto req = HttpRequest::Get("https://example.test/list.txt");
//   ... each frame: if (req.Poll()) use(req.ok() ? req.body() : req.error());
//
// Only http, https and file URLs are fetched, and redirects lead only to http(s). Certificates are checked. A
// status of 400 or above, a cut body and a transport failure are all failures with an error text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/delegate.h"

namespace wf {

enum class HttpMethod : std::uint8_t { Get, Post, Head };

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
  std::string url;
  HttpMethod method = HttpMethod::Get;
  // A form POST: fields in order, duplicates and an empty name kept, sent as UTF-8 urlencoded text.
  std::optional<HttpFields> form;
  // A raw POST body (used when `form` is unset and the method is Post), with its content type.
  std::string body;
  std::string contentType;
  // Extra request headers, copied when the request starts.
  HttpFields headers;
  // A byte range: from `rangeFrom` to `rangeTo` inclusive; -1 for `rangeTo` means to the end.
  std::int64_t rangeFrom = -1;
  std::int64_t rangeTo = -1;
  // Seconds; 0 means no limit. `readTimeout` fails a request that receives nothing for that long.
  float timeout = 0;
  float readTimeout = 0;
  float connectTimeout = 30;
  // Refuse file URLs too (for requests whose address comes from outside, such as a receipt's own URL).
  bool httpOnly = false;
  bool http10 = false;
  std::string userAgent;
  // A certificate authority bundle to trust instead of the system's (checks stay on).
  std::string caFile;
};

// What a finished request gave.
struct HttpResult {
  bool done = false;
  long status = 0;  // 0 for file URLs and transport failures
  HttpFields headers;
  std::string body;
  std::string error;                // empty when the request succeeded
  std::int64_t contentLength = -1;  // the declared length, -1 when none was sent
  bool ok() const { return done && error.empty(); }
  // The first header of that name, in any letter case; empty when absent.
  std::string Header(std::string_view name) const;
};

class HttpRequest {
 public:
  using Callback = Delegate<void(HttpRequest&)>;

  HttpRequest() = default;
  // Starts the request at once; a bad URL or scheme gives a request that is already done with an error.
  static HttpRequest Start(HttpOptions options, Callback onDone = {});
  static HttpRequest Get(std::string url, Callback onDone = {});
  static HttpRequest Head(std::string url, Callback onDone = {});
  static HttpRequest PostForm(std::string url, HttpFields form, Callback onDone = {});
  static HttpRequest PostRaw(std::string url, std::string body, std::string contentType, HttpFields headers = {},
                             Callback onDone = {});
  static HttpRequest GetRange(std::string url, std::int64_t from, std::int64_t to = -1, Callback onDone = {});

  // Runs the request to its end on the calling thread. For worker threads; the main thread polls instead.
  static HttpResult Perform(HttpOptions options);

  // Advances every running request without blocking and runs the callbacks of those that ended; then true when
  // this one is done.
  bool Poll();
  bool isDone() const;
  bool ok() const { return result().ok(); }
  // 0 to 1. Without a declared length it still grows with every byte received, staying below 1 until done.
  float progress() const;
  std::int64_t bytesReceived() const;
  long status() const { return result().status; }
  const HttpFields& headers() const { return result().headers; }
  std::string Header(std::string_view name) const { return result().Header(name); }
  const std::string& body() const { return result().body; }
  const std::string& error() const { return result().error; }
  std::int64_t contentLength() const { return result().contentLength; }
  const std::string& url() const;
  const HttpResult& result() const;

  // Stops the request: it is done at once with the error "aborted", and its callback does not run.
  void Cancel();

  explicit operator bool() const { return handle_ != nullptr; }

  struct State;
  struct Handle;
  static HttpRequest FromState(std::shared_ptr<State> state);

 private:
  explicit HttpRequest(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}
  // Shared by the copies the caller holds. When the last copy goes, a request without a callback is cancelled
  // (nobody can see its answer); one with a callback runs on to deliver it.
  std::shared_ptr<Handle> handle_;
};

// Runs all pending requests one step; the frame loop calls it once a frame, HttpRequest::Poll too.
void PumpHttpRequests();
// Requests still running.
int RunningHttpRequests();

// Text of a form as it goes on the wire: "a=1&b=x%20y"; an empty name and value give "=".
std::string EncodeHttpForm(const HttpFields& form);

}  // namespace wf

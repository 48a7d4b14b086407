/*
 * Runs web requests on one shared curl multi handle and delivers their callbacks from a pump.
 * Start configures a curl handle and gives it to the client, or queues the request as already
 * finished when that fails. Each pump lets curl work, moves ended requests to the finished list
 * and then calls their callbacks. The State is shared by the caller's handle and the client, so
 * either side may let go first. Perform goes round the client altogether and blocks on a handle of
 * its own.
 */
#include "platform/http/http_request.h"

#include <algorithm>

#include "platform/base/application.h"
#include "platform/http/http_transfer.h"
#include "platform/scene/scene.h"

namespace wf {

// The curl handle keeps raw pointers into `transfer`, so a State must stay at one address while
// `easy` exists. It is therefore made once and passed round by shared pointer.
struct HttpRequest::State {
  HttpOptions options;
  http::Transfer transfer;
  Callback onDone;
  CURL* easy = nullptr;
  bool running = false;
  bool cancelled = false;

  ~State() {
    // Reached with a live handle when configuring failed, as the client never took it over. This
    // body runs before the members are destroyed, so curl lets go of `transfer` first.
    if (easy) curl_easy_cleanup(easy);
  }
};

namespace {

// The one curl multi handle of the game, with every request it is running. Lives with the application, so a
// reset drops all running requests.
class HttpClient {
 public:
  HttpClient() {
    http::EnsureCurlReady();
    multi_ = curl_multi_init();
    SceneWorld::Instance().AddFrameHook(Action::Bind<&PumpHttpRequests>());  // callbacks come between frames' work
  }
  ~HttpClient() {
    // Every easy handle leaves the multi handle before that is cleaned up. The results read
    // "aborted" for anyone still holding the request, and no callback runs.
    for (auto& state : running_) Detach(*state, "aborted");
    curl_multi_cleanup(multi_);
  }

  void Add(const std::shared_ptr<HttpRequest::State>& state) {
    curl_multi_add_handle(multi_, state->easy);
    state->running = true;
    // This share keeps the request alive when the caller drops its own handle.
    running_.push_back(state);
  }

  // A request that ended before it started (a refused URL) still answers from a later pump, never inside Start.
  void AddFinished(const std::shared_ptr<HttpRequest::State>& state) { finished_.push_back(state); }

  void Cancel(HttpRequest::State& state) {
    if (!state.running) return;
    Detach(state, "aborted");
    // Erasing gives up the client's share, so the caller must hold one of its own while `state` is
    // in use.
    std::erase_if(running_, [&](auto& s) { return s.get() == &state; });
  }

  void Pump() {
    if (pumping_) return;  // a callback that polls again
    pumping_ = true;
    int stillRunning = 0;
    if (!running_.empty()) curl_multi_perform(multi_, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(running_.begin(), running_.end(), [&](auto& s) { return s->easy == msg->easy_handle; });
      if (it == running_.end()) continue;
      // Takes a share before the erase, which could otherwise destroy the last one.
      auto state = *it;
      running_.erase(it);
      curl_multi_remove_handle(multi_, state->easy);
      state->running = false;
      http::Finish(state->easy, msg->data.result, state->transfer);
      curl_easy_cleanup(state->easy);
      state->easy = nullptr;
      finished_.push_back(state);
    }
    // Callbacks may start requests that are refused and so add to finished_. Working on a
    // moved-out list keeps this loop valid and leaves the new entries to a later pump.
    auto finished = std::move(finished_);
    finished_.clear();
    // Cleared before the callbacks, so one that calls Poll runs a full nested pump.
    pumping_ = false;
    for (auto& state : finished) {
      // Tested right before each call, because an earlier callback in the same batch may have
      // cancelled this request.
      if (state->cancelled || !state->onDone) continue;
      HttpRequest view = HttpRequest::FromState(state);
      auto callback = state->onDone;
      callback(view);
    }
  }

  int running() const { return static_cast<int>(running_.size()); }

 private:
  // Expects a handle that is still in the multi. It leaves running_ alone, which lets the
  // destructor call it while looping over that list; any body received so far stays in the result.
  void Detach(HttpRequest::State& state, const char* why) {
    curl_multi_remove_handle(multi_, state.easy);
    curl_easy_cleanup(state.easy);
    state.easy = nullptr;
    state.running = false;
    state.transfer.result.done = true;
    state.transfer.result.error = why;
  }

  CURLM* multi_ = nullptr;
  std::vector<std::shared_ptr<HttpRequest::State>> running_;
  std::vector<std::shared_ptr<HttpRequest::State>> finished_;
  bool pumping_ = false;
};

}  // namespace

struct HttpRequest::Handle {
  std::shared_ptr<State> state;
  ~Handle() {
    // Nothing to stop once the request has ended. While it runs, a callback that is not silenced
    // still wants the answer, so the request goes on without its handle.
    if (!state->running || (state->onDone && !state->onDone.IsSilenced())) return;
    if (auto* client = Application::Current().Find<HttpClient>()) client->Cancel(*state);
  }
};

// Makes a new Handle with its own lifetime. Two for one running request would let the first to go
// cancel it; Start makes one, and Pump makes another only after the end.
HttpRequest HttpRequest::FromState(std::shared_ptr<State> state) {
  auto handle = std::make_shared<Handle>();
  handle->state = std::move(state);
  return HttpRequest(std::move(handle));
}

HttpRequest HttpRequest::Start(HttpOptions options, Callback onDone) {
  auto state = std::make_shared<State>();
  state->options = std::move(options);
  state->onDone = std::move(onDone);
  // Fetched before curl_easy_init, because the client's constructor does curl's global set-up.
  auto& client = Lazy<HttpClient>();
  std::string error;
  state->easy = curl_easy_init();
  if (!state->easy || !http::Configure(state->easy, state->options, state->transfer, error)) {
    state->transfer.result.done = true;
    state->transfer.result.error = error.empty() ? "cannot start request" : error;
    client.AddFinished(state);
  } else {
    client.Add(state);
  }
  return FromState(std::move(state));
}

HttpRequest HttpRequest::Get(std::string url, Callback onDone) {
  return Start({.url = std::move(url)}, std::move(onDone));
}

HttpRequest HttpRequest::Head(std::string url, Callback onDone) {
  return Start({.url = std::move(url), .method = HttpMethod::Head}, std::move(onDone));
}

HttpRequest HttpRequest::PostForm(std::string url, HttpFields form, Callback onDone) {
  return Start({.url = std::move(url), .method = HttpMethod::Post, .form = std::move(form)}, std::move(onDone));
}

HttpRequest HttpRequest::PostRaw(std::string url, std::string body, std::string contentType, HttpFields headers,
                                 Callback onDone) {
  return Start({.url = std::move(url),
                .method = HttpMethod::Post,
                .body = std::move(body),
                .contentType = std::move(contentType),
                .headers = std::move(headers)},
               std::move(onDone));
}

// Both ends are inclusive: from 100 to 199 asks for 100 bytes.
HttpRequest HttpRequest::GetRange(std::string url, std::int64_t from, std::int64_t to, Callback onDone) {
  return Start({.url = std::move(url), .rangeFrom = from, .rangeTo = to}, std::move(onDone));
}

HttpResult HttpRequest::Perform(HttpOptions options) {
  http::EnsureCurlReady();
  http::Transfer transfer;
  std::string error;
  CURL* easy = curl_easy_init();
  if (!easy || !http::Configure(easy, options, transfer, error)) {
    transfer.result.done = true;
    transfer.result.error = error.empty() ? "cannot start request" : error;
  } else {
    http::Finish(easy, curl_easy_perform(easy), transfer);
  }
  if (easy) curl_easy_cleanup(easy);
  // A member of a local is not moved by a plain return, so the move spares a copy of the body.
  return std::move(transfer.result);
}

bool HttpRequest::Poll() {
  PumpHttpRequests();
  return isDone();
}

const HttpResult& HttpRequest::result() const {
  // An empty request counts as done with an error, so a loop that waits for isDone ends.
  static const HttpResult kNone{.done = true, .error = "no request"};
  return handle_ ? handle_->state->transfer.result : kNone;
}

bool HttpRequest::isDone() const { return result().done; }
float HttpRequest::progress() const { return handle_ ? http::Progress(handle_->state->transfer) : 0; }
std::int64_t HttpRequest::bytesReceived() const { return handle_ ? handle_->state->transfer.received : 0; }

const std::string& HttpRequest::url() const {
  static const std::string kEmpty;
  return handle_ ? handle_->state->options.url : kEmpty;
}

void HttpRequest::Cancel() {
  if (!handle_) return;
  auto& state = *handle_->state;
  // Set even when the transfer has already ended, so that a callback still waiting in the finished
  // list is dropped. A result that is already done is kept.
  state.cancelled = true;
  if (auto* client = Application::Current().Find<HttpClient>()) client->Cancel(state);
  if (!state.transfer.result.done) {
    state.transfer.result.done = true;
    state.transfer.result.error = "aborted";
  }
}

void PumpHttpRequests() {
  // Find is used rather than Lazy, so pumping with no client does nothing and creates none.
  if (auto* client = Application::Current().Find<HttpClient>()) client->Pump();
}

int RunningHttpRequests() {
  auto* client = Application::Current().Find<HttpClient>();
  return client ? client->running() : 0;
}

}  // namespace wf

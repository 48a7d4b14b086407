/*
 * Starts a web request and reports its end through a callback. Both overloads of Request lead to
 * one coroutine, which waits until the request is done and then makes the single callback.
 */
#include "sdk/sdkwww.h"

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "platform/base/error.h"

namespace game {
namespace {

// Takes its arguments by value: the coroutine lives on after Request has returned, when references
// to the caller's strings could dangle.
wf::Routine RequestRoutine(std::string url, std::optional<wf::HttpFields> form, SdkwwwCallBack callBack,
                           float timeoutSeconds) {
  EDebug::Log("start request url:" + url);
  wf::HttpOptions options;
  options.url = url;
  if (form) {
    options.method = wf::HttpMethod::Post;
    options.form = std::move(*form);
  }
  options.timeout = timeoutSeconds;
  wf::HttpRequest request = wf::HttpRequest::Start(std::move(options));
  auto done = [request] { return request.isDone(); };
  co_await wf::Until(done);
  if (request.error().empty())
    callBack(true, request.body());
  else
    callBack(false, request.error());
}

}  // namespace

void Sdkwww::Request(const std::string& url, std::optional<wf::HttpFields> wwwForm, SdkwwwCallBack callBack) {
  Request(url, std::move(wwwForm), std::move(callBack), 0);
}

void Sdkwww::Request(const std::string& url, std::optional<wf::HttpFields> wwwForm, SdkwwwCallBack callBack,
                     float timeoutSeconds) {
  // Tested before the routine starts, so the caller gets the error instead of an empty function
  // being called after the request.
  if (!callBack) throw wf::Error("Sdkwww::Request needs a callback");
  BehaviourUtil::StartRoutine(RequestRoutine(url, std::move(wwwForm), std::move(callBack), timeoutSeconds));
}

}  // namespace game

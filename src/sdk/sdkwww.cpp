#include "sdk/sdkwww.h"

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "platform/base/error.h"

namespace game {
namespace {

wf::Routine RequestRoutine(std::string url, std::optional<wf::HttpFields> form, SdkwwwCallBack callBack) {
  EDebug::Log("start request url:" + url);
  wf::HttpRequest request = form ? wf::HttpRequest::PostForm(url, std::move(*form)) : wf::HttpRequest::Get(url);
  auto done = [request] { return request.isDone(); };
  co_await wf::Until(done);
  if (request.error().empty())
    callBack(true, request.body());
  else
    callBack(false, request.error());
}

}  // namespace

void Sdkwww::Request(const std::string& url, std::optional<wf::HttpFields> wwwForm, SdkwwwCallBack callBack) {
  if (!callBack) throw wf::Error("Sdkwww::Request needs a callback");
  BehaviourUtil::StartRoutine(RequestRoutine(url, std::move(wwwForm), std::move(callBack)));
}

}  // namespace game

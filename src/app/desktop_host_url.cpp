// The desktop host's java.net.URL: what the game reads packaged files and small downloads through.
#include <algorithm>

#include "app/desktop_host.h"
#include "platform/http/http_request.h"

namespace app {

namespace {

using HostCall = DesktopHost::HostCall;

// Needs an instance call: the target is null for static calls and constructors.
DesktopObject& Self(const HostCall& call) { return DesktopHost::Of(*call.target); }

// The connection reads its whole answer the first time it is asked about it, as a real one connects then.
DesktopObject& Connected(DesktopObject& connection) {
  // The "status" field doubles as the mark that the request was made, so getContentLength followed
  // by getInputStream performs one request. A failure is kept as well and is not retried on the
  // same connection.
  if (connection.fields.contains("status")) return connection;
  const std::string& url = connection.fields.at("url").AsText();
  wf::HttpResult answer = wf::HttpRequest::Perform({.url = url, .readTimeout = 10});
  connection.fields["status"] = Value(answer.ok() ? std::string() : answer.error);
  // A failure or a negative length gives -1, and a length beyond a Java int is capped: 3000000000
  // becomes 2147483647.
  std::int64_t length = answer.ok() ? std::max<std::int64_t>(answer.contentLength, -1) : -1;
  connection.fields["length"] = Value(static_cast<std::int32_t>(std::min<std::int64_t>(length, INT32_MAX)));
  connection.bytes.assign(answer.body.begin(), answer.body.end());
  return connection;
}

}  // namespace

void DesktopHost::AddUrlStandIn() {
  On("java.net.URL.openConnection", [](DesktopHost&, const HostCall& call) {
    auto& url = Self(call);
    // New takes whatever arguments it is given, so they are checked here. No request is made yet;
    // the text is only stored.
    if (url.constructorArgs.size() != 1 || url.constructorArgs[0].kind() != wf::ValueKind::Text)
      throw wf::JavaError("java.net.MalformedURLException", "a URL is made from one text");
    auto connection = std::make_shared<DesktopObject>("java.net.URLConnection");
    connection->fields["url"] = url.constructorArgs[0];
    return Value(std::static_pointer_cast<wf::JavaObject>(connection));
  });
  On("java.net.URLConnection.getContentLength",
     [](DesktopHost&, const HostCall& call) { return Connected(Self(call)).fields.at("length"); });
  On("java.net.URLConnection.getInputStream", [](DesktopHost&, const HostCall& call) {
    auto& connection = Connected(Self(call));
    // A failed request throws here, while getContentLength answers -1 for it.
    if (!connection.fields.at("status").AsText().empty())
      throw wf::JavaError("java.io.FileNotFoundException", connection.fields.at("status").AsText());
    auto stream = std::make_shared<DesktopObject>("java.io.InputStream");
    // The stream has its own copy and position, so a second stream from the same connection starts
    // at the first byte again.
    stream->bytes = connection.bytes;
    stream->fields["position"] = Value(0);
    return Value(std::static_pointer_cast<wf::JavaObject>(stream));
  });
  On("java.io.InputStream.read", [](DesktopHost&, const HostCall& call) {
    auto& stream = Self(call);
    auto array = call.args.empty() ? nullptr : wf::JavaBridge::AsJava(call.args[0]);
    if (!array) throw wf::JavaError("java.lang.NullPointerException", "read needs a byte array");
    auto& into = DesktopHost::Of(*array).bytes;
    // Ten bytes read through a four-byte array give 4, 4, 2 and then -1. The third read leaves the
    // array's last two bytes as they were, so the caller must go by the count. An empty array gets
    // 0 while bytes remain.
    std::size_t at = static_cast<std::size_t>(stream.fields.at("position").AsInt());
    if (at >= stream.bytes.size()) return Value(-1);
    std::size_t n = std::min(into.size(), stream.bytes.size() - at);
    std::copy_n(stream.bytes.begin() + static_cast<std::ptrdiff_t>(at), n, into.begin());
    stream.fields["position"] = Value(static_cast<std::int32_t>(at + n));
    return Value(static_cast<std::int32_t>(n));
  });
  On("java.io.InputStream.close", [](DesktopHost&, const HostCall&) { return Value(); });
}

}  // namespace app

/*
 * Provides the app's version, address opening and name lookup, the last two through replaceable
 * hooks. An address is recorded before the opener is considered, so the record also holds those
 * not handed on. A lookup asks the resolver hook if one is set, and otherwise the system's own
 * resolver.
 */
#include "platform/base/system.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/settings.h"

namespace wf {

System& System::Instance() { return Lazy<System>(); }

std::string System::appVersion() const {
  if (!appVersion_.empty()) return appVersion_;
  return Settings::Instance().TextOr("app.version", "1.0.0");
}

void System::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (web && opener_) opener_(url);
}

std::vector<std::string> System::LookupHost(const std::string& host) const {
  std::string name = host;
  // Only a single colon marks a port: "example.com:443" loses ":443", while "::1" has several
  // colons and stays whole.
  if (auto colon = name.rfind(':'); colon != std::string::npos && name.find(':') == colon) name.erase(colon);
  if (resolver_) return resolver_(name);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Naming one socket type keeps the same address from being listed once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int rc = getaddrinfo(name.c_str(), nullptr, &hints, &found); rc != 0)
    throw Error("lookup of " + name + " failed: " + gai_strerror(rc));
  std::vector<std::string> out;
  for (addrinfo* a = found; a; a = a->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    // Either family may come back, and each keeps its address in a different structure.
    const void* where = a->ai_family == AF_INET
                            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr)
                            : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr);
    if (inet_ntop(a->ai_family, where, text, sizeof text)) out.emplace_back(text);
  }
  freeaddrinfo(found);
  return out;
}

}  // namespace wf

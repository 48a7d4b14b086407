/*
 * Turns a server address into an address and its family by way of a tagged text,
 * "address&&family".
 */
#include "core/ios_ipv6.h"

#include "platform/base/log.h"
#include "platform/base/text.h"

namespace game {

std::string iOSipv6::GetIPv6(std::string_view host, std::string_view port) {
  (void)port;
  return std::string(host) + "&&ipv4";
}

void iOSipv6::getIPType(std::string_view serverIp, std::string_view serverPorts, std::string& newServerIp,
                        AddressFamily& mIPType) {
  // Both results are set before anything can fail, so an early return or an exception leaves the
  // given address with IPv4.
  mIPType = AddressFamily::InterNetwork;
  newServerIp = std::string(serverIp);
  try {
    std::string answer = GetIPv6(serverIp, serverPorts);
    auto split = answer.find("&&");
    if (split == std::string::npos) return;
    // For host "abc" the answer is "abc&&ipv4": the split is at 3, the tail from 5 is "ipv4", and
    // the defaults stand.
    if (answer.substr(split + 2) == "ipv6") {
      newServerIp = answer.substr(0, split);
      mIPType = AddressFamily::InterNetworkV6;
    }
  } catch (const std::exception& e) {
    wf::AppLog::Instance().Error(std::string("ipv6: ") + e.what());
  }
}

}  // namespace game

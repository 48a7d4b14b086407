// The address family of a server address on iOS. As built it always reports IPv4; no client code calls it.
#pragma once

#include <string>
#include <string_view>

namespace game {

enum class AddressFamily : int { InterNetwork = 2, InterNetworkV6 = 23 };

class iOSipv6 {
 public:
  static std::string GetIPv6(std::string_view host, std::string_view port);
  static void getIPType(std::string_view serverIp, std::string_view serverPorts, std::string& newServerIp,
                        AddressFamily& mIPType);
};

}  // namespace game

/*
 * Holds the device singleton and what needs more than a plain accessor: cleaning the writable
 * path, and identity texts read from Settings on each call with a fixed fallback.
 */
#include "platform/base/device.h"

#include "platform/base/application.h"
#include "platform/base/settings.h"

namespace wf {

Device& Device::Instance() { return Lazy<Device>(); }

// "/data//" is kept as "/data", while a lone "/" stays.
void Device::set_persistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  persistentDataPath_ = std::move(path);
}

std::string Device::deviceUniqueIdentifier() const {
  return Settings::Instance().TextOr("device.id", "desktop-0000000000000000");
}

std::string Device::applicationIdentifier() const {
  return Settings::Instance().TextOr("app.package", "com.wavefall.game");
}

std::string Device::productName() const { return Settings::Instance().TextOr("app.productName", "Wavefall"); }

}  // namespace wf

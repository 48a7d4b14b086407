#include "platform/base/device.h"

#include "platform/base/application.h"

namespace wf {

Device& Device::Instance() { return Lazy<Device>(); }

void Device::set_persistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  persistentDataPath_ = std::move(path);
}

}  // namespace wf

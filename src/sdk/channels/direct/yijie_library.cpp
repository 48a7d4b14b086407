#include "sdk/channels/direct/yijie_library.h"

#include <dlfcn.h>
#include <link.h>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "sdk/channels/direct/direct_pay_wrapper.h"

namespace game {
namespace {

constexpr const char* kDefaultName = "gangaOnlineHelper";

std::string FileOf(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  return "lib" + name + ".so";
}

}  // namespace

YiJieLibrary& YiJieLibrary::Instance() { return wf::Lazy<YiJieLibrary>(); }

YiJieLibrary::YiJieLibrary() {
  name_ = ChannelSetting("yijie", "library");
  if (name_.empty()) name_ = kDefaultName;
}

YiJieLibrary::~YiJieLibrary() {
  if (handle_) dlclose(handle_);
}

void* YiJieLibrary::Function(const char* symbol) {
  if (auto found = functions_.find(symbol); found != functions_.end()) return found->second;
  if (!handle_) {
    // Local: the library's `exit` and `login` must never stand in for the C library's in the rest of the process.
    handle_ = dlopen(FileOf(name_).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw wf::Error("the native library " + name_ + " cannot be opened: " + dlerror());
    link_map* map = nullptr;
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) == 0 && map) file_ = map->l_name;
  }
  dlerror();
  void* address = dlsym(handle_, symbol);
  Dl_info owner{};
  // dlsym also searches the library's dependencies; a function found there is not the library's.
  if (!address || !dladdr(address, &owner) || !owner.dli_fname || file_ != owner.dli_fname)
    throw wf::Error("the native library " + name_ + " has no function " + symbol);
  functions_.emplace(symbol, address);
  return address;
}

void YiJieLibrary::setLoginListener(void* context, const std::string& gameObject, const std::string& listener) {
  As<void(void*, const char*, const char*)>("setLoginListener")(context, gameObject.c_str(), listener.c_str());
}

void YiJieLibrary::login(void* context, const std::string& customParams) {
  As<void(void*, const char*)>("login")(context, customParams.c_str());
}

void YiJieLibrary::logout(void* context, const std::string& customParams) {
  As<void(void*, const char*)>("logout")(context, customParams.c_str());
}

void YiJieLibrary::pay(void* context, const std::string& gameObject, std::int32_t unitPrice,
                       const std::string& unitName, std::int32_t count, const std::string& callBackInfo,
                       const std::string& callBackUrl, const std::string& payResultListener) {
  As<void(void*, const char*, std::int32_t, const char*, std::int32_t, const char*, const char*, const char*)>("pay")(
      context, gameObject.c_str(), unitPrice, unitName.c_str(), count, callBackInfo.c_str(), callBackUrl.c_str(),
      payResultListener.c_str());
}

void YiJieLibrary::setData(void* context, const std::string& key, const std::string& value) {
  As<void(void*, const char*, const char*)>("setData")(context, key.c_str(), value.c_str());
}

void YiJieLibrary::setRoleData(void* context, const std::string& roleId, const std::string& roleName,
                               const std::string& roleLevel, const std::string& zoneId, const std::string& zoneName) {
  As<void(void*, const char*, const char*, const char*, const char*, const char*)>("setRoleData")(
      context, roleId.c_str(), roleName.c_str(), roleLevel.c_str(), zoneId.c_str(), zoneName.c_str());
}

void YiJieLibrary::exit(void* context, const std::string& gameObject, const std::string& listener) {
  As<void(void*, const char*, const char*)>("exit")(context, gameObject.c_str(), listener.c_str());
}

}  // namespace game

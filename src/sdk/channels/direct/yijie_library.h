// The YiJie aggregator's native library, carried by the host app and opened by name at run time. Its seven
// functions are C functions returning nothing; each is looked up on its first use. The names `exit`, `login` and
// `logout` are also the C library's, so a function is taken only when the library itself defines it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game {

class YiJieLibrary {
 public:
  // The setting "channels.yijie.library" names the library; "gangaOnlineHelper" when unset. A bare name is looked
  // for as lib<name>.so on the loader's path; a name with a "/" is a file.
  static YiJieLibrary& Instance();
  YiJieLibrary();
  ~YiJieLibrary();
  YiJieLibrary(const YiJieLibrary&) = delete;
  YiJieLibrary& operator=(const YiJieLibrary&) = delete;

  // Each throws wf::Error when the library cannot be opened or lacks the function.
  void setLoginListener(void* context, const std::string& gameObject, const std::string& listener);
  void login(void* context, const std::string& customParams);
  void logout(void* context, const std::string& customParams);
  void pay(void* context, const std::string& gameObject, std::int32_t unitPrice, const std::string& unitName,
           std::int32_t count, const std::string& callBackInfo, const std::string& callBackUrl,
           const std::string& payResultListener);
  void setData(void* context, const std::string& key, const std::string& value);
  void setRoleData(void* context, const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                   const std::string& zoneId, const std::string& zoneName);
  void exit(void* context, const std::string& gameObject, const std::string& listener);

  const std::string& name() const { return name_; }

 private:
  void* Function(const char* symbol);
  template <class F>
  F* As(const char* symbol) {
    return reinterpret_cast<F*>(Function(symbol));
  }

  std::string name_;
  void* handle_ = nullptr;
  std::string file_;  // the path the loader opened, to tell the library's functions from its dependencies'
  std::map<std::string, void*, std::less<>> functions_;
};

}  // namespace game

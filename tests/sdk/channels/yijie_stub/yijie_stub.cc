// A stand-in for the YiJie aggregator's native library: its seven functions record their arguments, one line a
// call ("pay|<context>|sdks|600|Gems|1|..."), which the tests read back. Built without `exit` when asked, to show
// that the C library's function of that name is never taken for the library's. It includes no C library header:
// those declare `exit` with another signature.
#include <cstdint>

namespace {

char calls[1 << 16];
unsigned length = 0;

void Put(const char* text) {
  while (*text && length + 1 < sizeof calls) calls[length++] = *text++;
  calls[length] = 0;
}

void PutNumber(std::uint64_t value) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value);
  char text[2] = {0, 0};
  while (n) {
    text[0] = digits[--n];
    Put(text);
  }
}

void PutInt(std::int32_t value) {
  if (value < 0) {
    Put("-");
    PutNumber(static_cast<std::uint64_t>(-static_cast<std::int64_t>(value)));
  } else {
    PutNumber(static_cast<std::uint64_t>(value));
  }
}

void Begin(const char* name, void* context) {
  Put(name);
  Put("|");
  PutNumber(reinterpret_cast<std::uintptr_t>(context));
}

void Arg(const char* text) {
  Put("|");
  Put(text);
}

}  // namespace

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

STUB_EXPORT const char* wf_stub_calls() { return calls; }
STUB_EXPORT void wf_stub_clear() {
  length = 0;
  calls[0] = 0;
}

STUB_EXPORT void setLoginListener(void* context, const char* gameObject, const char* listener) {
  Begin("setLoginListener", context);
  Arg(gameObject);
  Arg(listener);
  Put("\n");
}
STUB_EXPORT void login(void* context, const char* customParams) {
  Begin("login", context);
  Arg(customParams);
  Put("\n");
}
STUB_EXPORT void logout(void* context, const char* customParams) {
  Begin("logout", context);
  Arg(customParams);
  Put("\n");
}
STUB_EXPORT void pay(void* context, const char* gameObject, std::int32_t unitPrice, const char* unitName,
                     std::int32_t count, const char* callBackInfo, const char* callBackUrl,
                     const char* payResultListener) {
  Begin("pay", context);
  Arg(gameObject);
  Put("|");
  PutInt(unitPrice);
  Arg(unitName);
  Put("|");
  PutInt(count);
  Arg(callBackInfo);
  Arg(callBackUrl);
  Arg(payResultListener);
  Put("\n");
}
STUB_EXPORT void setData(void* context, const char* key, const char* value) {
  Begin("setData", context);
  Arg(key);
  Arg(value);
  Put("\n");
}
STUB_EXPORT void setRoleData(void* context, const char* roleId, const char* roleName, const char* roleLevel,
                             const char* zoneId, const char* zoneName) {
  Begin("setRoleData", context);
  Arg(roleId);
  Arg(roleName);
  Arg(roleLevel);
  Arg(zoneId);
  Arg(zoneName);
  Put("\n");
}
#ifndef WF_STUB_WITHOUT_EXIT
STUB_EXPORT void exit(void* context, const char* gameObject, const char* listener) {
  Begin("exit", context);
  Arg(gameObject);
  Arg(listener);
  Put("\n");
}
#endif

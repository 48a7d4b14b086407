// The start-up services scripts call: the bridge's file read, hex text and calls back into the API object.
#include "bindings/bindings.h"
#include "platform/base/type_info.h"
#include "startup/call_js_api.h"

namespace game::bindings {

namespace {

wf::ValueArray ArgsOf(const wf::Value& args) {
  if (args.IsNone()) return {};
  if (args.kind() == wf::ValueKind::Array) return args.AsArray();
  return {args};
}

std::vector<std::uint8_t> BytesOf(const wf::Value& bytes) {
  std::vector<std::uint8_t> out;
  if (bytes.IsNone()) return out;
  for (const wf::Value& b : bytes.AsArray()) {
    std::int32_t v = b.ToInt();
    if (v < 0 || v > 255) throw wf::Error("not a byte: " + b.ToText());
    out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

void CallJsFun(std::string funName, wf::Value args) { CallJSApi::CallJsFun(funName, ArgsOf(args)); }
void CallLoadJsObjToCs() { CallJSApi::CallLoadJsObjToCs(); }

wf::Value LoadDataFromStreamPath(std::string fileName, std::int32_t max) {
  auto bytes = CallJSApi::LoadDataFromStreamPath(fileName, max);
  if (!bytes) return {};
  wf::ValueArray out;
  out.reserve(bytes->size());
  for (std::uint8_t b : *bytes) out.emplace_back(static_cast<std::int32_t>(b));
  return wf::Value(std::move(out));
}

std::string Bytes2String(wf::Value bytes, std::string arg) { return CallJSApi::Bytes2String(BytesOf(bytes), arg); }

wf::Value JavaValue(wf::JavaRef ref) {
  return ref ? wf::Value(std::static_pointer_cast<wf::Object>(ref)) : wf::Value();
}

wf::Value GetJavaStaticAJO(wf::Value javaClass, std::string name) {
  return JavaValue(CallJSApi::GetJavaStaticAJO(wf::JavaBridge::AsJava(javaClass), name));
}
std::string GetJavaString(wf::Value object, std::string name) {
  return CallJSApi::GetJavaString(wf::JavaBridge::AsJava(object), name);
}
wf::Value CallJavaAJO(wf::Value object, std::string name) {
  return JavaValue(CallJSApi::CallJavaAJO(wf::JavaBridge::AsJava(object), name));
}

}  // namespace

void RegisterStartup() {
  wf::TypeBuilder<CallJSApi>("CallJSApi", wf::TypeKind::Static)
      .Method<&CallJsFun>("CallJsFun")
      .Method<&CallLoadJsObjToCs>("CallLoadJsObjToCs")
      .Method<&LoadDataFromStreamPath>("LoadDataFromStreamPath")
      .Method<&Bytes2String>("Bytes2String")
      .Method<&GetJavaStaticAJO>("GetJavaStaticAJO")
      .Method<&GetJavaString>("GetJavaString")
      .Method<&CallJavaAJO>("CallJavaAJO");
  wf::EnumBuilder("JsObjToCSID")
      .Entry("levelData", 1)
      .Entry("playerData", 2)
      .Entry("heroData", 3)
      .Entry("arenaData", 4)
      .Entry("robData", 5)
      .Entry("kruunuData", 6)
      .Entry("guideData", 7)
      .Entry("bossData", 8)
      .Entry("ShiliBossData", 9)
      .Entry("fightforData", 10)
      .Entry("campfightData", 11)
      .Entry("provingGround", 12)
      .Entry("arenaInterServiceData", 13);
}

}  // namespace game::bindings

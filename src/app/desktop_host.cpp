/*
 * Plays the Java side of the bridge from tables in memory. Method calls and constructors go
 * through Dispatch, which records the call and then consults the failure, answer and handler
 * tables in that order; Shape checks what a handler returns against the type asked for. Field
 * reads and writes skip those tables and work on the objects' own field maps, with one holder
 * object per class for statics. Failures reach the caller as wf::JavaError with a Java class name.
 */
#include "app/desktop_host.h"

namespace app {

namespace {

// What a call answers when no handler says otherwise: the empty value of the asked type.
Value EmptyOf(JavaType type, std::string_view className) {
  switch (type) {
    case JavaType::Bool: return Value(false);
    case JavaType::Int: return Value(0);
    case JavaType::Float: return Value(0.0f);
    case JavaType::Text: return Value(std::string());
    case JavaType::Object: return Value(std::make_shared<DesktopObject>(std::string(className)));
    case JavaType::Void: break;
  }
  return Value();
}

// The handler's answer in the asked type; a wrong kind is the host's mistake and fails like Java would.
Value Shape(Value answer, JavaType type) {
  if (type == JavaType::Void) return Value();
  // No answer stays null for Text and Object, which may be null in Java, but becomes false, 0 or
  // 0.0f for the primitive types.
  if (answer.IsNone()) return type == JavaType::Text || type == JavaType::Object ? Value() : EmptyOf(type, "");
  // Kinds must match exactly, with no widening: an Int answer to a call that asked for a Float
  // throws.
  bool fits = (type == JavaType::Bool && answer.kind() == wf::ValueKind::Bool) ||
              (type == JavaType::Int && answer.kind() == wf::ValueKind::Int) ||
              (type == JavaType::Float && answer.kind() == wf::ValueKind::Float) ||
              (type == JavaType::Text && answer.kind() == wf::ValueKind::Text) ||
              (type == JavaType::Object && answer.kind() == wf::ValueKind::Object);
  if (!fits)
    throw wf::JavaError(
        "java.lang.ClassCastException",
        std::string("the host answered a ") + wf::ValueKindName(answer.kind()) + ", not a " + wf::JavaTypeName(type));
  return answer;
}

}  // namespace

DesktopHost::DesktopHost()
    : classes_{"java.lang.Object", "java.lang.String", "java.util.HashMap", "java.net.URL"},
      activity_(std::make_shared<DesktopObject>("com.wavefall.host.DesktopActivity")) {
  AddUrlStandIn();
}

void DesktopHost::On(std::string key, Handler handler) { handlers_[std::move(key)] = std::move(handler); }
// Shares one table with Throw, so for the same key the later of the two wins.
void DesktopHost::Lack(std::string key) {
  failures_[std::move(key)] = {"java.lang.NoSuchMethodError", "the desktop host has no such method"};
}
void DesktopHost::Throw(std::string key, std::string javaClass, std::string message) {
  failures_[std::move(key)] = {std::move(javaClass), std::move(message)};
}
void DesktopHost::AnswerWith(std::string key, wf::HostMessage answer) {
  answers_[std::move(key)].push_back(std::move(answer));
}
void DesktopHost::Send(std::string object, std::string method, std::string text) {
  wf::HostMessages::Instance().Post({std::move(object), std::move(method), std::move(text)});
}
void DesktopHost::AddClass(std::string className) { classes_.insert(std::move(className)); }

void DesktopHost::SetStatic(std::string_view className, std::string_view field, Value value) {
  AddClass(std::string(className));
  auto& holder = statics_[std::string(className)];
  if (!holder) holder = std::make_shared<DesktopObject>(std::string(className));
  holder->fields[std::string(field)] = std::move(value);
}

std::vector<DesktopHost::HostCall> DesktopHost::CallsOf(std::string_view name) const {
  std::vector<HostCall> out;
  for (auto& call : calls_)
    if (call.name == name) out.push_back(call);
  return out;
}

// Rejects objects of another bridge as well as released ones. The reference is borrowed; the const
// is cast away because targets arrive as const while field writes change them.
DesktopObject& DesktopHost::Of(const wf::JavaObject& object) {
  auto* ours = dynamic_cast<const DesktopObject*>(&object);
  if (!ours || ours->released()) throw wf::JavaError("java.lang.NullPointerException", "a released Java reference");
  return const_cast<DesktopObject&>(*ours);
}

void DesktopHost::RequireClass(std::string_view className) const {
  if (!classes_.contains(className)) throw wf::JavaError("java.lang.NoClassDefFoundError", std::string(className));
}

Value DesktopHost::Dispatch(HostCall call, JavaType result) {
  call.signature = wf::JavaSignature(call.args, call.kind == CallKind::New ? JavaType::Void : result);
  // Recorded before the failure table is consulted, so calls made to fail are listed too. The
  // record drops the target because that pointer does not own the object and the record may
  // outlive it; the local copy keeps it for the handler.
  calls_.push_back(call);
  calls_.back().target = nullptr;
  // Each table is searched on its own, so a plain key here beats a qualified handler: after
  // Lack("read"), a read on java.io.InputStream throws NoSuchMethodError although
  // "java.io.InputStream.read" has a handler.
  if (auto key = KeyIn(failures_, call); !key.empty())
    throw wf::JavaError(failures_[key].javaClass, failures_[key].message);
  // The answers stay in the table for the next call, and are posted even if the handler then
  // throws.
  if (auto key = KeyIn(answers_, call); !key.empty())
    for (auto& answer : answers_[key]) wf::HostMessages::Instance().Post(answer);
  if (auto key = KeyIn(handlers_, call); !key.empty()) {
    auto handler = handlers_[key];  // a handler may set new handlers
    return Shape(handler(*this, call), result);
  }
  return EmptyOf(result, "java.lang.Object");
}

JavaRef DesktopHost::FindClass(std::string_view className) {
  RequireClass(className);
  return std::make_shared<DesktopObject>("java.lang.Class");
}

// Constructors are keyed as "<init>" or, for one class, "java.net.URL.<init>". Dispatch comes
// first, so a throw leaves no object made, and a handler's return value is dropped. The arguments
// stay on the object, where openConnection later finds the URL text.
JavaRef DesktopHost::New(std::string_view className, std::span<const Value> args) {
  RequireClass(className);
  Dispatch({CallKind::New, std::string(className), "<init>", {args.begin(), args.end()}, {}}, JavaType::Void);
  auto made = std::make_shared<DesktopObject>(std::string(className));
  made->constructorArgs.assign(args.begin(), args.end());
  return made;
}

Value DesktopHost::CallStatic(std::string_view className, std::string_view method, std::span<const Value> args,
                              JavaType result) {
  RequireClass(className);
  return Dispatch({CallKind::Static, std::string(className), std::string(method), {args.begin(), args.end()}, {}},
                  result);
}

Value DesktopHost::Call(const wf::JavaObject& target, std::string_view method, std::span<const Value> args,
                        JavaType result) {
  auto& self = Of(target);
  return Dispatch({CallKind::Instance, target.className(), std::string(method), {args.begin(), args.end()}, {}, &self},
                  result);
}

// A missing field throws before the read is recorded; a value of the wrong kind throws after it.
Value DesktopHost::GetStaticField(std::string_view className, std::string_view field, JavaType type) {
  RequireClass(className);
  auto holder = statics_.find(className);
  if (holder == statics_.end() || !holder->second->fields.contains(field))
    throw wf::JavaError("java.lang.NoSuchFieldException", std::string(field));
  calls_.push_back({CallKind::GetField, std::string(className), std::string(field), {}, {}});
  return Shape(holder->second->fields.find(field)->second, type);
}

void DesktopHost::SetStaticField(std::string_view className, std::string_view field, const Value& value) {
  RequireClass(className);
  calls_.push_back({CallKind::SetField, std::string(className), std::string(field), {value}, {}});
  SetStatic(className, field, value);
}

Value DesktopHost::GetField(const wf::JavaObject& target, std::string_view field, JavaType type) {
  auto& self = Of(target);
  auto it = self.fields.find(field);
  if (it == self.fields.end()) throw wf::JavaError("java.lang.NoSuchFieldException", std::string(field));
  calls_.push_back({CallKind::GetField, self.className(), std::string(field), {}, {}});
  return Shape(it->second, type);
}

// Creates the field when the object lacks it, whereas GetField throws for a missing one.
void DesktopHost::SetField(const wf::JavaObject& target, std::string_view field, const Value& value) {
  auto& self = Of(target);
  calls_.push_back({CallKind::SetField, self.className(), std::string(field), {value}, {}});
  self.fields[std::string(field)] = value;
}

// The array owns a copy: a handler that fills it, as InputStream.read does, leaves the caller's
// span untouched, so the result must be fetched with GetBytes.
JavaRef DesktopHost::NewByteArray(std::span<const std::uint8_t> bytes) {
  auto array = std::make_shared<DesktopObject>("[B");
  array->bytes.assign(bytes.begin(), bytes.end());
  return array;
}

// The texts are kept as the array's constructor arguments, for tests to read.
JavaRef DesktopHost::NewStringArray(std::span<const std::string> items) {
  auto array = std::make_shared<DesktopObject>("[Ljava.lang.String;");
  for (const std::string& item : items) array->constructorArgs.emplace_back(item);
  return array;
}

std::vector<std::uint8_t> DesktopHost::GetBytes(const wf::JavaObject& array) {
  auto& self = Of(array);
  // Other objects carry bytes too, a URL connection for one, so the class name decides what counts
  // as an array.
  if (self.className() != "[B") throw wf::JavaError("java.lang.ClassCastException", self.className() + " is no byte[]");
  return self.bytes;
}

}  // namespace app

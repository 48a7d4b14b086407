// The desktop stand-in for the phone's host app: a Java bridge that needs no VM. It records every typed call,
// answers through handlers set by the program or a test, can be told to lack a method or to throw, and sends its
// answers as host messages, which reach the scene between frames, never inside the call that asked.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/java/host_messages.h"
#include "platform/java/java_bridge.h"

namespace app {

using wf::JavaRef;
using wf::JavaType;
using wf::Value;

// An object of the stand-in host: its class, its fields, what it was made with, and for a byte[] its bytes.
class DesktopObject final : public wf::JavaObject {
 public:
  explicit DesktopObject(std::string className) : className_(std::move(className)) {}
  const std::string& className() const override { return className_; }
  void Release() override { released_ = true; }
  bool released() const override { return released_; }

  std::map<std::string, Value, std::less<>> fields;
  std::vector<std::uint8_t> bytes;
  std::vector<Value> constructorArgs;

 private:
  std::string className_;
  bool released_ = false;
};

class DesktopHost final : public wf::JavaBridge {
 public:
  enum class CallKind : std::uint8_t { Static, Instance, New, GetField, SetField };
  struct HostCall {
    CallKind kind;
    std::string className;
    std::string name;  // method or field
    std::vector<Value> args;
    std::string signature;  // as the JNI back end would look it up
    // The object of an instance call, for the handler only: recorded calls keep null here.
    wf::JavaObject* target = nullptr;
  };
  // Answers one call; the result is read as the caller asked (none gives the type's empty value).
  using Handler = std::function<Value(DesktopHost& host, const HostCall& call)>;

  // Knows the Java library's URL reading out of the box (java.net.URL -> openConnection -> getContentLength,
  // getInputStream -> read(byte[]) until -1), over files, file URLs and http(s); handlers may replace it.
  DesktopHost();

  // Handlers, lack and failure are keyed by method name, or by "Class.method" to tell classes apart.
  void On(std::string key, Handler handler);
  void Lack(std::string key);
  void Throw(std::string key, std::string javaClass, std::string message);
  // Each call of `key` queues this answer to the scene.
  void AnswerWith(std::string key, wf::HostMessage answer);
  // Queues a host message for delivery between frames.
  void Send(std::string object, std::string method, std::string text);
  // Classes the host has, besides the few of the Java library the game builds (HashMap, URL, String, Object).
  void AddClass(std::string className);
  void SetActivityClass(std::string className) { activity_ = std::make_shared<DesktopObject>(std::move(className)); }
  void SetStatic(std::string_view className, std::string_view field, Value value);

  const std::vector<HostCall>& calls() const { return calls_; }
  // The calls of that method name, in order.
  std::vector<HostCall> CallsOf(std::string_view name) const;
  void ClearCalls() { calls_.clear(); }
  static DesktopObject& Of(const wf::JavaObject& object);

  bool HasHost() const override { return true; }
  JavaRef CurrentActivity() override { return activity_; }
  bool HasClass(std::string_view className) override { return classes_.contains(className); }
  JavaRef FindClass(std::string_view className) override;
  JavaRef New(std::string_view className, std::span<const Value> args) override;
  Value CallStatic(std::string_view className, std::string_view method, std::span<const Value> args,
                   JavaType result) override;
  Value Call(const wf::JavaObject& target, std::string_view method, std::span<const Value> args,
             JavaType result) override;
  Value GetStaticField(std::string_view className, std::string_view field, JavaType type) override;
  void SetStaticField(std::string_view className, std::string_view field, const Value& value) override;
  Value GetField(const wf::JavaObject& target, std::string_view field, JavaType type) override;
  void SetField(const wf::JavaObject& target, std::string_view field, const Value& value) override;
  JavaRef NewByteArray(std::span<const std::uint8_t> bytes) override;
  JavaRef NewStringArray(std::span<const std::string> items) override;
  std::vector<std::uint8_t> GetBytes(const wf::JavaObject& array) override;

 private:
  struct Failure {
    std::string javaClass, message;
  };
  Value Dispatch(HostCall call, JavaType result);
  void AddUrlStandIn();
  void RequireClass(std::string_view className) const;
  // The key a call matches in a table: "Class.method" first, then "method"; empty when neither is there.
  template <class Table>
  static std::string KeyIn(const Table& table, const HostCall& call) {
    std::string qualified = call.className + "." + call.name;
    if (table.contains(qualified)) return qualified;
    return table.contains(call.name) ? call.name : std::string();
  }

  std::vector<HostCall> calls_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::map<std::string, Failure, std::less<>> failures_;
  std::map<std::string, std::vector<wf::HostMessage>, std::less<>> answers_;
  std::set<std::string, std::less<>> classes_;
  std::map<std::string, std::shared_ptr<DesktopObject>, std::less<>> statics_;
  std::shared_ptr<DesktopObject> activity_;
};

}  // namespace app

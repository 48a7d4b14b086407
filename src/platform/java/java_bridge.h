// The bridge to the host app's Java layer: calls by name with boxed arguments, objects, fields and byte arrays.
// Two back ends stand behind it: a real Java VM reached through JNI (jni_bridge.h), and the desktop host of the
// program, which needs no VM. Without either, the null bridge answers "no host" and every call throws.
//
// Method signatures follow from the arguments: an int32 is "I", a text "Ljava/lang/String;", a float "F", a bool
// "Z", a Java object its own class. So the text "1" and the int 1 reach different Java methods. Where no method has
// exactly that signature, the one whose parameters accept the arguments is taken (a text for an Object parameter,
// a null for any reference).
//
// Java errors, a missing class, method or field included, become JavaError, which the caller may catch.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/value.h"

namespace wf {

enum class JavaType : std::uint8_t { Void, Bool, Int, Float, Text, Object };

const char* JavaTypeName(JavaType type);

class JavaError : public Error {
 public:
  // `javaClass` names the Java throwable ("java.lang.NoSuchMethodError"); `javaStack` is its stack trace.
  JavaError(std::string javaClass, std::string message, std::string javaStack = {});
  const std::string& javaClass() const { return javaClass_; }
  const std::string& javaMessage() const { return javaMessage_; }
  const std::string& javaStack() const { return javaStack_; }

 private:
  std::string javaClass_;
  std::string javaMessage_;
  std::string javaStack_;
};

// A reference to a Java object, class or array held by a bridge. Its Java side is released when the last
// shared_ptr to it goes, or earlier by Release. It boxes into a Value, so it can be passed as an argument. Like
// every Object it is made on the main thread: other threads may call with texts and numbers only.
class JavaObject : public Object {
 public:
  // The Java class name, dotted ("java.util.HashMap"); arrays as Java names them ("[B").
  virtual const std::string& className() const = 0;
  virtual void Release() = 0;
  virtual bool released() const = 0;
  // The reference as a native library of the host takes it (a JNI jobject). A back end without a VM gives an
  // opaque handle that names this object.
  virtual void* nativeReference() const { return const_cast<JavaObject*>(this); }
};

using JavaRef = std::shared_ptr<JavaObject>;

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // True when a host app's Java layer stands behind the bridge.
  virtual bool HasHost() const = 0;
  // The host app's current activity, where the channel calls go; throws without a host.
  virtual JavaRef CurrentActivity() = 0;

  // Class look-up that may fail: false when there is no such class.
  virtual bool HasClass(std::string_view className) = 0;
  // The class itself as an object (for calls that take a class).
  virtual JavaRef FindClass(std::string_view className) = 0;
  virtual JavaRef New(std::string_view className, std::span<const Value> args) = 0;

  virtual Value CallStatic(std::string_view className, std::string_view method, std::span<const Value> args,
                           JavaType result) = 0;
  virtual Value Call(const JavaObject& target, std::string_view method, std::span<const Value> args,
                     JavaType result) = 0;

  virtual Value GetStaticField(std::string_view className, std::string_view field, JavaType type) = 0;
  virtual void SetStaticField(std::string_view className, std::string_view field, const Value& value) = 0;
  virtual Value GetField(const JavaObject& target, std::string_view field, JavaType type) = 0;
  virtual void SetField(const JavaObject& target, std::string_view field, const Value& value) = 0;

  // A new Java byte[] holding `bytes`, and the current contents of one (after a callee filled it).
  virtual JavaRef NewByteArray(std::span<const std::uint8_t> bytes) = 0;
  // A String[] of the texts, for methods that take a list of names or paths.
  virtual JavaRef NewStringArray(std::span<const std::string> items) = 0;
  virtual std::vector<std::uint8_t> GetBytes(const JavaObject& array) = 0;

  // Shorthands with the arguments in line: bridge.CallVoid(activity, "Login", {Value("a"), Value(1)}).
  void CallVoid(const JavaObject& target, std::string_view method, std::initializer_list<Value> args = {}) {
    Call(target, method, std::span<const Value>(args.begin(), args.size()), JavaType::Void);
  }
  std::string CallStaticText(std::string_view className, std::string_view method,
                             std::initializer_list<Value> args = {});
  // The object a call returned; null when Java answered null.
  static JavaRef AsJava(const Value& value);
};

// The bridge the game uses. The program installs one at start-up; until then, and after Application::Reset,
// it is the null bridge, which has no host.
JavaBridge& Java();
// Installing a bridge also has the frame loop deliver the host's messages once a frame (DeliverHostMessages).
void InstallJavaBridge(std::shared_ptr<JavaBridge> bridge);
void DeliverHostMessages();

// The JNI type signature of a call with these arguments: "(ILjava/lang/String;)V". A none argument counts as
// java.lang.Object. Throws JavaError for a kind Java has no match for (vectors, arrays, scene objects).
std::string JavaSignature(std::span<const Value> args, JavaType result);
// The signature of one type: "I", "Ljava/lang/String;", "[B".
std::string JavaTypeSignature(JavaType type);
std::string JavaClassSignature(std::string_view dottedClassName);

}  // namespace wf

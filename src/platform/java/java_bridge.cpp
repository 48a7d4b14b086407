#include "platform/java/java_bridge.h"

#include "platform/base/application.h"
#include "platform/java/host_messages.h"
#include "platform/scene/scene.h"

namespace wf {

namespace {

std::string Compose(const std::string& javaClass, const std::string& message) {
  return message.empty() ? javaClass : javaClass + ": " + message;
}

// No host: every question about Java has the same answer.
class NullJavaBridge final : public JavaBridge {
 public:
  bool HasHost() const override { return false; }
  JavaRef CurrentActivity() override { Fail(); }
  bool HasClass(std::string_view) override { return false; }
  JavaRef FindClass(std::string_view) override { Fail(); }
  JavaRef New(std::string_view, std::span<const Value>) override { Fail(); }
  Value CallStatic(std::string_view, std::string_view, std::span<const Value>, JavaType) override { Fail(); }
  Value Call(const JavaObject&, std::string_view, std::span<const Value>, JavaType) override { Fail(); }
  Value GetStaticField(std::string_view, std::string_view, JavaType) override { Fail(); }
  void SetStaticField(std::string_view, std::string_view, const Value&) override { Fail(); }
  Value GetField(const JavaObject&, std::string_view, JavaType) override { Fail(); }
  void SetField(const JavaObject&, std::string_view, const Value&) override { Fail(); }
  JavaRef NewByteArray(std::span<const std::uint8_t>) override { Fail(); }
  JavaRef NewStringArray(std::span<const std::string>) override { Fail(); }
  std::vector<std::uint8_t> GetBytes(const JavaObject&) override { Fail(); }

 private:
  [[noreturn]] static void Fail() { throw JavaError("NoJavaHost", "there is no Java host"); }
};

struct InstalledBridge {
  std::shared_ptr<JavaBridge> bridge = std::make_shared<NullJavaBridge>();
};

}  // namespace

const char* JavaTypeName(JavaType type) {
  switch (type) {
    case JavaType::Void: return "void";
    case JavaType::Bool: return "boolean";
    case JavaType::Int: return "int";
    case JavaType::Float: return "float";
    case JavaType::Text: return "java.lang.String";
    case JavaType::Object: return "java.lang.Object";
  }
  return "?";
}

JavaError::JavaError(std::string javaClass, std::string message, std::string javaStack)
    : Error(Compose(javaClass, message)),
      javaClass_(std::move(javaClass)),
      javaMessage_(std::move(message)),
      javaStack_(std::move(javaStack)) {}

std::string JavaBridge::CallStaticText(std::string_view className, std::string_view method,
                                       std::initializer_list<Value> args) {
  Value v = CallStatic(className, method, std::span<const Value>(args.begin(), args.size()), JavaType::Text);
  return v.IsNone() ? std::string() : v.AsText();
}

JavaRef JavaBridge::AsJava(const Value& value) { return std::dynamic_pointer_cast<JavaObject>(value.AsShared()); }

JavaBridge& Java() { return *Lazy<InstalledBridge>().bridge; }

void InstallJavaBridge(std::shared_ptr<JavaBridge> bridge) {
  Lazy<InstalledBridge>().bridge = bridge ? std::move(bridge) : std::make_shared<NullJavaBridge>();
  // A host's answers reach the scene once a frame, after the frame's own callbacks.
  SceneWorld::Instance().AddFrameHook(Action::Bind<&DeliverHostMessages>());
}

void DeliverHostMessages() { HostMessages::Instance().DeliverToScene(); }

std::string JavaClassSignature(std::string_view dotted) {
  std::string name(dotted);
  for (char& c : name)
    if (c == '.') c = '/';
  return name.starts_with('[') ? name : "L" + name + ";";
}

std::string JavaTypeSignature(JavaType type) {
  switch (type) {
    case JavaType::Void: return "V";
    case JavaType::Bool: return "Z";
    case JavaType::Int: return "I";
    case JavaType::Float: return "F";
    case JavaType::Text: return "Ljava/lang/String;";
    case JavaType::Object: return "Ljava/lang/Object;";
  }
  return "V";
}

std::string JavaSignature(std::span<const Value> args, JavaType result) {
  std::string sig = "(";
  for (const Value& arg : args) {
    switch (arg.kind()) {
      case ValueKind::None: sig += "Ljava/lang/Object;"; break;
      case ValueKind::Int:
      case ValueKind::UInt: sig += "I"; break;
      case ValueKind::Float: sig += "F"; break;
      case ValueKind::Bool: sig += "Z"; break;
      case ValueKind::Text: sig += "Ljava/lang/String;"; break;
      case ValueKind::Object:
        if (auto* java = dynamic_cast<JavaObject*>(arg.AsObject())) {
          sig += JavaClassSignature(java->className());
          break;
        }
        [[fallthrough]];
      default:
        throw JavaError("IllegalArgumentException", std::string("no Java type for a ") + ValueKindName(arg.kind()));
    }
  }
  return sig + ")" + JavaTypeSignature(result);
}

}  // namespace wf

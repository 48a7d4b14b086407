/*
 * Forwards calls by method name to one script object and fetches bytes for the script layer.
 * LoadDataFromStreamPath picks the source: with a Java host it opens a URL stream that ReadStream
 * drains in chunks, otherwise it reads from disk. Errors on that route are thrown freely and
 * caught there, logged and turned into an empty result. The Java field and call helpers throw to
 * their own caller.
 */
#include "startup/call_js_api.h"

#include <fstream>
#include <iterator>

#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/log.h"

namespace game {

namespace {
struct ApiObject {
  ILTypeInstance object;
  ApiObject() {
    // The script domain must be able to make this type by the first use: a null object is logged
    // and kept.
    object = ScriptRuntimeMgr::appdomain()->New("PKJsApi");
    if (!object) EDebug::LogError("PKJsApi is null");
  }
};

// Closes the stream however the read ends.
struct Closing {
  IUrlStream& stream;
  ~Closing() {
    // A destructor that lets an exception out ends the program, so a failing close is swallowed
    // and the read's own result or error stands.
    try {
      stream.close();
    } catch (...) {
    }
  }
};
}  // namespace

const ILTypeInstance& CallJSApi::pkJSApi() { return wf::Lazy<ApiObject>().object; }

void CallJSApi::CallJsFun(const std::string& funName, wf::ValueArray args) {
  EILTypeInstance::EInvoke(pkJSApi(), funName, std::move(args));
}

void CallJSApi::CallLoadJsObjToCs() { CallJsFun("LoadJsObjToCs"); }

namespace {
class JavaUrlStream : public IUrlStream {
 public:
  // The bridge is held by reference and must outlive the stream. No input stream is opened here;
  // that waits for the first read.
  JavaUrlStream(wf::JavaBridge& java, const std::string& url) : java_(java) {
    wf::JavaRef address = java.New("java.net.URL", std::vector<wf::Value>{wf::Value(url)});
    connection_ = Object(java.Call(*address, "openConnection", {}, wf::JavaType::Object), "openConnection");
  }
  int getContentLength() override {
    return java_.Call(*connection_, "getContentLength", {}, wf::JavaType::Int).AsInt();
  }
  int read(std::vector<std::uint8_t>& chunk) override {
    if (!input_)
      input_ = Object(java_.Call(*connection_, "getInputStream", {}, wf::JavaType::Object), "getInputStream");
    // The Java array is reused while the chunk size stays the same, so a whole ReadStream run
    // needs one array.
    if (!array_ || arraySize_ != chunk.size()) {
      array_ = java_.NewByteArray(chunk);
      arraySize_ = chunk.size();
    }
    std::vector<wf::Value> args{wf::Value(std::static_pointer_cast<wf::Object>(array_))};
    int n = java_.Call(*input_, "read", args, wf::JavaType::Int).AsInt();
    // Java fills its own array, so the bytes have to be copied back. The whole chunk is copied,
    // but only the first n bytes belong to this read.
    if (n > 0) {
      std::vector<std::uint8_t> bytes = java_.GetBytes(*array_);
      std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), chunk.size()), chunk.begin());
    }
    return n;
  }
  void close() override {
    if (input_) java_.CallVoid(*input_, "close");
  }

 private:
  static wf::JavaRef Object(const wf::Value& v, const char* call) {
    wf::JavaRef ref = wf::JavaBridge::AsJava(v);
    if (!ref) throw wf::Error(std::string(call) + " gave null");
    return ref;
  }
  wf::JavaBridge& java_;
  wf::JavaRef connection_, input_, array_;
  std::size_t arraySize_ = 0;
};
}  // namespace

std::unique_ptr<IUrlStream> CallJSApi::OpenJavaUrl(wf::JavaBridge& java, const std::string& url) {
  return std::make_unique<JavaUrlStream>(java, url);
}

wf::JavaRef CallJSApi::GetJavaStaticAJO(const wf::JavaRef& javaClass, const std::string& name) {
  if (!javaClass) throw wf::Error("no Java class for the static field " + name);
  return wf::JavaBridge::AsJava(wf::Java().GetStaticField(javaClass->className(), name, wf::JavaType::Object));
}

std::string CallJSApi::GetJavaString(const wf::JavaRef& object, const std::string& name) {
  if (!object) throw wf::Error("no Java object for the field " + name);
  return wf::Java().GetField(*object, name, wf::JavaType::Text).ToText();
}

wf::JavaRef CallJSApi::CallJavaAJO(const wf::JavaRef& object, const std::string& name) {
  if (!object) throw wf::Error("no Java object to call " + name);
  return wf::JavaBridge::AsJava(wf::Java().Call(*object, name, {}, wf::JavaType::Object));
}

// With max at 0 or below the stream is read to its end. With max 10 and two reads of 6 bytes, the
// first leaves 4 allowed, and the second adds 4 and stops.
std::vector<std::uint8_t> CallJSApi::ReadStream(IUrlStream& stream, int max) {
  Closing closing{stream};
  constexpr int kChunk = 0x8000;
  int length = stream.getContentLength();
  // A short source gets a chunk of its own size: a length of 500 gives 500, while -1, 0 or 100000
  // gives 32768. The length only sizes the chunk and does not end the read.
  int size = length >= 1 && length <= kChunk ? length : kChunk;
  std::vector<std::uint8_t> chunk(size);
  std::vector<std::uint8_t> out;
  int allowed = max;
  for (;;) {
    // read may change the vector it is given, so the size is restored before each call; the range
    // check below relies on it.
    chunk.resize(size);
    int n = stream.read(chunk);
    if (n == -1) break;
    if (n < 0 || n > size)
      throw wf::Error("the stream read " + std::to_string(n) + " bytes into " + std::to_string(size));
    if (max <= 0) {
      out.insert(out.end(), chunk.begin(), chunk.begin() + n);
    } else if (n >= allowed) {
      out.insert(out.end(), chunk.begin(), chunk.begin() + allowed);
      break;
    } else {
      out.insert(out.end(), chunk.begin(), chunk.begin() + n);
      allowed -= n;
    }
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> CallJSApi::LoadDataFromStreamPath(const std::string& fileName, int max) {
  try {
    wf::JavaBridge& java = wf::Java();
    if (!java.HasHost()) {
      // The desktop reads the file whole, as the editor always has: `max` is not applied.
      std::string path = fileName.rfind("file://", 0) == 0 ? fileName.substr(7) : fileName;
      std::ifstream in(path, std::ios::binary);
      if (!in) throw wf::Error("cannot open " + fileName);
      return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    auto stream = OpenJavaUrl(java, fileName);
    return ReadStream(*stream, max);
  } catch (const std::exception& e) {
    wf::AppLog::Instance().Error(wf::Describe(e));
    return std::nullopt;
  }
}

std::string CallJSApi::Bytes2String(const std::vector<std::uint8_t>& bytes, const std::string&) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // High half first: 0x3f gives 3 and then f.
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

}  // namespace game

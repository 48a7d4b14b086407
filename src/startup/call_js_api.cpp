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
    object = ScriptRuntimeMgr::appdomain()->New("PKJsApi");
    if (!object) EDebug::LogError("PKJsApi is null");
  }
};

CallJSApi::UrlOpener g_opener = nullptr;

// Closes the stream however the read ends.
struct Closing {
  IUrlStream& stream;
  ~Closing() {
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

void CallJSApi::SetUrlOpener(UrlOpener opener) { g_opener = opener; }

std::vector<std::uint8_t> CallJSApi::ReadStream(IUrlStream& stream, int max) {
  Closing closing{stream};
  constexpr int kChunk = 0x8000;
  int length = stream.getContentLength();
  int size = length >= 1 && length <= kChunk ? length : kChunk;
  std::vector<std::uint8_t> chunk(size);
  std::vector<std::uint8_t> out;
  int allowed = max;
  for (;;) {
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
    if (!g_opener) {
      // The desktop reads the file whole, as the editor always has: `max` is not applied.
      std::string path = fileName.rfind("file://", 0) == 0 ? fileName.substr(7) : fileName;
      std::ifstream in(path, std::ios::binary);
      if (!in) throw wf::Error("cannot open " + fileName);
      return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    std::unique_ptr<IUrlStream> stream = g_opener(fileName);
    if (!stream) throw wf::Error("cannot open " + fileName);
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
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

}  // namespace game

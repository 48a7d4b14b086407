// The bridge into the script layer: one script object of the type "PKJsApi", made once and then called by
// method name, and three small services the script layer asks of native code.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/java/java_bridge.h"
#include "startup/script_runtime_mgr.h"

namespace game {

// A URL opened for reading: what the chunked read needs of the host's stream classes.
class IUrlStream {
 public:
  virtual ~IUrlStream() = default;
  // The length the source reports; 0 or less when it reports none.
  virtual int getContentLength() = 0;
  // Reads into `chunk` (its size is the most to read); the count read, or -1 at the end.
  virtual int read(std::vector<std::uint8_t>& chunk) = 0;
  virtual void close() = 0;
};

class CallJSApi {
 public:
  // The kinds of script-fed data, each naming one data model of the holder.
  enum class JsObjToCSID : std::int32_t {
    levelData = 1,
    playerData = 2,
    heroData = 3,
    arenaData = 4,
    robData = 5,
    kruunuData = 6,
    guideData = 7,
    bossData = 8,
    ShiliBossData = 9,
    fightforData = 10,
    campfightData = 11,
    provingGround = 12,
    arenaInterServiceData = 13,
  };

  // The script's API object, made at the first use; none when the script layer has no such type.
  static const ILTypeInstance& pkJSApi();

  static void CallJsFun(const std::string& funName, wf::ValueArray args = {});
  template <class T>
  static T CallJsFun(const std::string& funName, wf::ValueArray args = {}) {
    return EILTypeInstance::EInvoke<T>(pkJSApi(), funName, std::move(args));
  }
  static void CallLoadJsObjToCs();

  // The bytes of a file or URL, at most `max` when `max` > 0; none on failure (logged).
  static std::optional<std::vector<std::uint8_t>> LoadDataFromStreamPath(const std::string& fileName, int max);
  // The chunked read itself, over a stream the host opened; the stream is closed on every path.
  static std::vector<std::uint8_t> ReadStream(IUrlStream& stream, int max);
  // A URL opened through the host's java.net.URL; LoadDataFromStreamPath uses it when a Java host exists, and
  // reads the file from disk whole (as the editor did, `max` not applied) when none does.
  static std::unique_ptr<IUrlStream> OpenJavaUrl(wf::JavaBridge& java, const std::string& url);

  // Java-bridge shortcuts: a static field of a class as an object, a text field, a call without arguments.
  static wf::JavaRef GetJavaStaticAJO(const wf::JavaRef& javaClass, const std::string& name);
  static std::string GetJavaString(const wf::JavaRef& object, const std::string& name);
  static wf::JavaRef CallJavaAJO(const wf::JavaRef& object, const std::string& name);

  // Two lower-case hexadecimal digits a byte, in order; `arg` is not used.
  static std::string Bytes2String(const std::vector<std::uint8_t>& bytes, const std::string& arg);
};

}  // namespace game

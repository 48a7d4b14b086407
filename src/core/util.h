// Static helpers shared by the client's subsystems and the script layer: separated-text parsing, vectors and
// colours from text, times and sizes as text, text measures, digests, Base64 and unique ids. A null text is an
// empty optional.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/maths.h"
#include "platform/base/value.h"

namespace wf {
class SceneObject;
class Texture2D;
}  // namespace wf

namespace game {

using OptText = std::optional<std::string_view>;

class Util {
 public:
  // Separated text. Empty parts are removed; a null text (or null separators) gives null.
  static std::optional<std::vector<std::string>> SplitStr(OptText sFile, std::optional<std::string_view> separator);
  static std::optional<std::vector<std::string>> SplitStr_commn(OptText str);
  // ','-separated numbers, empty parts removed; a part that is not a number throws wf::FormatError. A null text
  // gives an empty array.
  static std::vector<std::int32_t> GetArticle_Int(OptText str);
  static std::vector<std::uint32_t> GetArticle_Uint(OptText str);
  static std::vector<float> GetArticle_Float(OptText str);
  static wf::Vector3 GetVector3(OptText str);
  static std::vector<wf::Vector3> GetVector3_Arr(OptText str);
  // One part (a, 0, 0), two parts (a, 0, b), three (a, b, c), any other count zero. Empty parts are kept, so an
  // empty middle part throws.
  static wf::Vector3 FormatVector3ByStr(OptText str, char c = ',');
  // Parts divided by 255: one (r, 0, 0, 1), two (r, 0, b, 1), three (r, g, b, 1), other counts and empty text
  // (0, 0, 0, 0).
  static wf::Color FormatColorByStr(OptText str, char c = ',');

  // Display width: 1 a UTF-16 unit, 2 for one outside ASCII and for '?'.
  static int getBytesNum(std::string_view str);
  static std::string EncodingUTF8(std::string_view strcode);
  static bool RegexIsMatch(std::string_view regex, std::string_view info);
  static std::string Replace(std::string_view input, std::string_view pattern, std::string_view replacement);
  static std::string GetRandomString(int startAscii, int endAscii, int length);

  // Times of Unix seconds: UTC unless the name says otherwise; FormatDateTime is UTC+8.
  static std::string FormatTimeYYMMDD(std::uint32_t timer);
  static std::string FormatTimeMMDD(std::uint32_t timer);
  static std::string GetYYMMDD(std::uint32_t timer);
  static std::string GetHHMMSS(double timer);
  static wf::DateTime FormatDateTime(std::uint32_t timer);
  static wf::DateTime FormatDateTime(double timer);
  static wf::DateTime FormatDateTime_world(double timer);
  static wf::TimeSpan FormatTimeSpan(std::uint32_t timpStamp);
  static std::int32_t GetCurProtectTime(std::int32_t overTime);

  static std::string FormatIntToString_KB(float num);

  static std::string MD5Encrypt(std::string_view strText);
  static std::string ToBase64String(const std::vector<std::uint8_t>& datas);
  static std::vector<std::uint8_t> FromBase64String(std::string_view datas);
  static std::string GetOnlyId();

  static std::vector<std::string> GetList() { return {}; }
  static std::vector<std::vector<std::string>> GetListArr() { return {}; }
  // One object per inner list with "roleid", "intimacy", "nexusid", "nexusname"; logged and returned indented.
  static std::string ToJsoin(const std::vector<std::vector<std::string>>& list);
  static void Begin_CS_Sample(std::string_view) {}
  static void End_CS_Sample() {}

  // UI texts of the TextString rows. The row form never fails: no row or a bad placeholder gives "". The text
  // form lets a bad placeholder fail to the caller.
  static std::string FormatUIString(std::int32_t key, std::span<const wf::Value> datas = {});
  static std::string FormatUIString(std::int32_t key, std::initializer_list<wf::Value> datas) {
    return FormatUIString(key, std::span<const wf::Value>(datas.begin(), datas.size()));
  }
  static std::string FormatUIString(std::string_view str, std::span<const wf::Value> datas);
  // The display name of a unit attribute key (case-sensitive); null or unknown gives "".
  static std::string GetAttributeName(OptText text);

  // Digests and packing; any thread.
  static std::string GetMD5(const std::vector<std::uint8_t>& bytes);
  static std::string GetCrc32(std::string_view info);  // always 8 digits
  static std::vector<std::uint8_t> ZipCompress(std::string_view jsonDatas);
  static std::string ZipDecompress(const std::vector<std::uint8_t>& bytes);

  // The layer of the level scenes' terrain objects, which count as ground for heights and taps.
  static constexpr const char* kTerrainObjectLayer = "T4MObj";
  // The ground height under a point (layers "Ground", "Ground2" and the terrain objects'), + 0.1; the point's own y
  // over nothing.
  static float GetYPos(wf::Vector3 position);
  static wf::Vector3 GetPhysicsPos(wf::Vector3 position);
  static void ChangeShader(wf::SceneObject* obj, wf::Color color, std::string_view newShaderName = "Rudazo/VavUroVavIz",
                           std::string_view oldshaderName = "MarvokeShader/Characters/CharactersTemplateWithNormal");
  // A PNG or JPEG file as a new texture; null (logged when reading fails) when missing or not an image.
  static std::shared_ptr<wf::Texture2D> ReadTexture2D(std::string_view imgPath);
  static std::vector<wf::Vector3> GetBeizerList(wf::Vector3 startPoint, wf::Vector3 controlPoint, wf::Vector3 endPoint,
                                                std::int32_t segmentNum);
  static void MobileVebrate();

  // The panel springs: each raises its event at most once a second (scaled time).
  static void PanelUp();
  static void PanelDown();

 private:
  static wf::Vector3 CalculateCubicBezierPoint(float t, wf::Vector3 p0, wf::Vector3 p1, wf::Vector3 p2);
};

}  // namespace game

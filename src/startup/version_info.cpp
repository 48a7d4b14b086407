// An all-versions entry read from its JSON object: known keys by exact name, others ignored, null kept apart
// from an absent key.
#include <nlohmann/json.hpp>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "startup/version_mgr.h"

namespace game {

namespace {

// An absent key leaves the field at its default, while a present one, null included, replaces it
// with what the converter returns.
void Text(const wf::Json& o, const char* key, std::optional<std::string>& out) {
  if (const wf::Json* v = wf::Find(o, key)) out = wf::JsonToNullableText(*v);
}

// Refuses fractions, text and null: 12 is accepted, 12.0 and "12" throw an error naming the key.
std::int64_t Int64(const wf::Json& v, const char* key) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(v.get<std::uint64_t>());
  throw wf::FormatError(std::string("\"") + key + "\" is not a 64-bit integer");
}

}  // namespace

std::shared_ptr<VersionInfo> VersionInfo::FromJson(const std::string& objectText) {
  return FromNode(wf::ParseJson(objectText));
}

// Fills a new entry key by key and returns it only at the end, so a malformed value gives an
// exception and no half-read entry.
std::shared_ptr<VersionInfo> VersionInfo::FromNode(const nlohmann::ordered_json& o) {
  if (!o.is_object()) throw wf::FormatError("an all-versions entry is not a JSON object");
  auto e = std::make_shared<VersionInfo>();
  Text(o, "name", e->name);
  Text(o, "pkgvs", e->pkgvs);
  // Unlike the text keys, a null here throws.
  if (const wf::Json* v = wf::Find(o, "pkgsize")) e->pkgsize = Int64(*v, "pkgsize");
  Text(o, "pkgmd5", e->pkgmd5);
  Text(o, "jsonmd5", e->jsonmd5);
  Text(o, "pkgurl", e->pkgurl);
  Text(o, "assetsvs", e->assetsvs);
  Text(o, "assetsurl", e->assetsurl);
  Text(o, "servervs", e->servervs);
  // Three cases: an absent key keeps the default, null clears the list, and an array replaces it.
  // Anything else throws.
  if (const wf::Json* v = wf::Find(o, "serverurl")) {
    if (v->is_null()) {
      e->serverurl.reset();
    } else {
      if (!v->is_array()) throw wf::FormatError("\"serverurl\" is not an array");
      std::vector<std::string> urls;
      // A null element becomes an empty string instead of being skipped, so positions hold: three
      // elements give three addresses.
      for (const auto& u : *v) urls.push_back(wf::JsonToNullableText(u).value_or(""));
      e->serverurl = std::move(urls);
    }
  }
  Text(o, "bulletinurl", e->bulletinurl);
  Text(o, "appkey", e->appkey);
  Text(o, "trackappkey", e->trackappkey);
  Text(o, "trackingIOappkey", e->trackingIOappkey);
  Text(o, "kochavaKey", e->kochavaKey);
  Text(o, "kochavaGUID", e->kochavaGUID);
  Text(o, "appsFlyeGUID", e->appsFlyeGUID);
  // Keys are matched letter for letter, so this spelling has to stay as the configuration has it.
  Text(o, "adjsutGUID", e->adjsutGUID);
  // The number and flag converters run only for keys that are present; an absent one leaves the
  // field's default.
  if (const wf::Json* v = wf::Find(o, "usertype")) e->usertype = wf::JsonToUInt32(*v);
  if (const wf::Json* v = wf::Find(o, "hide2000")) e->hide2000 = wf::JsonToInt32(*v);
  Text(o, "sdkinfo", e->sdkinfo);
  Text(o, "paycburl", e->paycburl);
  Text(o, "orderurl", e->orderurl);
  Text(o, "pidurl", e->pidurl);
  if (const wf::Json* v = wf::Find(o, "hideGuide")) e->hideGuide = wf::JsonToInt32(*v);
  if (const wf::Json* v = wf::Find(o, "sdk")) e->sdk = wf::JsonToInt32(*v);
  Text(o, "vscfg", e->vscfg);
  Text(o, "deviceurl", e->deviceurl);
  if (const wf::Json* v = wf::Find(o, "isNoUpdate")) e->isNoUpdate = wf::JsonToBool(*v);
  Text(o, "noRestartAssetsvs", e->noRestartAssetsvs);
  return e;
}

}  // namespace game

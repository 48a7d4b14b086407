/*
 * Passes values, described objects and ready trees through wf's JSON layer, in both directions.
 */
#include "core/json_helper.h"

#include <nlohmann/json.hpp>

#include "platform/base/type_info.h"
#include "platform/base/value.h"

namespace game {

std::string JSON::stringify(const wf::Value& obj) { return wf::DumpCompact(wf::ValueToJson(obj)); }

std::string JSON::stringify(const void* obj, const wf::TypeInfo& type) {
  return wf::DumpCompact(wf::ObjectToJson(obj, type));
}

std::string JSON::stringify(const wf::Json& obj) { return wf::DumpCompact(obj); }

// The void pointer carries no type of its own: `out` must point to an object that `type`
// describes.
void JSON::Fill(std::string_view json, void* out, const wf::TypeInfo& type) {
  wf::JsonToObject(wf::ParseJson(json), out, type);
}

std::shared_ptr<wf::Object> JSON::parse(std::string_view json, const wf::TypeInfo& type) {
  // Parsed before the type is looked at, so malformed text throws even when the result would have
  // been null.
  wf::Json tree = wf::ParseJson(json);
  if (!type.construct) return nullptr;
  std::shared_ptr<wf::Object> out = type.construct();
  if (out) wf::JsonToObject(tree, out.get(), type);
  return out;
}

}  // namespace game

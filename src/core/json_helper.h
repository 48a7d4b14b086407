// The two JSON operations the client and the script layer share: an object to compact text, and text to an
// object of a described type (keys matched by name, then by name in any letter case; keys without a field are
// ignored).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace wf {
class Object;
class TypeInfo;
class Value;
}  // namespace wf

namespace game {

class JSON {
 public:
  static std::string stringify(const wf::Value& obj);
  static std::string stringify(const void* obj, const wf::TypeInfo& type);
  static std::string stringify(const wf::Json& obj);

  // A new object of the described type read from the text; a syntax error or a mistyped value throws
  // wf::FormatError. Null when the type cannot be made from nothing.
  static std::shared_ptr<wf::Object> parse(std::string_view json, const wf::TypeInfo& type);
  template <class T>
  static T parse(std::string_view json, const wf::TypeInfo& type) {
    T out{};
    Fill(json, &out, type);
    return out;
  }

 private:
  static void Fill(std::string_view json, void* out, const wf::TypeInfo& type);
};

}  // namespace game

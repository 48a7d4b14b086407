// Boxed values as formatting arguments. Kept apart so that text formatting links without the boxed type.
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/base/value.h"

namespace wf {

TextArg TextArg::From(const Value& v) {
  if (v.enumType()) return Enum(v.AsInt(), *v.enumType());
  switch (v.kind()) {
    case ValueKind::None: return TextArg();
    case ValueKind::Int: return Int(v.AsInt());
    case ValueKind::UInt: return UInt(v.AsUInt());
    case ValueKind::Float: return Single(v.AsFloat());
    case ValueKind::Bool: return Bool(v.AsBool());
    case ValueKind::Text: return Text(v.AsText());
    case ValueKind::Double: return Double(v.AsDouble());
    case ValueKind::Long: return Int(v.AsLong(), 64);
    case ValueKind::Date: {
      DateTime date = v.AsDate();
      return Date(date.ticks, static_cast<std::uint8_t>(date.kind), date.offsetMinutes);
    }
    case ValueKind::Object:
      // An object held by share (a script value among them) may write itself under the item's format; a scene
      // object, held only weakly, prints its plain text.
      if (auto owned = v.AsShared()) {
        const TypeInfo* type = owned->GetTypeInfo();
        return Of(std::move(owned), type ? type->name() : "Object");
      }
      return Text(v.ToText());
    default: return Text(v.ToText());
  }
}

std::string FormatPositional(std::string_view format, std::span<const Value> args) {
  return FormatPositional(format, args, nullptr);
}

std::string FormatPositional(std::string_view format, std::span<const Value> args, const ItemFormatter* custom) {
  std::vector<TextArg> converted;
  converted.reserve(args.size());
  for (const Value& v : args) converted.push_back(TextArg::From(v));
  return FormatPositional(format, std::span<const TextArg>(converted), custom);
}

}  // namespace wf

#include "platform/script/script_api_writer.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "platform/base/type_info.h"

namespace wf {

namespace {

const std::set<std::string>& Keywords() {
  static const auto* words = new std::set<std::string>{
      "abstract", "as",      "base",    "bool",       "break",    "byte",     "case",      "catch",     "char",
      "checked",  "class",   "const",   "continue",   "decimal",  "default",  "delegate",  "do",        "double",
      "else",     "enum",    "event",   "explicit",   "extern",   "false",    "finally",   "fixed",     "float",
      "for",      "foreach", "goto",    "if",         "implicit", "in",       "int",       "interface", "internal",
      "is",       "lock",    "long",    "namespace",  "new",      "null",     "object",    "operator",  "out",
      "override", "params",  "private", "protected",  "public",   "readonly", "ref",       "return",    "sbyte",
      "sealed",   "short",   "sizeof",  "stackalloc", "static",   "string",   "struct",    "switch",    "this",
      "throw",    "true",    "try",     "typeof",     "uint",     "ulong",    "unchecked", "unsafe",    "ushort",
      "using",    "virtual", "void",    "volatile",   "while"};
  return *words;
}

std::string Id(const std::string& name) { return Keywords().count(name) ? "@" + name : name; }

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string CsType(ValueKind kind, const TypeInfo* type) {
  switch (kind) {
    case ValueKind::Int: return type && type->kind() == TypeKind::Enum ? Id(type->name()) : "int";
    case ValueKind::UInt: return "uint";
    case ValueKind::Float: return "float";
    case ValueKind::Bool: return "bool";
    case ValueKind::Text: return "string";
    case ValueKind::Vector: return "Vector3";
    // A static class has no instances, so what a script is handed of it stays an object.
    case ValueKind::Object:
      return type && type->kind() != TypeKind::Enum && type->kind() != TypeKind::Static ? Id(type->name()) : "object";
    case ValueKind::Array: return "NativeList";
    case ValueKind::Double: return "double";
    case ValueKind::Long: return "long";
    case ValueKind::Quaternion: return "Quaternion";
    case ValueKind::Bytes: return "byte[]";
    case ValueKind::Colour: return "Color";
    case ValueKind::Date: return "System.DateTime";
    case ValueKind::None: return "object";
  }
  return "object";
}

// A native call through the wrapper's handle, then the wrapper kept alive to the call's end: the handle is a plain
// number, and a wrapper that nothing else holds could otherwise be finalized, and its native slot released for
// another object, while the call is still using it.
std::string Through(const std::string& result, const std::string& call) {
  if (result.empty()) return call + "; global::System.GC.KeepAlive(this);";
  return "var r = " + call + "; global::System.GC.KeepAlive(this); return r;";
}

// The accessor pair of a field by its kind: the typed calls avoid boxing.
void WriteField(std::ostream& out, const FieldInfo& f, int index) {
  std::string type = CsType(f.kind, f.type ? f.type : DescribedObjectType(f.objectType));
  std::string id = "F" + std::to_string(index);
  out << "  static readonly int " << id << " = Native.MemberId(T, " << Quote(f.name) << ", -1);\n";
  out << "  public " << type << " " << Id(f.name) << " {\n";
  bool isEnum = f.kind == ValueKind::Int && f.type && f.type->kind() == TypeKind::Enum;
  switch (f.kind) {
    case ValueKind::Int:
    case ValueKind::UInt:
    case ValueKind::Float:
    case ValueKind::Bool: {
      std::string call = f.kind == ValueKind::Int     ? "Int"
                         : f.kind == ValueKind::UInt  ? "UInt"
                         : f.kind == ValueKind::Float ? "Float"
                                                      : "Bool";
      out << "    get { "
          << Through(type, (isEnum ? "(" + type + ")" : "") + "Native.Get" + call + "(handle, " + id + ")") << " }\n";
      if (!f.readOnly)
        out << "    set { "
            << Through("", "Native.Set" + call + "(handle, " + id + ", " + (isEnum ? "(int)" : "") + "value)")
            << " }\n";
      break;
    }
    case ValueKind::Vector:
      out << "    get { Vector3 v; " << Through("", "Native.GetVector(handle, " + id + ", out v)") << " return v; }\n";
      if (!f.readOnly) out << "    set { " << Through("", "Native.SetVector(handle, " + id + ", ref value)") << " }\n";
      break;
    default:
      out << "    get { " << Through(type, "(" + type + ")Native.GetValue(handle, " + id + ")") << " }\n";
      if (!f.readOnly) out << "    set { " << Through("", "Native.SetValue(handle, " + id + ", value)") << " }\n";
      break;
  }
  out << "  }\n";
}

void WriteMethod(std::ostream& out, const MethodInfo& m, int index, bool inStaticClass) {
  std::string id = "M" + std::to_string(index);
  out << "  static readonly int " << id << " = Native.MemberId(T, " << Quote(m.name) << ", " << m.arity() << ");\n";
  std::string result = m.hasResult ? CsType(m.result, DescribedObjectType(m.resultType)) : "void";
  const bool isStatic = m.isStatic || inStaticClass;
  out << "  public " << (isStatic ? "static " : "") << result << " " << Id(m.name) << "(";
  for (int i = 0; i < m.arity(); ++i) out << (i ? ", " : "") << CsType(m.params[i], nullptr) << " a" << i;
  out << ") {\n    ";
  std::string call = std::string(result != "void" ? "(" + result + ")" : "") + "Native.Call(" +
                     (isStatic ? "0" : "handle") + ", " + id + ", new object[] {";
  for (int i = 0; i < m.arity(); ++i) call += (i ? ", a" : "a") + std::to_string(i);
  call += "})";
  if (isStatic)
    out << (result != "void" ? "return " : "") << call << ";";
  else
    out << Through(result != "void" ? result : "", call);
  out << "\n  }\n";
}

void WriteEnum(std::ostream& out, const TypeInfo& t) {
  // A flag set with members past 32 bits is a long enumeration.
  const bool wide = std::any_of(t.enumEntries().begin(), t.enumEntries().end(), [](const EnumEntry& e) {
    return e.value < std::numeric_limits<std::int32_t>::min() || e.value > std::numeric_limits<std::int32_t>::max();
  });
  out << "public enum " << Id(t.name()) << (wide ? " : long" : "") << " {\n";
  for (const auto& e : t.enumEntries()) out << "  " << Id(e.name) << " = " << e.value << ",\n";
  out << "}\n\n";
}

void WriteClass(std::ostream& out, const TypeInfo& t) {
  bool isStatic = t.kind() == TypeKind::Static;
  std::string name = Id(t.name());
  if (isStatic) {
    out << "public static partial class " << name << " {\n";
  } else {
    out << "public partial class " << name << " : " << (t.base() ? Id(t.base()->name()) : "NativeObject") << " {\n";
  }
  // A class with no members and no constructor (a manager scripts only hold) has no use for its type id.
  if (isStatic || t.construct || !t.fields().empty() || !t.methods().empty())
    out << "  static readonly int T = Native.TypeId(" << Quote(t.name()) << ");\n";
  if (!isStatic) {
    out << "  protected " << name << "(bool wrapped) : base(wrapped) {}\n";
    if (t.construct) out << "  public " << name << "() : base(true) { Construct(T); }\n";
  }
  int index = 0;
  if (!isStatic)
    for (const FieldInfo& f : t.fields()) WriteField(out, f, index++);
  std::set<std::pair<std::string, int>> seen;
  std::set<std::string> fieldNames;
  for (const FieldInfo& f : t.fields()) fieldNames.insert(f.name);
  // Accessor pairs (get_X with no argument, set_X with one) read as properties on the script side, as scripts
  // write them: EventNameMgr.GUIDE_START, ShowError.isShow = true.
  for (const MethodInfo& m : t.methods()) {
    if (m.arity() != 0 || !m.hasResult || m.name.rfind("get_", 0) != 0) continue;
    std::string prop = m.name.substr(4);
    if (prop.empty() || fieldNames.count(prop) || !seen.insert({m.name, 0}).second) continue;
    const MethodInfo* setter = t.FindMethod("set_" + prop, 1);
    if (setter && setter->isStatic != m.isStatic) setter = nullptr;
    bool isStaticMember = m.isStatic || isStatic;
    std::string type = CsType(m.result, DescribedObjectType(m.resultType));
    std::string self = isStaticMember ? "0" : "handle";
    std::string getId = "M" + std::to_string(index++);
    out << "  static readonly int " << getId << " = Native.MemberId(T, " << Quote(m.name) << ", 0);\n";
    std::string setId;
    if (setter && seen.insert({setter->name, 1}).second) {
      setId = "M" + std::to_string(index++);
      out << "  static readonly int " << setId << " = Native.MemberId(T, " << Quote(setter->name) << ", 1);\n";
    }
    out << "  public " << (isStaticMember ? "static " : "") << type << " " << Id(prop) << " {\n";
    const std::string get = "(" + type + ")Native.Call(" + self + ", " + getId + ", new object[] {})";
    const std::string set = "Native.Call(" + self + ", " + setId + ", new object[] {value})";
    out << "    get { " << (isStaticMember ? "return " + get + ";" : Through(type, get)) << " }\n";
    if (!setId.empty()) out << "    set { " << (isStaticMember ? set + ";" : Through("", set)) << " }\n";
    out << "  }\n";
  }
  for (const MethodInfo& m : t.methods())
    if (seen.insert({m.name, m.arity()}).second) WriteMethod(out, m, index++, isStatic);
  out << "}\n\n";
}

}  // namespace

void WriteScriptApi(const TypeRegistry& registry, std::ostream& out) {
  out << "// Generated from the native type descriptions at build time. Do not edit.\n"
         "namespace Wavefall {\n\n";
  for (const auto& type : registry.all())
    if (type->kind() == TypeKind::Enum) WriteEnum(out, *type);
  for (const auto& type : registry.all())
    if (type->kind() != TypeKind::Enum) WriteClass(out, *type);
  out << "}\n";
}

}  // namespace wf

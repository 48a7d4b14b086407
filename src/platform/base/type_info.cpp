/*
 * Answers lookups over the type descriptions by walking plain lists in the order they were filled.
 * Member searches start at the type itself and climb the base chain, so a derived member hides a
 * base one of the same name. The registry owns the descriptions and finds them by name or by C++
 * type.
 */
#include "platform/base/type_info.h"

#include "platform/base/application.h"
#include "platform/base/error.h"

namespace wf {

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

// Name and count must both match, so a derived method with one argument does not hide a base
// namesake with two.
const MethodInfo* TypeInfo::FindMethod(std::string_view name, int arity) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& m : t->methods_)
      if (m.name == name && m.arity() == arity) return &m;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& m : t->methods_)
      if (m.name == name) return &m;
  return nullptr;
}

const char* TypeInfo::EnumName(std::int32_t value) const {
  for (const auto& e : enumEntries_)
    if (e.value == value) return e.name.c_str();
  return nullptr;
}

// An unknown name leaves out untouched.
bool TypeInfo::EnumValue(std::string_view name, std::int32_t& out) const {
  for (const auto& e : enumEntries_)
    if (e.name == name) {
      out = static_cast<std::int32_t>(e.value);
      return true;
    }
  return false;
}

TypeRegistry& TypeRegistry::Instance() { return Lazy<TypeRegistry>(); }

const TypeInfo* DescribedObjectType(const std::optional<std::type_index>& type) {
  return type ? TypeRegistry::Instance().FindByType(*type) : nullptr;
}

// typeid on the dereferenced object gives its most derived class; one that was never bound yields
// null, even when its base is described.
const TypeInfo* Object::GetTypeInfo() const { return TypeRegistry::Instance().FindByType(typeid(*this)); }

TypeInfo& TypeRegistry::Add(std::string name, TypeKind kind) {
  // Two descriptions under one name would route messages and templates to whichever came first.
  if (Find(name)) throw Error("type described twice: " + name);
  // Each description has its own allocation, so references and base pointers to it stay valid as
  // the list grows.
  types_.push_back(std::make_unique<TypeInfo>(std::move(name), kind));
  return *types_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name() == name) return t.get();
  return nullptr;
}

namespace detail {
void CheckArity(std::string_view method, std::size_t expected, std::size_t given) {
  if (expected != given)
    throw Error(std::string(method) + " takes " + std::to_string(expected) + " argument(s), " + std::to_string(given) +
                " given");
}
}  // namespace detail

}  // namespace wf

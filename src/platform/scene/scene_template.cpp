/*
 * Turns JSON descriptions into trees of scene objects and copies trees that already exist. Parse
 * runs a Reader over the text and keeps the result as Nodes checked against the registered types,
 * with references left as paths or names until a tree exists. Both Instantiate functions go
 * through MakeTree, which fills an inactive root, and both settle references in a second pass,
 * because a reference may point at a part that is made later. Named objects come from the lookups
 * given to SetTemplateNameLookup, so a kind must be registered before a template that uses it is
 * instantiated.
 */
#include "platform/scene/scene_template.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/type_info.h"
#include "platform/scene/scene_internal.h"

namespace wf {

using Json = nlohmann::ordered_json;

// One object of the description, with its children held by value, so root_ owns the whole tree.
// The defaults stand for keys the JSON leaves out.
struct SceneTemplate::Node {
  // A reference a field takes when the tree is made: a place below the root, or an object known by name.
  struct RefSpec {
    std::string kind;       // "" for a child path, else the kind of named object ("shader")
    std::string path;       // the child path, or the name
    std::string component;  // a component type at that place, or "" for whatever fits
  };
  // Holds either a value or references. isRef goes with exactly one entry in refs, which
  // Instantiate reads as refs[0]; a null given to an object field leaves both flags false and
  // value empty, and the setter then receives that empty value.
  struct FieldSet {
    const FieldInfo* field = nullptr;
    Value value;
    bool isRef = false;      // one reference
    bool isRefList = false;  // a list of references
    std::vector<RefSpec> refs;
  };
  struct ComponentNode {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSet> fields;
  };
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position{0, 0, 0}, euler{0, 0, 0}, scale{1, 1, 1};
  std::vector<ComponentNode> components;
  std::vector<Node> children;
};

namespace {

// Checks the JSON while turning it into Nodes. The where argument grows with the depth, so a bad
// field is reported as, say, root.children[0].components[1].speed.
class Reader {
 public:
  explicit Reader(const std::string& source) : source_(source) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw Error("template " + source_ + ": " + where + ": " + what);
  }

  Vector3 ReadVector(const Json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 3) Fail(where, "expected [x, y, z]");
    Vector3 v;
    for (int i = 0; i < 3; ++i) {
      if (!j[static_cast<std::size_t>(i)].is_number()) Fail(where, "expected numbers");
      v[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
    return v;
  }

  Value ReadAny(const Json& j, const std::string& where) const {
    if (j.is_null()) return {};
    if (j.is_boolean()) return Value(j.get<bool>());
    // The JSON parser stores non-negative integers as unsigned. 7 passes on to the signed branch,
    // 3000000000 becomes a UInt and 5000000000 fails; testing this first also keeps huge values
    // from wrapping in the int64 read below.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > 2147483647u) {
      if (j.get<std::uint64_t>() > 4294967295u) Fail(where, "number out of range");
      return Value(j.get<std::uint32_t>());
    }
    if (j.is_number_integer()) {
      auto v = j.get<std::int64_t>();
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        Fail(where, "number out of range");
      return Value(static_cast<std::int32_t>(v));
    }
    if (j.is_number_float()) return Value(j.get<float>());
    if (j.is_string()) return Value(j.get<std::string>());
    // Without a declared kind, three items that begin with a number are taken as a Vector: [1, 2,
    // 3] is one, [1, 2] is an array, and [1, "a", 3] fails in ReadVector.
    if (j.is_array() && j.size() == 3 && j[0].is_number()) return Value(ReadVector(j, where));
    if (j.is_array()) {
      ValueArray items;
      for (const auto& item : j) items.push_back(ReadAny(item, where));
      return Value(std::move(items));
    }
    Fail(where, "unsupported value");
  }

  // The field's declared kind decides what is accepted, so 1 is fine for a Float but 1.5 fails for
  // an Int. Kind None leaves the choice to ReadAny.
  Value ReadKind(const FieldInfo& f, const Json& j, const std::string& where) const {
    switch (f.kind) {
      case ValueKind::None: return ReadAny(j, where);
      case ValueKind::Int: {
        if (j.is_string() && f.type && f.type->kind() == TypeKind::Enum) {
          std::int32_t v = 0;
          if (!f.type->EnumValue(j.get<std::string>(), v)) Fail(where, "no value named " + j.get<std::string>());
          return Value(v);
        }
        if (!j.is_number_integer()) Fail(where, "expected an integer");
        Value v = ReadAny(j, where);
        // ReadAny returns a UInt above 2147483647, which an Int field cannot hold.
        if (v.kind() != ValueKind::Int) Fail(where, "number out of range");
        return v;
      }
      case ValueKind::UInt:
        if (!j.is_number_unsigned() || j.get<std::uint64_t>() > 4294967295u)
          Fail(where, "expected an unsigned integer");
        return Value(j.get<std::uint32_t>());
      case ValueKind::Float:
        if (!j.is_number()) Fail(where, "expected a number");
        return Value(j.get<float>());
      case ValueKind::Bool:
        if (!j.is_boolean()) Fail(where, "expected true or false");
        return Value(j.get<bool>());
      case ValueKind::Text:
        if (!j.is_string()) Fail(where, "expected text");
        return Value(j.get<std::string>());
      case ValueKind::Vector: return Value(ReadVector(j, where));
      case ValueKind::Array: {
        if (!j.is_array()) Fail(where, "expected an array");
        ValueArray items;
        // Items are read without a declared kind. [1, 2, 3] gives three Ints here, since only
        // nested arrays reach the Vector rule in ReadAny: [[1, 2, 3]] gives an array with one
        // Vector.
        for (const auto& item : j) items.push_back(ReadAny(item, where));
        return Value(std::move(items));
      }
      case ValueKind::Double:
        if (!j.is_number()) Fail(where, "expected a number");
        return Value(j.get<double>());
      case ValueKind::Long:
        // Above the signed 64-bit maximum the conversion would wrap to a negative number.
        if (!j.is_number_integer() || (j.is_number_unsigned() && j.get<std::uint64_t>() > 9223372036854775807u))
          Fail(where, "expected a long integer");
        return Value(j.get<std::int64_t>());
      case ValueKind::Quaternion: {
        // Rotations are written as Euler angles in degrees, as an editor shows them.
        return Value(Euler(ReadVector(j, where)));
      }
      case ValueKind::Colour: {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(where, "expected a colour [r, g, b(, a)]");
        for (const auto& part : j)
          if (!part.is_number()) Fail(where, "expected a colour [r, g, b(, a)]");
        return Value(
            Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f});
      }
      case ValueKind::Object:
      case ValueKind::Bytes:
      case ValueKind::Date: break;
    }
    Fail(where, "unsupported field kind");
  }

  static bool IsRefList(const Json& j) {
    // Only the first item is looked at; ReadRef rejects any later one that is no reference. An
    // empty array is not a reference list and goes through ReadKind.
    return j.is_array() && !j.empty() && j[0].is_object() && (j[0].contains("ref") || IsNamed(j[0]));
  }

  // {"shader": "name"}: one text member other than "ref".
  static bool IsNamed(const Json& j) {
    return j.is_object() && j.size() == 1 && !j.contains("ref") && j.begin().value().is_string();
  }

  SceneTemplate::Node::RefSpec ReadRef(const Json& j, const std::string& where) const {
    SceneTemplate::Node::RefSpec ref;
    // {"shader": "glass"} gives kind "shader" and path "glass". The single-member rule keeps
    // {"ref": "a", "component": "T"} out of this branch.
    if (IsNamed(j)) {
      ref.kind = j.begin().key();
      ref.path = j.begin().value().get<std::string>();
      return ref;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
      Fail(where, "expected {\"ref\": \"child/path\"}, {\"kind\": \"name\"} or null");
    ref.path = j["ref"].get<std::string>();
    if (j.contains("component")) {
      if (!j["component"].is_string()) Fail(where, "\"component\" must be a type name");
      ref.component = j["component"].get<std::string>();
    }
    return ref;
  }

  SceneTemplate::Node::ComponentNode ReadComponent(const Json& j, const std::string& where) const {
    SceneTemplate::Node::ComponentNode out;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) Fail(where, "a component needs a \"type\"");
    std::string typeName = j["type"].get<std::string>();
    out.type = TypeRegistry::Instance().Find(typeName);
    if (!out.type || !out.type->create) Fail(where, "unknown component type " + typeName);
    if (j.contains("enabled")) {
      if (!j["enabled"].is_boolean()) Fail(where, "\"enabled\" must be true or false");
      out.enabled = j["enabled"].get<bool>();
    }
    if (!j.contains("fields")) return out;
    if (!j["fields"].is_object()) Fail(where, "\"fields\" must be an object");
    // The ordered JSON type keeps members as written, so Instantiate later calls the setters in
    // the order of the text.
    for (const auto& [key, value] : j["fields"].items()) {
      std::string at = where + "." + key;
      const FieldInfo* f = out.type->FindField(key);
      if (!f) Fail(at, typeName + " has no field " + key);
      if (f->readOnly || !f->set) Fail(at, "the field is read-only");
      SceneTemplate::Node::FieldSet set;
      set.field = f;
      if (f->kind == ValueKind::Object) {
        if (!value.is_null()) {
          set.isRef = true;
          set.refs.push_back(ReadRef(value, at));
        }
      } else if (f->kind == ValueKind::Array && IsRefList(value)) {
        set.isRefList = true;
        for (std::size_t i = 0; i < value.size(); ++i)
          set.refs.push_back(ReadRef(value[i], at + "[" + std::to_string(i) + "]"));
      } else {
        set.value = ReadKind(*f, value, at);
      }
      out.fields.push_back(std::move(set));
    }
    return out;
  }

  // Calls itself for the children. A missing key keeps the Node's default, while an unknown one
  // fails, so a misspelt key is reported rather than ignored.
  SceneTemplate::Node ReadNode(const Json& j, const std::string& where) const {
    if (!j.is_object()) Fail(where, "expected an object");
    SceneTemplate::Node node;
    for (const auto& [key, value] : j.items()) {
      std::string at = where + "." + key;
      if (key == "name" || key == "tag") {
        if (!value.is_string()) Fail(at, "expected text");
        (key == "name" ? node.name : node.tag) = value.get<std::string>();
      } else if (key == "layer") {
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 31)
          Fail(at, "expected a layer from 0 to 31");
        node.layer = value.get<int>();
      } else if (key == "active") {
        if (!value.is_boolean()) Fail(at, "expected true or false");
        node.active = value.get<bool>();
      } else if (key == "position") {
        node.position = ReadVector(value, at);
      } else if (key == "rotation") {
        node.euler = ReadVector(value, at);
      } else if (key == "scale") {
        node.scale = ReadVector(value, at);
      } else if (key == "components") {
        if (!value.is_array()) Fail(at, "expected an array");
        for (std::size_t i = 0; i < value.size(); ++i)
          node.components.push_back(ReadComponent(value[i], at + "[" + std::to_string(i) + "]"));
      } else if (key == "children") {
        if (!value.is_array()) Fail(at, "expected an array");
        for (std::size_t i = 0; i < value.size(); ++i)
          node.children.push_back(ReadNode(value[i], at + "[" + std::to_string(i) + "]"));
      } else {
        Fail(at, "unknown key");
      }
    }
    return node;
  }

 private:
  // A reference, so the string must outlive the Reader's use; Parse moves its source away only
  // after reading is done.
  const std::string& source_;
};

// Sets an object field to the first of the object, its transform and its components that the field accepts.
void SetObjectField(const FieldInfo& f, Component& target, SceneObject& object, const TypeInfo* wanted) {
  std::vector<Object*> candidates;
  // With no type asked for, the object itself is tried first, then its transform, then the
  // components in order; otherwise only components of the wanted type or derived from it.
  if (!wanted) {
    candidates.push_back(&object);
    candidates.push_back(&object.transform());
  }
  for (auto& c : object.components())
    if (c->IsAlive() && (!wanted || (c->GetTypeInfo() && c->GetTypeInfo()->IsA(*wanted))))
      candidates.push_back(c.get());
  for (Object* candidate : candidates) {
    // Finds a fit by trial: the field is set and read back, and a setter that does not take the
    // candidate shows by the field returning something else.
    f.set(&target, Value(Ref<Object>(candidate)));
    if (f.get(&target).AsObject() == candidate) return;
  }
  throw Error("no part of " + object.name() + " fits the field " + f.name);
}

// Creates the objects and components but sets no described fields; each component goes into made
// with its description, so that Instantiate can fill the fields once the whole tree exists.
void Build(const SceneTemplate::Node& node, SceneObject& object,
           std::vector<std::pair<Component*, const SceneTemplate::Node::ComponentNode*>>& made) {
  object.set_tag(node.tag);
  object.set_layer(node.layer);
  object.transform().set_localPosition(node.position);
  object.transform().set_localEulerAngles(node.euler);
  object.transform().set_localScale(node.scale);
  for (const auto& cn : node.components) {
    auto made_object = cn.type->create();
    auto* raw = dynamic_cast<Component*>(made_object.get());
    if (!raw) throw Error("type " + cn.type->name() + " is not a component");
    static_cast<void>(made_object.release());  // owned through raw from here on
    Component* c = object.Attach(std::unique_ptr<Component>(raw));
    // The tree is inactive and no Awake has run, so this only stores the flag.
    c->set_enabled(cn.enabled);
    made.emplace_back(c, &cn);
  }
  for (const auto& child : node.children) {
    auto* o = SceneObject::Create(child.name);
    // Parented before it gets components, so that these join the inactive tree and their Awake
    // waits.
    o->transform().SetParent(&object.transform(), false);
    if (!child.active) o->SetActive(false);
    Build(child, *o, made);
  }
}

// Makes the tree inactive while it is filled, so that Awake sees set fields, then gives it its own activity.
template <class Fill>
SceneObject* MakeTree(const std::string& name, bool active, Transform* parent, Fill&& fill) {
  // Only the root gets the suffix, and it adds up: copying Lamp(Clone) gives Lamp(Clone)(Clone).
  SceneObject* root = SceneObject::Create(name + "(Clone)");
  // Attach runs Awake at once on an active object, so this must come before fill.
  root->SetActive(false);
  try {
    fill(*root);
    // Joined to the parent only when complete. A failed fill leaves the parent untouched, and if
    // the parent lies inside the tree being copied, CopyTree does not walk into its own copy.
    if (parent) root->transform().SetParent(parent, false);
  } catch (...) {
    DestroyImmediate(root);
    throw;
  }
  // With active true, RefreshActive now gives Awake and OnEnable down the tree, unless the parent
  // is inactive; with false SetActive returns at once and they wait.
  root->SetActive(active);
  return root;
}

}  // namespace

SceneTemplate::SceneTemplate(std::unique_ptr<Node> root, std::string source)
    : root_(std::move(root)), source_(std::move(source)) {}
SceneTemplate::~SceneTemplate() = default;

const std::string& SceneTemplate::name() const { return root_->name; }

std::vector<std::pair<std::string, std::string>> SceneTemplate::NamedObjects() const {
  std::vector<std::pair<std::string, std::string>> named;
  std::vector<const Node*> pending = {root_.get()};
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    for (const auto& component : node->components)
      for (const auto& set : component.fields)
        for (const auto& ref : set.refs) {
          if (ref.kind.empty()) continue;
          std::pair<std::string, std::string> entry(ref.kind, ref.path);
          if (std::find(named.begin(), named.end(), entry) == named.end()) named.push_back(std::move(entry));
        }
    // Pushed in reverse because the stack gives back the last first: for children A and B, A is
    // visited next.
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) pending.push_back(&*child);
  }
  return named;
}

std::shared_ptr<const SceneTemplate> SceneTemplate::Parse(std::string_view json, std::string source) {
  Json doc;
  try {
    doc = Json::parse(json);
  } catch (const Json::exception& e) {
    throw Error("template " + source + ": " + e.what());
  }
  Reader reader(source);
  auto root = std::make_unique<Node>(reader.ReadNode(doc, "root"));
  return std::make_shared<const SceneTemplate>(std::move(root), std::move(source));
}

namespace {

// Looks the type up when a tree is made, not in Parse, so an unknown component name in a reference
// shows only at Instantiate.
const TypeInfo* Wanted(const SceneTemplate& source, const SceneTemplate::Node::RefSpec& ref) {
  if (ref.component.empty()) return nullptr;
  const TypeInfo* wanted = TypeRegistry::Instance().Find(ref.component);
  if (!wanted) throw Error("template " + source.source() + ": unknown component type " + ref.component);
  return wanted;
}

std::map<std::string, TemplateNameLookup, std::less<>>& NameLookups() {
  // Created on first use, so a kind can be registered during static initialisation, whatever order
  // the files are initialised in.
  static std::map<std::string, TemplateNameLookup, std::less<>> lookups;
  return lookups;
}

// The object a reference names: the scene object at a child path, or a named object of its kind.
Object* Resolve(const SceneTemplate& source, SceneObject& root, const FieldInfo& field,
                const SceneTemplate::Node::RefSpec& ref) {
  if (!ref.kind.empty()) {
    auto lookup = NameLookups().find(ref.kind);
    if (lookup == NameLookups().end())
      throw Error("template " + source.source() + ": nothing is known by " + ref.kind + " for " + field.name);
    Object* found = lookup->second(ref.path);
    if (!found) throw Error("template " + source.source() + ": no " + ref.kind + " " + ref.path + " for " + field.name);
    return found;
  }
  // Paths count from the root of the template, not from the object that holds the field: a
  // component on child a reaches its child b as "a/b". An empty path is the root.
  Transform* at = ref.path.empty() ? &root.transform() : root.transform().Find(ref.path);
  if (!at) throw Error("template " + source.source() + ": no child " + ref.path + " for " + field.name);
  // Without a kind the result is a SceneObject, which the casts in Instantiate rely on.
  return &at->gameObject();
}

// In a list, an entry names a component only when asked to; otherwise it is the scene object itself.
Component* FirstFitting(SceneObject& object, const TypeInfo* wanted) {
  if (!wanted) return nullptr;
  for (auto& c : object.components())
    if (c->IsAlive() && c->GetTypeInfo() && c->GetTypeInfo()->IsA(*wanted)) return c.get();
  throw Error("no component " + wanted->name() + " on " + object.name());
}

}  // namespace

void SetTemplateNameLookup(std::string_view kind, TemplateNameLookup lookup) {
  // A second lookup for the same kind replaces the first.
  NameLookups().insert_or_assign(std::string(kind), lookup);
}

SceneObject* Instantiate(const SceneTemplate& source, Transform* parent) {
  const auto& node = *source.root_;
  return MakeTree(node.name, node.active, parent, [&](SceneObject& root) {
    std::vector<std::pair<Component*, const SceneTemplate::Node::ComponentNode*>> made;
    Build(node, root, made);
    // Runs after Build has made every object and component, so a field may refer to a part that
    // comes later in the text.
    for (auto& [component, cn] : made) {
      for (const auto& set : cn->fields) {
        if (!set.isRef && !set.isRefList) {
          set.field->set(component, set.value);
          continue;
        }
        if (set.isRef) {
          Object* target = Resolve(source, root, *set.field, set.refs[0]);
          // A named object is passed on as it is, while a child path still needs SetObjectField to
          // choose between the object and its components.
          if (!set.refs[0].kind.empty())
            set.field->set(component, Value(Ref<Object>(target)));
          else
            SetObjectField(*set.field, *component, *static_cast<SceneObject*>(target), Wanted(source, set.refs[0]));
          continue;
        }
        ValueArray items;
        for (const auto& ref : set.refs) {
          Object* target = Resolve(source, root, *set.field, ref);
          if (ref.kind.empty())
            if (Component* c = FirstFitting(*static_cast<SceneObject*>(target), Wanted(source, ref))) target = c;
          items.push_back(Value(Ref<Object>(target)));
        }
        set.field->set(component, Value(std::move(items)));
      }
    }
  });
}

namespace {

// Makes the copies and records each original with its counterpart in map. Copied fields still
// refer to the originals at this point; Remap settles them once the map is complete.
void CopyTree(const SceneObject& from, SceneObject& to, std::map<const Object*, Object*>& map,
              std::vector<Component*>& copies) {
  map[&from] = &to;
  map[&from.transform()] = &to.transform();
  to.set_tag(from.tag());
  to.set_layer(from.layer());
  to.hideFlags = from.hideFlags;
  to.transform().set_localPosition(from.transform().localPosition());
  to.transform().set_localRotation(from.transform().localRotation());
  to.transform().set_localScale(from.transform().localScale());
  for (auto& c : from.components()) {
    if (!c->IsAlive() || dynamic_cast<const Transform*>(c.get())) continue;
    const TypeInfo* type = c->GetTypeInfo();
    std::unique_ptr<Object> made = type && type->create ? type->create() : nullptr;
    auto* raw = dynamic_cast<Component*>(made.get());
    if (!raw) {
      // Such a component does not enter the map, so references to it go on naming the original.
      AppLog::Instance().Warning("Instantiate: a component of " + from.name() +
                                 " has no description and is not copied");
      continue;
    }
    static_cast<void>(made.release());  // owned through raw from here on
    Component* copy = to.Attach(std::unique_ptr<Component>(raw));
    // Goes up through the base types, so that fields described there are copied as well.
    for (const TypeInfo* t = type; t; t = t->base())
      for (const auto& f : t->fields())
        if (!f.readOnly && f.set && f.get) f.set(copy, f.get(c.get()));
    copy->set_enabled(c->enabled());
    map[c.get()] = copy;
    copies.push_back(copy);
  }
  for (int i = 0; i < from.transform().childCount(); ++i) {
    const SceneObject& child = from.transform().GetChild(i)->gameObject();
    if (!child.IsAlive()) continue;
    auto* o = SceneObject::Create(child.name());
    o->transform().SetParent(&to.transform(), false);
    if (!child.activeSelf()) o->SetActive(false);
    CopyTree(child, *o, map, copies);
  }
}

Value Remap(const Value& v, const std::map<const Object*, Object*>& map) {
  if (v.kind() == ValueKind::Object) {
    // A target outside the copied tree is not in the map and stays shared with the original; a
    // mapped one is replaced by its copy.
    auto it = map.find(v.AsRef<Object>().Raw());
    return it == map.end() ? v : Value(Ref<Object>(it->second));
  }
  if (v.kind() == ValueKind::Array) {
    ValueArray items;
    // Arrays are rebuilt item by item, so references nested at any depth are replaced.
    for (const auto& item : v.AsArray()) items.push_back(Remap(item, map));
    return Value(std::move(items));
  }
  return v;
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
  if (!original.IsAlive()) throw MissingReferenceError("cannot copy the destroyed object " + original.name());
  return MakeTree(original.name(), original.activeSelf(), parent, [&](SceneObject& root) {
    std::map<const Object*, Object*> map;
    std::vector<Component*> copies;
    CopyTree(original, root, map, copies);
    // The second pass touches only kinds that can hold a reference; None is included because such
    // a field takes values of varying kinds.
    for (Component* copy : copies)
      for (const TypeInfo* t = copy->GetTypeInfo(); t; t = t->base())
        for (const auto& f : t->fields())
          if (!f.readOnly && f.set && f.get &&
              (f.kind == ValueKind::Object || f.kind == ValueKind::Array || f.kind == ValueKind::None))
            f.set(copy, Remap(f.get(copy), map));
  });
}

}  // namespace wf

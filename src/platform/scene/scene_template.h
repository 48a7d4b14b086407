// Templates: a scene-object tree described in JSON, and copies of live trees. Components are named by their type
// description and filled through its fields, so nothing is bound by hand twice.
//
//   {"name": "Hero", "tag": "Player", "layer": 8, "active": true,
//    "position": [0, 0, 1], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Mover", "enabled": true,
//                    "fields": {"speed": 2.5, "target": {"ref": "Arm/Hand", "component": "Grip"}}}],
//    "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]}
//
// "rotation" is Euler degrees. A reference names a place below the template's root by child path ("" is the root)
// and, optionally, a component there by its type's name; without one, the field takes the object, its transform or
// its first component that fits. A list field takes a list of references, each entry the object at its place (or
// the named component there). An object that lives outside any tree and is known by name is named by its kind:
// {"shader": "Wavefall/Bloom"}. An enumeration field takes its value's name or number.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wf {

class Object;
class SceneObject;
class Transform;

// Finds an object of one kind by its name, or null. The layer that owns the kind installs it once.
using TemplateNameLookup = Object* (*)(std::string_view name);
void SetTemplateNameLookup(std::string_view kind, TemplateNameLookup lookup);

class SceneTemplate {
 public:
  // Throws wf::Error naming `source` for broken JSON, an unknown component type or field, or a value of the wrong
  // kind.
  static std::shared_ptr<const SceneTemplate> Parse(std::string_view json, std::string source);

  const std::string& source() const { return source_; }
  const std::string& name() const;
  // Each object the template names by kind, as (kind, name), in the template's order; repeats are listed once.
  std::vector<std::pair<std::string, std::string>> NamedObjects() const;

  struct Node;
  SceneTemplate(std::unique_ptr<Node> root, std::string source);
  ~SceneTemplate();

 private:
  friend SceneObject* Instantiate(const SceneTemplate&, Transform*);
  std::unique_ptr<Node> root_;
  std::string source_;
};

// A new tree made from the template, under `parent` or at the active scene's root, named as the template's root
// with "(Clone)" appended as copies are. Fields are set before Awake runs.
SceneObject* Instantiate(const SceneTemplate& source, Transform* parent = nullptr);
// A deep copy of a live tree: described components are copied field by field, and references into the original
// tree are remapped to the copy. Components without a description are left out, with a warning.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);

}  // namespace wf

// Helpers the result panels share: nodes by path below a panel, placing a node by local y, and the items of a
// comma-separated text laid into a fixed number of slots.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/value.h"
#include "platform/scene/scene_object.h"

namespace game::float_nodes {

inline wf::SceneObject* NodeAt(wf::SceneObject* root, std::string_view path) {
  if (!root) return nullptr;
  wf::Transform* t = root->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}
inline wf::Ref<wf::SceneObject> ObjectRef(wf::SceneObject* root, std::string_view path) {
  return wf::Ref<wf::SceneObject>(NodeAt(root, path));
}
template <class T>
wf::Ref<T> Find(wf::SceneObject* root, std::string_view path) {
  wf::SceneObject* o = NodeAt(root, path);
  return wf::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}
template <class T>
std::vector<wf::Ref<T>> AllBelow(wf::SceneObject* node) {
  std::vector<wf::Ref<T>> out;
  if (node)
    for (T* c : node->GetComponentsInChildren<T>(true)) out.emplace_back(c);
  return out;
}

template <class R>
wf::SceneObject* ObjectOf(const wf::Ref<R>& ref) {
  if constexpr (std::is_same_v<R, wf::SceneObject>) {
    return ref.Alive();
  } else {
    R* c = ref.Alive();
    return c ? &c->gameObject() : nullptr;
  }
}
template <class R>
void SetActive(const wf::Ref<R>& ref, bool active) {
  if (wf::SceneObject* o = ObjectOf(ref)) o->SetActive(active);
}
template <class R>
void SetLocal(const wf::Ref<R>& ref, wf::Vector3 pos) {
  if (wf::SceneObject* o = ObjectOf(ref)) o->transform().set_localPosition(pos);
}
// Keeps the node's local x; z becomes 0.
template <class R>
void SetLocalY(const wf::Ref<R>& ref, float y) {
  if (wf::SceneObject* o = ObjectOf(ref)) o->transform().set_localPosition({o->transform().localPosition().x, y, 0});
}
template <class R>
float LocalY(const wf::Ref<R>& ref) {
  wf::SceneObject* o = ObjectOf(ref);
  return o ? o->transform().localPosition().y : 0.0f;
}
template <class R>
void SetScale(const wf::Ref<R>& ref, float s) {
  if (wf::SceneObject* o = ObjectOf(ref)) o->transform().set_localScale({s, s, s});
}

// The items of a comma-separated text, empty ones dropped, in `count` slots that start empty. More items than
// slots abandon the show.
std::vector<std::string> Slots(const std::string& text, std::size_t count, std::string_view what);
inline std::string Lines(const std::vector<std::string>& slots, std::size_t first, std::size_t second) {
  return slots[first] + "\n" + slots[second];
}
// Empty text or no value at all.
inline bool IsBlank(const wf::Value& v) { return v.IsNone() || v.ToText().empty(); }
// A value read as a text; nothing reads as empty.
inline std::string Text(const wf::Value& v) { return v.IsNone() ? std::string() : v.ToText(); }

void SetText(const wf::Ref<wf::UILabel>& label, const std::string& text);
void PlaySound(std::int32_t id);

}  // namespace game::float_nodes

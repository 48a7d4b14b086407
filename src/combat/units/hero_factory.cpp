/*
 * Turns a hero id into a class name by asking the type registry for "Hero" plus the hero's name or
 * number, and falls back on the attack type when nothing is registered.
 */
#include "combat/units/hero_factory.h"

#include <map>
#include <mutex>

#include "platform/base/application.h"
#include "platform/base/type_info.h"

namespace game {

namespace {

// Null makes Create use the number instead: id 1 asks for "HeroZhurong", id 7 for "Hero7".
const char* HeroIdName(std::int32_t id) {
  switch (static_cast<HeroFactory::HeroID>(id)) {
    case HeroFactory::HeroID::Zhurong: return "Zhurong";
    case HeroFactory::HeroID::Guanyu: return "Guanyu";
    case HeroFactory::HeroID::Zhaoyun: return "Zhaoyun";
    case HeroFactory::HeroID::Huangzhong: return "Huangzhong";
  }
  return nullptr;
}

// Type name to type; an empty entry is looked up again on the next call.
struct LookupTable {
  std::mutex lock;
  std::map<std::string, const wf::TypeInfo*> types;
};

}  // namespace

std::string HeroFactory::Create(std::int32_t id, std::int32_t atktype) {
  const char* member = HeroIdName(id);
  const std::string name = "Hero" + (member ? std::string(member) : std::to_string(id));
  auto& lookupType = wf::Lazy<LookupTable>();
  const wf::TypeInfo* type = nullptr;
  {
    // The table is shared by all callers, so finding, filling and reading the entry happen under
    // one lock.
    std::lock_guard<std::mutex> guard(lookupType.lock);
    auto& stored = lookupType.types[name];
    if (!stored) stored = wf::TypeRegistry::Instance().Find(name);
    type = stored;
  }
  if (type) return name;
  return atktype != 0 ? "RemoteHero" : "Hero";
}

}  // namespace game

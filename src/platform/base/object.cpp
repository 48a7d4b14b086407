/*
 * Gives each object an instance id and a shared Liveness record when built, and flags that record
 * on destruction so that remaining Refs notice.
 */
#include "platform/base/object.h"

#include "platform/base/application.h"

namespace wf {

namespace {
struct InstanceIds {
  int next = 1;
};
}  // namespace

int NextInstanceId() { return Lazy<InstanceIds>().next++; }

Object::Object() : life_(std::make_shared<Liveness>()), instanceId_(NextInstanceId()) {}

Object::~Object() {
  life_->alive = false;
  life_->freed = true;
}

std::optional<std::string> Object::FormatText(std::string_view) const { return std::nullopt; }

}  // namespace wf

#include "platform/base/culture.h"

namespace wf {

namespace {
thread_local const CultureRules* current = nullptr;  // none: the invariant culture
}  // namespace

// Read from any thread, worker threads at exit included: made once and never destroyed.
const CultureRules& InvariantRules() {
  static const auto* rules = new CultureRules();
  return *rules;
}

const CultureRules& CurrentRules() { return current ? *current : InvariantRules(); }

CultureScope::CultureScope(const CultureRules& rules) : previous_(current) { current = &rules; }
CultureScope::~CultureScope() { current = previous_; }

}  // namespace wf

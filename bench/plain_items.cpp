/*
 * MakeDrifter hands out a heap-allocated item through its base class; each Update moves it 0.01
 * along z.
 */
#include "plain_items.h"

#include "platform/base/maths.h"

namespace bench {

namespace {
struct PlainDrifter : PlainItem {
  wf::Vector3 position{0, 0, 0};
  void Update() override { position = position + wf::Vector3(0, 0, 0.01f); }
};
}  // namespace

std::unique_ptr<PlainItem> MakeDrifter() { return std::make_unique<PlainDrifter>(); }

}  // namespace bench

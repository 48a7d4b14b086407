// The long-lived payment managers the service locator builds: the product table and the two receipt queues.
// Only what the locator's build needs is here yet; their behaviour waits for the server connection and payments
// work.
#pragma once

namespace game {

class ProductsCfgMgr {
 public:
  ProductsCfgMgr() = default;
};

class PelkoPayMgr {
 public:
  PelkoPayMgr() = default;
};

class GooglePayMgr {
 public:
  GooglePayMgr() = default;
};

}  // namespace game

// The overseas edition's store purchases: each is posted to the edition's order server until it accepts it, then
// the host app consumes it and reports the consumption, which ends the purchase here. The queue is in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus.h"
#include "platform/base/object.h"
#include "platform/http/http_request.h"

namespace game {

class UrlLoader;
template <class T>
class UpdateTick;

class GooglePayMgr {
 public:
  static constexpr std::uint32_t MAX_REQUEST = 4;

  class PayInfo {
   public:
    // Items 0 to 7; throws wf::Error for fewer than eight.
    void Parse(const std::vector<std::string>& strArr);
    void MainInfoAdd();
    void BuildOrderParamForm(const std::vector<std::string>& strArr);
    bool CanRequest() const;
    void OnRequest();

    float requestTime = 0;
    std::uint32_t requestCount = 0;
    std::string orderid, packageName, productId, purchaseTime, purchaseState, purchaseToken, signture, extra;
    std::string mainInfo;
    wf::HttpFields form;
  };

  GooglePayMgr();
  ~GooglePayMgr();
  void EnterGame(ZEvent& ev);
  void Pay2Server(const std::vector<std::string>& strArr);
  void AddPayInfo(PayInfo info);
  void PayConsume(const std::string& orderID);
  void RemovePayInfo(const std::string& orderID);
  void OnResponse(const std::string& productId, const std::string& body, const std::string& orderID);
  void ZUpdate();
  void DownNext();

  std::vector<PayInfo> payInfoList;
  PayInfo payInfo;
  std::vector<std::unique_ptr<UrlLoader>> requestList;
  std::vector<std::string> requestProductIdList;
  std::vector<std::string> requestorderIdList;

 private:
  std::shared_ptr<UpdateTick<GooglePayMgr>> tick_;
  bool listening_ = false;
  std::shared_ptr<wf::Liveness> life_ = std::make_shared<wf::Liveness>();
};

// The product table: product names to store product ids, downloaded from the address the script layer sets.
class ProductsCfgMgr {
 public:
  struct ProductInfo {
    std::string name;
    std::string productid;
  };
  ProductsCfgMgr();
  ~ProductsCfgMgr();
  void OnLoginServer(ZEvent& ev);
  // Replaces the table from a JSON array of {"name", "productid"}; a text that is no such array is logged and
  // leaves the table as it was.
  void Init(const std::string& cfgInfo);
  std::string GetProductID(const std::string& name) const;

  std::string url;
  std::vector<std::pair<std::string, ProductInfo>> infoDic;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<wf::Liveness> life_ = std::make_shared<wf::Liveness>();
};

}  // namespace game

#include "sdk/google_pay_mgr.h"

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/krn.h"
#include "core/update_list.h"
#include "data/checkpoint_cfg.h"
#include "fight/scene_mgr.h"
#include "fight/update_tick.h"
#include "net/client.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/ab_check_update.h"
#include "startup/asset_down_mgr.h"
#include "startup/url_loader.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

constexpr const char* kFields[] = {"orderid",       "packageName",   "productId", "purchaseTime",
                                   "purchaseState", "purchaseToken", "signture",  "extra"};

// The bus may be gone before the locator that owns these managers, so their listeners go quiet instead.
EventFunc<ZEvent> EnterGameListener(GooglePayMgr* mgr, const std::shared_ptr<wf::Liveness>& life) {
  return EventFunc<ZEvent>::FromCallable(
      {reinterpret_cast<std::uintptr_t>(mgr), 1}, [mgr](ZEvent& ev) { mgr->EnterGame(ev); }, life);
}
EventFunc<ZEvent> LoginServerListener(ProductsCfgMgr* mgr, const std::shared_ptr<wf::Liveness>& life) {
  return EventFunc<ZEvent>::FromCallable(
      {reinterpret_cast<std::uintptr_t>(mgr), 2}, [mgr](ZEvent& ev) { mgr->OnLoginServer(ev); }, life);
}

}  // namespace

void GooglePayMgr::PayInfo::Parse(const std::vector<std::string>& strArr) {
  if (strArr.size() < 8) throw wf::Error("a store purchase needs eight texts, got " + std::to_string(strArr.size()));
  std::string* fields[] = {&orderid,       &packageName,   &productId, &purchaseTime,
                           &purchaseState, &purchaseToken, &signture,  &extra};
  for (std::size_t i = 0; i < 8; ++i) *fields[i] = strArr[i];
  MainInfoAdd();
  BuildOrderParamForm(strArr);
}

// The log shows the purchase without its token and signature.
void GooglePayMgr::PayInfo::MainInfoAdd() {
  mainInfo = orderid + "*" + packageName + "*" + productId + "*" + purchaseTime + "*" + purchaseState + "*" +
             purchaseToken + "*" + signture + "*" + extra;
  EDebug::Log(orderid + "*" + packageName + "*" + productId + "*" + purchaseTime + "*" + purchaseState +
              "*(hidden)*(hidden)*" + extra);
}

void GooglePayMgr::PayInfo::BuildOrderParamForm(const std::vector<std::string>& strArr) {
  form.clear();
  for (std::size_t i = 0; i < 8; ++i) form.emplace_back(kFields[i], strArr.at(i));
}

bool GooglePayMgr::PayInfo::CanRequest() const {
  return wf::Clock::Instance().realtimeSinceStartup() - requestTime > 15.0f * static_cast<float>(requestCount);
}

void GooglePayMgr::PayInfo::OnRequest() {
  requestTime = wf::Clock::Instance().realtimeSinceStartup();
  ++requestCount;
}

GooglePayMgr::GooglePayMgr() : tick_(std::make_shared<UpdateTick<GooglePayMgr>>(this)) {
  ZEventCenter::AddEventListener(SceneMgr::SCENE_LOAD_OK, EnterGameListener(this, life_));
  listening_ = true;
}

GooglePayMgr::~GooglePayMgr() {
  tick_->owner = nullptr;
  life_->alive = false;
}

void GooglePayMgr::EnterGame(ZEvent&) {
  auto* loader = KRN::SceneMgr();
  if (!loader || !loader->checkPoint || loader->checkPoint->id != 100) return;
  ZEventCenter::RemoveEventListener(SceneMgr::SCENE_LOAD_OK, EnterGameListener(this, life_));
  listening_ = false;
  if (!payInfoList.empty()) AllUpdate::AddUpdate(tick_);
}

void GooglePayMgr::Pay2Server(const std::vector<std::string>& strArr) {
  payInfo = PayInfo();
  payInfo.Parse(strArr);
  AddPayInfo(payInfo);
}

void GooglePayMgr::AddPayInfo(PayInfo info) {
  EDebug::Log(EString::EFormat("新增票据信息 info：{0}", wf::Value(info.orderid + "*" + info.productId)));
  payInfoList.push_back(std::move(info));
  if (payInfoList.size() == 1) AllUpdate::AddUpdate(tick_);
}

void GooglePayMgr::PayConsume(const std::string& orderID) {
  EDebug::Log("收到Google消耗返回信息 orderId" + orderID);
  RemovePayInfo(orderID);
}

void GooglePayMgr::RemovePayInfo(const std::string& orderID) {
  for (auto it = payInfoList.begin(); it != payInfoList.end(); ++it)
    if (it->orderid == orderID) {
      payInfoList.erase(it);
      return;
    }
}

void GooglePayMgr::OnResponse(const std::string& productId, const std::string& body, const std::string& orderID) {
  std::string text = ABCheckUpdate::BytesToString(body);
  EDebug::Log(
      EString::EFormat("收到服务器返回信息 productId：{0} msgBody：{1}", wf::Value(productId), wf::Value(text)));
  if (text.empty()) return;
  if (text == "success" || text == "order cancel")
    PluginsSdkMgr::Instance().OnGooglePayCallBack(productId);
  else if (text == "receipt error")
    RemovePayInfo(orderID);
}

void GooglePayMgr::ZUpdate() {
  for (std::size_t i = 0; i < requestList.size();) {
    UrlLoader& request = *requestList[i];
    std::string error = request.error();
    std::string productId = requestProductIdList[i], orderId = requestorderIdList[i];
    if (!error.empty()) {
      EDebug::Log(request.url() + "|error|" + error);
      PluginsSdkMgr::Instance().OnGoogleBuglyPush(
          "PayUrlRequestError", request.url() + "|error|" + error + "|orderId|" + orderId + "|ProductId|" + productId);
      RemovePayInfo(orderId);
    } else if (!request.isDone()) {
      ++i;
      continue;
    } else {
      std::string body = request.bytes();
      OnResponse(productId, body, orderId);
    }
    auto at = static_cast<std::ptrdiff_t>(i);
    requestList.erase(requestList.begin() + at);
    requestProductIdList.erase(requestProductIdList.begin() + at);
    requestorderIdList.erase(requestorderIdList.begin() + at);
  }
  DownNext();
  if (payInfoList.empty() && requestList.empty()) AllUpdate::RemoveUpdate(tick_);
}

void GooglePayMgr::DownNext() {
  const auto& current = VersionMgr::Instance().currentVS;
  for (PayInfo& purchase : payInfoList) {
    if (requestList.size() >= MAX_REQUEST) return;
    if (!purchase.CanRequest()) continue;
    if (!current) throw wf::Error("store purchases need the chosen version entry's order address");
    requestList.push_back(std::make_unique<UrlLoader>(TextOf(current->orderurl), purchase.form));
    requestProductIdList.push_back(purchase.productId);
    requestorderIdList.push_back(purchase.orderid);
    purchase.OnRequest();
  }
}

ProductsCfgMgr::ProductsCfgMgr() {
  ZEventCenter::AddEventListener(Client::LOGIN_SERVER, LoginServerListener(this, life_));
}

ProductsCfgMgr::~ProductsCfgMgr() {
  *alive_ = false;
  life_->alive = false;
}

void ProductsCfgMgr::OnLoginServer(ZEvent&) {
  std::string next = TextOf(VersionMgr::Instance().pidurl);
  if (next.empty() || next == url) return;
  url = next;
  std::weak_ptr<bool> alive = alive_;
  AssetDownMgr::Instance().AddUpdateData(url,
                                         [this, alive](const std::optional<std::string>&, const std::string& bytes) {
                                           if (alive.expired()) return;
                                           Init(ABCheckUpdate::BytesToString(bytes));
                                         });
}

void ProductsCfgMgr::Init(const std::string& cfgInfo) {
  std::vector<ProductInfo> list;
  try {
    auto json = nlohmann::ordered_json::parse(cfgInfo);
    if (!json.is_array()) throw wf::Error("not an array");
    for (const auto& item : json)
      list.push_back({item.at("name").get<std::string>(), item.at("productid").get<std::string>()});
  } catch (const std::exception& ex) {
    EDebug::LogError(std::string("the product list cannot be read: ") + ex.what());
    return;
  }
  infoDic.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    bool repeated = false;
    for (const auto& [name, info] : infoDic) repeated = repeated || name == list[i].name;
    if (repeated) {
      EDebug::LogError(EString::EFormat("商品名称重复 name：{0} index:{1}", wf::Value(list[i].name),
                                        wf::Value(static_cast<std::int32_t>(i))));
      continue;
    }
    infoDic.emplace_back(list[i].name, list[i]);
  }
}

std::string ProductsCfgMgr::GetProductID(const std::string& name) const {
  for (const auto& [key, info] : infoDic)
    if (key == name) return info.productid;
  return {};
}

}  // namespace game

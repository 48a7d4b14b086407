// The purchase receipt queue: every receipt the host app reports is kept in a local queue file and posted to the
// callback URL the receipt names until that endpoint takes it ("success") or calls it bad ("receipt error"), also
// across restarts. Delivery runs from the every-frame list while there is something to send.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event_bus.h"
#include "platform/base/object.h"
#include "platform/http/http_request.h"

namespace game {

class UrlLoader;
template <class T>
class UpdateTick;

class PelkoPayMgr {
 public:
  static constexpr std::uint32_t MAX_REQUEST = 4;

  // One queued receipt: the text as received and the fields taken from it.
  class PayInfo {
   public:
    enum class SdkType : std::int32_t { none = 0, iap = 1, ysdk = 2 };
    // A text of '*'-separated keys and values; throws wf::Error for an odd item count, a repeated key, a
    // missing required key, an "sdkType" that is no integer, or a "pcbUrl" that is no http(s) address.
    static PayInfo Parse(const std::string& info);
    // The delivery form; a ysdk receipt first takes the current pay arguments into "eargs".
    wf::HttpFields ToForm();
    bool CanRequest() const;
    void OnRequest();
    bool isYsdk() const { return sdkType == SdkType::ysdk; }

    float requestTime = 0;
    std::uint32_t requestCount = 0;
    SdkType sdkType = SdkType::none;
    std::string mainInfo;
    std::string roleid, serverId, type, amount, orderId, pcbUrl, appKey, eargs;
    std::optional<std::string> receiptData, environment, transactionId;
  };

  PelkoPayMgr();
  ~PelkoPayMgr();

  void Read();
  void EnterGame(ZEvent& ev);
  // Queues, saves and starts delivering one receipt text; a text that does not parse is logged and dropped.
  void AddPayInfo(const std::string& info);
  void Save();
  void RemovePayInfo(const std::string& orderId);
  void OnResponse(const std::string& orderId, const std::string& body);
  void ZUpdate();
  void DownNext();
  // The receipt text for the log: the values of the keys that are secrets left out.
  static std::string Redacted(const std::string& info);

  std::string path;
  std::string old;
  std::vector<PayInfo> payInfoList;
  std::vector<std::unique_ptr<UrlLoader>> requestList;
  std::vector<std::string> requestKeyList;

 private:
  void StartTicking();
  std::shared_ptr<UpdateTick<PelkoPayMgr>> tick_;
  bool listening_ = false;
  std::shared_ptr<wf::Liveness> life_ = std::make_shared<wf::Liveness>();
};

}  // namespace game

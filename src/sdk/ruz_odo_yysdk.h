// Reports account registrations and role events to the publisher's platform: each report is a JSON record,
// encrypted in pieces with the platform's RSA public key, Base64-encoded and appended to a GET address. Reports
// are queued and sent one at a time. The script layer makes one; it sets itself up at each account login.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/event_bus.h"
#include "platform/base/object.h"

namespace game {

class UrlLoader;
template <class T>
class UpdateTick;

class RuzOdoYYSDK : public wf::Object {
 public:
  struct QuestInfo {
    wf::ValueArray datas;
    std::int32_t type = 0;  // -1 registration, 1 enter game, 2 create role, 3 level up, 4 pay, 5 gold
    std::int32_t tryCount = 0;
  };

  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  RuzOdoYYSDK();
  ~RuzOdoYYSDK() override;

  void OnLoginServerConnection(ZEvent& ev);
  void OnCreatRole(ZEvent& ev);
  void OnEnterGame(ZEvent& ev);
  void OnRoleup(ZEvent& ev);
  void OnPay(ZEvent& ev);
  void OnUserGold(ZEvent& ev);
  void SendRoleInfo(ZEvent& ev, std::int32_t type);
  std::string GetUrl(const QuestInfo& questInfo) const;
  // The record of a report as JSON text, before encryption.
  std::string RecordOf(const QuestInfo& questInfo) const;
  static std::string RSACrypto(const std::string& input);
  // Pieces of `length` UTF-16 units, the last one shorter.
  static std::vector<std::string> GetStrList(const std::string& inputString, int length);
  // UTF-16 units f to t - 1, cut at the end of the text; none when f is past the end.
  static std::optional<std::string> Substring(const std::string& str, int f, int t);
  void ZUpdate();
  void SendNext();
  std::string GetFrom() const { return "3"; }

  std::string regApiUrl, uproleApiUrl, appId;
  std::vector<QuestInfo> requestList;
  std::unique_ptr<UrlLoader> urlRequest;

 private:
  void Listen(bool on);
  void Queue(ZEvent& ev, std::int32_t type);
  void AnswerOfHead(const std::string& body);
  std::shared_ptr<UpdateTick<RuzOdoYYSDK>> tick_;
};

}  // namespace game

#include "sdk/pelko_pay_mgr.h"

#include <filesystem>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/krn.h"
#include "core/update_list.h"
#include "data/byte_array.h"
#include "data/checkpoint_cfg.h"
#include "fight/scene_mgr.h"
#include "fight/update_tick.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "startup/ab_check_update.h"
#include "startup/path_util.h"
#include "startup/url_loader.h"

namespace game {
namespace {

constexpr std::size_t kMaxStoredText = 32767;  // the file's signed 16-bit length

// The bus may be gone before the locator that owns this manager, so the listener goes quiet instead of being removed.
EventFunc<ZEvent> EnterGameListener(PelkoPayMgr* mgr, const std::shared_ptr<wf::Liveness>& life) {
  return EventFunc<ZEvent>::FromCallable(
      {reinterpret_cast<std::uintptr_t>(mgr), 1}, [mgr](ZEvent& ev) { mgr->EnterGame(ev); }, life);
}

}  // namespace

PelkoPayMgr::PelkoPayMgr()
    : path(PathUtil::slots().persistentDataPath + PathUtil::RECEIPT_QUEUE),
      old(PathUtil::slots().persistentDataPath + "vsfbx.uab"),
      tick_(std::make_shared<UpdateTick<PelkoPayMgr>>(this)) {
  Read();
  ZEventCenter::AddEventListener(SceneMgr::SCENE_LOAD_OK, EnterGameListener(this, life_));
  listening_ = true;
}

PelkoPayMgr::~PelkoPayMgr() {
  tick_->owner = nullptr;
  life_->alive = false;
}

void PelkoPayMgr::Read() {
  payInfoList.clear();
  if (wf::FileExists(old)) wf::RemoveFile(old);
  auto bytes = wf::ReadFile(path);
  if (!bytes) return;
  std::vector<std::uint8_t> data(bytes->begin(), bytes->end());
  ByteReadArray reader(data);
  std::size_t kept = 0;
  std::int32_t count = 0;
  try {
    count = reader.ReadInt();
    for (std::int32_t i = 0; i < count; ++i) {
      std::string text = reader.ReadUTF();
      try {
        payInfoList.push_back(PayInfo::Parse(text));
        ++kept;
      } catch (const std::exception& ex) {
        EDebug::LogError(std::string("a stored receipt no longer parses: ") + ex.what());
      }
    }
  } catch (const std::exception& ex) {
    EDebug::LogError(std::string("the receipt queue file is cut short: ") + ex.what());
  }
  if (count >= 0 && kept == static_cast<std::size_t>(count)) return;
  // Keep the damaged file beside the queue: what could not be read is still someone's payment.
  std::error_code ignored;
  std::filesystem::copy_file(path, path + ".damaged", std::filesystem::copy_options::overwrite_existing, ignored);
  EDebug::LogError("kept " + std::to_string(kept) + " receipts of a damaged queue file; a copy is at " + path +
                   ".damaged");
}

void PelkoPayMgr::EnterGame(ZEvent&) {
  auto* loader = KRN::SceneMgr();
  if (!loader || !loader->checkPoint || loader->checkPoint->id != 100) return;
  ZEventCenter::RemoveEventListener(SceneMgr::SCENE_LOAD_OK, EnterGameListener(this, life_));
  listening_ = false;
  if (!payInfoList.empty()) StartTicking();
}

void PelkoPayMgr::StartTicking() { AllUpdate::AddUpdate(tick_); }

void PelkoPayMgr::AddPayInfo(const std::string& info) {
  std::string shown = EString::EFormat("新增票据信息 info：{0}", wf::Value(Redacted(info)));
  wf::AppLog::Instance().Info(shown);
  EDebug::Log(shown);
  PayInfo receipt;
  try {
    receipt = PayInfo::Parse(info);
  } catch (const std::exception& ex) {
    EDebug::LogError(std::string("a receipt was refused: ") + ex.what());
    return;
  }
  payInfoList.push_back(std::move(receipt));
  Save();
  if (payInfoList.size() == 1) StartTicking();
}

void PelkoPayMgr::Save() {
  ByteWriteArray writer;
  std::int32_t stored = 0;
  for (const PayInfo& p : payInfoList) stored += p.mainInfo.size() <= kMaxStoredText;
  writer.WriteInt(stored);
  for (const PayInfo& p : payInfoList) {
    if (p.mainInfo.size() > kMaxStoredText) {
      EDebug::LogError("a receipt of " + std::to_string(p.mainInfo.size()) +
                       " bytes is too long for the queue file; it is delivered from memory only");
      continue;
    }
    writer.WriteUTF(p.mainInfo);
  }
  const auto& bytes = writer.Buffer();
  try {
    wf::CreateDirectories(PathUtil::slots().persistentDataPath);
    wf::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0600);
  } catch (const std::exception& ex) {
    // The queue in memory still holds every receipt and goes on delivering them.
    EDebug::LogError(std::string("the receipt queue could not be saved: ") + ex.what());
  }
}

void PelkoPayMgr::RemovePayInfo(const std::string& orderId) {
  for (auto it = payInfoList.begin(); it != payInfoList.end(); ++it) {
    if (it->orderId != orderId) continue;
    payInfoList.erase(it);
    break;
  }
  Save();
}

void PelkoPayMgr::OnResponse(const std::string& orderId, const std::string& body) {
  std::string text = ABCheckUpdate::BytesToString(body);
  std::string line =
      EString::EFormat("收到服务器返回信息 orderId：{0} msgBody：{1}", wf::Value(orderId), wf::Value(text));
  wf::AppLog::Instance().Info(line);
  EDebug::Log(line);
  if (text == "success" || text == "receipt error") RemovePayInfo(orderId);
}

void PelkoPayMgr::ZUpdate() {
  for (std::size_t i = 0; i < requestList.size();) {
    UrlLoader& request = *requestList[i];
    std::string error = request.error();
    if (!error.empty()) {
      EDebug::Log(request.url() + "|error|" + error);
    } else if (!request.isDone()) {
      ++i;
      continue;
    } else {
      std::string orderId = requestKeyList[i];
      std::string body = request.bytes();
      OnResponse(orderId, body);
    }
    requestList.erase(requestList.begin() + static_cast<std::ptrdiff_t>(i));
    requestKeyList.erase(requestKeyList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  DownNext();
  if (payInfoList.empty() && requestList.empty()) AllUpdate::RemoveUpdate(tick_);
}

void PelkoPayMgr::DownNext() {
  for (PayInfo& receipt : payInfoList) {
    if (requestList.size() >= MAX_REQUEST) return;
    if (!receipt.CanRequest()) continue;
    wf::HttpFields form;
    try {
      form = receipt.ToForm();
    } catch (const std::exception& ex) {
      EDebug::LogError(std::string("a receipt cannot be sent yet: ") + ex.what());
      receipt.OnRequest();  // waits its turn like a failed request
      continue;
    }
    requestList.push_back(std::make_unique<UrlLoader>(receipt.pcbUrl, std::move(form)));
    requestKeyList.push_back(receipt.orderId);
    receipt.OnRequest();
  }
}

}  // namespace game

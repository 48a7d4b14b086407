#include "sdk/pelko_pay_mgr.h"

#include <algorithm>
#include <filesystem>

#include "core/event_bus.h"
#include "core/krn.h"
#include "data/byte_array.h"
#include "data/checkpoint_cfg.h"
#include "fight/scene_mgr.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "sdk/plugin_table.h"
#include "sdk_fixture.h"

namespace game::testing {
namespace {

// The YSDK channel as the receipt queue asks it: its current pay arguments.
class FakeYyb : public FakeChannel {
 public:
  static const wf::TypeInfo& Type() {
    struct Description {
      const wf::TypeInfo* info = &wf::TypeBuilder<FakeYyb>("FakeYyb")
                                      .Base(FakeChannel::Type())
                                      .Method<&FakeYyb::GetPayargs>("GetPayargs")
                                      .info();
    };
    return *wf::Lazy<Description>().info;
  }
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  wf::ValueArray GetPayargs() { return {wf::Value("oid"), wf::Value("ptok"), wf::Value("qq"), wf::Value("pk")}; }
};

class ReceiptQueue : public SdkTest {
 protected:
  static std::string Receipt(const std::string& orderId, const std::string& extra = "") {
    return "receiptData*RD-" + orderId + "*environment*Sandbox*transactionId*T" + orderId +
           "*roleid*r1*serverId*s1*type*2*amount*6*orderId*" + orderId + "*pcbUrl*" + Url("/receipt") +
           "*appKey*AK-secret*eargs*e1:e2" + extra;
  }
  static PelkoPayMgr& Mgr() { return *KRN::PelkoPayMgr(); }
  std::size_t Posts() { return Requests("/receipt").size() - before; }
  std::vector<std::string> OrderIdsPosted() {
    std::vector<std::string> out;
    auto all = Requests("/receipt");
    for (std::size_t i = before; i < all.size(); ++i)
      for (auto& pair : all[i]["form"])
        if (pair[0] == "orderid") out.push_back(pair[1]);
    return out;
  }
  // A start of the app after the last one ended, abruptly or not: a fresh game over the same folder.
  void Restart() {
    std::string root = log->root;
    wf::Application::Reset();
    wf::Clock::Instance().SetFixedStep(1.0f / 30);
    wf::Device::Instance().set_persistentDataPath(root + "/data");
    ZAllUpdate::allUpdate();
    Boot();
    before = Requests("/receipt").size();
  }
  void EnterCheckpoint(std::int32_t id) {
    checkpoint->id = id;
    KRN::SceneMgr()->checkPoint = checkpoint.get();
    ZEventCenter::DispatchEvent(ZEvent(SceneMgr::SCENE_LOAD_OK, wf::Value(id)));
  }
  std::string QueueFile() { return PathUtil::slots().persistentDataPath + PathUtil::RECEIPT_QUEUE; }
  std::vector<std::string> StoredTexts() {
    auto bytes = wf::ReadFile(QueueFile());
    if (!bytes) return {};
    ByteReadArray reader(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    std::vector<std::string> out(static_cast<std::size_t>(reader.ReadInt()));
    for (auto& text : out) text = reader.ReadUTF();
    return out;
  }
  void SetUp() override {
    SdkTest::SetUp();
    before = Requests("/receipt").size();
  }
  std::size_t before = 0;
  std::unique_ptr<checkpointCfg> checkpoint = std::make_unique<checkpointCfg>();
};

TEST_F(ReceiptQueue, ReceiptTextsParseOrAreRefused) {
  auto none = PelkoPayMgr::PayInfo::Parse(Receipt("o1", "*extra*kept"));
  EXPECT_EQ(none.sdkType, PelkoPayMgr::PayInfo::SdkType::none);
  EXPECT_EQ(none.receiptData, "RD-o1");
  EXPECT_EQ(none.serverId, "s1");
  auto ysdk = PelkoPayMgr::PayInfo::Parse("sdkType*2*roleid*r*serverId*s*type*t*amount*6*orderId*y*pcbUrl*" +
                                          Url("/receipt") + "*appKey*k*eargs*a:b:c:d:e");
  EXPECT_FALSE(ysdk.receiptData.has_value());
  for (std::string bad : {Receipt("o2", "*odd"), Receipt("o3", "*amount*7"), std::string("sdkType*x*") + Receipt("o4"),
                          Receipt("o5").substr(Receipt("o5").find("*environment")),
                          wf::ReplaceAll(Receipt("o6"), Url("/receipt"), "file:///etc/passwd")})
    EXPECT_THROW(PelkoPayMgr::PayInfo::Parse(bad), wf::Error) << bad;
}

TEST_F(ReceiptQueue, AReceiptIsSavedPostedAtOnceAndForgottenOnSuccess) {
  host->Send("sdks", "OnPelkoPaySuccess", Receipt("o1"));
  PluginsSdkMgr::Instance();
  Frames(1);
  EXPECT_EQ(StoredTexts(), std::vector<std::string>{Receipt("o1")});
  EXPECT_EQ(std::filesystem::status(QueueFile()).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
  ASSERT_TRUE(RunUntil([&] { return Mgr().payInfoList.empty(); }));
  auto posted = Requests("/receipt").back()["form"];
  std::vector<std::string> names;
  for (auto& pair : posted) names.push_back(pair[0]);
  EXPECT_EQ(names, (std::vector<std::string>{"receipt-data", "environment", "transactionId", "roleid", "serverid",
                                             "creditType", "amount", "orderid", "appKey", "eargs"}));
  EXPECT_TRUE(StoredTexts().empty());
  // The log tells of the receipt without its secrets.
  EXPECT_EQ(log->Count("新增票据信息"), 1);
  EXPECT_EQ(log->Count("AK-secret"), 0);
  EXPECT_EQ(log->Count("RD-o1"), 0);
}

TEST_F(ReceiptQueue, OnlyExactSuccessOrReceiptErrorEndsAReceipt) {
  Answers(R"({"/receipt": [{"body": "success "}, {"body": "Success"}, {"body": "system error"}, {"body": ""},
                           {"body": "receipt error"}]})");
  Mgr().AddPayInfo(Receipt("o1"));
  std::vector<float> starts;
  for (std::size_t attempt = 1; attempt <= 5; ++attempt) {
    auto answered = [&] {
      auto& queue = Mgr().payInfoList;
      return Mgr().requestList.empty() && (queue.empty() || queue[0].requestCount == attempt);
    };
    for (int frame = 0; frame < 30 * 80 && !answered(); ++frame) {
      Frames(1);
      if (!Mgr().requestList.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(answered()) << attempt;
    if (!Mgr().payInfoList.empty()) starts.push_back(Mgr().payInfoList[0].requestTime);
    EXPECT_EQ(Mgr().payInfoList.size(), attempt < 5 ? 1u : 0u) << attempt;
  }
  EXPECT_EQ(Posts(), 5u);
  // The waits grow: more than 15 s after the first start, more than 30 s after the second, and so on.
  ASSERT_EQ(starts.size(), 4u);
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GT(starts[i] - starts[i - 1], 15.0f * i) << i;
  EXPECT_LT(starts[1] - starts[0], 15.0f + 1.0f);
}

TEST_F(ReceiptQueue, FourRequestsAtOnceAndTheFifthWhenOneEnds) {
  for (int i = 0; i < 5; ++i) Mgr().AddPayInfo(Receipt("o" + std::to_string(i)));
  Frames(1);
  EXPECT_EQ(Mgr().requestKeyList, (std::vector<std::string>{"o0", "o1", "o2", "o3"}));
  EXPECT_EQ(Mgr().payInfoList.at(4).requestCount, 0u);
  ASSERT_TRUE(RunUntil([&] { return Mgr().payInfoList.empty(); }));
  auto posted = OrderIdsPosted();
  std::sort(posted.begin(), posted.end());
  EXPECT_EQ(posted, (std::vector<std::string>{"o0", "o1", "o2", "o3", "o4"}));
}

TEST_F(ReceiptQueue, TwoReceiptsOfOneOrderLeaveOneAtATime) {
  Mgr().AddPayInfo(Receipt("same"));
  Mgr().AddPayInfo(Receipt("same", "*note*second"));
  Mgr().RemovePayInfo("other");
  EXPECT_EQ(StoredTexts().size(), 2u);
  Mgr().RemovePayInfo("same");
  EXPECT_EQ(StoredTexts(), std::vector<std::string>{Receipt("same", "*note*second")});
}

TEST_F(ReceiptQueue, NoPaidReceiptIsLostWhileTheOrderSideIsDownOrTheAppDies) {
  // The order side is down: the receipt is kept and retried.
  std::string down = wf::ReplaceAll(Receipt("o1"), Url("/receipt"), "http://127.0.0.1:1/receipt");
  Mgr().AddPayInfo(down);
  Mgr().AddPayInfo(Receipt("o2"));
  Answers(R"({"/receipt": [{"stall": 5}]})");
  RunUntil([&] { return Posts() == 1; });
  // Killed with one request in flight and a half-written temporary file beside the queue.
  wf::WriteFileAtomic(QueueFile() + ".tmpAbCdEf", "\x02\x00");
  Restart();
  Answers(R"({"/receipt": [{"body": "system error"}]})");
  EXPECT_EQ(Mgr().payInfoList.size(), 2u);
  EnterCheckpoint(99);
  Frames(2);
  EXPECT_EQ(Posts(), 0u);  // delivery waits for checkpoint 100 after a restart
  EnterCheckpoint(100);
  std::string up = Receipt("o1");
  ASSERT_TRUE(RunUntil([&] { return Posts() >= 1; }));
  // Slow and erring answers only delay it; the failed address is retried on its schedule.
  ASSERT_TRUE(RunUntil([&] { return Mgr().payInfoList.size() == 1; }, 15 * 30 * 3));
  EXPECT_EQ(Mgr().payInfoList.at(0).orderId, "o1");
  EXPECT_EQ(StoredTexts(), std::vector<std::string>{down});
  Restart();
  EXPECT_EQ(Mgr().payInfoList.size(), 1u);
}

TEST_F(ReceiptQueue, AFailedSaveStillDeliversTheReceipt) {
  wf::CreateDirectories(QueueFile());  // a folder where the file should be: the rename fails
  Mgr().AddPayInfo(Receipt("o1"));
  EXPECT_EQ(log->Count("could not be saved"), 1);
  ASSERT_TRUE(RunUntil([&] { return Mgr().payInfoList.empty(); }));
  EXPECT_EQ(OrderIdsPosted(), std::vector<std::string>{"o1"});
}

TEST_F(ReceiptQueue, ADamagedFileKeepsWhatParsesAndACopy) {
  ByteWriteArray w;
  w.WriteInt(3);
  w.WriteUTF(Receipt("good"));
  w.WriteUTF("not a receipt");
  auto bytes = w.Buffer();
  wf::CreateDirectories(PathUtil::slots().persistentDataPath);
  wf::WriteFileAtomic(QueueFile(), std::string(bytes.begin(), bytes.end()));
  wf::WriteFileAtomic(PathUtil::slots().persistentDataPath + "vsfbx.uab", "old");
  ASSERT_EQ(Mgr().payInfoList.size(), 1u);
  EXPECT_EQ(Mgr().payInfoList[0].orderId, "good");
  EXPECT_TRUE(wf::FileExists(QueueFile() + ".damaged"));
  EXPECT_FALSE(wf::FileExists(PathUtil::slots().persistentDataPath + "vsfbx.uab"));
}

TEST_F(ReceiptQueue, AnEmptyFileStartsNothingAtCheckpoint100) {
  ByteWriteArray w;
  w.WriteInt(0);
  auto bytes = w.Buffer();
  wf::CreateDirectories(PathUtil::slots().persistentDataPath);
  wf::WriteFileAtomic(QueueFile(), std::string(bytes.begin(), bytes.end()));
  EXPECT_TRUE(Mgr().payInfoList.empty());
  EnterCheckpoint(100);
  Frames(2);
  EXPECT_EQ(Posts(), 0u);
}

TEST_F(ReceiptQueue, ATooLongReceiptIsDeliveredFromMemoryOnly) {
  std::string longText = Receipt("long", "*pad*" + std::string(40000, 'x'));
  Mgr().AddPayInfo(Receipt("short"));
  Mgr().AddPayInfo(longText);
  EXPECT_EQ(StoredTexts(), std::vector<std::string>{Receipt("short")});
  ASSERT_TRUE(RunUntil([&] { return Mgr().payInfoList.empty(); }));
  auto posted = OrderIdsPosted();
  std::sort(posted.begin(), posted.end());
  EXPECT_EQ(posted, (std::vector<std::string>{"long", "short"}));
}

TEST_F(ReceiptQueue, AYsdkReceiptSendsTheCurrentPayArgumentsInItsEargs) {
  PluginMakers::Instance().Add<FakeYyb>("PluginYyb");
  Switches(R"({"yyb": 1})");
  PluginsSdkMgr::Instance().Init();
  std::string text =
      "sdkType*2*roleid*r*serverId*s*type*t*amount*6*orderId*y*pcbUrl*" + Url("/receipt") + "*appKey*k*eargs*a:b";
  Mgr().AddPayInfo(text);
  ASSERT_TRUE(RunUntil([&] { return Mgr().payInfoList.empty(); }));
  auto form = Requests("/receipt").back()["form"];
  EXPECT_EQ(form.size(), 7u);
  EXPECT_EQ(form.back()[1], "oid:ptok:qq:pk");
  EXPECT_EQ(StoredTexts().size(), 0u);
}

}  // namespace
}  // namespace game::testing

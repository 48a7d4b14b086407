#include "core/event_bus.h"
#include "platform/base/text.h"
#include "sdk/plugin_pelko.h"
#include "sdk_fixture.h"

namespace game::testing {
namespace {

class OwnBrand : public SdkTest {
 protected:
  PluginPelko* Pelko(const std::string& sdkinfo, const std::string& version = "1.0.1") {
    Edition(0, sdkinfo);
    Switches(R"({"pelko": ")" + version + R"("})");
    PluginsSdkMgr::Instance().Init();
    PluginPelko::FloatNormal() = [this](const std::string& text) { toasts.push_back(text); };
    return PluginsSdkMgr::Instance().Plugin<PluginPelko>("pelko");
  }
  static void Pay(const std::string& amount, const std::string& order = "ord-1") {
    auto args = std::make_shared<wf::ValueArray>();
    for (const char* t : {"6", "", "Gems", "3", "r1", "Ann", "10", "s1", "S", "gem_pack", "", "0", "5", "oid", "60"})
      args->emplace_back(std::string(t));
    (*args)[0] = wf::Value(amount);
    (*args)[1] = wf::Value(order);
    ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::USERPAY, args));
  }
  static void Choose(const char* event, int choice) { ZEventCenter::DispatchEvent(ZEvent(event, wf::Value(choice))); }
  std::map<std::string, std::string> FormOf(const nlohmann::json& request) {
    std::map<std::string, std::string> out;
    for (auto& pair : request["form"]) out[pair[0]] = pair[1];
    return out;
  }
  std::vector<std::string> toasts;
};

TEST_F(OwnBrand, AnOldPlugInOffersAlipayOnlyAndPaysWithoutADialog) {
  auto* pelko = Pelko("1|3|0|1.0.1", "1.0.0");
  ASSERT_NE(pelko, nullptr);
  EXPECT_EQ(pelko->allPayType, PluginPelko::apay);
  std::size_t before = Requests("/order/zhifubao").size();
  Pay("6");
  EXPECT_FALSE(pelko->payInfo.has_value());
  ASSERT_TRUE(RunUntil([&] { return !host->CallsOf("AlipayPelko").empty(); }));
  auto form = FormOf(Requests("/order/zhifubao").at(before));
  EXPECT_EQ(form["app_id"], "2021000000000001");
  EXPECT_EQ(form["notify_url"], Url("/notify/zhifubao"));
  auto biz = nlohmann::json::parse(form["biz_content"]);
  EXPECT_EQ(biz["total_amount"], "6");
  EXPECT_EQ(biz["passback_params"], "s1:r1:3");
  EXPECT_EQ(form["timestamp"].size(), 19u);
  std::string order = host->CallsOf("AlipayPelko")[0].args[0].AsText();
  EXPECT_EQ(order.rfind("app_id=2021000000000001&biz_content=%7b%22body%22", 0), 0u) << order;
  EXPECT_NE(order.find("&sign="), std::string::npos);
  EXPECT_EQ(order.find("userType"), std::string::npos);
}

TEST_F(OwnBrand, TheSecondParameterSetFromItsVersionOn) {
  auto* pelko = Pelko("1|1|0|1.0.1", "1.0.1");
  EXPECT_EQ(pelko->aliPay->callBackName, "alipay");
  std::size_t before = Requests("/order/zhifubao").size();
  Pay("6");
  ASSERT_TRUE(RunUntil([&] { return Requests("/order/zhifubao").size() > before; }));
  EXPECT_EQ(FormOf(Requests("/order/zhifubao").back())["notify_url"], Url("/notify/alipay"));
}

TEST_F(OwnBrand, BothTypesAskTheScriptLayerAndASecondPayWaitsForTheChoice) {
  auto* pelko = Pelko("1|3|0|1.0.1", "1.0.1");
  ASSERT_TRUE(pelko->wxhPay);
  std::size_t before = Requests("/order/weixin").size();
  Pay("6");
  EXPECT_TRUE(pelko->payInfo.has_value());
  Pay("12", "ord-2");
  EXPECT_EQ(log->Count("当前有订单正在处理中"), 1);
  Choose(PluginPelko::PELKO_SELECT_PAY, 0);
  EXPECT_FALSE(pelko->payInfo.has_value());
  Pay("6", "ord-3");
  Choose(PluginPelko::PELKO_SELECT_PAY, 2);
  ASSERT_TRUE(RunUntil([&] { return !host->CallsOf("WeixinPayPelko").empty(); }));
  auto form = FormOf(Requests("/order/weixin").at(before));
  EXPECT_EQ(form["total_fee"], "600");
  EXPECT_EQ(form["extra"], "s1:r1:3");
  std::string userType = std::to_string(VersionMgr::Instance().vsTag.userType);
  EXPECT_EQ(host->CallsOf("WeixinPayPelko")[0].args[1].AsText(), "http://game" + userType + ".pay.wavefall.test");
}

TEST_F(OwnBrand, XiMaChoicesSwapTheirWapTypesAndTheNewFamilyPaysAtOnce) {
  Pelko("2|partner|app|" + Url("/back"));
  std::size_t before = Requests("/order/@pay").size();
  Pay("6");
  Choose(PluginPelko::ZEZO_DERORU_DAZ, 1);
  ASSERT_TRUE(RunUntil([&] { return Requests("/order/@pay").size() > before; }));
  auto form = FormOf(Requests("/order/@pay").back());
  EXPECT_EQ(form["wap_type"], "2");
  EXPECT_EQ(form["money"], "600");
  EXPECT_EQ(form["qn"], "app");
  Pelko("3|m1|" + Url("/back"));
  Pay("6");
  ASSERT_TRUE(RunUntil([&] { return Requests("/order/@pay").size() > before + 1; }));
  auto fresh = FormOf(Requests("/order/@pay").back());
  EXPECT_EQ(fresh["trade_amount"], "6");
  EXPECT_EQ(fresh.size(), 6u);
}

TEST_F(OwnBrand, ABadAmountOrNoPayTypeTellsThePlayerAndLeavesThePayIdle) {
  auto* pelko = Pelko("1|2|0|1.0.1", "1.0.1");
  Pay("0.99");
  EXPECT_EQ(toasts, std::vector<std::string>{PluginPelko::kUnavailable});
  EXPECT_FALSE(pelko->payInfo.has_value());
  pelko = Pelko("1|0|0|1.0.1", "1.0.1");
  Pay("6");
  EXPECT_EQ(toasts.size(), 2u);
  pelko = Pelko("9|x");
  Pay("6");
  EXPECT_EQ(toasts.size(), 3u);
  EXPECT_FALSE(pelko->payInfo.has_value());
}

TEST_F(OwnBrand, TheAccountComesFromTheLoginMessageAndGoesOnLogout) {
  auto* pelko = Pelko("1|1|0|1.0.1");
  VersionMgr::Instance().isSdkLogin = true;
  int opened = 0;
  ZEventCenter::AddEventListener(PluginsSdkMgr::OPEN_USER_LOGIN,
                                 EventFunc<ZEvent>::FromCallable({0x12, 1}, [&](ZEvent&) { ++opened; }));
  EXPECT_FALSE(PluginsSdkMgr::Instance().IsLoginSuccess(true));
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(PluginsSdkMgr::Instance().isAutoRelogin());
  host->Send("sdks", "OnLoginSuccess", "pw分ann");
  Frames(1);
  EXPECT_EQ(pelko->username, "ann");
  EXPECT_EQ(pelko->password, "pw");
  EXPECT_TRUE(PluginsSdkMgr::Instance().IsLoginSuccess(false));
  host->Send("sdks", "OnLogoutSuccess", "");
  Frames(1);
  EXPECT_TRUE(pelko->username.empty());
  EXPECT_EQ(opened, 2);  // at the login scene the account page opens again
}

}  // namespace
}  // namespace game::testing

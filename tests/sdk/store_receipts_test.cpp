/*
 * Follows Google purchases from the host's success message to their consumption, and checks the
 * product list that is loaded at login. A purchase is queued and posted to the order address; the
 * server's text decides whether the host is asked to consume it or it is dropped. A consumed
 * purchase leaves the queue only when the host reports its order id. All posts go to "/store" on
 * the shared server, so the tests find their own by the count taken in SetUp.
 */
#include "core/event_bus.h"
#include "core/krn.h"
#include "net/client.h"
#include "sdk/google_pay_mgr.h"
#include "sdk_fixture.h"

namespace game::testing {
namespace {

class StoreReceipts : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // Has to follow the base SetUp, which installs a new edition entry with another order address.
    VersionMgr::Instance().currentVS->orderurl = Url("/store");
    before = Requests("/store").size();
  }
  // The host's array is read by position: order id first, product id third. The ninth entry is not
  // sent, which is why the form has 8 fields.
  static std::vector<std::string> Purchase(const std::string& order) {
    return {order, "com.wavefall.game", "gems60", "1700000000", "0", "PT-secret", "SIG-secret", "x", "ignored"};
  }
  static GooglePayMgr& Mgr() { return *KRN::GooglePayMgr(); }
  std::size_t before = 0;
};

TEST_F(StoreReceipts, AcceptedPurchasesAreConsumedAndEndWithTheHostsReport) {
  // "order cancel" is consumed just like "success", while "receipt error" ends the purchase
  // without a consume call: two consume calls for three orders.
  Answers(R"({"/store": [{"body": "success"}, {"body": "order cancel"}, {"body": "receipt error"}]})");
  for (const char* order : {"g1", "g2", "g3"}) PluginsSdkMgr::Instance().OnGooglePaySuccess(Purchase(order));
  ASSERT_TRUE(RunUntil([&] { return host->CallsOf("PayComsumeEnglish").size() == 2 && Mgr().requestList.empty(); }));
  EXPECT_EQ(Mgr().payInfoList.size(), 2u);  // g3 was refused; g1 and g2 wait for their consumption
  auto form = Requests("/store").at(before)["form"];
  EXPECT_EQ(form.size(), 8u);
  // The wire name is spelt "signture", and the server's side reads the form by such names.
  EXPECT_EQ(form[6][0], "signture");
  PluginsSdkMgr::Instance().OnGoogleConsumeSuccess(Mgr().payInfoList.front().orderid);
  // An order id that isn't queued changes nothing, so two purchases less the one reported leaves
  // one.
  PluginsSdkMgr::Instance().OnGoogleConsumeSuccess("nope");
  EXPECT_EQ(Mgr().payInfoList.size(), 1u);
  EXPECT_EQ(log->Count("PT-secret"), 0);
  EXPECT_EQ(log->Count("SIG-secret"), 0);
}

TEST_F(StoreReceipts, AFailedRequestIsReportedToTheHostAndDropsThePurchase) {
  // A loopback port where no server listens, so the request itself fails and no answer text is
  // involved.
  VersionMgr::Instance().currentVS->orderurl = "http://127.0.0.1:1/store";
  Mgr().Pay2Server(Purchase("g9"));
  ASSERT_TRUE(RunUntil([&] { return Mgr().payInfoList.empty(); }));
  auto pushed = host->CallsOf("BuglyPush");
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0].args[0].AsText(), "PayUrlRequestError");
  EXPECT_NE(pushed[0].args[1].AsText().find("|orderId|g9|ProductId|gems60"), std::string::npos);
  // A purchase array that is too short is refused with an exception before anything is queued.
  EXPECT_THROW(Mgr().Pay2Server({"a", "b"}), wf::Error);
}

TEST_F(StoreReceipts, TheProductListIsFetchedOncePerAddressAndKeepsTheFirstOfTwins) {
  auto& products = *KRN::ProductsCfgMgr();
  products.Init(R"([{"name": "gem_pack", "productid": "p1"}, {"name": "gem_pack", "productid": "p2"},
                    {"name": "card", "productid": "p3"}])");
  EXPECT_EQ(products.GetProductID("gem_pack"), "p1");
  EXPECT_EQ(products.GetProductID("none"), "");
  // The index counts from 0 and names the later twin, the one that is ignored.
  EXPECT_EQ(log->Count("商品名称重复 name：gem_pack index:1"), 1);
  // Text that does not parse leaves the list loaded before in place, so "card" is still found.
  products.Init("not json");
  EXPECT_EQ(products.GetProductID("card"), "p3");
  VersionMgr::Instance().pidurl = "";
  ZEventCenter::DispatchEvent(ZEvent(Client::LOGIN_SERVER));
  EXPECT_TRUE(products.url.empty());
  VersionMgr::Instance().pidurl = Url("/products");
  ZEventCenter::DispatchEvent(ZEvent(Client::LOGIN_SERVER));
  ZEventCenter::DispatchEvent(ZEvent(Client::LOGIN_SERVER));
  EXPECT_EQ(products.url, Url("/products"));
}

}  // namespace
}  // namespace game::testing

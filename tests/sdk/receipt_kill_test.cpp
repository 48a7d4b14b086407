// The app killed while a paid receipt's delivery is on the wire: the next start delivers it, and once.
#include <gtest/gtest.h>

#include "data/byte_array.h"
#include "platform/base/files.h"
#include "sdk_fixture.h"
#include "startup/path_util.h"

namespace game::testing {
namespace {

// Compares the two sides of a delivery: what the server received over the wire and what the app
// keeps on disk between runs.
class ReceiptKill : public SdkTest {
 protected:
  // Counts matching form pairs in everything the server has logged for "/receipt", so the result
  // is right only while no other test uses the same order id.
  int Posted(const std::string& orderId) {
    int n = 0;
    for (auto& request : Requests("/receipt"))
      for (auto& pair : request["form"])
        if (pair[0] == "orderid" && pair[1] == orderId) ++n;
    return n;
  }
  std::vector<std::string> Stored(const std::string& root) {
    // The saved queue is an int count followed by that many UTF strings. A missing file reads as
    // an empty queue, the same as a count of 0.
    auto bytes = wf::ReadFile(root + "/data/allAssets/" + PathUtil::RECEIPT_QUEUE);
    if (!bytes) return {};
    ByteReadArray reader(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    std::vector<std::string> out(static_cast<std::size_t>(reader.ReadInt()));
    for (auto& text : out) text = reader.ReadUTF();
    return out;
  }
};

TEST_F(ReceiptKill, AReceiptCutOffMidDeliveryIsDeliveredOnceByTheNextStart) {
  std::string root = wf::testing::MakeTempFolder();
  std::string orderId = "kill-" + std::to_string(::getpid());
  std::string receipt =
      "receiptData*RD*environment*Sandbox*transactionId*T1*roleid*r1*serverId*s1*type*2*amount*6"
      "*orderId*" +
      orderId + "*pcbUrl*" + Url("/receipt") + "*appKey*AK*eargs*e1:e2";
  // Only one answer is scripted, so the stall is used up by the first delivery and the second
  // start gets the server's ordinary answer.
  Answers(R"({"/receipt": [{"stall": 3}]})");  // the first delivery gets no answer while the app lives
  {
    wf::testing::ChildProcess child({WF_RECEIPT_CHILD, root, "pay", receipt});
    ASSERT_EQ(child.ReadLine(), "QUEUED");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The kill must come after the server has logged the request. "QUEUED" only says that the
    // receipt is saved, so ending the child there could cut it off before anything was sent.
    while (Posted(orderId) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(Posted(orderId), 1);
  }  // SIGKILL, the request unanswered
  // A receipt stays stored until its delivery is answered; dropping it when the request goes out
  // would lose it here.
  EXPECT_EQ(Stored(root), std::vector<std::string>{receipt});

  // The same root folder is what lets this run find the queue that the killed one left.
  auto next = wf::testing::RunProgram({WF_RECEIPT_CHILD, root, "start"});
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.out, "QUEUE 1\nDELIVERED\n");
  EXPECT_EQ(Posted(orderId), 2) << "the cut-off request and one answered with success";
  EXPECT_TRUE(Stored(root).empty());

  auto after = wf::testing::RunProgram({WF_RECEIPT_CHILD, root, "start"});
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(after.out, "QUEUE 0\nDELIVERED\n");
  EXPECT_EQ(Posted(orderId), 2) << "a delivered receipt is never sent again";
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace game::testing

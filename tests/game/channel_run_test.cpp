// The built program plays a channel's journey headless, as --channel asks: the channel's wrapper is switched on,
// the desktop host answers its Java calls as the channel's SDK would, and the sample's script logs in through it,
// enters the game, buys once and logs out, with no error logged. One channel of each family plays it against the
// dev servers: one that pays directly, one whose purchase the order server issues first, one whose order the client
// builds. A channel without a logout ends its journey logged in. A key that names no channel, or a channel the host's
// table cannot play, is one clear line and a failed run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/game_run.h"

namespace {

class ChannelRun : public wf::testing::SampleServersSuite {
 protected:
  // The requests the login and order servers saw for that path since the suite began, oldest first.
  static std::vector<nlohmann::json> Requests(const std::string& path) { return wf::testing::SdkRequests(*sdk_, path); }

  wf::testing::GameRun Play(const std::string& key) {
    return wf::testing::RunGame(data_, content_->Url(), {"--channel", key});
  }
};

struct Journey {
  const char* key;
  std::string loginQuery;  // what the game's login server is asked, written from the channel's contract
  std::string orderForm;   // the order server's form as "key=value&...", or empty for a channel that asks none
};

void PrintTo(const Journey& j, std::ostream* os) { *os << j.key; }

class EveryFamily : public ChannelRun, public ::testing::WithParamInterface<Journey> {};

// The stand-in logs in as the table beside the program says, on the desktop's device id; the sample's edition gives
// user type 3, configId 7 and the app id, code version and system after it; the sample's player (role 10001 on
// server 1, open id u10001) buys the month card (product type 1) for 30 yuan under the order id "order-" and the seed.
TEST_P(EveryFamily, LogsInEntersBuysOnceAndLogsOut) {
  const Journey& j = GetParam();
  std::size_t logins = Requests("/login").size(), orders = Requests("/order/@pay").size();
  auto o = Play(j.key);
  EXPECT_EQ(o.run.exitCode, 0) << o.run.out << o.run.err;
  ASSERT_TRUE(o.line.is_object()) << o.run.out;
  EXPECT_EQ(o.line["channel"], j.key);
  EXPECT_EQ(o.line["result"], "done") << o.line;
  EXPECT_EQ(o.line["loggedIn"], true);
  EXPECT_EQ(o.line["paid"], true);
  EXPECT_EQ(o.line["payOpened"], true);
  EXPECT_EQ(o.line["loggedOut"], true);
  EXPECT_EQ(o.line["errors"], 0) << o.run.err;

  auto sent = Requests("/login");
  ASSERT_GT(sent.size(), logins);
  EXPECT_EQ(sent[logins]["query"], j.loginQuery);
  auto posted = Requests("/order/@pay");
  if (j.orderForm.empty()) {
    EXPECT_EQ(posted.size(), orders);
    return;
  }
  ASSERT_EQ(posted.size(), orders + 1);
  std::string form;
  for (const auto& pair : posted.back()["form"])
    form += (form.empty() ? "" : "&") + pair[0].get<std::string>() + "=" + pair[1].get<std::string>();
  EXPECT_EQ(form, j.orderForm);
}

INSTANTIATE_TEST_SUITE_P(
    Sample, EveryFamily,
    ::testing::Values(
        Journey{"vizi", "cmdID=6007&token=vizi-token-1&checkID=desktop-0000000000000000&userType=3", ""},
        Journey{"qiangwan",
                "cmdID=6007&token=qw-token-1&checkID=desktop-0000000000000000&userType=3&userid=qw-user-1&sign=&"
                "configId=7",
                "orderid=order-1&amount=30&extra=1:10001:1:7:order-1&appid=wavefall-app&codeversion=1&os=android&"
                "roleId=10001&token=qw-token-1&userid=qw-user-1&serverId=1&openId=u10001"},
        Journey{"r2",
                "cmdID=6007&token=r2-sign-1&time=1700000000&checkID=desktop-0000000000000000&userType=3&"
                "userid=r2-user-1",
                ""}),
    [](const ::testing::TestParamInfo<Journey>& info) { return std::string(info.param.key); });

// Samsung's SDK has no logout: its journey ends logged in, and that is no failure.
TEST_F(ChannelRun, AChannelWithoutALogoutEndsItsJourneyLoggedIn) {
  auto o = Play("samsung");
  EXPECT_EQ(o.run.exitCode, 0) << o.run.out << o.run.err;
  ASSERT_TRUE(o.line.is_object()) << o.run.out;
  EXPECT_EQ(o.line["result"], "done") << o.line;
  EXPECT_EQ(o.line["loggedIn"], true);
  EXPECT_EQ(o.line["payOpened"], true);
  EXPECT_EQ(o.line["loggedOut"], false);
  EXPECT_EQ(o.line["errors"], 0) << o.run.err;
}

// A channel the host's table cannot play: a missing table, one without the channel's row, one whose row is
// malformed. Each is one line naming the file and a failed run, with the run's JSON line last.
TEST_F(ChannelRun, AChannelTheHostCannotPlayIsOneClearLineAndAFailedRun) {
  const std::string table = data_ + "/channels.json";
  std::ofstream(data_ + "/settings.json") << R"({"host": {"channels": ")" << table << R"("}})";
  struct Case {
    const char* contents;  // null: no file
    const char* named;
  };
  for (auto c : {Case{nullptr, "cannot be read"}, Case{R"({"omi": {"login": ["LoginOmi"]}})", "no stand-in"},
                 Case{R"({"vizi": {"login": "openUserLogin"}})", "\"login\""}, Case{"[1,", "no JSON object"}}) {
    std::filesystem::remove(table);
    if (c.contents) std::ofstream(table) << c.contents;
    auto o = Play("vizi");
    EXPECT_EQ(o.run.exitCode, 1) << c.named;
    EXPECT_NE(o.run.err.find(c.named), std::string::npos) << o.run.err;
    EXPECT_NE(o.run.err.find(table), std::string::npos) << o.run.err;
    EXPECT_EQ(o.run.err.find('\n'), o.run.err.size() - 1) << o.run.err;
    ASSERT_TRUE(o.line.is_object()) << o.run.out;
    EXPECT_TRUE(o.line["result"].is_null());
    EXPECT_EQ(o.line["channel"], "vizi");
  }
}

TEST_F(ChannelRun, AKeyThatNamesNoChannelIsOneClearLineAndAFailedRun) {
  for (const char* key : {"nosuch", "push", "VIZI"}) {
    auto o = Play(key);
    EXPECT_NE(o.run.exitCode, 0) << key;
    EXPECT_NE(o.run.err.find("--channel"), std::string::npos) << key << ": " << o.run.err;
    EXPECT_NE(o.run.err.find(key), std::string::npos) << key << ": " << o.run.err;
    EXPECT_EQ(o.run.err.find('\n'), o.run.err.size() - 1) << key << ": " << o.run.err;
  }
}

}  // namespace

// Each client-built order channel through a login, the three role events, a purchase and its logout callback at
// the login scene. The expectations are written from the channels' call tables: the standard purchase and role of
// the fixture, sdkinfo "C|X|Y", the pay endpoint "http://pay.example:8080/cb".
#include <gtest/gtest.h>

#include "client_order_fixture.h"
#include "fight/time_mgr.h"

namespace game::testing {
namespace {

// One channel's whole run. The test uses the fields from top to bottom, comparing the host's calls
// after each phase, so a new channel needs a row and no code of its own.
struct Journey {
  const char* key;
  // Parts joined by stars, with short texts that show where each one must end up: juliang's
  // "U*N*T" has to give the user id "U", the user name "N" and the token "T". A part that the
  // channel does not use, such as zhangyu's "x", must turn up nowhere.
  const char* message;
  // Compared pair by pair in order, so a channel that sends the right fields in another order
  // fails. Fields without a value count too: gamecat sends an empty "token", and miquwan an empty
  // "token" and "gid".
  SdkForm form;                    // after "cmdID"
  // Not one call per event: mohe reports nothing, r2 once, caohua only on entering and upgrading,
  // and youxiang makes two calls for each event, six in all.
  std::vector<std::string> roles;  // for "CREATEROLE", "ROLEENTERGAME", "ROLEUPGRADE" in turn
  // A list because dianzhi reports through collectDataDianZhi first and pays second; that order is
  // part of the expectation.
  std::vector<std::string> pay;
  const char* logout;                    // the callback that ends the login
  // Holds delayed calls as well: duokemeng logs out and opens its login again in two steps. An
  // empty list states that nothing may be called, as for shoumeng.
  std::vector<std::string> afterLogout;  // within a second of it
  // 1 where the logout leads to one more HTTP login, which for OMi goes out with the token and
  // user id emptied; 0 where the channel itself opens its login again, waits for a new account or
  // does nothing.
  int loginsAfterLogout;
  // True for iqiyi alone, which keeps its login through this callback.
  bool loggedInAfterLogout;
};

// Test names and failure lines name the channel, not the bytes of the row.
void PrintTo(const Journey& j, std::ostream* os) { *os << j.key; }

// OMi's three role calls take the same arguments and differ by name only.
const char* kOmiRole = "(S1,s1,Ann,r1,10)";
// Joins a call's name to a shared argument text; two plain C strings cannot be added with "+".
std::string R(const char* name, const char* args) { return std::string(name) + args; }

const std::vector<Journey>& Journeys() {
  // The device id and user type that the fixture's forms carry, shared by the rows.
  static const std::string dk = "dev-42", ut = "3";
  // Youxiang's arguments, the same for its three events. 1700000000 belongs to the role, while
  // 1700000500 is the server time that the test sets before it raises the events.
  static const std::string st = "(10,Ann,r1,s1,S1,1700000000,1700000500,99,2,Guild)";
  // The standard amount is 6. A 60 in a purchase is that amount times 10, a 600 is times 100, and
  // "#6" is the amount passed as an integer. The pay endpoint goes out unchanged as an argument of
  // its own, but with dashes for its colons inside a text whose fields are separated by colons;
  // wanqu's purchase has both. "C" is the third part of the message for omi and borui, while
  // jingqi and wandeliu take it from the sdkinfo. Event numbers are each channel's own: on
  // creation songshu sends 2, dianzhi 3 and duokemeng 1.
  static const std::vector<Journey> table = {
      {"omi",
       "U*T*C",
       {{"checkID", dk}, {"userType", ut}, {"token", "T"}, {"userid", "U"}, {"configId", "C"}},
       {R("CreateRoleOmi", kOmiRole), R("EnterGameOmi", kOmiRole), R("UpgradeOmi", kOmiRole)},
       {"PayOmi(ord-1,6,gem_pack,Gems,s1,Ann,s1:r1:3:C,r1,10,2,S1)"},
       "OnLogoutSuccess",
       {"LogoutOmi()"},
       1,
       false},
      {"borui",
       "U*T*C",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}, {"userid", "U"}, {"configId", "C"}},
       {"CreateRoleBorui(S1,s1,Ann,10)", "EnterGameBorui(S1,s1,Ann,10)", "UpgradeBorui(S1,s1,Ann,10)"},
       {"PayBorui(s1:r1:3:C,Gems,6,s1,S1,r1,Ann)"},
       "OnLogoutSuccess",
       {"LogoutBorui()"},
       1,
       false},
      {"caohua",
       "T*U*C",
       {{"checkID", dk}, {"userType", ut}, {"userid", "U"}, {"token", "T"}, {"configId", "C"}},
       {"EnterGameCaoHua(s1,S1,r1,Ann,10)", "LevelCaoHua(Ann,10)"},
       {"PayCaoHua(ord-1,6,60,Gems,s1:r1:3:C)"},
       "OnLogout",
       {},
       1,
       false},
      {"wandeliu",
       "T*U*N",
       {{"checkID", dk}, {"userType", ut}, {"userid", "U"}, {"token", "T"}, {"userName", "N"}, {"configId", "C"}},
       {"EnterGameWanDeLiu(s1,S1,r1,Ann,10)", "LevelWanDeLiu(Ann,10)"},
       {"PayWanDeLiu(ord-1,6,60,Gems,s1:r1:3:C)"},
       "OnLogout",
       {},
       1,
       false},
      {"changku",
       "T",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}},
       {"UserInfoChangKu(s1,S1,r1,Ann,10,1700000000)", "UserInfoChangKu(s1,S1,r1,Ann,10,1700000000)"},
       {"PayChangKu(6,Gems,s1,r1,ord-1,s1:r1:3)"},
       "OnLogoutSuccess",
       {"LogoutChangKu()"},
       1,
       false},
      {"gamecat",
       "O",
       {{"token", ""}, {"checkID", dk}, {"userType", ut}, {"openid", "O"}},
       {"UserInfoGamecat(Ann,S1,Guild,10,r1)", "UserInfoGamecat(Ann,S1,Guild,10,r1)",
        "UserInfoGamecat(Ann,S1,Guild,10,r1)"},
       {"PayGamecat(6,Gems,ord-1,http://pay.example:8080/cb,s1:r1:3,r1,Ann,S1)"},
       "OnLogoutSuccess",
       {},
       1,
       false},
      {"mohe",
       "T*U",
       {{"token", "T"}, {"userid", "U"}, {"checkID", dk}, {"userType", ut}},
       {},
       {"PayMohe(s1,6,r1,Ann,s1:r1:3)"},
       "OnLogout",
       {},
       1,
       false},
      {"qianyou",
       "007*U*PU*P*D*TS*SG",
       {{"checkID", dk},
        {"userType", ut},
        {"userid", "U"},
        {"platformId", "P"},
        {"timestamp", "TS"},
        {"statusCode", "7"},
        {"platfortUserId", "PU"},
        {"desc", "D"},
        {"sign", "SG"}},
       {"CreatroleQianyou(#0,S1,s1,Ann,r1,10,99,2,1700000000,1700000100,Guild)",
        "EntergameQianyou(#1,S1,s1,Ann,r1,10,99,2,1700000000,1700000100,Guild)",
        "UpgradeQianyou(#2,S1,s1,Ann,r1,10,99,2,1700000000,1700000100,Guild)"},
       {"PayQianyou(ord-1,r1,Ann,s1:r1:3,#6,http://pay.example:8080/cb,Gems,#10,3)"},
       "OnLogout",
       {},
       1,
       false},
      {"r2",
       "U*TM*SG",
       {{"token", "SG"}, {"time", "TM"}, {"checkID", dk}, {"userType", ut}, {"userid", "U"}},
       {"UpdateRole()"},  // the standard role is at level 10
       {"PayR2(,U,r1,Ann,10,s1:r1:3,s1,ord-1)"},
       "OnLogoutSuccess",
       {"ShowUserCenterR2()"},
       0,
       false},
      {"youwo",
       "T",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}},
       {"CreateRoleYouwo(s1,S1,r1,Ann,10)", "updateRoleYouwo(s1,S1,r1,Ann,10)"},
       {"PayYouwo(,600,ord-1,s1,r1,Ann,10,s1:r1:3)"},
       "OnLogout",
       {},
       1,
       false},
      {"jingqi",
       "U*T",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}, {"userid", "U"}, {"configId", "C"}},
       {"JingQiRoleInfo(U,s1,10,Ann)", "JingQiRoleInfo(U,s1,10,Ann)", "JingQiRoleInfo(U,s1,10,Ann)"},
       {"PayJingqi(6,Gems,Ann,ord-1,U,s1,s1:r1:3:C:http-//pay.example-8080/cb,Gems,10,r1,Guild,S1)"},
       "OnLogoutSuccess",
       {},
       1,
       false},
      {"juliang",
       "U*N*T",
       {{"token", "T"}, {"username", "N"}, {"checkID", dk}, {"userType", ut}, {"userid", "U"}, {"configId", "C"}},
       {"collectData(s1,S1,r1,Ann,10,1)", "collectData(s1,S1,r1,Ann,10,2)"},
       {"PayJuliang(6,s1,S1,r1,Ann,Gems,s1:r1:3:C:http-//pay.example-8080/cb:ord-1)"},
       "OnLogoutSuccess",
       {},
       1,
       false},
      {"miquwan",
       "U*A*P",
       {{"token", ""},
        {"gid", ""},
        {"checkID", dk},
        {"userType", ut},
        {"userid", "U"},
        {"accountname", "A"},
        {"phonenumber", "P"}},
       {},
       {"PayMiquwan(ord-1,Gems,r1,MQ00001,600,s1:r1:3:http-//pay.example-8080/cb)"},
       "OnLogoutSuccess",
       {},
       1,
       false},
      {"diyibo",
       "a*b*c*d*e*f*U*h*A",
       {{"token", "A"}, {"checkID", dk}, {"userType", ut}, {"userid", "U"}, {"configId", "C"}},
       {"collectDataDiyibo(s1,S1,r1,Ann,10,2,500,u9,1700000000,2)",
        "collectDataDiyibo(s1,S1,r1,Ann,10,2,500,u9,1700000000,2)",
        "collectDataDiyibo(s1,S1,r1,Ann,10,2,500,u9,1700000000,2)"},
       {"PayDiyibo(ord-1,,3,Gems,6,s1,S1,r1,Ann,10,2,5,Guild,1:10,s1:r1:3:http-//pay.example-8080/cb)"},
       "OnLogoutSuccess",
       {"userLogout()"},
       0,
       false},
      {"wanqu",
       "U*PL*T*AP*N",
       {{"token", "T"},
        {"checkID", dk},
        {"userType", ut},
        {"userid", "U"},
        {"platform", "PL"},
        {"appid", "AP"},
        {"username", "N"},
        {"configId", "C"}},
       {"UserExtraWanqu(2,r1,Ann,10,s1,S1,500,2,Guild)", "UserExtraWanqu(3,r1,Ann,10,s1,S1,500,2,Guild)",
        "UserExtraWanqu(4,r1,Ann,10,s1,S1,500,2,Guild)"},
       {"PayWanqu(6,Gems,Gems,6,1,5,ord-1,http://pay.example:8080/cb,r1,Ann,10,s1,S1,2,"
        "s1:r1:3:C:http-//pay.example-8080/cb)"},
       "OnLogoutSuccess",
       {},
       1,
       false},
      {"zhangyu",
       "U*x*T",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}, {"userid", "U"}},
       {},
       {"PayZhangYu(s1:r1:3:C,6,Gems)"},
       "OnLogoutSuccess",
       {},
       1,
       false},
      {"iqiyi",
       "U*tm*sg*G",
       {{"token", "token"}, {"checkID", dk}, {"userType", ut}, {"userid", "U"}},
       {"CreateRoleIqiyi(s1)", "EnterGameIqiyi(s1)"},
       {"PayIqiyi(6,r1,s1,s1:r1:3::G)"},
       "OnLogoutSuccess",
       {"UserLogoutIqiyi()"},
       0,
       true},
      {"jingang",
       "U*A*S",
       {{"token", "S"}, {"checkID", dk}, {"userType", ut}, {"userid", "U"}},
       {},
       {"PayJingang(ord-1,6,r1,Ann,s1,3,Gems,s1:r1:3,10)"},
       "OnLogoutSuccess",
       {"LogoutJingang()", "LoginJingang()"},
       0,
       false},
      {"zhiquyou",
       "U*A",
       {{"token", "token"}, {"checkID", dk}, {"userType", ut}, {"userid", "U"}},
       {"UpGameInfoZhiquyou(Ann,10,s1,S1,500,hi,2)", "UpGameInfoZhiquyou(Ann,10,s1,S1,500,hi,2)"},
       {"PayZhiquyou(5,2,gem_pack,Gems,6,s1:r1:3)"},
       "OnLogoutSuccess",
       {"LoginZhiquyou()"},
       0,
       false},
      {"duokemeng",
       "U*T",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}, {"userID", "U"}, {"configId", "C"}},
       {"collectDataDuokemeng(1,10,Ann,r1,s1,S1,1700000000,1700000500)",
        "collectDataDuokemeng(2,10,Ann,r1,s1,S1,1700000000,1700000500)",
        "collectDataDuokemeng(3,10,Ann,r1,s1,S1,1700000000,1700000500)"},
       {"PayDuokemeng(6,s1,S1,Ann,r1,10,Gems,gem_pack,ord-1,s1:r1:3:http-//pay.example-8080/cb:C)"},
       "OnLogoutSuccess",
       {"LogoutDuokemeng()", "LoginDuokemeng()"},
       0,
       false},
      {"xiongmaowan",
       "N*SI",
       {{"sessionId", "SI"}, {"checkID", dk}, {"userType", ut}, {"userName", "N"}, {"configId", "C"}},
       {"collectDataXiongmaowan(2,10,Ann,r1,s1,S1,Guild)", "collectDataXiongmaowan(2,10,Ann,r1,s1,S1,Guild)"},
       {"PayXiongmaowan(6,s1,S1,Ann,r1,10,Gems,gem_pack,ord-1,s1:r1:3:http-//pay.example-8080/cb:C)"},
       "OnLogoutSuccess",
       {"LoginXiongmaowan()"},
       0,
       false},
      {"youxiang",
       "T*G*P",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}, {"gid", "G"}, {"ptid", "P"}, {"configId", "C"}},
       {"collectDataYouxiang" + st, "DataYouxiang(1)", "collectDataYouxiang" + st, "DataYouxiang(2)",
        "collectDataYouxiang" + st, "DataYouxiang(3)"},
       {"PayYouxiang(6,s1,S1,Ann,r1,10,Gems,gem_pack,ord-1,5,s1:r1:3:http-//pay.example-8080/cb:C)"},
       "OnLogoutSuccess",
       {"LogoutYouxiang()", "LoginYouxiang()"},
       0,
       false},
      {"shoumeng",
       "LA*SD",
       {{"sessiond", "SD"}, {"checkID", dk}, {"userType", ut}, {"loginAccount", "LA"}, {"configId", "C"}},
       {"collectDataShoumeng(2,10,Ann,r1,s1,S1,Guild,1,1700000000)",
        "collectDataShoumeng(2,10,Ann,r1,s1,S1,Guild,2,1700000000)",
        "collectDataShoumeng(2,10,Ann,r1,s1,S1,Guild,3,1700000000)"},
       {"PayShoumeng(s1,s1:r1:3:ord-1:http-//pay.example-8080/cb:C,6)"},  // "sdk_switch" gives no version
       "OnLogoutSuccess",
       {},
       0,
       false},  // no marker of an earlier login on this device: nothing opens
      {"songshu",
       "O*T",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}, {"userid", "O"}, {"sign", ""}},
       {"collectDataSongSu(2,s1,S1,r1,Ann,10,500,2,Wavefall)", "collectDataSongSu(1,s1,S1,r1,Ann,10,500,2,Wavefall)",
        "collectDataSongSu(3,s1,S1,r1,Ann,10,500,2,Wavefall)"},
       {"PaySongSu(6,s1,60,元宝,s1:r1:3:ord-1,r1,Ann,10,S1,ord-1,gem_pack,60,2)"},
       "OnLogoutSuccess",
       {"SwitchAccSongSu()"},
       0,
       false},
      {"infox",
       "O*T",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}, {"userid", "O"}, {"sign", ""}},
       {"collectDataInFox(2,s1,S1,r1,Ann,10,500,2,Wavefall)", "collectDataInFox(1,s1,S1,r1,Ann,10,500,2,Wavefall)",
        "collectDataInFox(3,s1,S1,r1,Ann,10,500,2,Wavefall)"},
       {"PayInFox(6,s1,60,元宝,s1:r1:3:ord-1,r1,Ann,10,S1,ord-1,gem_pack,60,2)"},
       "OnSDKLogout",
       {"UserLoginInFox()"},
       0,
       false},
      {"juliu",
       "O*x*T",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}, {"userid", "O"}, {"sign", ""}},
       {"collectDataJuLiu(2,s1,S1,r1,Ann,10)", "collectDataJuLiu(1,s1,S1,r1,Ann,10)",
        "collectDataJuLiu(3,s1,S1,r1,Ann,10)"},
       {"PayJuLiu(600,元宝,ord-1,s1:r1:3:ord-1)"},
       "OnSDKLogout",
       {"UserLoginJuLiu()"},
       0,
       false},
      {"dianzhi",
       "O*T",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}, {"userid", "O"}, {"sign", ""}},
       {"collectDataDianZhi(3,s1,S1,r1,Ann,10,500,2,1700000000)",
        "collectDataDianZhi(1,s1,S1,r1,Ann,10,500,2,1700000000)",
        "collectDataDianZhi(2,s1,S1,r1,Ann,10,500,2,1700000000)"},
       {"collectDataDianZhi(4,s1,S1,r1,Ann,10,5,2,1700000000)",
        "PayDianZhi(600,s1,60,元宝,s1:r1:3:ord-1,r1,Ann,10,S1,ord-1,gem_pack,60,2)"},
       "ResLogoutSuccess",
       {"collectDataDianZhi(5,s1,S1,r1,Ann,10,5,2,1700000000)", "UserLoginDianZhi()"},
       0,
       false},
      {"yiwansuper",
       "O*T*SG",
       {{"token", "T"}, {"checkID", dk}, {"userType", ut}, {"userid", "O"}, {"sign", "SG"}},
       {"collectDataYiwanSuper(2,s1,S1,r1,Ann,10,)", "collectDataYiwanSuper(1,s1,S1,r1,Ann,10,)",
        "collectDataYiwanSuper(3,s1,S1,r1,Ann,10,)"},
       {"PayYiwanSuper(6,s1,60,Gems,s1:r1:3:ord-1)"},
       "OnGameSwitchSuccess",
       {"UserLoginYiwanSuper()"},
       0,
       false},
  };
  // Built at the first call and kept for the whole run, so returning a reference is enough.
  return table;
}

// ClientOrderTest is already a gtest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ClientOrderJourney : public ClientOrderTest, public ::testing::WithParamInterface<Journey> {};

TEST_P(ClientOrderJourney, LogsInReportsPaysAndLogsOut) {
  const Journey& j = GetParam();
  ChannelWrapper* channel = Start(j.key);
  ASSERT_NE(channel, nullptr);
  // Asked with false, the wrapper only answers; with true it may open the channel's login, which
  // would add a host call to the check below.
  EXPECT_FALSE(channel->IsLoginSuccess(false));
  EXPECT_TRUE(Calls().empty());

  Callback("OnLoginSuccess", j.message);
  // An assertion and not an expectation, because the next check reads the first element.
  ASSERT_EQ(logins.size(), 1u);
  // The command id leads every form, so the table leaves it out and it is put in front here.
  SdkForm expected{{"cmdID", "6007"}};
  expected.insert(expected.end(), j.form.begin(), j.form.end());
  EXPECT_EQ(logins[0], expected);
  EXPECT_TRUE(channel->IsLoginSuccess(false));

  // Has to come before the role events: duokemeng and youxiang send the server time with them, and
  // it must be the 1700000500 of the table.
  TimeMgr::Instance().SetServerTime(1700000500.0);
  for (const char* event : {"CREATEROLE", "ROLEENTERGAME", "ROLEUPGRADE"}) Role(event);
  // Reading the calls also clears them. Each comparison therefore covers its own phase, and a call
  // that comes too late fails the phase after it.
  EXPECT_EQ(Calls(), j.roles);
  Pay();
  EXPECT_EQ(Calls(), j.pay);

  Callback(j.logout);
  // Thirty frames, enough for the delayed steps. The call lists and login counts of the table hold
  // for the end of this wait, not for the moment of the callback.
  Seconds(1);
  EXPECT_EQ(Calls(), j.afterLogout);
  // The list still holds the first login, hence the 1. A row with 1 expects two in all.
  EXPECT_EQ(logins.size(), 1u + j.loginsAfterLogout);
  EXPECT_EQ(channel->IsLoginSuccess(false), j.loggedInAfterLogout);
  // A purchase only asks the host to pay; results come through callbacks of their own, and none is
  // sent here. A count above zero would mean that a wrapper had reported a result by itself.
  EXPECT_EQ(paySuccesses + payFails, 0);
}

// Each row becomes a test named after its key. Gtest wants such names unique and made of letters,
// digits or underscores, so a new key has to keep to that.
INSTANTIATE_TEST_SUITE_P(Channels, ClientOrderJourney, ::testing::ValuesIn(Journeys()),
                         [](const ::testing::TestParamInfo<Journey>& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace game::testing

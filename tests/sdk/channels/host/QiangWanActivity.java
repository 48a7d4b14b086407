package wavefall.test;

// A server-order channel's side of a phone host: its login screen answers with a user id and a token (the first
// time with one account, after an account switch with another), its pay screen with success, and its account
// switch with the logout the channel confirms.
public class QiangWanActivity extends RecordingActivity {
  public static QiangWanActivity currentActivity = new QiangWanActivity();
  private static int logins = 0;

  public static native void sendMessage(String object, String method, String text);

  // A test's first login is the first account again: the VM and this class outlive each test.
  public static void reset() { logins = 0; }

  // The player taps "switch account" in the channel's floating window.
  public static void switchAccount() { sendMessage("sdks", "OnLogoutSuccess", ""); }

  public void UserLoginQiangWan() {
    note("UserLoginQiangWan");
    ++logins;
    sendMessage("sdks", "OnLoginSuccess", logins == 1 ? "u1*t1" : "u2*t2");
  }
  public void collectDataQiangWan(String type, String serverId, String serverName, String roleId, String roleName,
                                  String roleLevel, String gold, String vipLevel, String createTime) {
    note("collectDataQiangWan", type, serverId, serverName, roleId, roleName, roleLevel, gold, vipLevel, createTime);
  }
  public void PayQiangWan(String fen, String serverId, String count, String productName, String extra, String roleId,
                          String roleName, String roleLevel, String serverName, String orderId, String tempId,
                          String gold, String vipLevel) {
    note("PayQiangWan", fen, serverId, count, productName, extra, roleId, roleName, roleLevel, serverName, orderId,
         tempId, gold, vipLevel);
    sendMessage("sdks", "OnPaySuccess", "");
  }
  public void SwitchAccQiangWan() {
    note("SwitchAccQiangWan");
    sendMessage("sdks", "ResLogoutSuccess", "");
  }
}

package wavefall.test;

// A client-order channel's side of a phone host: its login screen answers with a user id, a time and a sign, its
// pay screen with success, and its user centre takes over after a logout.
public class R2Activity extends RecordingActivity {
  public static R2Activity currentActivity = new R2Activity();

  public static native void sendMessage(String object, String method, String text);

  // The player logs out in the channel's user centre.
  public static void logout() { sendMessage("sdks", "OnLogoutSuccess", ""); }

  public void LoginR2() {
    note("LoginR2");
    sendMessage("sdks", "OnLoginSuccess", "u1*1700000000*sig1");
  }
  public void PayR2(String productId, String uid, String roleId, String roleName, String roleLevel, String extra,
                    String serverId, String orderId) {
    note("PayR2", productId, uid, roleId, roleName, roleLevel, extra, serverId, orderId);
    sendMessage("sdks", "OnPaySuccess", "");
  }
  public void Guide() { note("Guide"); }
  public void UpdateRole() { note("UpdateRole"); }
  public void ShowUserCenterR2() { note("ShowUserCenterR2"); }
}

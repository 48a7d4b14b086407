package wavefall.test;

// The reference channel's side of a phone host: its login answers with a token, its pay with success, and every
// call is written down for the test to read.
public class ViziActivity extends RecordingActivity {
  public static ViziActivity currentActivity = new ViziActivity();

  public static native void sendMessage(String object, String method, String text);

  public static void logout() { sendMessage("sdks", "OnLogoutSuccess", ""); }

  public void openUserLogin() {
    note("openUserLogin");
    sendMessage("sdks", "OnLoginSuccess", "jniTok");
  }
  public void openUserSwitch() { note("openUserSwitch"); }
  public void UserPay(String amount, String orderId, String productName, String productType, String roleId,
                      String roleName, String roleLv, String serverId, String serverName) {
    note("UserPay", amount, orderId, productName, productType, roleId, roleName, roleLv, serverId, serverName);
    sendMessage("sdks", "OnPaySuccess", "");
  }
  private static void role(String method, String[] role) { note(method, role); }
  public void CreatRole(String a, String b, String c, String d, String e, String f, String g, String h, String i,
                        String j, String k) {
    role("CreatRole", new String[] {a, b, c, d, e, f, g, h, i, j, k});
  }
  public void RoleEnterGame(String a, String b, String c, String d, String e, String f, String g, String h, String i,
                            String j, String k) {
    role("RoleEnterGame", new String[] {a, b, c, d, e, f, g, h, i, j, k});
  }
  public void RoleUpgrade(String a, String b, String c, String d, String e, String f, String g, String h, String i,
                          String j, String k) {
    role("RoleUpgrade", new String[] {a, b, c, d, e, f, g, h, i, j, k});
  }
}

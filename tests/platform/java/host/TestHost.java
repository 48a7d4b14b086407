package wavefall.test;

// A small host for the bridge tests: static and instance calls, overloads told apart by argument types, text both
// ways, a throwing method, fields, a byte array filled by the callee, and messages back to the scene.
public class TestHost {
  public static TestHost currentActivity = new TestHost("activity");
  public static String greeting = "你好";
  public static int counter = 0;

  public String name;
  public int level = 3;

  public TestHost() { this("unnamed"); }
  public TestHost(String name) { this.name = name; }

  public static native void sendMessage(String object, String method, String text);

  public static String echo(String text) { return text; }
  public static int codePoints(String text) { return text.codePointCount(0, text.length()); }
  public static String describe(int value) { return "int:" + value; }
  public static String describe(String value) { return "text:" + value; }
  public static int add(int a, int b) { return a + b; }
  public static boolean isEmpty(String text) { return text.isEmpty(); }
  public static float half(float value) { return value / 2; }
  public static String nullText() { return null; }
  public static int countArgs(String a, int b, String c, int d, String e, int f, String g, int h, String i, int j,
                              String k, int l, String m, int n, String o, int p, String q, int r) {
    return (a + c + e + g + i + k + m + o + q).length() + b + d + f + h + j + l + n + p + r;
  }
  public static int lengthOf(Object any) { return any == null ? -1 : any.toString().length(); }

  public String rename(String newName) {
    String old = name;
    name = newName;
    return old;
  }
  public int getLevel() { return level; }
  public void fail(String why) { throw new IllegalStateException(why); }
  public void login(String user, int zone) {
    sendMessage("sdks", "OnLoginSuccess", user + "*" + zone);
  }
  public int fill(byte[] into) {
    for (int i = 0; i < into.length; ++i) into[i] = (byte) (i * 3);
    return into.length;
  }
  public java.util.HashMap<String, String> makeMap() { return new java.util.HashMap<>(); }

  // A channel SDK's entry as the version set-up reaches it: the instance, its app config and the three ids. The id
  // that failingId names throws; whether native code still holds what was handed out can be asked.
  public static String failingId = "";
  private static java.lang.ref.WeakReference<Object> lastSdk, lastConfig;

  public static TestHost getInstance() {
    TestHost sdk = new TestHost("sdk");
    lastSdk = new java.lang.ref.WeakReference<>(sdk);
    return sdk;
  }
  public TestHost getAppConfig(TestHost activity) {
    TestHost config = new TestHost("config of " + activity.name);
    lastConfig = new java.lang.ref.WeakReference<>(config);
    return config;
  }
  private String id(String which) {
    if (which.equals(failingId)) throw new IllegalStateException("no " + which + " id");
    return which + ":" + name;
  }
  public String getApp_id() { return id("app"); }
  public String getCch_id() { return id("cch"); }
  public String getMd_id() { return id("md"); }
  // True once the last SDK instance and config are collected: no native reference keeps them.
  public static boolean handedOutCollected() throws InterruptedException {
    for (int i = 0; i < 50; ++i) {
      System.gc();
      if ((lastSdk == null || lastSdk.get() == null) && (lastConfig == null || lastConfig.get() == null)) return true;
      Thread.sleep(10);
    }
    return false;
  }
}

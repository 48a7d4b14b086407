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
}

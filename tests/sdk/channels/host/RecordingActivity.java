package wavefall.test;

// What the channels' small activities share: every call they are asked is written down as "method(a|b|c)" for the
// test to read. Each activity declares its own native sendMessage, which the bridge registers on its host class.
public class RecordingActivity {
  static StringBuilder calls = new StringBuilder();

  public static String takeCalls() {
    String out = calls.toString();
    calls.setLength(0);
    return out;
  }

  static void note(String method, String... args) {
    calls.append(method).append('(').append(String.join("|", args)).append(")\n");
  }
}

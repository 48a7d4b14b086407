// The script side of the script host's benchmarks.
using System.Runtime.CompilerServices;
using Wavefall;

public class ScriptBench {
  [MethodImpl(MethodImplOptions.InternalCall)] static extern int RawGet(long target);

  static ScriptProbe probe;
  static long target;

  public static void Prepare(ScriptProbe p, int low, int high) {
    probe = p;
    target = ((long)high << 32) | (uint)low;
  }

  // An int property of a native object, read through the generated API.
  public static int PropertyLoop(int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += probe.hp;
    return sum;
  }

  // The baseline: a raw internal call that reads the same int.
  public static int RawLoop(int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += RawGet(target);
    return sum;
  }

  public int Add1(int v) { return v + 1; }
}

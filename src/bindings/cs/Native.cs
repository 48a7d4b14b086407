// The internal calls every generated class goes through. Members are named once, in each class's static
// constructor, and found by name on the native side.
using System;
using System.Runtime.CompilerServices;

namespace Wavefall {

internal static class Native {
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int TypeId(string name);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int MemberId(int type, string name, int arity);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int GetInt(long self, int member);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern uint GetUInt(long self, int member);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern float GetFloat(long self, int member);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool GetBool(long self, int member);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void SetInt(long self, int member, int v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void SetUInt(long self, int member, uint v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void SetFloat(long self, int member, float v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void SetBool(long self, int member, bool v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void GetVector(long self, int member, out Vector3 v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void SetVector(long self, int member, ref Vector3 v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern object GetValue(long self, int member);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void SetValue(long self, int member, object v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern object Call(long self, int member, object[] args);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Construct(NativeObject wrapper, int type);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Release(long handle);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool IsAlive(long handle);

  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void ListNew(NativeList wrapper);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int ListCount(long list);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern object ListGet(long list, int index);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void ListSet(long list, int index, object v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void ListInsert(long list, int index, object v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void ListRemoveAt(long list, int index);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void ListClear(long list);

  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void MapNew(NativeMap wrapper);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int MapCount(long map);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool MapTryGet(long map, string key, out object v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void MapSet(long map, string key, object v);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool MapRemove(long map, string key);
  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern string[] MapKeys(long map);
}

// A native object seen from a script. A scene object that has been destroyed throws MissingReferenceException on
// every use; a native object that no script holds any more is released after its wrapper has been collected.
// A call that passes the wrapper's handle keeps the wrapper alive to the call's end (GC.KeepAlive): the handle is a
// plain number, and without that a wrapper nothing else holds could be finalized, and its native slot given to
// another object, while a call on another thread still uses it.
public class NativeObject {
  internal long handle;

  protected NativeObject() {}
  protected NativeObject(bool wrapped) {}
  protected void Construct(int type) { Native.Construct(this, type); }

  // False once the native object has been destroyed; null tests false too.
  public static implicit operator bool(NativeObject o) { return o != null && Native.IsAlive(o.handle); }

  ~NativeObject() {
    if (handle != 0) Native.Release(handle);
  }
}

// Raised in a script when native code it called failed; the text holds the native error.
public class NativeException : Exception {
  public NativeException(string message) : base(message) {}
}

// Raised in a script that goes through a native object that has been destroyed.
public class MissingReferenceException : NativeException {
  public MissingReferenceException(string message) : base(message) {}
}

// Stable identities for objects and methods, which the collector may move: what native delegates compare.
public static class Identity {
  class Id { public long value; }
  static readonly ConditionalWeakTable<object, Id> ids = new ConditionalWeakTable<object, Id>();
  static long next;

  public static long Of(object o) {
    if (o == null) return 0;
    lock (ids) {
      Id id;
      if (!ids.TryGetValue(o, out id)) {
        id = new Id { value = ++next };
        ids.Add(o, id);
      }
      return id.value;
    }
  }
  public static long MethodOf(Delegate d) { return d.Method.MethodHandle.Value.ToInt64(); }
  public static object TargetOf(Delegate d) { return d.Target; }

  public static void Collect() {
    GC.Collect();
    GC.WaitForPendingFinalizers();
    GC.Collect();
  }
}

}

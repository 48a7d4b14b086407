// Lists and maps that native code shares live with scripts.
using System;
using System.Collections;
using System.Collections.Generic;

namespace Wavefall {

public sealed class NativeList : IList<object> {
  internal long handle;

  public NativeList() { Native.ListNew(this); }
  ~NativeList() {
    if (handle != 0) Native.Release(handle);
  }

  // Each call keeps the wrapper alive to its end (see NativeObject).
  public int Count { get { var r = Native.ListCount(handle); GC.KeepAlive(this); return r; } }
  public bool IsReadOnly { get { return false; } }
  public object this[int index] {
    get { var r = Native.ListGet(handle, index); GC.KeepAlive(this); return r; }
    set { Native.ListSet(handle, index, value); GC.KeepAlive(this); }
  }
  public void Add(object item) { Insert(Count, item); }
  public void Insert(int index, object item) {
    Native.ListInsert(handle, index, item);
    GC.KeepAlive(this);
  }
  public void RemoveAt(int index) {
    Native.ListRemoveAt(handle, index);
    GC.KeepAlive(this);
  }
  public void Clear() {
    Native.ListClear(handle);
    GC.KeepAlive(this);
  }
  public int IndexOf(object item) {
    int n = Count;
    for (int i = 0; i < n; ++i)
      if (Equals(this[i], item)) return i;
    return -1;
  }
  public bool Contains(object item) { return IndexOf(item) >= 0; }
  public bool Remove(object item) {
    int i = IndexOf(item);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
  }
  public void CopyTo(object[] array, int start) {
    int n = Count;
    for (int i = 0; i < n; ++i) array[start + i] = this[i];
  }
  public IEnumerator<object> GetEnumerator() {
    for (int i = 0; i < Count; ++i) yield return this[i];
  }
  IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }
}

public sealed class NativeMap : NativeObject, IEnumerable<KeyValuePair<string, object>> {
  public NativeMap() { Native.MapNew(this); }

  // Each call keeps the wrapper alive to its end (see NativeObject).
  public int Count { get { var r = Native.MapCount(handle); GC.KeepAlive(this); return r; } }
  public object this[string key] {
    get {
      object v;
      if (!TryGetValue(key, out v)) throw new KeyNotFoundException(key);
      return v;
    }
    set {
      Native.MapSet(handle, key, value);
      GC.KeepAlive(this);
    }
  }
  public bool TryGetValue(string key, out object value) {
    var r = Native.MapTryGet(handle, key, out value);
    GC.KeepAlive(this);
    return r;
  }
  public bool ContainsKey(string key) {
    object v;
    return TryGetValue(key, out v);
  }
  public bool Remove(string key) {
    var r = Native.MapRemove(handle, key);
    GC.KeepAlive(this);
    return r;
  }
  public string[] Keys { get { var r = Native.MapKeys(handle); GC.KeepAlive(this); return r; } }
  public IEnumerator<KeyValuePair<string, object>> GetEnumerator() {
    foreach (string k in Keys) yield return new KeyValuePair<string, object>(k, this[k]);
  }
  IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }
}

}

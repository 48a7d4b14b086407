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

  public int Count { get { return Native.ListCount(handle); } }
  public bool IsReadOnly { get { return false; } }
  public object this[int index] {
    get { return Native.ListGet(handle, index); }
    set { Native.ListSet(handle, index, value); }
  }
  public void Add(object item) { Native.ListInsert(handle, Count, item); }
  public void Insert(int index, object item) { Native.ListInsert(handle, index, item); }
  public void RemoveAt(int index) { Native.ListRemoveAt(handle, index); }
  public void Clear() { Native.ListClear(handle); }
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

  public int Count { get { return Native.MapCount(handle); } }
  public object this[string key] {
    get {
      object v;
      if (!Native.MapTryGet(handle, key, out v)) throw new KeyNotFoundException(key);
      return v;
    }
    set { Native.MapSet(handle, key, value); }
  }
  public bool TryGetValue(string key, out object value) { return Native.MapTryGet(handle, key, out value); }
  public bool ContainsKey(string key) {
    object v;
    return Native.MapTryGet(handle, key, out v);
  }
  public bool Remove(string key) { return Native.MapRemove(handle, key); }
  public string[] Keys { get { return Native.MapKeys(handle); } }
  public IEnumerator<KeyValuePair<string, object>> GetEnumerator() {
    foreach (string k in Keys) yield return new KeyValuePair<string, object>(k, this[k]);
  }
  IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }
}

}

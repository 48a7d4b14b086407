// JSON for script types: public fields and properties by name, lists, arrays, string-keyed maps and enums.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Text;

namespace Wavefall {

public class JsonException : Exception {
  public JsonException(string message) : base(message) {}
}

public static class Json {
  public static string ToJson(object value) {
    var sb = new StringBuilder();
    Write(sb, value);
    return sb.ToString();
  }

  public static T FromJson<T>(string text) { return (T)FromJson(typeof(T), text); }
  public static object FromJson(Type type, string text) { return Convert(Parse(text), type); }

  // The plain tree: Dictionary<string, object>, List<object>, string, double, long, bool, null.
  public static object Parse(string text) {
    int at = 0;
    object v = ParseValue(text, ref at);
    SkipSpace(text, ref at);
    if (at != text.Length) throw new JsonException("trailing text at " + at);
    return v;
  }

  const BindingFlags Members = BindingFlags.Public | BindingFlags.Instance;

  static void Write(StringBuilder sb, object v) {
    if (v == null) { sb.Append("null"); return; }
    if (v is string) { WriteString(sb, (string)v); return; }
    if (v is bool) { sb.Append((bool)v ? "true" : "false"); return; }
    if (v is Enum) { sb.Append(System.Convert.ToInt64(v).ToString(CultureInfo.InvariantCulture)); return; }
    if (v is float) { sb.Append(((float)v).ToString("R", CultureInfo.InvariantCulture)); return; }
    if (v is double) { sb.Append(((double)v).ToString("R", CultureInfo.InvariantCulture)); return; }
    if (v is IConvertible && v.GetType().IsPrimitive) {
      sb.Append(((IConvertible)v).ToString(CultureInfo.InvariantCulture));
      return;
    }
    if (v is IDictionary) {
      sb.Append('{');
      bool first = true;
      foreach (DictionaryEntry e in (IDictionary)v) {
        if (!first) sb.Append(',');
        first = false;
        WriteString(sb, System.Convert.ToString(e.Key, CultureInfo.InvariantCulture));
        sb.Append(':');
        Write(sb, e.Value);
      }
      sb.Append('}');
      return;
    }
    if (v is NativeMap) {
      sb.Append('{');
      bool first = true;
      foreach (var e in (NativeMap)v) {
        if (!first) sb.Append(',');
        first = false;
        WriteString(sb, e.Key);
        sb.Append(':');
        Write(sb, e.Value);
      }
      sb.Append('}');
      return;
    }
    if (v is IEnumerable) {
      sb.Append('[');
      bool first = true;
      foreach (object item in (IEnumerable)v) {
        if (!first) sb.Append(',');
        first = false;
        Write(sb, item);
      }
      sb.Append(']');
      return;
    }
    sb.Append('{');
    bool firstMember = true;
    Type t = v.GetType();
    foreach (FieldInfo f in t.GetFields(Members)) {
      if (!firstMember) sb.Append(',');
      firstMember = false;
      WriteString(sb, f.Name);
      sb.Append(':');
      Write(sb, f.GetValue(v));
    }
    foreach (PropertyInfo p in t.GetProperties(Members)) {
      if (!p.CanRead || !p.CanWrite || p.GetIndexParameters().Length > 0) continue;
      if (!firstMember) sb.Append(',');
      firstMember = false;
      WriteString(sb, p.Name);
      sb.Append(':');
      Write(sb, p.GetValue(v, null));
    }
    sb.Append('}');
  }

  static void WriteString(StringBuilder sb, string s) {
    sb.Append('"');
    foreach (char c in s) {
      switch (c) {
        case '"': sb.Append("\\\""); break;
        case '\\': sb.Append("\\\\"); break;
        case '\n': sb.Append("\\n"); break;
        case '\r': sb.Append("\\r"); break;
        case '\t': sb.Append("\\t"); break;
        default:
          if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4"));
          else sb.Append(c);
          break;
      }
    }
    sb.Append('"');
  }

  static object Convert(object v, Type type) {
    if (type == typeof(object)) return v;
    if (v == null) {
      if (type.IsValueType) throw new JsonException("null for " + type.Name);
      return null;
    }
    if (type == typeof(string)) {
      if (!(v is string)) throw new JsonException("not a string for " + type.Name);
      return v;
    }
    if (type.IsEnum) return Enum.ToObject(type, System.Convert.ToInt64(v, CultureInfo.InvariantCulture));
    if (type.IsPrimitive) {
      if (v is string || v is Dictionary<string, object> || v is List<object>)
        throw new JsonException("not a " + type.Name + ": " + v);
      return System.Convert.ChangeType(v, type, CultureInfo.InvariantCulture);
    }
    if (type.IsArray) {
      var list = AsList(v, type);
      Array array = Array.CreateInstance(type.GetElementType(), list.Count);
      for (int i = 0; i < list.Count; ++i) array.SetValue(Convert(list[i], type.GetElementType()), i);
      return array;
    }
    if (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(List<>)) {
      var list = AsList(v, type);
      var output = (IList)Activator.CreateInstance(type);
      Type element = type.GetGenericArguments()[0];
      foreach (object item in list) output.Add(Convert(item, element));
      return output;
    }
    var map = v as Dictionary<string, object>;
    if (map == null) throw new JsonException("not an object for " + type.Name);
    if (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(Dictionary<,>)) {
      var output = (IDictionary)Activator.CreateInstance(type);
      Type key = type.GetGenericArguments()[0], value = type.GetGenericArguments()[1];
      foreach (var e in map) output[Convert(key == typeof(string) ? (object)e.Key : (object)long.Parse(e.Key, CultureInfo.InvariantCulture), key)] = Convert(e.Value, value);
      return output;
    }
    object obj = Activator.CreateInstance(type);
    foreach (var e in map) {
      FieldInfo f = type.GetField(e.Key, Members);
      if (f != null) { f.SetValue(obj, Convert(e.Value, f.FieldType)); continue; }
      PropertyInfo p = type.GetProperty(e.Key, Members);
      if (p != null && p.CanWrite) p.SetValue(obj, Convert(e.Value, p.PropertyType), null);
    }
    return obj;
  }

  static List<object> AsList(object v, Type type) {
    var list = v as List<object>;
    if (list == null) throw new JsonException("not an array for " + type.Name);
    return list;
  }

  static void SkipSpace(string s, ref int at) {
    while (at < s.Length && char.IsWhiteSpace(s[at])) ++at;
  }

  static object ParseValue(string s, ref int at) {
    SkipSpace(s, ref at);
    if (at >= s.Length) throw new JsonException("unexpected end");
    char c = s[at];
    if (c == '{') {
      ++at;
      var map = new Dictionary<string, object>();
      SkipSpace(s, ref at);
      if (at < s.Length && s[at] == '}') { ++at; return map; }
      for (;;) {
        SkipSpace(s, ref at);
        string key = ParseString(s, ref at);
        SkipSpace(s, ref at);
        Expect(s, ref at, ':');
        map[key] = ParseValue(s, ref at);
        SkipSpace(s, ref at);
        if (at < s.Length && s[at] == ',') { ++at; continue; }
        Expect(s, ref at, '}');
        return map;
      }
    }
    if (c == '[') {
      ++at;
      var list = new List<object>();
      SkipSpace(s, ref at);
      if (at < s.Length && s[at] == ']') { ++at; return list; }
      for (;;) {
        list.Add(ParseValue(s, ref at));
        SkipSpace(s, ref at);
        if (at < s.Length && s[at] == ',') { ++at; continue; }
        Expect(s, ref at, ']');
        return list;
      }
    }
    if (c == '"') return ParseString(s, ref at);
    if (Word(s, ref at, "true")) return true;
    if (Word(s, ref at, "false")) return false;
    if (Word(s, ref at, "null")) return null;
    int start = at;
    while (at < s.Length && "+-0123456789.eE".IndexOf(s[at]) >= 0) ++at;
    string number = s.Substring(start, at - start);
    long l;
    if (long.TryParse(number, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out l)) return l;
    double d;
    if (double.TryParse(number, NumberStyles.Float, CultureInfo.InvariantCulture, out d)) return d;
    throw new JsonException("bad value at " + start);
  }

  static bool Word(string s, ref int at, string w) {
    if (string.CompareOrdinal(s, at, w, 0, w.Length) != 0) return false;
    at += w.Length;
    return true;
  }

  static void Expect(string s, ref int at, char c) {
    if (at >= s.Length || s[at] != c) throw new JsonException("expected '" + c + "' at " + at);
    ++at;
  }

  static string ParseString(string s, ref int at) {
    Expect(s, ref at, '"');
    var sb = new StringBuilder();
    while (at < s.Length && s[at] != '"') {
      char c = s[at++];
      if (c != '\\') { sb.Append(c); continue; }
      if (at >= s.Length) break;
      char e = s[at++];
      switch (e) {
        case 'n': sb.Append('\n'); break;
        case 'r': sb.Append('\r'); break;
        case 't': sb.Append('\t'); break;
        case 'b': sb.Append('\b'); break;
        case 'f': sb.Append('\f'); break;
        case 'u':
          if (at + 4 > s.Length) throw new JsonException("bad escape");
          sb.Append((char)int.Parse(s.Substring(at, 4), NumberStyles.HexNumber, CultureInfo.InvariantCulture));
          at += 4;
          break;
        default: sb.Append(e); break;
      }
    }
    Expect(s, ref at, '"');
    return sb.ToString();
  }
}

}

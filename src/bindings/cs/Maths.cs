// Vectors and quaternions cross by value, laid out as native code lays them out (floats in order).
using System;
using System.Runtime.InteropServices;

namespace Wavefall {

[StructLayout(LayoutKind.Sequential)]
public struct Vector2 {
  public float x, y;
  public Vector2(float x, float y) { this.x = x; this.y = y; }
  public static Vector2 operator +(Vector2 a, Vector2 b) { return new Vector2(a.x + b.x, a.y + b.y); }
  public static Vector2 operator -(Vector2 a, Vector2 b) { return new Vector2(a.x - b.x, a.y - b.y); }
  public static Vector2 operator *(Vector2 a, float s) { return new Vector2(a.x * s, a.y * s); }
  public override string ToString() { return "(" + x.ToString("F1") + ", " + y.ToString("F1") + ")"; }
}

[StructLayout(LayoutKind.Sequential)]
public struct Vector3 {
  public float x, y, z;
  public Vector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
  public static readonly Vector3 zero = new Vector3(0, 0, 0);
  public static readonly Vector3 one = new Vector3(1, 1, 1);
  public static readonly Vector3 up = new Vector3(0, 1, 0);
  public static readonly Vector3 forward = new Vector3(0, 0, 1);
  public static Vector3 operator +(Vector3 a, Vector3 b) { return new Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
  public static Vector3 operator -(Vector3 a, Vector3 b) { return new Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
  public static Vector3 operator *(Vector3 a, float s) { return new Vector3(a.x * s, a.y * s, a.z * s); }
  public static bool operator ==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  public static bool operator !=(Vector3 a, Vector3 b) { return !(a == b); }
  public override bool Equals(object o) { return o is Vector3 && (Vector3)o == this; }
  public override int GetHashCode() { return x.GetHashCode() ^ (y.GetHashCode() << 2) ^ (z.GetHashCode() >> 2); }
  public float magnitude { get { return (float)Math.Sqrt(x * x + y * y + z * z); } }
  public static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  public override string ToString() {
    return "(" + x.ToString("F1") + ", " + y.ToString("F1") + ", " + z.ToString("F1") + ")";
  }
}

[StructLayout(LayoutKind.Sequential)]
public struct Color {
  public float r, g, b, a;
  public Color(float r, float g, float b, float a) { this.r = r; this.g = g; this.b = b; this.a = a; }
  public Color(float r, float g, float b) : this(r, g, b, 1f) {}
  public static readonly Color white = new Color(1, 1, 1, 1);
  public static readonly Color black = new Color(0, 0, 0, 1);
  public static readonly Color clear = new Color(0, 0, 0, 0);
  public override string ToString() {
    return "RGBA(" + r.ToString("F3") + ", " + g.ToString("F3") + ", " + b.ToString("F3") + ", " + a.ToString("F3") + ")";
  }
}

[StructLayout(LayoutKind.Sequential)]
public struct Quaternion {
  public float x, y, z, w;
  public Quaternion(float x, float y, float z, float w) { this.x = x; this.y = y; this.z = z; this.w = w; }
  public static readonly Quaternion identity = new Quaternion(0, 0, 0, 1);
  public static Quaternion operator *(Quaternion a, Quaternion b) {
    return new Quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
  }
  // Rotates a point.
  public static Vector3 operator *(Quaternion q, Vector3 v) {
    Vector3 u = new Vector3(q.x, q.y, q.z);
    Vector3 t = Cross(u, v) * 2f;
    return v + t * q.w + Cross(u, t);
  }
  public static Quaternion AngleAxis(float degrees, Vector3 axis) {
    float len = axis.magnitude;
    if (len == 0) return identity;
    float half = degrees * (float)Math.PI / 360f;
    float s = (float)Math.Sin(half) / len;
    return new Quaternion(axis.x * s, axis.y * s, axis.z * s, (float)Math.Cos(half));
  }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return new Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  }
}

}

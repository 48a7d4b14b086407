// The content version this script module ships with; the update to the next one replaces this file.
namespace JS.Src {
public static class ContentVersion {
  public const string Name = "1";
}
}

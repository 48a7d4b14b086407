// Text formatting as the native helpers do it: up to three arguments in line, an argument array, or a culture
// whose rules its numbers and dates are written by.
using System;
using System.Globalization;

namespace Wavefall {

public static partial class EString {
  // Each form hands its arguments over as one array, as string.Format takes them: a single argument is one
  // argument even when it is an array (an int[], a native list), while an object[] (a string[] too) is the
  // argument array itself.
  public static string EFormat(string format, object a0) { return Formatted(null, format, new object[] {a0}); }
  public static string EFormat(string format, object a0, object a1) {
    return Formatted(null, format, new object[] {a0, a1});
  }
  public static string EFormat(string format, object a0, object a1, object a2) {
    return Formatted(null, format, new object[] {a0, a1, a2});
  }
  public static string EFormat(string format, params object[] args) {
    if (format == null) throw new ArgumentNullException("format");
    if (args == null) throw new ArgumentNullException("args");
    return Formatted(null, format, args);
  }
  public static string EFormat(IFormatProvider provider, string format, params object[] args) {
    if (format == null) throw new ArgumentNullException("format");
    if (args == null) throw new ArgumentNullException("args");
    return Formatted(provider, format, args);
  }

  // With no provider the native side formats by its current culture, the invariant one. A provider's own
  // formatter is asked first for each item, as string.Format asks it: with the item's format, the argument as the
  // script passed it (the native side names it by its number) and the provider; its null leaves the argument to
  // write itself.
  static string Formatted(IFormatProvider provider, string format, object[] args) {
    if (format == null) throw new ArgumentNullException("format");
    if (provider == null) return EFormatWithRules(null, null, null, format, Whole.Each(args));
    var custom = provider.GetFormat(typeof(ICustomFormatter)) as ICustomFormatter;
    Func<string, object, string> ask = null;
    if (custom != null) ask = (item, index) => custom.Format(item, args[(int)index], provider);
    return EFormatWithRules(Rules(provider), provider, ask, format, Whole.Each(args));
  }

  // The provider's culture, in the order the native side reads it: texts, layout numbers and digits, group sizes.
  static NativeList Rules(IFormatProvider provider) {
    // What the provider does not give (no provider at all, or one that gives only numbers) is the invariant
    // culture's, as in every other form: never the device's own culture.
    NumberFormatInfo n = provider != null ? provider.GetFormat(typeof(NumberFormatInfo)) as NumberFormatInfo : null;
    DateTimeFormatInfo d =
        provider != null ? provider.GetFormat(typeof(DateTimeFormatInfo)) as DateTimeFormatInfo : null;
    if (n == null) n = NumberFormatInfo.InvariantInfo;
    if (d == null) d = DateTimeFormatInfo.InvariantInfo;
    CultureInfo culture = provider as CultureInfo;
    var rules = new NativeList();
    foreach (string text in new string[] {
               culture != null ? culture.Name : "", n.NumberDecimalSeparator, n.NumberGroupSeparator, n.PercentSymbol,
               n.PerMilleSymbol, n.NegativeSign, n.PositiveSign, n.CurrencySymbol, n.CurrencyDecimalSeparator,
               n.CurrencyGroupSeparator, n.NaNSymbol, n.PositiveInfinitySymbol, n.NegativeInfinitySymbol,
               d.AMDesignator, d.PMDesignator, d.DateSeparator, d.TimeSeparator, d.ShortDatePattern,
               d.LongDatePattern, d.ShortTimePattern, d.LongTimePattern, d.FullDateTimePattern, d.MonthDayPattern,
               d.YearMonthPattern})
      rules.Add(text);
    for (int i = 0; i < 12; ++i) rules.Add(d.MonthNames[i]);
    for (int i = 0; i < 12; ++i) rules.Add(d.AbbreviatedMonthNames[i]);
    for (int i = 0; i < 7; ++i) rules.Add(d.DayNames[i]);
    for (int i = 0; i < 7; ++i) rules.Add(d.AbbreviatedDayNames[i]);
    foreach (int number in new int[] {n.NumberNegativePattern, n.CurrencyPositivePattern, n.CurrencyNegativePattern,
                                      n.PercentPositivePattern, n.PercentNegativePattern, n.NumberDecimalDigits,
                                      n.CurrencyDecimalDigits, n.PercentDecimalDigits})
      rules.Add(number);
    rules.Add(n.NumberGroupSizes);
    rules.Add(n.CurrencyGroupSizes);
    rules.Add(n.PercentGroupSizes);
    return rules;
  }
}

// A script value with no native counterpart (a decimal, a char, a TimeSpan, a script class), written for one format
// item of native formatting as string.Format writes it: by its IFormattable.ToString with the item's format (null when
// the item has none) and the provider the script handed over, the invariant culture when it handed over none;
// else by its ToString.
internal static class ValueText {
  internal static string Of(object value, string format, object provider) {
    var formattable = value as IFormattable;
    if (formattable == null) return value.ToString();
    return formattable.ToString(format, (provider as IFormatProvider) ?? CultureInfo.InvariantCulture);
  }
}

// An argument that crosses to native formatting as the object it is: an array or a live native collection would
// otherwise arrive as a list of values, where string.Format writes its type's name, and an enumeration of the
// scripts' own (one with no native description) as its number, where string.Format writes its name and its "D",
// "X", "G" and "F" forms. The enumerations of this API and every other value cross as they are.
internal sealed class Whole : IFormattable {
  readonly object value;
  Whole(object value) { this.value = value; }
  public override string ToString() { return value.ToString(); }
  public string ToString(string format, IFormatProvider provider) { return ValueText.Of(value, format, provider); }

  // The arguments with each array, native collection or script enumeration wrapped; the caller's array is never
  // written to.
  internal static object[] Each(object[] args) {
    object[] wrapped = null;
    for (int i = 0; i < args.Length; ++i) {
      object arg = args[i];
      if (!(arg is Array || arg is NativeList || arg is NativeMap || IsScriptEnum(arg))) continue;
      if (wrapped == null) {
        wrapped = new object[args.Length];  // a string[] handed as the arguments takes no other element type
        Array.Copy(args, wrapped, args.Length);
      }
      wrapped[i] = new Whole(arg);
    }
    return wrapped ?? args;
  }
  static bool IsScriptEnum(object arg) {
    return arg is Enum && arg.GetType().Assembly != typeof(EString).Assembly;
  }
}

}

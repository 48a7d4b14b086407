// Text formatting as the native helpers do it: up to three arguments in line, an argument array, or a culture
// whose rules its numbers and dates are written by.
using System;
using System.Globalization;

namespace Wavefall {

public static partial class EString {
  // One argument, or an argument array, whose static type is known: it is looked at for script enumerations before
  // it crosses. An argument typed as object goes through the native form as it stands.
  public static string EFormat<T>(string format, T a0) {
    object v = a0;
    object[] args = v as object[];
    return EFormat(format, args != null ? ForText(args) : ForText(v));
  }
  public static string EFormat(string format, object a0, object a1) {
    return EFormat(format, (object)ForText(new object[] {a0, a1}));
  }
  public static string EFormat(string format, object a0, object a1, object a2) {
    return EFormat(format, (object)ForText(new object[] {a0, a1, a2}));
  }
  public static string EFormat(IFormatProvider provider, string format, params object[] args) {
    return EFormatWithRules(Rules(provider), provider, format, args != null ? ForText(args) : null);
  }

  // An enumeration of the scripts' own has no native description, and would print as its number: it crosses as an
  // object that writes itself as the runtime writes the enumeration, so that its name and its "D", "X", "G" and "F"
  // forms are the runtime's. The enumerations of this API and every other value cross as they are.
  static object ForText(object value) {
    var e = value as Enum;
    return e != null && e.GetType().Assembly != typeof(EString).Assembly ? new EnumText(e) : value;
  }
  static object[] ForText(object[] args) {
    object[] copy = null;
    for (int i = 0; i < args.Length; ++i) {
      object v = ForText(args[i]);
      if (ReferenceEquals(v, args[i])) continue;
      if (copy == null) {
        copy = new object[args.Length];  // the caller's array stays as it was, whatever its element type
        Array.Copy(args, copy, args.Length);
      }
      copy[i] = v;
    }
    return copy ?? args;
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

// A script enumeration as one format item: the runtime's own text of it under the item's format.
internal sealed class EnumText : IFormattable {
  readonly Enum value;
  internal EnumText(Enum value) { this.value = value; }
  public string ToString(string format, IFormatProvider provider) { return value.ToString(format); }
  public override string ToString() { return value.ToString(); }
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

}

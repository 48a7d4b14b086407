// Dates and time spans from the native helpers, as the script side's own types.
using System;

namespace Wavefall {

public static partial class Util {
  public static DateTime FormatDateTime(uint timer) { return new DateTime(FormatDateTimeTicks(timer)); }
  public static DateTime FormatDateTime(double timer) { return new DateTime(FormatDateTimeTicks(timer)); }
  public static DateTime FormatDateTime_world(double timer) { return new DateTime(FormatDateTime_worldTicks(timer)); }
  public static TimeSpan FormatTimeSpan(uint timpStamp) { return new TimeSpan(FormatTimeSpanTicks(timpStamp)); }
}

public static partial class DateUtil {
  public static DateTime inputDate() { return new DateTime(inputDateTicks()); }
  public static TimeSpan GetTimeSpan(double timer1, double timer2) { return new TimeSpan(GetTimeSpanTicks(timer1, timer2)); }
}

}

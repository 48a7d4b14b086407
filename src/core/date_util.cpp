/*
 * Splits Unix timestamps into UTC+8 calendar parts and reads the device's local clock. The
 * timestamp getters go through Utc8, which adds the eight hours before the date is split, while
 * the Now getters use local time, so the two groups can disagree on hour or day. Each Now getter
 * reads the clock afresh.
 */
#include "core/date_util.h"

#include <cmath>

#include "platform/base/application.h"

namespace game {

namespace {

struct DateUtilState {
  // NOLINTNEXTLINE(bugprone-integer-division): the epoch is a whole number of seconds, so nothing is lost
  double secondsOf1970 = static_cast<double>(wf::kUnixEpochTicks / wf::kTicksPerSecond);
};

wf::DateParts Now() { return wf::PartsOf(wf::NowLocal()); }
wf::DateParts Utc8Parts(double timer) { return wf::PartsOf(DateUtil::Utc8(timer)); }

}  // namespace

wf::DateTime DateUtil::inputDate() { return wf::MakeDate(1970, 1, 1); }
double DateUtil::SecondsOf1970() { return wf::Lazy<DateUtilState>().secondsOf1970; }
void DateUtil::set_SecondsOf1970(double seconds) { wf::Lazy<DateUtilState>().secondsOf1970 = seconds; }

int DateUtil::NowYear() { return Now().year; }
int DateUtil::NowMonth() { return Now().month; }
int DateUtil::NowDay() { return Now().day; }
int DateUtil::NowHour() { return Now().hour; }
int DateUtil::NowMinute() { return Now().minute; }
int DateUtil::NowSecond() { return Now().second; }
int DateUtil::NowMillisecond() { return Now().millisecond; }
std::int64_t DateUtil::NowTicks() { return wf::NowLocal().ticks; }

// Timestamp 0 gives 1970-01-01 08:00, and 57600 gives midnight of 1970-01-02.
wf::DateTime DateUtil::Utc8(double timer) { return wf::AddSeconds(inputDate(), timer + EIGHT_H_S); }

int DateUtil::GetDay(double timer) { return Utc8Parts(timer).day; }
int DateUtil::GetHour(double timer) { return Utc8Parts(timer).hour; }
int DateUtil::GetMinute(double timer) { return Utc8Parts(timer).minute; }
int DateUtil::GetSecond(double timer) { return Utc8Parts(timer).second; }
int DateUtil::GetDayOfWeek(double timer) { return Utc8Parts(timer).dayOfWeek; }

int DateUtil::GetDaysInMonth(double timer) {
  auto p = Utc8Parts(timer);
  return wf::DaysInMonth(p.year, p.month);
}

std::string DateUtil::ToShortDateString(double timer) { return wf::FormatDate(Utc8(timer), "MM/dd/yyyy"); }

double DateUtil::GetAllDaySeconds(double timer) {
  // For 100000 the shifted value is 128800, the remainder 42400 and the result 86400. The eight
  // hours stay in the result; take off EIGHT_H_S to get a Unix timestamp.
  double shifted = timer + EIGHT_H_S;
  return shifted - std::fmod(shifted, 86400.0);
}

wf::TimeSpan DateUtil::GetTimeSpan(double timer1, double timer2) {
  // No shift is needed here: the same eight hours on both sides would cancel out.
  return wf::Difference(wf::AddSeconds(inputDate(), timer1), wf::AddSeconds(inputDate(), timer2));
}

double DateUtil::GetTimeSpanTotalSeconds(double timer1, double timer2) {
  return GetTimeSpan(timer1, timer2).TotalSeconds();
}

}  // namespace game

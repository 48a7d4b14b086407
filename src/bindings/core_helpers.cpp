// The core's logger, error overlay and text helpers, as scripts call them. Static properties cross as
// get_/set_ methods, the way the script side names their accessors.
#include <span>

#include "bindings/bindings.h"
#include "core/date_util.h"
#include "core/edebug.h"
#include "core/elist.h"
#include "core/estring.h"
#include "core/json_helper.h"
#include "core/show_error.h"
#include "core/util.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene_object.h"
#include "platform/script/script_callback.h"

namespace game::bindings {

namespace {

// A null message logs as the empty text.
std::string TextOf(const wf::Value& v) { return v.IsNone() ? std::string() : v.ToText(); }

// Script texts may be null: a missing argument stays a null text, which the parsers treat as no parts.
OptText OptOf(const wf::Value& v) {
  // Null and empty stay distinct: a null value gives nullopt, while "" gives a present view of
  // length 0.
  if (v.IsNone()) return std::nullopt;
  // This is a view, not a copy, so the result must not outlive the value it came from. The
  // wrappers below use it only within the one call, while their own parameter holds the text.
  return std::string_view(v.AsText());
}
// Boxes each item in order. An empty vector gives an empty array, never null, so a caller whose
// result may be missing has to test for that before calling this.
template <class T>
wf::ValueArray ArrayOf(const std::vector<T>& items) {
  wf::ValueArray out;
  out.reserve(items.size());
  for (const T& item : items) out.emplace_back(item);
  return out;
}

// Each level has a one- and a two-argument wrapper because registration takes function pointers,
// and a function pointer carries no default arguments. The short form leaves the second argument
// to EDebug's own default.
void Log1(wf::Value m) { EDebug::Log(TextOf(m)); }
void Log2(wf::Value m, bool s) { EDebug::Log(TextOf(m), s); }
void LogWarning1(wf::Value m) { EDebug::LogWarning(TextOf(m)); }
void LogWarning2(wf::Value m, bool s) { EDebug::LogWarning(TextOf(m), s); }
void LogError1(wf::Value m) { EDebug::LogError(TextOf(m)); }
void LogError2(wf::Value m, bool s) { EDebug::LogError(TextOf(m), s); }
void Critical1(wf::Value m) { EDebug::Critical(TextOf(m)); }
void Critical2(wf::Value m, bool s) { EDebug::Critical(TextOf(m), s); }

// A script exception arrives as its message text.
void Except1(wf::Value ex) { EDebug::Except(wf::Error(TextOf(ex))); }
// Only a null second argument falls back to the form without a message; an empty text still counts
// as a message and is passed on.
void Except2(wf::Value ex, wf::Value m) {
  if (m.IsNone()) return EDebug::Except(wf::Error(TextOf(ex)));
  EDebug::Except(wf::Error(TextOf(ex)), TextOf(m));
}

// Debug(message, isShowStack[, user]) and Debug(filter, message[, isShowStack]) share a name and arities; a bool
// (or nothing) in second place means the numbered form.
void Debug1(wf::Value m) { EDebug::Debug(TextOf(m)); }
// Both forms arrive with two values, so the kind of the second decides: ("lost", true) is message
// and flag, ("net", "lost") is filter and message.
void Debug2(wf::Value a, wf::Value b) {
  if (b.kind() == wf::ValueKind::Bool) return EDebug::Debug(TextOf(a), b.AsBool());
  // The string made by TextOf(a) lives until the end of this statement, so the view of it stays
  // valid for the whole call.
  EDebug::Debug(std::string_view(TextOf(a)), TextOf(b));
}
// The second value picks the form as in Debug2, and a null third value takes that form's default:
// ("lost", true, null) passes 0 as the last argument, ("net", "lost", null) passes true.
void Debug3(wf::Value a, wf::Value b, wf::Value c) {
  if (b.kind() == wf::ValueKind::Bool) return EDebug::Debug(TextOf(a), b.AsBool(), c.IsNone() ? 0 : c.ToInt());
  EDebug::Debug(std::string_view(TextOf(a)), TextOf(b), c.IsNone() ? true : c.AsBool());
}

void Release() { EDebug::Release(); }
bool UploadLogFile0() { return EDebug::UploadLogFile(); }
bool UploadLogFile1(std::string date) { return EDebug::UploadLogFile(date); }
bool UploadLogFile2(std::string date, std::string to) { return EDebug::UploadLogFile(date, to); }
// The level flags cross as a plain 32-bit number. SetLevels casts it straight back, so every bit a
// script sets reaches EDebug as given.
std::int32_t GetLevels() { return static_cast<std::int32_t>(EDebug::CurrentLogLevels()); }
void SetLevels(std::int32_t mask) { EDebug::set_CurrentLogLevels(static_cast<LogLevel>(mask)); }
std::string GetFilter() { return EDebug::DebugFilterStr(); }
void SetFilter(std::string filter) { EDebug::set_DebugFilterStr(std::move(filter)); }

std::string ToBase64String(wf::ByteArray bytes) { return Util::ToBase64String(bytes); }
wf::ByteArray FromBase64String(std::string text) { return Util::FromBase64String(text); }
// Scripts get a new empty array on each call, not null, and no two calls share one.
wf::ValueArray GetList() { return {}; }
wf::ValueArray GetListArr() { return {}; }
// A list of lists of texts, as the script side builds it; a row that is not a list counts as empty.
std::string ToJsoin(wf::ValueArray list) {
  // The nested script values are copied into plain strings first, as Util::ToJsoin takes rows of
  // strings.
  std::vector<std::vector<std::string>> rows;
  rows.reserve(list.size());
  for (const wf::Value& row : list) {
    auto& out = rows.emplace_back();
    // The row was added before this test, so a skipped one still holds its place: [["a","b"], 5,
    // [null]] becomes {"a","b"}, {}, {""}.
    if (row.kind() != wf::ValueKind::Array) continue;
    for (const wf::Value& cell : row.AsArray()) out.push_back(TextOf(cell));
  }
  return Util::ToJsoin(rows);
}

// FormatUIString(int key, object[]) and FormatUIString(string, object[]) share a name and an arity.
std::string FormatUIString(wf::Value key, wf::ValueArray datas) {
  // Only a text value takes the string overload; any other kind is turned into a whole-number key
  // by ToInt.
  if (key.kind() == wf::ValueKind::Text) return Util::FormatUIString(std::string_view(key.AsText()), datas);
  return Util::FormatUIString(key.ToInt(), datas);
}
// The argument is taken as a Value, not a string, so that a null text can reach the native side as
// nullopt. The other wrappers that use OptOf do the same.
std::string GetAttributeName(wf::Value text) { return Util::GetAttributeName(OptOf(text)); }
std::string GetMD5(wf::ByteArray bytes) { return Util::GetMD5(bytes); }
std::string GetCrc32(std::string info) { return Util::GetCrc32(info); }
wf::ByteArray ZipCompress(std::string json) { return Util::ZipCompress(json); }
std::string ZipDecompress(wf::ByteArray bytes) { return Util::ZipDecompress(bytes); }
// The three ChangeShader forms differ only in how many shader names follow the color. The object
// is resolved through Alive() at each call, and nothing is kept between calls.
void ChangeShader2(wf::Ref<wf::SceneObject> obj, wf::Color color) { Util::ChangeShader(obj.Alive(), color); }
void ChangeShader3(wf::Ref<wf::SceneObject> obj, wf::Color color, std::string newShader) {
  Util::ChangeShader(obj.Alive(), color, newShader);
}
void ChangeShader4(wf::Ref<wf::SceneObject> obj, wf::Color color, std::string newShader, std::string oldShader) {
  Util::ChangeShader(obj.Alive(), color, newShader, oldShader);
}
wf::Value ReadTexture2D(std::string path) {
  auto texture = Util::ReadTexture2D(path);
  // A missing texture becomes the null value, so scripts test the result for null and do not have
  // to catch an error.
  return texture ? wf::Value(std::move(texture)) : wf::Value();
}
wf::ValueArray GetBeizerList(wf::Vector3 a, wf::Vector3 b, wf::Vector3 c, std::int32_t n) {
  return ArrayOf(Util::GetBeizerList(a, b, c, n));
}

// Dates and spans cross as their ticks; the script side's partial classes make System.DateTime and TimeSpan of
// them. FormatDateTime takes a whole or a real timestamp under one name.
std::int64_t FormatDateTimeTicks(wf::Value timer) {
  if (timer.kind() == wf::ValueKind::UInt) return Util::FormatDateTime(timer.AsUInt()).ticks;
  return Util::FormatDateTime(timer.ToDouble()).ticks;
}
std::int64_t FormatDateTimeWorldTicks(double timer) { return Util::FormatDateTime_world(timer).ticks; }
std::int64_t FormatTimeSpanTicks(std::uint32_t stamp) { return Util::FormatTimeSpan(stamp).ticks; }
std::int64_t InputDateTicks() { return DateUtil::inputDate().ticks; }
std::int64_t GetTimeSpanTicks(double timer1, double timer2) { return DateUtil::GetTimeSpan(timer1, timer2).ticks; }

bool GetIsShow() { return ShowError::isShow(); }
void SetIsShow(bool show) { ShowError::set_isShow(show); }
void AddShow(std::string log) { ShowError::AddShow(log); }

// A script's culture arrives as its rules, in the order the script side lists them (Text.cs): texts, then the
// layout numbers and default digits, then the group sizes as lists.
CultureInfo CultureOf(const wf::ValueArray& rules) {
  // Entries are read strictly by position: 24 texts, the month names, the day names, 8 numbers,
  // then 3 lists of group sizes. The list carries no field names, so any change of order or number
  // here needs the same change on the script side.
  CultureInfo culture;
  wf::CultureRules& r = culture.rules;
  std::size_t at = 0;
  // Hands out the next entry and moves the cursor. A list that is too short throws at the first
  // missing entry: with 10 entries, the eleventh read reports that the rules end after 10. The
  // result refers into the caller's array, so nothing is copied here.
  auto next = [&]() -> const wf::Value& {
    if (at >= rules.size()) throw wf::Error("a culture's rules end after " + std::to_string(at) + " entries");
    return rules[at++];
  };
  // The order of these pointers is the order of the entries. Two swapped texts would pass every
  // check below, since nothing here can tell one text from another.
  for (std::string* field : {&r.name,
                             &r.decimalSeparator,
                             &r.groupSeparator,
                             &r.percentSymbol,
                             &r.perMilleSymbol,
                             &r.negativeSign,
                             &r.positiveSign,
                             &r.currencySymbol,
                             &r.currencyDecimalSeparator,
                             &r.currencyGroupSeparator,
                             &r.nanSymbol,
                             &r.positiveInfinity,
                             &r.negativeInfinity,
                             &r.amDesignator,
                             &r.pmDesignator,
                             &r.dateSeparator,
                             &r.timeSeparator,
                             &r.shortDatePattern,
                             &r.longDatePattern,
                             &r.shortTimePattern,
                             &r.longTimePattern,
                             &r.fullDateTimePattern,
                             &r.monthDayPattern,
                             &r.yearMonthPattern})
    *field = next().AsText();
  // All the full names come first, then all the abbreviated ones. The size of the native arrays
  // sets how many entries are consumed, so a change there shifts everything that follows.
  for (auto* names : {&r.monthNames, &r.abbreviatedMonthNames})
    for (std::string& name : *names) name = next().AsText();
  // Day names follow the same pattern as the months: the full set, then the abbreviated set.
  for (auto* names : {&r.dayNames, &r.abbreviatedDayNames})
    for (std::string& name : *names) name = next().AsText();
  // The formatters index their layout tables by these numbers: one outside its range is refused here.
  struct Bounded {
    // Points into the culture being built, so the loop can store through it. The lower bound is 0
    // for every field, and only the upper one is listed.
    int* field;
    // The highest value allowed, itself included.
    int last;
    // Used only in the error text, to name the rule that was refused.
    const char* what;
  };
  // These rows fix the reading order as well as the limits, so a new number has to be put in at
  // the same place on both sides.
  for (Bounded b : {Bounded{&r.numberNegativePattern, 4, "number negative pattern"},
                    Bounded{&r.currencyPositivePattern, 3, "currency positive pattern"},
                    Bounded{&r.currencyNegativePattern, 16, "currency negative pattern"},
                    Bounded{&r.percentPositivePattern, 3, "percent positive pattern"},
                    Bounded{&r.percentNegativePattern, 11, "percent negative pattern"},
                    Bounded{&r.numberDecimalDigits, 99, "number decimal digits"},
                    Bounded{&r.currencyDecimalDigits, 99, "currency decimal digits"},
                    Bounded{&r.percentDecimalDigits, 99, "percent decimal digits"}}) {
    *b.field = next().AsInt();
    // The value is already stored when it is tested, which does no harm because culture is local
    // and a throw discards it. A currency negative pattern of 16 passes, while 17 gives "a
    // culture's currency negative pattern of 17 is outside 0-16".
    if (*b.field < 0 || *b.field > b.last)
      throw wf::Error(std::string("a culture's ") + b.what + " of " + std::to_string(*b.field) + " is outside 0-" +
                      std::to_string(b.last));
  }
  // Each of the last three entries is itself a list, so it takes one step of the cursor however
  // many sizes it holds.
  for (std::vector<int>* sizes : {&r.numberGroupSizes, &r.currencyGroupSizes, &r.percentGroupSizes}) {
    // Drops any sizes the new culture started with; otherwise the script's sizes would be added
    // after them. An empty script list therefore leaves no sizes at all.
    sizes->clear();
    for (const wf::Value& size : next().AsArray()) {
      sizes->push_back(size.AsInt());
      // Every size is checked, not just the first: 3, 2 passes, while 3, 10 stops with "a
      // culture's group size of 10 is outside 0-9".
      if (sizes->back() < 0 || sizes->back() > 9)
        throw wf::Error("a culture's group size of " + std::to_string(sizes->back()) + " is outside 0-9");
    }
  }
  // Entries left over mean that the two sides disagree about the layout, so values already read
  // may sit in the wrong fields, and the whole culture is refused. The subtraction cannot wrap,
  // because next() never moves the cursor past the end.
  if (at != rules.size())
    throw wf::Error("a culture's rules have " + std::to_string(rules.size() - at) + " entries too many");
  return culture;
}

// A provider's own formatter, as the script side hands it over: asked with the item's format (null when the item
// has none) and its argument's number, so that the script side gives it the argument the script passed (not its
// native form), it answers the item's text, or null to leave the argument to write itself.
class ScriptItemFormatter final : public wf::ItemFormatter {
 public:
  // The script function is converted to a delegate once, here, and then reused for every item of
  // the format call.
  explicit ScriptItemFormatter(const wf::Value& ask) : ask_(wf::ToDelegate<wf::Value(wf::Value, wf::Value)>(ask)) {}
  std::optional<std::string> Format(std::size_t index, std::optional<std::string_view> format) const override {
    // The formatter gets the provider from the script side; whatever it formats without one is by the
    // invariant rules again, not by the culture of the call it serves.
    wf::CultureScope invariant(wf::InvariantRules());
    // An item such as {1:N2} asks with ("N2", 1), and {1} asks with (null, 1). An empty format
    // that is present goes over as an empty text, not as null.
    wf::Value text = ask_(format ? wf::Value(*format) : wf::Value(), wf::Value(static_cast<std::int32_t>(index)));
    // Null means that the script declines the item. An empty text is a real answer and is returned
    // as the item's text.
    if (text.IsNone()) return std::nullopt;
    return text.AsText();
  }

 private:
  // Held by value, so the formatter does not depend on the script value it was built from staying
  // in scope.
  wf::Delegate<wf::Value(wf::Value, wf::Value)> ask_;
};

// Every form of EFormat arrives here with its arguments as one array, each argument whole (Text.cs): a script
// array handed as a single argument stays one argument. With no culture the forms without a provider format by
// the current one; the provider itself comes along for the script values that write themselves under a format.
std::string EFormatWithRules(wf::Value culture, wf::Value provider, wf::Value formatter, std::string format,
                             wf::Value args) {
  // Checked before anything else, so a wrong argument shape is reported even when there is no
  // culture.
  if (args.kind() != wf::ValueKind::Array) throw wf::Error("EFormat's arguments arrive as no array");
  // The span views the array without copying it; args is a parameter by value and keeps it alive
  // until the function returns.
  std::span<const wf::Value> list(args.AsArray());
  // With no culture, provider and formatter are not looked at, so a custom formatter takes effect
  // only when the culture's rules come with it.
  if (culture.IsNone()) return EString::EFormat(format, list);
  CultureInfo rules = CultureOf(culture.AsArray());
  // The provider is not one of the entries CultureOf reads, so it is attached afterwards. The
  // inner rules is the member of CultureInfo that CultureOf filled.
  rules.rules.provider = provider.AsShared();
  if (formatter.IsNone()) return EString::EFormat(rules, format, list);
  // Lives on the stack and is passed by address, so the pointer is good only for the length of the
  // EFormat call below.
  ScriptItemFormatter custom(formatter);
  return EString::EFormat(rules, format, list, &custom);
}
// The two EReplace forms are told apart by argument count alone: three texts replace one string by
// another, while four give a start and an end text in place of the string to find.
std::string EReplace3(std::string t, std::string oldString, std::string newString) {
  return EString::EReplace(t, oldString, newString);
}
std::string EReplace4(std::string mainStr, std::string startStr, std::string endStr, std::string newStr) {
  return EString::EReplace(mainStr, startStr, endStr, newStr);
}

// Script arrays are lists of boxed values; equality is the boxed value's own.
std::int32_t IndexOf(wf::ValueArray array, wf::Value value) {
  // The span lets EArray search the boxed values in place. The longer forms pass the start index
  // and count on as given, so how they are bounded is up to EArray.
  return EArray::IndexOf(std::span<const wf::Value>(array), value);
}
std::int32_t IndexOfFrom(wf::ValueArray array, wf::Value value, std::int32_t startIndex) {
  return EArray::IndexOf(std::span<const wf::Value>(array), value, startIndex);
}
std::int32_t IndexOfIn(wf::ValueArray array, wf::Value value, std::int32_t startIndex, std::int32_t count) {
  return EArray::IndexOf(std::span<const wf::Value>(array), value, startIndex, count);
}
std::int32_t LastIndexOf(wf::ValueArray array, wf::Value value) {
  // The backward search is wrapped the same way, again with one function for each argument count.
  return EArray::LastIndexOf(std::span<const wf::Value>(array), value);
}
std::int32_t LastIndexOfFrom(wf::ValueArray array, wf::Value value, std::int32_t startIndex) {
  return EArray::LastIndexOf(std::span<const wf::Value>(array), value, startIndex);
}
std::int32_t LastIndexOfIn(wf::ValueArray array, wf::Value value, std::int32_t startIndex, std::int32_t count) {
  return EArray::LastIndexOf(std::span<const wf::Value>(array), value, startIndex, count);
}

// Scripts can get three outcomes: null when the native split answers nothing, an empty array when
// it answers no parts, or the parts in order.
wf::Value SplitStr(wf::Value sFile, wf::Value separator) {
  auto parts = Util::SplitStr(OptOf(sFile), OptOf(separator));
  // The test comes first because ArrayOf needs a real vector, and an absent result has to stay
  // null and not turn into an empty array.
  return parts ? wf::Value(ArrayOf(*parts)) : wf::Value();
}
wf::Value SplitStrCommn(wf::Value str) {
  auto parts = Util::SplitStr_commn(OptOf(str));
  return parts ? wf::Value(ArrayOf(*parts)) : wf::Value();
}
// Unlike the split calls, the list readers here always answer an array, even for a null text.
wf::ValueArray GetArticleInt(wf::Value str) { return ArrayOf(Util::GetArticle_Int(OptOf(str))); }
wf::ValueArray GetArticleUint(wf::Value str) { return ArrayOf(Util::GetArticle_Uint(OptOf(str))); }
wf::ValueArray GetArticleFloat(wf::Value str) { return ArrayOf(Util::GetArticle_Float(OptOf(str))); }
wf::Vector3 GetVector3(wf::Value str) { return Util::GetVector3(OptOf(str)); }
wf::ValueArray GetVector3Arr(wf::Value str) { return ArrayOf(Util::GetVector3_Arr(OptOf(str))); }
wf::Vector3 FormatVector3ByStr1(wf::Value str) { return Util::FormatVector3ByStr(OptOf(str)); }
wf::Color FormatColorByStr1(wf::Value str) { return Util::FormatColorByStr(OptOf(str)); }
std::int32_t GetBytesNum(std::string str) { return Util::getBytesNum(str); }
std::string EncodingUTF8(std::string s) { return Util::EncodingUTF8(s); }
bool RegexIsMatch(std::string regex, std::string info) { return Util::RegexIsMatch(regex, info); }
std::string Replace(std::string input, std::string pattern, std::string replacement) {
  return Util::Replace(input, pattern, replacement);
}
std::string GetRandomString(std::int32_t startAscii, std::int32_t endAscii, std::int32_t length) {
  return Util::GetRandomString(startAscii, endAscii, length);
}
std::string FormatTimeYYMMDD(std::uint32_t timer) { return Util::FormatTimeYYMMDD(timer); }
std::string FormatTimeMMDD(std::uint32_t timer) { return Util::FormatTimeMMDD(timer); }
std::string GetYYMMDD(std::uint32_t timer) { return Util::GetYYMMDD(timer); }
std::int32_t GetCurProtectTime(std::int32_t overTime) { return Util::GetCurProtectTime(overTime); }
std::string FormatIntToStringKB(float num) { return Util::FormatIntToString_KB(num); }
std::string MD5Encrypt(std::string text) { return Util::MD5Encrypt(text); }
std::string GetOnlyId() { return Util::GetOnlyId(); }
// The sample pair takes the script's calls and does nothing. Both stay registered so that scripts
// calling Begin_CS_Sample and End_CS_Sample still find them.
void BeginSample(std::string) {}
void EndSample() {}

std::string Stringify(wf::Value obj) { return JSON::stringify(obj); }
// Scripts name the type to read into; an unknown name is an error, not a null object.
wf::Value Parse(std::string json, std::string typeName) {
  // The lookup goes by the registered script name, so the type must be registered before a script
  // parses into it.
  const wf::TypeInfo* type = wf::TypeRegistry::Instance().Find(typeName);
  // This has to come before the parse, which takes the type by reference and so needs a real one.
  if (!type) throw wf::Error("no script type named " + typeName);
  auto obj = JSON::parse(json, *type);
  // A known type whose parse yields no object gives null, so scripts see an error for a bad name
  // but a null for this case.
  return obj ? wf::Value(obj) : wf::Value();
}

}  // namespace

// A name registered more than once forms a set of overloads, and within each set here the argument
// counts differ. Forms that share a count have to share one function that looks at the value
// kinds, as Debug2, Debug3 and FormatUIString do.
void RegisterCoreHelpers() {
  wf::TypeBuilder<EDebug>("EDebug", wf::TypeKind::Static)
      .Method<&Log1>("Log")
      .Method<&Log2>("Log")
      .Method<&LogWarning1>("LogWarning")
      .Method<&LogWarning2>("LogWarning")
      .Method<&LogError1>("LogError")
      .Method<&LogError2>("LogError")
      .Method<&Critical1>("Critical")
      .Method<&Critical2>("Critical")
      .Method<&Except1>("Except")
      .Method<&Except2>("Except")
      .Method<&Debug1>("Debug")
      .Method<&Debug2>("Debug")
      .Method<&Debug3>("Debug")
      .Method<&Release>("Release")
      .Method<&UploadLogFile0>("UploadLogFile")
      .Method<&UploadLogFile1>("UploadLogFile")
      .Method<&UploadLogFile2>("UploadLogFile")
      .Method<&GetLevels>("get_CurrentLogLevels")
      .Method<&SetLevels>("set_CurrentLogLevels")
      .Method<&GetFilter>("get_DebugFilterStr")
      .Method<&SetFilter>("set_DebugFilterStr");
  // The strings are the names scripts call, so a wrapper can be renamed freely, but changing a
  // string breaks the scripts that use it.
  wf::TypeBuilder<ShowError>("ShowError", wf::TypeKind::Static)
      .Method<&GetIsShow>("get_isShow")
      .Method<&SetIsShow>("set_isShow")
      .Method<&AddShow>("AddShow");
  // EFormat has a single native entry, since the culture, provider and formatter may each be null;
  // only EReplace needs a function for each form.
  wf::TypeBuilder<EString>("EString", wf::TypeKind::Static)
      .Method<&EFormatWithRules>("EFormatWithRules")
      .Method<&EReplace3>("EReplace")
      .Method<&EReplace4>("EReplace");
  // All six searches are listed under two names, three argument counts for each.
  wf::TypeBuilder<EArray>("EArray", wf::TypeKind::Static)
      .Method<&IndexOf>("IndexOf")
      .Method<&IndexOfFrom>("IndexOf")
      .Method<&IndexOfIn>("IndexOf")
      .Method<&LastIndexOf>("LastIndexOf")
      .Method<&LastIndexOfFrom>("LastIndexOf")
      .Method<&LastIndexOfIn>("LastIndexOf");
  // Functions whose signatures can cross as they are get bound directly. The two that answer a
  // date or a span go through wrappers that return ticks, and their script names end in Ticks to
  // show it.
  wf::TypeBuilder<DateUtil>("DateUtil", wf::TypeKind::Static)
      .Method<&DateUtil::SecondsOf1970>("get_SecondsOf1970")
      .Method<&DateUtil::set_SecondsOf1970>("set_SecondsOf1970")
      .Method<&DateUtil::NowTicks>("NowTicks")
      .Method<&DateUtil::GetDay>("GetDay")
      .Method<&DateUtil::GetHour>("GetHour")
      .Method<&DateUtil::GetMinute>("GetMinute")
      .Method<&DateUtil::GetSecond>("GetSecond")
      .Method<&DateUtil::GetDayOfWeek>("GetDayOfWeek")
      .Method<&DateUtil::GetDaysInMonth>("GetDaysInMonth")
      .Method<&DateUtil::ToShortDateString>("ToShortDateString")
      .Method<&DateUtil::GetAllDaySeconds>("GetAllDaySeconds")
      .Method<&DateUtil::GetTimeSpanTotalSeconds>("GetTimeSpanTotalSeconds")
      .Method<&InputDateTicks>("inputDateTicks")
      .Method<&GetTimeSpanTicks>("GetTimeSpanTicks")
      .Method<&DateUtil::NowYear>("NowYear")
      .Method<&DateUtil::NowMonth>("NowMonth")
      .Method<&DateUtil::NowDay>("NowDay")
      .Method<&DateUtil::NowHour>("NowHour")
      .Method<&DateUtil::NowMinute>("NowMinute")
      .Method<&DateUtil::NowSecond>("NowSecond")
      .Method<&DateUtil::NowMillisecond>("NowMillisecond");
  // Direct bindings and wrappers are mixed here: a wrapper is used where a text may be null, a
  // vector has to be boxed, a date becomes ticks or a name has several forms.
  wf::TypeBuilder<Util>("Util", wf::TypeKind::Static)
      .Method<&SplitStr>("SplitStr")
      .Method<&SplitStrCommn>("SplitStr_commn")
      .Method<&GetArticleInt>("GetArticle_Int")
      .Method<&GetArticleUint>("GetArticle_Uint")
      .Method<&GetArticleFloat>("GetArticle_Float")
      .Method<&GetVector3>("GetVector3")
      .Method<&GetVector3Arr>("GetVector3_Arr")
      .Method<&FormatVector3ByStr1>("FormatVector3ByStr")
      .Method<&GetBytesNum>("getBytesNum")
      .Method<&EncodingUTF8>("EncodingUTF8")
      .Method<&RegexIsMatch>("RegexIsMatch")
      .Method<&Replace>("Replace")
      .Method<&GetRandomString>("GetRandomString")
      .Method<&FormatTimeYYMMDD>("FormatTimeYYMMDD")
      .Method<&FormatTimeMMDD>("FormatTimeMMDD")
      .Method<&GetYYMMDD>("GetYYMMDD")
      .Method<&Util::GetHHMMSS>("GetHHMMSS")
      .Method<&ToBase64String>("ToBase64String")
      .Method<&FromBase64String>("FromBase64String")
      .Method<&GetList>("GetList")
      .Method<&GetListArr>("GetListArr")
      .Method<&ToJsoin>("ToJsoin")
      .Method<&FormatColorByStr1>("FormatColorByStr")
      .Method<&FormatDateTimeTicks>("FormatDateTimeTicks")
      .Method<&FormatDateTimeWorldTicks>("FormatDateTime_worldTicks")
      .Method<&FormatTimeSpanTicks>("FormatTimeSpanTicks")
      .Method<&FormatUIString>("FormatUIString")
      .Method<&GetAttributeName>("GetAttributeName")
      .Method<&GetMD5>("GetMD5")
      .Method<&GetCrc32>("GetCrc32")
      .Method<&ZipCompress>("ZipCompress")
      .Method<&ZipDecompress>("ZipDecompress")
      .Method<&Util::GetYPos>("GetYPos")
      .Method<&Util::GetPhysicsPos>("GetPhysicsPos")
      .Method<&ChangeShader2>("ChangeShader")
      .Method<&ChangeShader3>("ChangeShader")
      .Method<&ChangeShader4>("ChangeShader")
      .Method<&ReadTexture2D>("ReadTexture2D")
      .Method<&GetBeizerList>("GetBeizerList")
      .Method<&Util::MobileVebrate>("MobileVebrate")
      .Method<&Util::PanelUp>("PanelUp")
      .Method<&Util::PanelDown>("PanelDown")
      .Method<&GetCurProtectTime>("GetCurProtectTime")
      .Method<&FormatIntToStringKB>("FormatIntToString_KB")
      .Method<&MD5Encrypt>("MD5Encrypt")
      .Method<&GetOnlyId>("GetOnlyId")
      .Method<&BeginSample>("Begin_CS_Sample")
      .Method<&EndSample>("End_CS_Sample");
  // The two directions are not alike: stringify takes any value, while parse also needs the name
  // of the type to build.
  wf::TypeBuilder<JSON>("JSON", wf::TypeKind::Static).Method<&Stringify>("stringify").Method<&Parse>("parse");
}

}  // namespace game::bindings

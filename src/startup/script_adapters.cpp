/*
 * Keeps two lists filled at start-up, one of delegate shapes and one of adaptor names, and lets
 * native code drive script objects. Registration only appends; the delegate rows are read back
 * when a script value is to become a native delegate, and CheckConvertor refuses what the table
 * does not cover. Calls into script go through ForwardedMethod, which searches for a method by
 * name once and keeps the outcome. The routine and the component are both built on it: Run steps a
 * stack of enumerators across frames, and Add attaches a script object to a scene object.
 */
#include "startup/script_adapters.h"

#include "platform/base/application.h"
#include "startup/ab_operation.h"

namespace game {

namespace {

struct DelegateTable {
  std::vector<DelegateRegistration> rows;
};

DelegateTable& Table() { return wf::Lazy<DelegateTable>(); }

void Method(std::string shape, int arity) { Table().rows.push_back({DelegateKind::Method, std::move(shape), arity}); }
void Function(std::string shape, int arity) {
  Table().rows.push_back({DelegateKind::Function, std::move(shape), arity});
}
void Convertor(std::string nativeType, int arity) {
  Table().rows.push_back({DelegateKind::Convertor, std::move(nativeType), arity});
}

struct ClassAdapterTable {
  std::vector<std::string> names;
};

}  // namespace

void DelegateAdapter::RegisterUIMethodDelegate(ILAppDomain*) {
  Method("GameObject", 1);
  Method("GameObject, bool", 2);
  Method("GameObject, float", 2);
  Method("GameObject, Vector2", 2);
  Method("GameObject, GameObject", 2);
  Method("GameObject, KeyCode", 2);
  Method("UIPanel", 1);
  Method("int, int, int, UIGrid", 4);
  Convertor("MScrollView::OnMoveCallBackFun", 0);
  Convertor("UICallback", 0);
}

void DelegateAdapter::RegisterMethodDelegate(ILAppDomain* domain) {
  RegisterUIMethodDelegate(domain);
  Method("ILTypeInstance", 1);
  Method("GameObject, int, int", 3);
  Convertor("MUIWrapContent::OnInitializeItem", 3);
  Method("ZEvent", 1);
  Method("int", 1);
  Function("CSHeroUnit, CSHeroUnit -> int", 2);
  Convertor("Comparison<CSHeroUnit>", 2);
  Method("int, ILTypeInstance, int, int", 4);
  Method("ILTypeInstance, int", 2);
  Method("string", 1);
  Method("string, string", 2);
  Convertor("Client::PushCallBack", 2);
  Function("UISpriteData -> bool", 1);
  Convertor("Predicate<UISpriteData>", 1);
  Method("object", 1);
  Function("string -> bool", 1);
  Convertor("Predicate<string>", 1);
  Method("bool", 1);
  Method("HERO_ELEMENT", 1);
  Method("uint, uint, string", 3);
  Convertor("Client::ResponseCallBack", 3);
  Method("ZEvent", 1);  // registered a second time, as the table has always done
  Convertor("EventFunc", 1);
  Function("ILTypeInstance, ILTypeInstance -> int", 2);
  Convertor("Comparison<ILTypeInstance>", 2);
  Function("int, int -> int", 2);
  // ToIntComparison asks for this row by exactly this text, so the spelling here and in the header
  // must change together.
  Convertor("Comparison<int>", 2);
  Function("GameObject, GameObject -> int", 2);
  Convertor("Comparison<GameObject>", 2);
  Function("-> bool", 0);
  Convertor("MEventDelegate::RequestDelegate", 0);
  Method("AssetOperation", 1);
  Convertor("OnLoadAsset", 1);
  Method("Path", 1);
  Convertor("OnPathDelegate", 1);
  Convertor("TargetMotionBlur::OnFinish", 0);
  Convertor("ThreadStart", 0);
  Convertor("ButtonClickState::VoidDelegate", 2);
  Function("ILTypeInstance -> bool", 1);
  Convertor("Predicate<ILTypeInstance>", 1);
}

// Refers to the live table: later registrations show through it, and may move the rows a caller
// still points to.
const std::vector<DelegateRegistration>& DelegateAdapter::registrations() { return Table().rows; }

// Tests in a fixed order: the type is registered, the value carries a script callback, the
// argument counts agree. An unregistered type therefore throws even for a none value. Only the
// count is compared, not the parameter types: for "Comparison<int>" the row says 2, so a script
// function of one argument is refused.
void DelegateAdapter::CheckConvertor(const std::string& nativeType, const wf::Value& value) {
  const DelegateRegistration* row = nullptr;
  // The search runs to the end, so if a type were registered twice the later row would decide.
  for (const auto& r : Table().rows)
    if (r.kind == DelegateKind::Convertor && r.shape == nativeType) row = &r;
  if (!row) throw wf::Error("no delegate convertor is registered for " + nativeType);
  auto callback = value.AsRef<wf::ScriptCallback>();
  // Both ways out of this block leave the function, which is what lets the arity test below
  // dereference callback.
  if (!callback) {
    if (value.IsNone()) return;  // a null delegate converts to an empty one
    throw wf::Error(std::string("a ") + wf::ValueKindName(value.kind()) + " is not a script delegate for " +
                    nativeType);
  }
  if (callback->arity() != row->arity)
    throw wf::Error("a script delegate of " + std::to_string(callback->arity()) + " arguments cannot be a " +
                    nativeType);
}

// The first call does the search and its outcome is kept, found or not, so a missing method costs
// one search and then gives none each time. The handle comes from the first instance passed in, so
// one object must serve a single script type.
wf::Value ForwardedMethod::Call(const ILTypeInstance& instance) {
  ILAppDomain* domain = ScriptRuntimeMgr::appdomain();
  if (!got_) {
    method_ = domain->FindMethod(instance, name_, 0);
    // The second name is the interface-qualified one, under which a C# class that implements the
    // interface explicitly holds the method.
    if (!method_ && secondName_) method_ = domain->FindMethod(instance, secondName_, 0);
    // Set only after the search, so a search that throws is tried again on the next call.
    got_ = true;
  }
  if (!method_) return {};
  wf::ValueArray none;
  return domain->Invoke(method_, instance, none);
}

// The place where ToString is declared decides the text. One written in script, or the root one of
// System.Object, is invoked; one from another native base is not run and the type name stands in.
// A null object gives an empty text.
std::string AdaptorToString(const ILTypeInstance& instance) {
  if (!instance) return {};
  ILAppDomain* domain = ScriptRuntimeMgr::appdomain();
  auto method = domain->FindMethod(instance, "ToString", 0);
  bool rootOnly = method && domain->DeclaringType(method) == "System.Object";
  if (!method || rootOnly || domain->IsScriptMethod(method)) {
    wf::ValueArray none;
    return domain->Invoke(method, instance, none).ToText();
  }
  return instance->typeName();
}

bool RoutineAdapter::Adaptor::MoveNext() {
  wf::Value v = mMoveNextMethod.Call(instance);
  // A script type without MoveNext yields none here, which is not a Bool and so counts as
  // finished; AsBool is reached only for a Bool.
  return v.kind() == wf::ValueKind::Bool && v.AsBool();
}

wf::Routine RoutineAdapter::Run(std::shared_ptr<Adaptor> adaptor) {
  // A stack whose last entry is the innermost enumerator. If A yields B, B is pushed and stepped
  // at once, without a frame between; when B ends it is popped and A steps on in the same pass.
  std::vector<std::shared_ptr<Adaptor>> running{std::move(adaptor)};
  while (!running.empty()) {
    auto top = running.back();
    if (!top->MoveNext()) {
      running.pop_back();
      continue;
    }
    wf::Value current = top->Current();
    // Only the Float kind is a delay: a yielded 0.5 waits half a second, while other kinds go on
    // to the tests below.
    if (current.kind() == wf::ValueKind::Float) {
      co_await wf::WaitForSeconds(current.AsFloat());
      continue;
    }
    if (const wf::BoxedObject* boxed = current.AsBoxed()) {
      auto nested = std::dynamic_pointer_cast<wf::ScriptObject>(boxed->owned);
      // Having a MoveNext is what marks a script object as an enumerator; one without it ends at
      // the one-frame wait.
      if (nested && top->appdomain->FindMethod(nested, "MoveNext", 0)) {
        running.push_back(std::make_shared<Adaptor>(top->appdomain, nested));
        continue;
      }
      // A native asset operation is an enumerator too: the routine waits until it is done.
      if (auto operation = std::dynamic_pointer_cast<ABOperation>(boxed->owned)) {
        co_await WaitForOperation(operation);
        continue;
      }
    }
    co_await wf::NextFrame{};
  }
}

void ScriptComponentAdapter::Adaptor::Awake() {
  // The frame loop runs Awake inside AddComponent, before the script object is attached.
  if (!instance) return;
  mAwakeMethod.Call(instance);
}

ScriptComponentAdapter::Adaptor* ScriptComponentAdapter::Add(wf::SceneObject& target, const std::string& fullName) {
  ILAppDomain* domain = ScriptRuntimeMgr::appdomain();
  // Tested before the component is added, so an unknown type name leaves the target unchanged.
  if (!domain->HasType(fullName)) return nullptr;
  auto* adaptor = target.AddComponent<Adaptor>();
  adaptor->set_AppDomain(domain);
  adaptor->set_ILInstance(domain->New(fullName));
  return adaptor;
}

void ClassAdapter::RegisterClassDelegate(ILAppDomain*) {
  auto& names = wf::Lazy<ClassAdapterTable>().names;
  names.push_back("ScriptComponentAdapter");
  names.push_back("RoutineAdapter");
}

void ClassAdapter::RegisterValueTypeBinder(ILAppDomain*) {
  // The runtime carries these three by value; the binders are the conversions of the script host.
  auto& names = wf::Lazy<ClassAdapterTable>().names;
  names.push_back("Vector3Binder");
  names.push_back("QuaternionBinder");
  names.push_back("Vector2Binder");
}

// ScriptRuntimeMgr::Init registers the adaptors before the binders, so the two adaptor names come
// first and the three binder names follow.
const std::vector<std::string>& ClassAdapter::registered() { return wf::Lazy<ClassAdapterTable>().names; }

}  // namespace game

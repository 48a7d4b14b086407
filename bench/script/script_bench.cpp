// The script host's crossings against the raw runtime calls they are built on.
#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/script/script_probe.h"
#include "platform/script/script_runtime.h"
#include "ratio.h"

namespace {

using wf::Value;
using wf::ValueArray;

constexpr int kLoop = 1000;

// Takes the object's address as a plain integer and reads the field with no lookup or check, so it
// holds only while ScriptBenchSetup::probe keeps that object alive.
std::int32_t RawGet(std::int64_t target) { return reinterpret_cast<wf::testing::ScriptProbe*>(target)->hp; }

struct ScriptBenchSetup {
  std::shared_ptr<wf::testing::ScriptProbe> probe = std::make_shared<wf::testing::ScriptProbe>();
  wf::ScriptObjectPtr bench;
  MonoMethod* propertyLoop = nullptr;
  MonoMethod* rawLoop = nullptr;
  MonoMethod* add1 = nullptr;

  // The order matters: the runtime starts before anything is registered with it, RawGet is
  // registered before the assembly is loaded, and Prepare hands over the probe before a loop runs.
  ScriptBenchSetup() {
    wf::testing::StartTestRuntime();
    auto& rt = wf::ScriptRuntime::Instance();
    rt.AddInternalCall("ScriptBench::RawGet", reinterpret_cast<const void*>(&RawGet));
    rt.LoadAssembly(wf::testing::ReadScriptFile("ScriptBench.dll"), "ScriptBench");
    bench = rt.New("ScriptBench");
    // The address crosses as two 32-bit halves: 0x00007f1234567890 goes as 0x34567890 and
    // 0x00007f12. A low half with its top bit set becomes a negative int, so its bits count, not
    // its value.
    auto address = reinterpret_cast<std::uint64_t>(probe.get());
    rt.InvokeStatic("ScriptBench", "Prepare",
                    {Value(probe), Value(static_cast<std::int32_t>(address & 0xffffffff)),
                     Value(static_cast<std::int32_t>(address >> 32))});
    MonoClass* k = mono_object_get_class(static_cast<MonoObject*>(bench->target()));
    propertyLoop = mono_class_get_method_from_name(k, "PropertyLoop", 1);
    rawLoop = mono_class_get_method_from_name(k, "RawLoop", 1);
    add1 = mono_class_get_method_from_name(k, "Add1", 1);
  }
};

// Built on first use and shared by the four benchmarks, each of which calls this before its timed
// loop. It is never deleted, so no destructor touches the runtime at exit.
ScriptBenchSetup& Setup() {
  static auto* setup = new ScriptBenchSetup();
  return *setup;
}

void RunLoop(benchmark::State& state, MonoMethod* loop) {
  std::int32_t n = kLoop;
  void* args[] = {&n};
  for (auto _ : state) {
    MonoObject* exc = nullptr;
    benchmark::DoNotOptimize(mono_runtime_invoke(loop, nullptr, args, &exc));
  }
}

// script_to_native: a thousand reads of an int property against a thousand raw internal calls.
void BM_ScriptPropertyRead(benchmark::State& state) { RunLoop(state, Setup().propertyLoop); }
void BM_ScriptRawInternalCall(benchmark::State& state) { RunLoop(state, Setup().rawLoop); }
WF_BENCH_RATIO(script_to_native, BM_ScriptPropertyRead, BM_ScriptRawInternalCall, 4);

// native_to_script: a call by name with one int against a raw invoke of the method already found.
void BM_NativeInvokeByName(benchmark::State& state) {
  auto& s = Setup();
  auto& rt = wf::ScriptRuntime::Instance();
  std::int32_t i = 0;
  for (auto _ : state) {
    ValueArray args{Value(i++)};
    benchmark::DoNotOptimize(rt.Invoke(s.bench, "Add1", args));
  }
}
void BM_NativeRawInvoke(benchmark::State& state) {
  auto& s = Setup();
  auto* self = static_cast<MonoObject*>(s.bench->target());
  std::int32_t i = 0;
  // The array holds the address of i, so raising i changes the argument without a new array; the
  // call by name builds its arguments on each pass.
  void* args[] = {&i};
  for (auto _ : state) {
    MonoObject* exc = nullptr;
    ++i;
    benchmark::DoNotOptimize(mono_runtime_invoke(s.add1, self, args, &exc));
  }
}
WF_BENCH_RATIO(native_to_script, BM_NativeInvokeByName, BM_NativeRawInvoke, 4);

}  // namespace

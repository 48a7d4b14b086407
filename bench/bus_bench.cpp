// Dispatching 200 event names with 8 listeners each on the global bus, against a map from name to a vector of
// std::function.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/event_bus.h"
#include "platform/base/application.h"
#include "ratio.h"

namespace {

constexpr int kNames = 200;
constexpr int kListeners = 8;

struct Listener : wf::Object {
  int heard = 0;
  void On(game::ZEvent&) { ++heard; }
};

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (int i = 0; i < kNames; ++i) names.push_back("EV_" + std::to_string(i));
  return names;
}

// Both Reset calls bracket the use of the global bus: the first gives a fresh start, the second
// runs while the bound listeners are still alive. One iteration makes 200 * 8 = 1600 listener
// calls.
void BusDispatch(benchmark::State& state) {
  wf::Application::Reset();
  // Sized once and never grown, because the bus is given the address of each element and a
  // reallocation would leave those pointers dangling.
  std::vector<Listener> listeners(kListeners);
  std::vector<game::ZEvent> events;
  for (const auto& name : Names()) {
    for (auto& l : listeners)
      game::ZEventCenter::AddEventListener(name, game::EventFunc<game::ZEvent>::Bind<&Listener::On>(&l));
    // Events are built before timing starts, so the loop pays for dispatch and not for building
    // strings.
    events.emplace_back(name, wf::Value(std::int32_t{1}));
  }
  for (auto _ : state)
    for (auto& ev : events) game::ZEventCenter::DispatchEvent(ev);
  benchmark::DoNotOptimize(listeners[0].heard);
  wf::Application::Reset();
}
BENCHMARK(BusDispatch)->Name("bus_dispatch")->Unit(benchmark::kMicrosecond);

void BusDispatchBaseline(benchmark::State& state) {
  std::vector<Listener> listeners(kListeners);
  std::unordered_map<std::string, std::vector<std::function<void(game::ZEvent&)>>> map;
  std::vector<game::ZEvent> events;
  for (const auto& name : Names()) {
    for (auto& l : listeners) map[name].push_back([&l](game::ZEvent& ev) { l.On(ev); });
    events.emplace_back(name, wf::Value(std::int32_t{1}));
  }
  for (auto _ : state)
    for (auto& ev : events) {
      // The look-up by name stays inside the timed loop, since finding the name is part of what a
      // dispatch costs.
      auto it = map.find(ev.name);
      if (it == map.end()) continue;
      for (auto& f : it->second) f(ev);
    }
  benchmark::DoNotOptimize(listeners[0].heard);
}
BENCHMARK(BusDispatchBaseline)->Name("bus_dispatch_baseline")->Unit(benchmark::kMicrosecond);

}  // namespace

// The second and third names must equal those given to Name() above, or main finds no time for
// them and prints "missing". Both sides also share one Unit, since main divides times in each
// benchmark's own unit.
static const ::wf::bench::RatioRegistrar kRatio("bus_dispatch", "bus_dispatch", "bus_dispatch_baseline", 1.5);

// One frame of 10,000 components that each move their transform, against a plain loop of as many virtual calls
// that move a position of their own.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "plain_items.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/scene/scene.h"
#include "ratio.h"

namespace {

constexpr int kComponents = 10000;

struct Drifter : wf::Component {
  void Update() override { transform().set_localPosition(transform().localPosition() + wf::Vector3(0, 0, 0.01f)); }
};

void SceneTick(benchmark::State& state) {
  wf::Application::Reset();
  wf::Clock::Instance().SetFixedStep(1.0f / 30);
  for (int i = 0; i < kComponents; ++i) wf::SceneObject::Create("drifter")->AddComponent<Drifter>();
  auto& world = wf::SceneWorld::Instance();
  world.Tick(0);  // starts them
  for (auto _ : state) world.Tick(0);
  wf::Application::Reset();
}
BENCHMARK(SceneTick)->Name("scene_tick")->Unit(benchmark::kMicrosecond);

void SceneTickBaseline(benchmark::State& state) {
  std::vector<std::unique_ptr<bench::PlainItem>> items;
  for (int i = 0; i < kComponents; ++i) items.push_back(bench::MakeDrifter());
  for (auto _ : state) {
    for (auto& item : items) item->Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(SceneTickBaseline)->Name("scene_tick_baseline")->Unit(benchmark::kMicrosecond);

}  // namespace

static const ::wf::bench::RatioRegistrar kRatio("scene_tick", "scene_tick", "scene_tick_baseline", 4);

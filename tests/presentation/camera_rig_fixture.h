// The battle camera on a small arena: checkpoint rows for its orbits, a main camera carrying the follow camera and
// the camera helper, and a child effect camera.
#pragma once

#include <gtest/gtest.h>

#include "core/event_bus.h"
#include "data/game_data_mgr.h"
#include "data/mode_data.h"
#include "platform/render/camera.h"
#include "presentation/camera_helper.h"
#include "presentation/camera_smooth_follow.h"
#include "support/arena_fixture.h"

namespace game::testing {

inline void ExpectNear(wf::Vector3 actual, wf::Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraRigTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    // id, two orbits?, in distance, out distance, in pitch, out pitch, yaw, damping, switch time, fly-in, its end,
    // animated opening, follow off
    Rows({{"checkpoint",
           {"id", "camera_if_move", "Camera_distance", "Camera_distance_outattack", "Camera_rx", "Camera_rx__outattack",
            "Camera_ry", "Camera_posDamping", "Camera_alternate_time", "Camera_time", "Camera_end", "isCameraAnimation",
            "Camera_disMove"},
           {{"1", "0", "10", "0", "30", "0", "0", "3", "0", "0", "", "False", "False"},
            {"2", "1", "8", "12", "40", "20", "0", "1", "2", "0", "", "False", "False"},
            {"3", "0", "10", "0", "30", "0", "0", "3", "0", "3", "1,2,3", "False", "False"},
            {"4", "0", "10", "0", "30", "0", "0", "3", "0", "3", "1,2,3", "True", "False"},
            {"5", "0", "10", "0", "35", "0", "0", "3", "0", "0", "", "False", "True"}}}});
    for (auto [layer, name] :
         {std::pair{8, "Player"}, {9, "SkillEffect"}, {10, "CameraEffect"}, {11, "UIBY3D"}, {12, "heroRt"}})
      wf::Layers::SetName(layer, name);
  }

  // The main camera of a fight in that checkpoint.
  wf::SceneObject* Rig(std::uint32_t checkpoint, bool withHelper = true) {
    CSGameDataMgr::Instance().levelData->checkpointUnit = std::make_shared<CSCheckPointUnit>(checkpoint);
    auto* object = wf::SceneObject::Create("Main Camera");
    object->set_tag("MainCamera");
    camera = object->AddComponent<wf::Camera>();
    auto* effect = wf::SceneObject::Create("EffectCamera");
    effect->transform().SetParent(&object->transform(), false);
    effectCamera = effect->AddComponent<wf::Camera>();
    follow = object->AddComponent<CameraSmoothFollow>();
    if (withHelper) helper = object->AddComponent<CameraHelper>();
    return object;
  }

  static wf::Transform* Point(const std::string& name, wf::Vector3 at) {
    auto* object = wf::SceneObject::Create(name);
    object->transform().set_position(at);
    return &object->transform();
  }

  // A callback that counts its calls.
  struct Counter {
    int calls = 0;
    wf::Action Make(std::uintptr_t tag) {
      return wf::Action::FromCallable({reinterpret_cast<std::uintptr_t>(this), tag}, [this] { ++calls; });
    }
  };

  wf::Camera* camera = nullptr;
  wf::Camera* effectCamera = nullptr;
  CameraSmoothFollow* follow = nullptr;
  CameraHelper* helper = nullptr;
};

// Counts the events of some names on the global bus.
struct BusEar {
  std::map<std::string, std::vector<wf::Value>> heard;
  std::vector<std::string> names;
  void Listen(const std::string& name) {
    names.push_back(name);
    ZEventCenter::AddEventListener(name, EventFunc<ZEvent>::Bind<&BusEar::On>(this));
  }
  void On(ZEvent& e) {
    heard[e.name].push_back(e.arg);
    if (auto* r = dynamic_cast<RemoveEffect*>(&e)) removed.push_back({r->id, r->instanceID});
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> removed;  // (effect id, source key) of effect removals
  std::size_t Count(const std::string& name) const {
    auto it = heard.find(name);
    return it == heard.end() ? 0 : it->second.size();
  }
  ~BusEar() {
    for (auto& n : names) ZEventCenter::RemoveEventListener(n, EventFunc<ZEvent>::Bind<&BusEar::On>(this));
  }
};

}  // namespace game::testing

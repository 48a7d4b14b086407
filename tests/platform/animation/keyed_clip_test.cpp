#include "platform/animation/keyed_clip.h"

#include <gtest/gtest.h>

#include "platform/assets/stored_types.h"
#include "platform/base/type_info.h"
#include "platform/scene/scene_template.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

// A behaviour of the animated object that the clip calls by name.
class ClipEndHeard : public Component {
 public:
  int ends = 0;
  void PlayEnd() { ++ends; }
};

class KeyedClipTest : public testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    RegisterStoredTypes();
    TypeBuilder<ClipEndHeard>("ClipEndHeard").Method<&ClipEndHeard::PlayEnd>("PlayEnd");
  }
  static SceneObject* Made(const std::string& keyedClipFields) {
    auto source = SceneTemplate::Parse(R"({"name": "flyer", "components": [{"type": "Animation"},
        {"type": "KeyedClip", "fields": )" +
                                           keyedClipFields + R"(}, {"type": "ClipEndHeard"}]})",
                                       "flyer");
    return Instantiate(*source);
  }
};

// The patrol manager makes its camera and switches it off at once; the clip starts when the camera is switched on,
// flies its keys and calls the end exactly once, at the clip's last moment, then holds the last key.
TEST_F(KeyedClipTest, AClipWrittenInATemplateFliesItsKeysAndCallsItsEndOnce) {
  SceneObject* flyer =
      Made(R"({"clipName": "fly", "times": [0.0, 1.0, 2.0], "positions": [[0, 0, 0], [3, 0, 0], [3, 0, 6]],
      "rotations": [[0, 0, 0], [0, 90, 0], [0, 90, 0]], "eventTimes": [2.0], "eventFunctions": ["PlayEnd"]})");
  flyer->transform().set_localPosition({9, 9, 9});
  flyer->SetActive(false);
  Frames(10);
  EXPECT_EQ(flyer->transform().localPosition(), Vector3(9, 9, 9));

  flyer->SetActive(true);
  Frames(45);  // 1.5 s: half way along the second span
  const Vector3 at = flyer->transform().localPosition();
  EXPECT_NEAR(at.x, 3, 1e-4f);
  EXPECT_NEAR(at.z, 3, 0.25f);
  EXPECT_NEAR(flyer->transform().forward().x, 1, 1e-3f);
  auto* heard = flyer->GetComponent<ClipEndHeard>();
  EXPECT_EQ(heard->ends, 0);

  Frames(60);
  EXPECT_EQ(heard->ends, 1);
  EXPECT_EQ(flyer->transform().localPosition(), Vector3(3, 0, 6));
  EXPECT_FALSE(flyer->GetComponent<Animation>()->isPlaying());
}

TEST_F(KeyedClipTest, KeysThatDoNotPairUpAreLoggedAndGiveNoClip) {
  for (const char* fields : {R"({"times": [0.0, 1.0, 2.0], "positions": [[0, 0, 0], [1, 0, 0]]})",
                             R"({"times": [0.0, 1.0], "rotations": [[0, 0, 0]]})",
                             R"({"times": [0.0, 1.0], "eventTimes": [1.0], "eventFunctions": []})",
                             R"({"times": [1.0, 0.0], "positions": [[0, 0, 0], [1, 0, 0]]})"}) {
    testing::LogLines log;
    SceneObject* flyer = Made(fields);
    EXPECT_TRUE(log.Has("clip Take has")) << fields;
    EXPECT_EQ(flyer->GetComponent<KeyedClip>()->clip(), nullptr) << fields;
    EXPECT_TRUE(flyer->GetComponent<Animation>()->states().empty()) << fields;
  }
}

}  // namespace
}  // namespace wf

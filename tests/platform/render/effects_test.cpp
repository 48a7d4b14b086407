/*
 * Runs particle systems, trails, lines and blob shadows for a known number of frames and checks
 * what they emit and draw. These renderers build their mesh for a given camera: PrepareForCamera
 * has to come first, and DrawnMesh then holds the quads. The same call gives a particle, trail or
 * line renderer without a material one made from its shader, tint and texture. Frames last 1/30 s,
 * and the expected counts are worked out from that.
 */
#include "platform/render/effects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/assets/stored_types.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/scene/scene_template.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

class EffectsTest : public testing::FreshGame {
 protected:
  Camera* camera = nullptr;
  void SetUp() override {
    FreshGame::SetUp();
    auto* o = new SceneObject("camera");
    o->transform().set_position({0, 2, -10});
    camera = o->AddComponent<Camera>();
  }
  // Prepares the renderer before reading its mesh, since the mesh depends on the camera. A quad is
  // two triangles, hence six indices.
  static int Quads(DynamicRenderer& r, const Camera& c) {
    r.PrepareForCamera(c);
    return static_cast<int>(r.DrawnMesh()->triangles.size() / 6);
  }
};

TEST_F(EffectsTest, ParticlesEmitAtTheirRateLiveTheirLifeAndStop) {
  auto* fx = (new SceneObject("sparks"))->AddComponent<ParticleSystem>();
  fx->rateOverTime = 30;  // one a frame
  fx->startLifetime = 0.5f;
  fx->duration = 2;
  fx->loop = false;
  fx->bursts = {{0, 5}};
  Frames(4);  // the first frame starts it and already emits
  // The burst of 5 fires at time 0, and each of the four frames adds one at 30 a second.
  EXPECT_EQ(fx->particleCount(), 5 + 4);
  Frames(30);
  // A life of 0.5 s at 30 a second keeps 15 alive. The burst is long gone after 34 frames, and the
  // tolerance of 1 allows for the particle just at the end of its life.
  EXPECT_NEAR(fx->particleCount(), 15, 1) << "half a second of particles";
  EXPECT_EQ(Quads(*fx, *camera), fx->particleCount());
  Frames(60);
  // After 94 frames 3.1 s have passed. Emission ended at 2 s and the last particle died about 0.5
  // s later, so the system is neither playing nor alive.
  EXPECT_FALSE(fx->isPlaying()) << "a system that does not loop ends with its duration";
  EXPECT_FALSE(fx->IsAlive());
}

TEST_F(EffectsTest, ALoopingBurstFiresEveryLap) {
  auto* fx = (new SceneObject("pulse"))->AddComponent<ParticleSystem>();
  fx->rateOverTime = 0;
  fx->startLifetime = 0.2f;  // gone well before the next lap's burst
  fx->duration = 0.45f;      // 13.5 steps of 1/30 s: a lap ends inside a step
  fx->bursts = {{0, 4}};
  int emitted = 0;
  // 50 frames are 1.67 s. Bursts fall at 0, 0.45, 0.9 and 1.35 s, and the fifth is due at 1.8 s.
  for (int i = 0; i < 50; ++i) {  // the bursts of four laps, clear of the fifth
    int before = fx->particleCount();
    Frames(1);
    // Adds up rises in the count and ignores falls. That is exact only because a burst has died,
    // after 0.2 s, before the next one fires; births and deaths in one frame would cancel out.
    emitted += std::max(0, fx->particleCount() - before);
  }
  EXPECT_EQ(emitted, 4 * 4);
}

TEST_F(EffectsTest, PlayStopAndClearReachTheChildren) {
  auto* parent = new SceneObject("parent");
  auto* a = parent->AddComponent<ParticleSystem>();
  auto* child = new SceneObject("child");
  child->transform().SetParent(&parent->transform());
  auto* b = child->AddComponent<ParticleSystem>();
  // Neither may start by itself, or the child would be playing without the parent's Play having
  // reached it.
  a->playOnAwake = b->playOnAwake = false;
  Frames(1);
  a->Play();
  EXPECT_TRUE(b->isPlaying());
  Frames(5);
  a->Stop();
  EXPECT_FALSE(b->isPlaying());
  EXPECT_TRUE(a->IsAlive()) << "stopped, but its particles still live";
  a->Clear();
  EXPECT_EQ(b->particleCount(), 0);
}

TEST_F(EffectsTest, TrailsLinesAndShadowsBuildTheirRibbons) {
  auto* mover = new SceneObject("mover");
  auto* trail = mover->AddComponent<TrailRenderer>();
  trail->time = 0.2f;
  for (int i = 0; i < 10; ++i) {
    mover->transform().set_position({static_cast<float>(i), 0, 0});
    Frames(1);
  }
  // 0.2 s is six frames, and six intervals have seven end points.
  EXPECT_LE(trail->positionCount(), 7) << "old points fade out";
  // Neighbouring points are joined by one quad, so n points give n - 1.
  EXPECT_EQ(Quads(*trail, *camera), trail->positionCount() - 1);

  auto* line = (new SceneObject("bolt"))->AddComponent<LineRenderer>();
  // Setting index 2 needs room for three positions, and those make two quads.
  line->SetPosition(2, {2, 0, 0});
  EXPECT_EQ(line->positions.size(), 3u);
  EXPECT_EQ(Quads(*line, *camera), 2);

  auto* ground = new SceneObject("ground");
  ground->AddComponent<BoxCollider>()->set_size({10, 1, 10});
  ground->transform().set_position({0, -0.5f, 0});
  auto* unit = new SceneObject("unit");
  unit->transform().set_position({1, 3, 1});
  auto* shadow = unit->AddComponent<BlobShadow>();
  shadow->groundMask = ~0u;
  ASSERT_EQ(Quads(*shadow, *camera), 1);
  // The ground's top is at y 0, and the shadow lies 0.02 above it.
  EXPECT_NEAR(shadow->DrawnMesh()->vertices[0].y, 0.02f, 1e-4f) << "on the ground, not at the unit";
  // The ground reaches from x -5 to 5, so at 30 the downward search finds nothing.
  unit->transform().set_position({30, 3, 1});
  EXPECT_EQ(Quads(*shadow, *camera), 0) << "nothing below, no shadow";
}

// An effect renderer that names no material is drawn with one made from its look: alpha-blended when the
// template names no shader, else the named shader, tinted, with its picture. One that has a material keeps it.
TEST_F(EffectsTest, EffectRenderersDrawWithTheLookTheirTemplateNames) {
  // The template names its component types as strings, so they are registered before it is parsed
  // and instantiated.
  RegisterStoredTypes();
  // The three components cover the combinations: the particles name a shader and a tint, the trail
  // neither, the line a tint alone. An unnamed tint comes out white.
  auto source = SceneTemplate::Parse(R"({"name": "bolt", "components": [
      {"type": "ParticleSystem", "fields": {"shader": {"shader": "Wavefall/Particle"}, "tint": [1, 0.8, 0.2, 0.5]}},
      {"type": "TrailRenderer", "fields": {"startWidth": 0.1}},
      {"type": "LineRenderer", "fields": {"tint": [0.5, 0.7, 1, 1], "positions": [[0, 0, 0], [0, 1, 0]]}}]})",
                                     "bolt");
  SceneObject* bolt = Instantiate(*source);
  auto* sparks = bolt->GetComponent<ParticleSystem>();
  auto* trail = bolt->GetComponent<TrailRenderer>();
  auto* line = bolt->GetComponent<LineRenderer>();
  ASSERT_TRUE(sparks && trail && line);
  ASSERT_EQ(line->positions.size(), 2u);
  struct Case {
    DynamicRenderer* renderer;
    const char* shader;
    Color tint;
  };
  for (const Case& c :
       {Case{sparks, shaders::kParticle, {1, 0.8f, 0.2f, 0.5f}}, Case{trail, shaders::kParticleAlpha, {1, 1, 1, 1}},
        Case{line, shaders::kParticleAlpha, {0.5f, 0.7f, 1, 1}}}) {
    // The material does not exist until the renderer is first prepared, so nothing may rely on it
    // before that.
    EXPECT_EQ(c.renderer->sharedMaterial(), nullptr);
    c.renderer->PrepareForCamera(*camera);
    Material* m = c.renderer->sharedMaterial();
    ASSERT_TRUE(m && m->shader()) << c.shader;
    EXPECT_EQ(m->shader()->name(), c.shader);
    EXPECT_EQ(m->color().r, c.tint.r) << c.shader;
    EXPECT_EQ(m->color().a, c.tint.a) << c.shader;
  }
  EXPECT_NE(sparks->sharedMaterial(), trail->sharedMaterial()) << "each renderer has its own look";
  EXPECT_EQ(line->DrawnMesh()->triangles.size(), 6u) << "a two-point line is one quad";

  Texture2D picture(2, 2);
  auto* smoke = (new SceneObject("smoke"))->AddComponent<ParticleSystem>();
  smoke->texture = Ref<Texture>(&picture);
  smoke->PrepareForCamera(*camera);
  ASSERT_NE(smoke->sharedMaterial(), nullptr);
  EXPECT_EQ(smoke->sharedMaterial()->mainTexture(), &picture) << "the picture is the look's main texture";

  Material own(Shader::Find(shaders::kUnlit));
  auto* lit = (new SceneObject("lit"))->AddComponent<TrailRenderer>();
  // Set before the first preparation, which must then leave the material and its shader alone.
  lit->set_sharedMaterial(&own);
  lit->PrepareForCamera(*camera);
  EXPECT_EQ(lit->sharedMaterial(), &own);
  EXPECT_EQ(own.shader()->name(), shaders::kUnlit);

  auto* shadow = (new SceneObject("shadow"))->AddComponent<BlobShadow>();
  shadow->PrepareForCamera(*camera);
  EXPECT_EQ(shadow->sharedMaterial(), nullptr) << "a shadow draws only with the material it is given";
}

}  // namespace
}  // namespace wf

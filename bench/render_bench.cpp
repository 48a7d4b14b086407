// One drawn frame of the arena with 25 running figures and their particles at 1280 x 720, against bare GL calls
// that draw the same triangles once each with one unlit shader.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/assets/model_asset.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/light.h"
#include "platform/render/render_device.h"
#include "platform/scene/scene.h"
#include "ratio.h"

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty vector rather
// than an error here.
std::vector<std::uint8_t> ReadArt(const std::string& name) {
  std::ifstream in(std::string(WF_ART_DIR) + "/models/" + name + ".glb", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The scene both benchmarks use. It owns the model assets and the one particle material that all
// 25 emitters share, while the figures are plain pointers to objects living in the scene.
struct Arena {
  std::vector<std::unique_ptr<wf::ModelAsset>> models;
  std::vector<wf::SceneObject*> figures;
  std::unique_ptr<wf::Material> sparks;

  Arena() {
    wf::Application::Reset();
    // Each Tick advances the clock by the same 1/30 s however long it really takes, so animation
    // and particles do not depend on the machine's speed.
    wf::Clock::Instance().SetFixedStep(1.0f / 30);
    wf::RenderDevice::Instance().Open({1280, 720, false, "bench"});
    Load("arena");
    const char* cast[] = {"hero_knight", "hero_mage", "hero_archer", "monster_goblin", "monster_brute"};
    sparks = std::make_unique<wf::Material>(wf::Shader::Find(wf::shaders::kParticle));
    for (int i = 0; i < 25; ++i) {
      // The remainder picks both the model and the column, the quotient the row: a 5 by 5 grid, 4
      // apart, from -8 to 8. Figure 7 is the hero_archer at x = 0, z = -4.
      wf::SceneObject* f = Load(cast[i % 5]);
      f->transform().set_position(
          {-8.0f + 4.0f * static_cast<float>(i % 5), 0, -8.0f + 4.0f * static_cast<float>(i / 5)});
      auto* animation = f->GetComponent<wf::Animation>();
      (*animation)["run"]->wrapMode = wf::AnimWrap::Loop;
      animation->Play("run");
      auto* fx = wf::SceneObject::Create("fx");
      fx->transform().SetParent(&f->transform(), false);
      auto* particles = fx->AddComponent<wf::ParticleSystem>();
      particles->rateOverTime = 20;
      particles->set_sharedMaterial(sparks.get());
      figures.push_back(f);
    }
    wf::SceneObject::Create("light")->AddComponent<wf::Light>()->transform().set_eulerAngles({50, -30, 0});
    auto* cam = wf::SceneObject::Create("camera");
    cam->transform().set_position({0, 12, -20});
    cam->transform().set_eulerAngles({30, 0, 0});
    cam->AddComponent<wf::Camera>();
    // Thirty steps of 1/30 s make one simulated second.
    for (int i = 0; i < 30; ++i) wf::SceneWorld::Instance().Tick(0);  // particles up to strength
  }
  // The scene is reset first, while the models and the shared material still exist, so no object
  // outlives what it draws with. The material goes last, with the members.
  ~Arena() {
    wf::Application::Reset();
    models.clear();
  }
  wf::SceneObject* Load(const char* name) {
    models.push_back(wf::ModelAsset::FromGltf(ReadArt(name), name));
    return models.back()->Instantiate();
  }
};

// An iteration is a whole Tick, so posing the figures and moving the particles count as well as
// drawing.
void DrawArena(benchmark::State& state) {
  Arena arena;
  for (auto _ : state) {
    wf::SceneWorld::Instance().Tick(0);
    // Waits until the GPU has finished; otherwise the loop could time only the handing over of
    // commands. The baseline waits the same way.
    glFinish();
  }
  state.counters["triangles"] = static_cast<double>(wf::RenderDevice::Instance().trianglesDrawn());
}
BENCHMARK(DrawArena)->Name("draw_arena")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same triangles, posed once, in static buffers: one program, one draw a mesh, no lighting.
void DrawArenaBaseline(benchmark::State& state) {
  Arena arena;
  std::vector<float> vertices;
  auto& world = wf::SceneWorld::Instance();
  wf::Camera* camera = wf::Camera::main() ? wf::Camera::main() : wf::Camera::allCameras().front();
  for (wf::Scene* scene : {&world.activeScene()})
    for (wf::SceneObject* root : scene->GetRootGameObjects())
      for (wf::Renderer* r : root->GetComponentsInChildren<wf::Renderer>()) {
        // Comes before DrawnMesh so that the mesh taken is the one prepared for this camera.
        r->PrepareForCamera(*camera);
        wf::Mesh posed;
        const wf::Mesh* mesh = r->DrawnMesh();
        // World-space renderers already hold world positions, so they get the identity matrix;
        // applying their transform would move them twice.
        glm::mat4 m = r->worldSpace() ? glm::mat4(1) : r->transform().localToWorldMatrix();
        // A skinned mesh is replaced by a copy baked in its current pose. It lives in this pass's
        // local, so its vertices must be copied out before the next renderer.
        if (auto* skinned = dynamic_cast<wf::SkinnedMeshRenderer*>(r)) {
          skinned->BakeMesh(posed);
          mesh = &posed;
        }
        if (!mesh) continue;
        // Indices are expanded into plain vertices, three floats each, so the draw needs no index
        // buffer but shared corners are repeated.
        for (std::uint32_t index : mesh->triangles) {
          wf::Vector3 p = wf::Vector3(m * glm::vec4(mesh->vertices[index], 1));
          vertices.insert(vertices.end(), {p.x, p.y, p.z});
        }
      }
  const char* vs =
      "#version 300 es\nlayout(location=0) in vec3 p; uniform mat4 vp; void main(){gl_Position=vp*vec4(p,1.0);}";
  const char* fs = "#version 300 es\nprecision mediump float; out vec4 c; void main(){c=vec4(1.0);}";
  GLuint program = glCreateProgram();
  for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    glAttachShader(program, s);
  }
  glLinkProgram(program);
  GLuint vao, vbo;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * 4), vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  glm::mat4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
  // The program must be current before the uniform is set, since glUniform calls act on the
  // program in use. The matrix is set once because the camera stays still.
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "vp"), 1, GL_FALSE, &vp[0][0]);
  glViewport(0, 0, 1280, 720);
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 3));
    glFinish();
  }
  // Nine floats make a triangle: 900 floats are 300 vertices and 100 triangles. Both benchmarks
  // report this counter, so their workloads can be compared.
  state.counters["triangles"] = static_cast<double>(vertices.size() / 9);
  // The GL objects are deleted while the arena, declared first, is still alive.
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(program);
}
BENCHMARK(DrawArenaBaseline)->Name("draw_arena_baseline")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The ratio sets a full engine frame against the bare draw, with 2 as the limit printed beside it.
static const ::wf::bench::RatioRegistrar kRatio("draw_arena", "draw_arena", "draw_arena_baseline", 2);

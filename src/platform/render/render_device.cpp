/*
 * Draws the scene with OpenGL ES 3 through an SDL window, shown or hidden. For each frame Draw
 * binds the screen's own frame buffer, lets every camera gather, sort and draw its items, runs the
 * overlays on top and copies the result to the window if one is shown. Meshes, textures, shader
 * programs and frame buffers are made at first use and cached in Impl, which all the drawing steps
 * share. Open has to succeed before anything touches GL, and Close forgets the cached names
 * because they end with the context. Draws set the depth, cull and blend state they depend on
 * instead of relying on what the last draw left.
 */
#include "platform/render/render_device.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/render/builtin_shaders.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/post_effect.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace wf {

namespace {

constexpr int kFloatsPerVertex = 20;  // position 3, normal 3, colour 4, uv 2, joints 4, weights 4

// One mesh's copy on the GPU. It is current only while both the version and the life record match
// the mesh; version 0 marks a copy that was never filled, since meshes start at 1.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  GLsizeiptr vertexBytes = 0, indexBytes = 0;  // the buffers' sizes, so a mesh that keeps its size refills them
  std::uint64_t version = 0;
  // Compared by pointer, so an instance id that comes to stand for another mesh does not pass for
  // this one. Holding the record also keeps its address from being used again while the entry
  // exists.
  std::shared_ptr<Liveness> life;
};

// The vertex layout of every mesh, on the bound vertex array, read from the bound buffer.
void SetVertexLayout() {
  // Floats per attribute, in the order Upload writes them. They must add up to kFloatsPerVertex:
  // the offsets run 0, 3, 6, 10, 12, 16 and end at 20, so uv starts 40 bytes into a vertex of 80.
  const int sizes[6] = {3, 3, 4, 2, 4, 4};
  int offset = 0;
  // The loop index is the attribute location. Nothing here ties names to locations, so shader
  // sources have to declare 0 to 5 in this same order.
  for (GLuint a = 0; a < 6; ++a) {
    glEnableVertexAttribArray(a);
    // GL records the buffer bound at this moment in the vertex array, which is why the vertex
    // buffer must be bound before this runs.
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(offset * sizeof(float))));
    offset += sizes[a];
  }
}

// Fills the bound buffer: in place when it keeps its size, as the dynamic meshes mostly do each frame, else anew.
void Fill(GLenum target, GLsizeiptr& kept, GLsizeiptr bytes, const void* data) {
  // The kept size starts at 0, so a first fill takes the other path. A mesh of 100 vertices holds
  // 8000 bytes and is refilled in place; at 120 vertices it needs 9600 and gets new storage. An
  // empty array also goes the other way.
  if (bytes > 0 && bytes == kept) {
    glBufferSubData(target, 0, bytes, data);
    return;
  }
  glBufferData(target, bytes, data, GL_STATIC_DRAW);
  kept = bytes;
}

struct GpuTexture {
  GLuint id = 0;
  std::uint64_t version = 0;
  std::shared_ptr<Liveness> life;
};

// A linked program with its uniform locations. A location of -1 means the shader has no such
// uniform, and GL ignores a write to it, so the frame uniforms can be set without a check.
struct Program {
  GLuint id = 0;
  // The frame uniforms every draw sets, looked up once at link.
  GLint viewProj = -1, model = -1, lightDir = -1, lightColor = -1, ambient = -1, cameraPos = -1, bones = -1;
  // Misses are kept too, as -1, so a material value the shader does not use costs one driver query
  // and then only a lookup.
  std::unordered_map<std::string, GLint> locations;
  GLint Location(const std::string& name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name.c_str());
    locations.emplace(name, loc);
    return loc;
  }
  // NAME_TexelSize for a texture named NAME, kept by the texture's name so a draw builds no text for it.
  std::unordered_map<std::string, GLint> texelSizes;
  GLint TexelSizeLocation(const std::string& name) {
    auto it = texelSizes.find(name);
    if (it != texelSizes.end()) return it->second;
    GLint loc = Location(name + "_TexelSize");
    texelSizes.emplace(name, loc);
    return loc;
  }
};

// A frame buffer with its colour texture and depth buffer, used for the screen and for each render
// texture. Prepare compares the stored size and depth bits to decide whether the storage still
// fits.
struct Target {
  GLuint fbo = 0, colour = 0, depth = 0;
  int width = 0, height = 0, depthBits = 24;
  std::shared_ptr<Liveness> life;
};

GLuint Compile(GLenum type, const std::string& source, const std::string& shaderName) {
  GLuint s = glCreateShader(type);
  // GLSL wants the version directive ahead of everything else, so shader sources must come without
  // one of their own.
  std::string full = "#version 300 es\n" + source;
  const char* text = full.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    // The log has been copied out by now, so the shader can go before the throw; otherwise each
    // failed attempt would leave one behind.
    glDeleteShader(s);
    throw Error("shader " + shaderName + " does not compile: " + log);
  }
  return s;
}

// True when the first camera that draws to the screen clears all of it, colour and depth, with nothing in between
// (no post effect, which would leave the depth as it was): the frame's own clear to black would then be a second
// pass over every pixel for nothing.
bool FirstScreenCameraClearsAll(const std::vector<Camera*>& cameras) {
  // Only the first camera that reaches the screen decides, so the list must be in the order Draw
  // goes through it. Cameras with a live target texture are passed over because they leave the
  // screen alone.
  for (const Camera* camera : cameras) {
    if (camera->targetTexture.Alive()) continue;
    if (camera->clearFlags != CameraClear::SolidColor || camera->rect.x != 0 || camera->rect.y != 0 ||
        camera->pixelWidth() < Screen::width() || camera->pixelHeight() < Screen::height())
      return false;
    for (const PostEffect* effect : camera->gameObject().GetComponents<PostEffect>())
      if (effect->enabled()) return false;
    return true;
  }
  // No camera draws to the screen, so nothing else would clear the last frame away.
  return false;
}

// One mesh drawn with one material; a renderer with three usable materials gives three items for
// the same mesh. The pointers are borrowed, and DrawScene empties the list before it gathers
// again.
struct DrawItem {
  Renderer* renderer;
  const Mesh* mesh;
  Material* material;
  int queue;
  float distance;
};

}  // namespace

// The GL side of the device: the caches, the buffers reused between frames and the steps of a
// draw. References into the caches stay valid while other entries are added, as node-based maps
// promise, so a draw can hold a program and a mesh together.
struct RenderDevice::Impl {
  SDL_Window* window = nullptr;
  bool shown = false;  // a real window on a display
  SDL_GLContext context = nullptr;
  // Set only when Open itself started SDL's video part, so that Close does not shut it down for
  // someone else who uses it.
  bool ownsVideo = false;
  std::unordered_map<int, GpuMesh> meshes;
  std::unordered_map<int, GpuTexture> textures;
  // Keyed by the shader's address and the pass, so each pass of a shader links into a program of
  // its own.
  std::map<std::pair<const Shader*, int>, Program> programs;
  std::unordered_map<int, Target> targets;
  Target screen;
  // A single white texel that stands in for a missing texture: multiplying by it leaves the
  // material's colour as it is.
  GLuint white = 0;
  std::vector<Action> overlays;
  // Counted over all cameras and overlays since Draw last set it to 0.
  std::int64_t triangles = 0;
  std::vector<glm::mat4> skin;
  std::vector<DrawItem> items;
  std::vector<float> staging;  // vertex data on its way to a buffer
  bool hooked = false;

  Program& ProgramFor(const Shader& shader, int pass = 0) {
    auto it = programs.find({&shader, pass});
    if (it != programs.end()) return it->second;
    GLuint vs = Compile(GL_VERTEX_SHADER, shader.source(pass).vertex, shader.name());
    GLuint fs = Compile(GL_FRAGMENT_SHADER, shader.source(pass).fragment, shader.name());
    Program p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // Deleting only marks the shaders; GL keeps them until the program they are attached to goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048];
      glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
      throw Error("shader " + shader.name() + " does not link: " + log);
    }
    p.viewProj = glGetUniformLocation(p.id, "u_viewProj");
    p.model = glGetUniformLocation(p.id, "u_model");
    p.lightDir = glGetUniformLocation(p.id, "u_lightDir");
    p.lightColor = glGetUniformLocation(p.id, "u_lightColor");
    p.ambient = glGetUniformLocation(p.id, "u_ambient");
    p.cameraPos = glGetUniformLocation(p.id, "u_cameraPos");
    // An array uniform is looked up by its first element; the whole set of matrices is then
    // written from that location on.
    p.bones = glGetUniformLocation(p.id, "u_bones[0]");
    return programs.emplace(std::make_pair(&shader, pass), std::move(p)).first->second;
  }

  GpuMesh& Upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.GetInstanceID()];
    if (g.vao && g.version == mesh.version() && g.life == mesh.life()) return g;
    // Runs before any GL object is made, so a new mesh that does not fit its own arrays throws
    // here and leaves an empty entry. The next draw then finds it out of date and tries again.
    mesh.Validate();
    const bool fresh = !g.vao;
    if (fresh) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
    // Dynamic meshes come back every frame: their staging room is kept between uploads.
    std::vector<float>& data = staging;
    // Zeroes everything first, so attributes the mesh lacks read as 0 without a branch. Colour and
    // the first weight are the two whose default is not 0, and they are written below.
    data.assign(mesh.vertices.size() * kFloatsPerVertex, 0.0f);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      float* v = &data[i * kFloatsPerVertex];
      v[0] = mesh.vertices[i].x, v[1] = mesh.vertices[i].y, v[2] = mesh.vertices[i].z;
      if (i < mesh.normals.size()) v[3] = mesh.normals[i].x, v[4] = mesh.normals[i].y, v[5] = mesh.normals[i].z;
      // Without vertex colours the mesh counts as white, which leaves the material's own colour
      // unchanged.
      Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{1, 1, 1, 1};
      v[6] = c.r, v[7] = c.g, v[8] = c.b, v[9] = c.a;
      if (i < mesh.uv.size()) v[10] = mesh.uv[i].x, v[11] = mesh.uv[i].y;
      if (i < mesh.boneIndices.size())
        for (int k = 0; k < 4; ++k) v[12 + k] = static_cast<float>(mesh.boneIndices[i][static_cast<std::size_t>(k)]);
      // Without weights the vertex belongs wholly to joint 0: the joints stay 0, 0, 0, 0 and the
      // weights become 1, 0, 0, 0. With all weights at 0 a skinned shader would collapse the mesh
      // to a point.
      if (i < mesh.boneWeights.size())
        for (int k = 0; k < 4; ++k) v[16 + k] = mesh.boneWeights[i][k];
      else
        v[16] = 1;
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    Fill(GL_ARRAY_BUFFER, g.vertexBytes, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data());
    if (fresh) SetVertexLayout();  // the vertex array keeps its layout and buffers from then on
    // The index buffer binding is part of the vertex array, so it has to be made while that array
    // is bound; unbinding the array afterwards keeps later bindings from changing it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    Fill(GL_ELEMENT_ARRAY_BUFFER, g.indexBytes, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
         mesh.triangles.data());
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    g.version = mesh.version();
    g.life = mesh.life();
    return g;
  }

  // Gives the GL name to sample from, uploading or making storage first when the cached copy is
  // out of date. It binds textures on the active unit while doing so, so callers pick the unit
  // beforehand.
  GLuint TextureId(const Texture* any) {
    if (auto* rt = dynamic_cast<const RenderTexture*>(any)) {
      Target& t = targets[rt->GetInstanceID()];
      // Another texture now has this id. A width of 0 does not match its real one, so Prepare
      // makes the storage anew under the same GL names.
      if (t.life != rt->life()) t.width = 0, t.life = rt->life();
      Prepare(t, rt->width(), rt->height(), rt->depth());
      return t.colour;
    }
    auto* texture = dynamic_cast<const Texture2D*>(any);
    // Covers both a null texture and a picture that has no pixels yet.
    if (!texture || texture->width() == 0) return white;
    GpuTexture& g = textures[texture->GetInstanceID()];
    if (g.id && g.version == texture->version() && g.life == texture->life()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    // Filter and wrap go up together with the pixels, so a change to either shows with the next
    // upload. Neither filter uses mipmaps, as none are made; GL's default would need them and the
    // texture would be incomplete.
    GLint filter = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = texture->version();
    g.life = texture->life();
    return g.id;
  }

  // (Re)makes a frame buffer of that size with a colour texture and a depth buffer of 16 or 24 bits.
  static void Prepare(Target& t, int width, int height, int depthBits = 24) {
    // Brought to 16 or 24 before the comparison, so a request for 32 matches the 24-bit buffer
    // already there instead of remaking it every time.
    if (depthBits != 16) depthBits = 24;
    // Returns without binding anything, which is why callers that want to draw into the target
    // bind its frame buffer themselves afterwards.
    if (t.fbo && t.width == width && t.height == height && t.depthBits == depthBits) return;
    if (!t.fbo) glGenFramebuffers(1, &t.fbo), glGenTextures(1, &t.colour), glGenRenderbuffers(1, &t.depth);
    glBindTexture(GL_TEXTURE_2D, t.colour);
    // New storage has undefined contents, so whatever the target held is lost when its size or
    // depth changes.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, width,
                          height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.width = width, t.height = height, t.depthBits = depthBits;
  }

  // The screen is drawn into a frame buffer of our own and copied to the window, so a read-back always sees the
  // frame just drawn, in a window or offscreen.
  void BindScreen() {
    // Follows the current screen size: the buffer is remade on the first call after a change.
    Prepare(screen, Screen::width(), Screen::height());
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
  }

  // Binds the camera's render texture or, when it has none or it has been destroyed, the screen.
  // Width and height return the size of the whole target, not of the camera's part of it.
  void BindTarget(const Camera& camera, int& width, int& height) {
    RenderTexture* rt = camera.targetTexture.Alive();
    if (!rt) {
      BindScreen();
      width = screen.width, height = screen.height;
      return;
    }
    Target& t = targets[rt->GetInstanceID()];
    if (t.life != rt->life()) t.width = 0, t.life = rt->life();
    Prepare(t, rt->width(), rt->height(), rt->depth());
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    width = t.width, height = t.height;
  }

  // Walks the object and its children depth first and adds an item for each thing this camera
  // should draw.
  void Gather(SceneObject& object, const Camera& camera, Vector3 eye) {
    // An inactive object hides its whole subtree. The layer test below is narrower: it skips this
    // object's renderers, but the children are still visited with their own layers.
    if (!object.activeSelf() || !object.IsAlive()) return;
    if (camera.cullingMask & (1u << (object.layer() & 31)))
      // Walked in place rather than through GetComponents: every object of the scene is visited each frame, and
      // a list made for each would cost more than the look itself.
      for (std::size_t k = 0, n = object.components().size(); k < n; ++k) {
        // Fetched by index each time, and the count is taken once, so components added during
        // PrepareForCamera neither upset the walk nor take part in it.
        Component* c = object.components()[k].get();
        auto* r = c->IsAlive() ? dynamic_cast<Renderer*>(c) : nullptr;
        if (!r || !r->enabled()) continue;
        // Comes before DrawnMesh, so a renderer that shapes its mesh for the camera has done so by
        // the time the mesh is asked for.
        r->PrepareForCamera(camera);
        const Mesh* mesh = r->DrawnMesh();
        if (!mesh || mesh->triangles.empty()) continue;
        float distance = Distance(r->transform().position(), eye);
        for (auto& m : r->sharedMaterials)
          if (Material* material = m.Alive(); material && material->shader())
            items.push_back({r, mesh, material, material->renderQueue() + r->sortingOrder, distance});
      }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Gather(t.GetChild(i)->gameObject(), camera, eye);
  }

  // Draws one camera, directly into its target or, with post effects, by way of scratch textures.
  void DrawCamera(Camera& camera) {
    int tw = 0, th = 0;
    BindTarget(camera, tw, th);
    // The rect is in fractions of the target: x = 0.5 on a target 1280 wide starts the viewport at
    // pixel 640.
    GLint x = static_cast<GLint>(camera.rect.x * static_cast<float>(tw));
    GLint y = static_cast<GLint>(camera.rect.y * static_cast<float>(th));
    std::vector<PostEffect*> effects;
    for (PostEffect* e : camera.gameObject().GetComponents<PostEffect>())
      if (e->enabled()) effects.push_back(e);
    RenderTexture* scratch = nullptr;
    if (!effects.empty()) {
      // The scene goes into a scratch texture of the camera's size; the effects carry it to the real target.
      GLint bound = 0;
      // The frame buffer BindTarget just bound is remembered with the viewport, because a Blit
      // with a null destination has to find its way back there after the scratch textures have
      // been bound.
      glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
      output = {static_cast<GLuint>(bound), x, y, camera.pixelWidth(), camera.pixelHeight()};
      scratch = RenderTexture::GetTemporary(camera.pixelWidth(), camera.pixelHeight());
      // Called for its side effect: it makes the frame buffer if the scratch texture has none yet,
      // so the lookup below finds a valid one.
      TextureId(scratch);
      glBindFramebuffer(GL_FRAMEBUFFER, targets[scratch->GetInstanceID()].fbo);
      // The scratch texture is only as large as the camera's view, so the scene starts at its
      // corner; the offset is applied by the last effect through the saved output.
      x = y = 0;
    }
    DrawScene(camera, x, y);
    if (!scratch) return;
    RenderTexture* source = scratch;
    // Each source is given back as soon as it has been read, so the chain itself gets by with two
    // scratch textures. With three effects: A into B, A is released; B into A, B is released; A
    // into the camera's target.
    for (std::size_t i = 0; i < effects.size(); ++i) {
      RenderTexture* destination =
          i + 1 < effects.size() ? RenderTexture::GetTemporary(camera.pixelWidth(), camera.pixelHeight()) : nullptr;
      // A failing effect is logged and the chain goes on, so the scratch textures are still given
      // back and the later effects still run.
      try {
        effects[i]->OnRenderImage(*source, destination);
      } catch (const std::exception& e) {
        AppLog::Instance().Error(std::string("post effect on ") + camera.gameObject().name() + ": " + e.what());
      }
      RenderTexture::ReleaseTemporary(source);
      source = destination;
    }
  }

  void DrawScene(Camera& camera, GLint x, GLint y) {
    glViewport(x, y, camera.pixelWidth(), camera.pixelHeight());
    // glClear ignores the viewport but respects the scissor box; without it a camera covering half
    // the screen would wipe the other half as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, camera.pixelWidth(), camera.pixelHeight());
    if (camera.clearFlags == CameraClear::SolidColor) {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      // glClear skips the depth buffer while depth writes are off, and a see-through item drawn
      // last may have left them off.
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClear::Depth) {
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    Vector3 eye = camera.transform().position();
    items.clear();
    auto& world = SceneWorld::Instance();
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
      for (SceneObject* root : scene->GetRootGameObjects()) Gather(*root, camera, eye);
    // Opaque by queue; see-through by queue, then far to near.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      return a.queue >= 2500 && a.distance > b.distance;
    });

    glm::mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    Light* light = Light::main();
    // With no main light in the scene, a white one of intensity 1 shines down at a slant, so lit
    // shaders still show shape.
    Vector3 lightDir = light ? light->transform().forward() : Normalized(Vector3(-0.3f, -1, 0.4f));
    Color lc = light ? light->color : Color{1, 1, 1, 1};
    float li = light ? light->intensity : 1;
    Color ambient = RenderSettings::ambientLight();
    for (const DrawItem& item : items) DrawItemNow(item, viewProj, eye, lightDir, lc, li, ambient);
  }

  void DrawItemNow(const DrawItem& item, const glm::mat4& viewProj, Vector3 eye, Vector3 lightDir, Color lc, float li,
                   Color ambient) {
    const Shader& shader = *item.material->shader();
    Program& program = ProgramFor(shader);
    GpuMesh& mesh = Upload(*item.mesh);
    glUseProgram(program.id);
    glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // A world-space renderer's vertices are already placed, so its own transform must not be
    // applied a second time.
    glm::mat4 model = item.renderer->worldSpace() ? glm::mat4(1) : item.renderer->transform().localToWorldMatrix();
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniform3f(program.lightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(program.lightColor, lc.r * li, lc.g * li, lc.b * li);
    glUniform3f(program.ambient, ambient.r, ambient.g, ambient.b);
    glUniform3f(program.cameraPos, eye.x, eye.y, eye.z);
    if (shader.skinned()) {
      if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(item.renderer))
        skinned->ComputeSkinMatrices(skin);
      else
        skin.clear();
      // A mesh without skin matrices under a skinned shader gets its model matrix as bone 0.
      // Upload gave vertices without weights wholly to that joint, so they land where the
      // transform puts them.
      if (skin.empty()) skin.push_back(model);
      glUniformMatrix4fv(program.bones, static_cast<GLsizei>(skin.size()), GL_FALSE, glm::value_ptr(skin[0]));
    }
    for (auto& [name, value] : item.material->floats())
      if (GLint loc = program.Location(name); loc >= 0) glUniform1f(loc, value);
    for (auto& [name, c] : item.material->colors())
      if (GLint loc = program.Location(name); loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
    BindTextures(program, *item.material, nullptr);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a second material on the same mesh can draw over the first.
    glDepthFunc(GL_LEQUAL);
    // Only writing is switched here; the depth test stays on, so see-through items are still
    // hidden by solid ones in front of them.
    glDepthMask(shader.depthWrite ? GL_TRUE : GL_FALSE);
    // Left-handed space: front faces wind clockwise as seen (glTF content is mirrored into it on import).
    glFrontFace(GL_CW);
    if (shader.cullBack)
      glEnable(GL_CULL_FACE), glCullFace(GL_BACK);
    else
      glDisable(GL_CULL_FACE);
    switch (shader.blend()) {
      case BlendMode::Opaque: glDisable(GL_BLEND); break;
      case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // With a source alpha of 0.25 the result is a quarter of the new colour and three quarters
        // of what was there. The additive mode below keeps all of what was there.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    }
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    triangles += mesh.indexCount / 3;
  }

  // _MainTex (or `main` when given) on unit 0, the material's other textures on the next units; each with its
  // size as NAME_TexelSize (1/width, 1/height, width, height).
  void BindTextures(Program& program, const Material& material, const Texture* main) {
    // The unit is made active first because TextureId may bind and upload; that way it only
    // disturbs the unit about to be set.
    auto bind = [&](int unit, const std::string& name, const Texture* t) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
      glBindTexture(GL_TEXTURE_2D, TextureId(t));
      glUniform1i(program.Location(name), unit);
      if (GLint loc = program.TexelSizeLocation(name); loc >= 0 && t && t->width() > 0 && t->height() > 0)
        glUniform4f(loc, 1.0f / static_cast<float>(t->width()), 1.0f / static_cast<float>(t->height()),
                    static_cast<float>(t->width()), static_cast<float>(t->height()));
    };
    bind(0, "_MainTex", main ? main : material.mainTexture());
    // Units 1 to 7 are left for the others, so at most seven textures are bound besides _MainTex.
    int unit = 1;
    for (auto& [name, texture] : material.textures())
      if (name != "_MainTex" && unit < 8) bind(unit++, name, texture);
    glActiveTexture(GL_TEXTURE0);
  }

  // The full-screen quad the post passes draw, in clip space with its texture coordinates.
  GLuint quadVao = 0, quadVbo = 0;
  void DrawFullScreen() {
    if (!quadVao) {
      // Corners in strip order: bottom left, bottom right, top left, top right. Each is a full
      // vertex in the mesh layout, with a normal along z, white colour and weight 1 on joint 0, so
      // any shader written for meshes finds its attributes.
      const float v[4][kFloatsPerVertex] = {{-1, -1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
                                            {1, -1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0},
                                            {-1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0},
                                            {1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0}};
      glGenVertexArrays(1, &quadVao);
      glGenBuffers(1, &quadVbo);
      glBindVertexArray(quadVao);
      glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
      glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STATIC_DRAW);
      SetVertexLayout();
    }
    glBindVertexArray(quadVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
  }

  // Where a camera's last post effect draws: its own target, through its viewport.
  struct Output {
    GLuint fbo = 0;
    GLint x = 0, y = 0;
    GLsizei width = 0, height = 0;
  } output;

  // Draws the source over the destination through one pass. A null destination means the output
  // DrawCamera saved, viewport included.
  void Blit(RenderTexture& source, RenderTexture* destination, Material* material, int pass) {
    Shader* shader = material && material->shader() ? material->shader() : Shader::Find(shaders::kBlit);
    if (!shader || pass < 0 || pass >= shader->passCount()) pass = 0;
    if (destination) {
      Target& t = targets[destination->GetInstanceID()];
      if (t.life != destination->life()) t.width = 0, t.life = destination->life();
      Prepare(t, destination->width(), destination->height(), destination->depth());
      glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
      glViewport(0, 0, destination->width(), destination->height());
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, output.fbo);
      glViewport(output.x, output.y, output.width, output.height);
    }
    // Scene items leave these on. The quad has to reach every pixel, whatever the depth, the
    // winding or the colour already there.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    Program& program = ProgramFor(*shader, pass);
    glUseProgram(program.id);
    if (material) {
      for (auto& [name, value] : material->floats())
        if (GLint loc = program.Location(name); loc >= 0) glUniform1f(loc, value);
      for (auto& [name, c] : material->colors())
        if (GLint loc = program.Location(name); loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
      BindTextures(program, *material, &source);
    } else {
      // A bare material gives BindTextures something to walk; the source is passed as the main
      // texture and takes unit 0.
      Material plain(shader);
      BindTextures(program, plain, &source);
    }
    DrawFullScreen();
  }

  // Drops GPU copies of meshes and textures that have been released.
  void Sweep() {
    std::erase_if(meshes, [](auto& entry) {
      // An entry without a life record was never filled, for example because its mesh failed to
      // validate, and stays for a later try.
      if (!entry.second.life || !entry.second.life->freed) return false;
      glDeleteVertexArrays(1, &entry.second.vao);
      glDeleteBuffers(1, &entry.second.vbo);
      glDeleteBuffers(1, &entry.second.ibo);
      return true;
    });
    std::erase_if(textures, [](auto& entry) {
      if (!entry.second.life || !entry.second.life->freed) return false;
      glDeleteTextures(1, &entry.second.id);
      return true;
    });
  }
};

RenderDevice& RenderDevice::Instance() { return Lazy<RenderDevice>(); }

RenderDevice::RenderDevice() : impl_(std::make_unique<Impl>()) {}

RenderDevice::~RenderDevice() { Close(); }

// Starts video if needed, then makes the window, the context and the white texel, and hooks Draw
// into the frame loop. Does nothing when already open; throws wf::Error when SDL refuses a step.
void RenderDevice::Open(const DisplayOptions& options) {
  if (isOpen()) return;
  Impl& d = *impl_;
  // SDL picks its video driver when video starts, so the hint has to be set before that.
  if (!options.window) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error(std::string("cannot start video: ") + SDL_GetError());
    d.ownsVideo = true;
  }
  // The attributes shape the window as well as the context, so they must be set before either is
  // made.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | (options.window ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  d.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
  if (!d.window) throw Error(std::string("cannot open a window: ") + SDL_GetError());
  d.context = SDL_GL_CreateContext(d.window);
  if (!d.context) {
    // Copied before the window is destroyed, since further SDL calls may replace the message.
    std::string why = SDL_GetError();
    SDL_DestroyWindow(d.window);
    d.window = nullptr;
    throw Error("cannot make a GL ES 3 context: " + why);
  }
  // Swapping does not wait for the display, so the pace of frames is left to the caller.
  SDL_GL_SetSwapInterval(0);
  d.shown = options.window;
  Screen::SetSize(options.width, options.height);
  glGenTextures(1, &d.white);
  glBindTexture(GL_TEXTURE_2D, d.white);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (!d.hooked) {
    SceneWorld::Instance().AddFrameHook(Action::Bind<&RenderDevice::Draw>(this));
    d.hooked = true;
  }
}

bool RenderDevice::isOpen() const { return impl_->context != nullptr; }

// Undoes Open in reverse: hook, context, window, video. Each step checks whether there is
// something to undo, so it may run twice or after an Open that failed halfway, and the destructor
// relies on that.
void RenderDevice::Close() {
  Impl& d = *impl_;
  // At shutdown the scene world may already be gone, and with it the hook.
  if (d.hooked && Application::Current().Find<SceneWorld>()) {
    SceneWorld::Instance().RemoveFrameHook(Action::Bind<&RenderDevice::Draw>(this));
  }
  d.hooked = false;
  if (d.context) {
    d.meshes.clear(), d.textures.clear(), d.programs.clear(), d.targets.clear();  // the context takes them along
    // A zero frame buffer name makes Prepare build the screen again after a later Open; names from
    // the old context mean nothing in the new one. The same goes for the quad.
    d.screen = {};
    d.quadVao = d.quadVbo = 0;
    SDL_GL_DeleteContext(d.context);
    d.context = nullptr;
  }
  if (d.window) SDL_DestroyWindow(d.window), d.window = nullptr;
  if (d.ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO), d.ownsVideo = false;
}

void RenderDevice::Draw() {
  Impl& d = *impl_;
  if (!d.context) return;
  d.triangles = 0;
  // Done here, once per frame, because deleting GL objects needs the open context.
  d.Sweep();
  auto cameras = Camera::allCameras();
  d.BindScreen();
  glViewport(0, 0, Screen::width(), Screen::height());
  if (!FirstScreenCameraClearsAll(cameras)) {
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* camera : cameras) {
    // An error, such as a shader that does not compile, ends this camera's drawing and is logged;
    // the cameras after it still get their turn.
    try {
      d.DrawCamera(*camera);
    } catch (const std::exception& e) {
      AppLog::Instance().Error(std::string("drawing camera ") + camera->gameObject().name() + ": " + e.what());
    }
  }
  // Cameras may have left another frame buffer and a smaller viewport bound, and overlays expect
  // the whole screen.
  d.BindScreen();
  glViewport(0, 0, Screen::width(), Screen::height());
  // A copy, so an overlay can add or remove overlays while it draws without breaking the loop; the
  // change counts from the next frame.
  auto overlays = d.overlays;
  for (auto& draw : overlays) draw();
  if (!d.shown) return;  // offscreen, the frame lives in our own buffer: nobody looks at the window
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.screen.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  int ww = 0, wh = 0;
  // The drawable size is in pixels and can differ from the screen size, for example on a
  // high-density display: 1280 by 720 copied to 2560 by 1440 is stretched.
  SDL_GL_GetDrawableSize(d.window, &ww, &wh);
  // At the same size every pixel is copied as it is; only a stretched copy needs filtering.
  const bool sameSize = ww == d.screen.width && wh == d.screen.height;
  glBlitFramebuffer(0, 0, d.screen.width, d.screen.height, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);
  SDL_GL_SwapWindow(d.window);
}

// Reads the last drawn frame back into a picture. It works from our own buffer and not the window,
// so it gives the same result offscreen; throws when the device is closed.
void RenderDevice::ReadScreen(Texture2D& out) {
  if (!isOpen()) throw Error("no picture: the render device is not open");
  int w = Screen::width(), h = Screen::height();
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  impl_->BindScreen();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  std::vector<std::uint8_t> flipped(rows.size());
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  // GL returns the bottom row first, while Texture2D keeps the top row first. With h = 3, rows 0,
  // 1, 2 are taken from rows 2, 1, 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(&rows[static_cast<std::size_t>(h - 1 - y) * stride], stride,
                &flipped[static_cast<std::size_t>(y) * stride]);
  out.SetPixels(std::move(flipped), w, h);
}

// Draws a single camera outside the frame loop. Its triangles add to the running count, which only
// Draw resets.
void RenderDevice::Render(Camera& camera) {
  Impl& d = *impl_;
  if (!d.context) return;
  try {
    d.DrawCamera(camera);
  } catch (const std::exception& e) {
    AppLog::Instance().Error(std::string("drawing camera ") + camera.gameObject().name() + ": " + e.what());
  }
}

void RenderDevice::ReadTexture(const RenderTexture& texture, Texture2D& out) {
  if (!isOpen()) throw Error("no picture: the render device is not open");
  Impl& d = *impl_;
  // Makes sure the frame buffer exists even when nothing has been drawn into this texture; the
  // size below then comes from the prepared target.
  d.TextureId(&texture);
  Target& t = d.targets[texture.GetInstanceID()];
  int w = t.width, h = t.height;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  std::vector<std::uint8_t> flipped(rows.size());
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(&rows[static_cast<std::size_t>(h - 1 - y) * stride], stride,
                &flipped[static_cast<std::size_t>(y) * stride]);
  out.SetPixels(std::move(flipped), w, h);
}

// Returns false when the file cannot be opened or fully written, but still throws, through
// ReadScreen, when there is no picture.
bool RenderDevice::SaveScreenPng(const std::string& path) {
  Texture2D shot;
  ReadScreen(shot);
  auto png = shot.EncodeToPNG();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // The close comes first in the test so it happens even after a short write; the other way round,
  // a failed write would leave the file open. Closing can fail too, as it flushes what is still
  // buffered.
  return std::fclose(f) == 0 && ok;
}

// Overlays draw in the order they were added. Adding the same one again changes nothing, so it is
// not drawn twice per frame.
void RenderDevice::AddOverlay(const Action& draw) {
  if (std::find(impl_->overlays.begin(), impl_->overlays.end(), draw) == impl_->overlays.end())
    impl_->overlays.push_back(draw);
}

void RenderDevice::RemoveOverlay(const Action& draw) { std::erase(impl_->overlays, draw); }

// Draws a mesh flat into whatever frame buffer is bound, which during Draw's overlay loop is the
// screen. Later calls cover earlier ones, as depth is neither tested nor written.
void RenderDevice::DrawOverlayMesh(const Mesh& mesh, Material& material, const glm::mat4& viewProj,
                                   const ScreenRect* clip) {
  Impl& d = *impl_;
  if (!d.context || mesh.triangles.empty() || !material.shader()) return;
  const Shader& shader = *material.shader();
  Program& program = d.ProgramFor(shader);
  GpuMesh& gpu = d.Upload(mesh);
  glUseProgram(program.id);
  glUniformMatrix4fv(program.Location("u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  const glm::mat4 identity(1);
  glUniformMatrix4fv(program.Location("u_model"), 1, GL_FALSE, glm::value_ptr(identity));
  for (auto& [name, value] : material.floats())
    if (GLint loc = program.Location(name); loc >= 0) glUniform1f(loc, value);
  for (auto& [name, c] : material.colors())
    if (GLint loc = program.Location(name); loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
  d.BindTextures(program, material, nullptr);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha is blended apart from colour so the screen stays opaque: over an alpha of 1, a source of
  // 0.5 gives 0.5 + 1 * 0.5 = 1. In the additive case the alpha already there is simply kept.
  if (shader.blend() == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (clip) {
    glEnable(GL_SCISSOR_TEST);
    // The box counts from the lower left corner in pixels. GL rejects a negative size and would
    // keep the previous box, so an inverted clip becomes an empty one that draws nothing.
    glScissor(clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height));
  }
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  // Blits and the next frame's clear expect no scissor box, so it must not outlive this draw.
  if (clip) glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  d.triangles += gpu.indexCount / 3;
}

std::int64_t RenderDevice::trianglesDrawn() const { return impl_->triangles; }

namespace {
// The pool behind the scratch textures: one list owns them, the other points at those not handed
// out. They are held by pointer so their addresses stay the same when the owning list grows.
struct TemporaryTextures {
  std::vector<std::unique_ptr<RenderTexture>> all;
  std::vector<RenderTexture*> free;
};
}  // namespace

RenderTexture* RenderTexture::GetTemporary(int width, int height) {
  auto& pool = Lazy<TemporaryTextures>();
  // Only an exact size fits. The contents are whatever the last user left, so an effect should
  // write a texture before reading from it.
  for (auto it = pool.free.begin(); it != pool.free.end(); ++it)
    if ((*it)->width() == width && (*it)->height() == height) {
      RenderTexture* t = *it;
      pool.free.erase(it);
      return t;
    }
  pool.all.push_back(std::make_unique<RenderTexture>(std::max(1, width), std::max(1, height)));
  pool.all.back()->name = "temporary";
  return pool.all.back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  auto& pool = Lazy<TemporaryTextures>();
  // Null is ignored, which lets a chain release without checking. So is a second release; listed
  // twice, one texture would go to two users at once.
  if (texture && std::find(pool.free.begin(), pool.free.end(), texture) == pool.free.end())
    pool.free.push_back(texture);
}

void Graphics::Blit(RenderTexture& source, RenderTexture* destination, Material* material, int pass) {
  if (!RenderDevice::Instance().isOpen()) return;  // no picture, nothing to draw
  RenderDevice::Instance().impl().Blit(source, destination, material, pass);
}

bool SystemInfo::supportsImageEffects() {
  // Looks the device up instead of calling Instance, and takes a missing one as no picture.
  auto* device = Application::Current().Find<RenderDevice>();
  return device && device->isOpen();
}

}  // namespace wf

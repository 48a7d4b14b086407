// Asset bundles as the game loads them: a ZIP of named assets decoded by their extension into engine objects.
//   .png .jpg .jpeg -> Texture2D        .mp3 .wav .ogg -> AudioClip     .glb .gltf -> ModelAsset
//   .prefab -> TemplateAsset (JSON)     .scene -> SceneAsset (JSON)     .asset -> a described data object (JSON)
//   .font -> UIFont (JSON, drawn at load)                              .atlas -> UIAtlas (JSON beside its PNG)
//   anything else -> TextAsset (bytes)
// Asynchronous work decodes on a worker thread and completes at a frame's hooks; with a fixed step it completes
// at the next frame whatever the worker's speed, so a run repeats exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/bundle_archive.h"
#include "platform/base/object.h"

namespace wf {

class SceneTemplate;
class SceneObject;
class Transform;

class TextAsset : public Object {
 public:
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string text() const { return {bytes.begin(), bytes.end()}; }
};

// A scene-object template; Instantiate makes a new tree from it.
class TemplateAsset : public Object {
 public:
  std::string name;
  std::shared_ptr<const SceneTemplate> source;
  SceneObject* Instantiate(Transform* parent = nullptr) const;
};

// A scene: its root templates, in order ({"name": "...", "roots": [template, ...]}).
class SceneAsset : public Object {
 public:
  std::string name;
  std::string sceneName;
  std::vector<std::shared_ptr<const SceneTemplate>> roots;
};

class AssetBundle;

// A load in progress. `asset` (one) or `allAssets` (in the bundle's order) once done.
class AssetRequest {
 public:
  bool isDone() const;
  float progress() const { return isDone() ? 1.0f : 0.0f; }
  Object* asset() const;
  const std::vector<Object*>& allAssets() const;
  const std::string& error() const;

  struct State;
  explicit AssetRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

class AssetBundle : public Object, public std::enable_shared_from_this<AssetBundle> {
 public:
  // Opens a bundle now; throws BundleError when the file is missing or is not a bundle.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<std::uint8_t> bytes, std::string label);
  ~AssetBundle() override;

  const std::string& name() const { return archive_->label(); }
  const std::vector<std::string>& GetAllAssetNames() const { return archive_->names(); }
  bool Contains(std::string_view assetName) const { return archive_->Contains(assetName); }
  bool isOpen() const { return !unloaded_; }

  // The asset, decoded once and kept by the bundle; null when absent. A decoding failure throws wf::Error naming
  // the bundle and the asset.
  Object* LoadAsset(std::string_view assetName);
  template <class T>
  T* LoadAsset(std::string_view assetName) {
    return dynamic_cast<T*>(LoadAsset(assetName));  // a mismatch gives none
  }
  // A loaded asset as shared ownership, so that it outlives the bundle's close and the unused-asset pass for as
  // long as the holder keeps it; null when it is absent or not loaded.
  std::shared_ptr<Object> SharedAsset(std::string_view assetName) const;
  std::shared_ptr<Object> SharedAsset(const Object* loaded) const;
  // Every asset, at the positions of GetAllAssetNames.
  std::vector<Object*> LoadAllAssets();
  // The asset of that name in the first open bundle that holds it, loaded now and shared; null when none does.
  // Templates use it to reach the models and textures packed beside them.
  static std::shared_ptr<Object> LoadFromOpenBundles(std::string_view assetName);
  // The same off the main thread. Every call while one runs shares it.
  AssetRequest LoadAllAssetsAsync();
  AssetRequest LoadAssetAsync(std::string_view assetName);

  // Closes the bundle. With false its loaded objects stay alive (until the next unused-asset pass); with true they
  // are destroyed now.
  void Unload(bool unloadAllLoadedObjects);

  // Frees objects that bundles closed with false left behind and that no one shares any more.
  static void UnloadUnusedAssets();
  // Completes finished asynchronous work; the frame loop runs it each frame.
  static void CompletePending();

  struct Impl;

 private:
  AssetBundle() = default;
  // `bytes`: the entry as a worker already unpacked it; null reads it from the archive now.
  std::unique_ptr<Object> Decode(const std::string& assetName, std::vector<std::uint8_t>* bytes);
  std::unique_ptr<Object> DecodeAtlas(const std::string& text, const std::string& assetName);
  Object* LoadAsset(std::string_view assetName, std::vector<std::uint8_t>* bytes);
  std::unique_ptr<BundleArchive> archive_;
  std::vector<std::shared_ptr<Object>> loaded_;  // by position; null until loaded
  std::shared_ptr<AssetRequest::State> loadAll_;
  bool unloaded_ = false;
  mutable std::mutex lock_;  // the archive is read from the worker too
};

// Resources built into the program: bundles mounted at start, searched in mounting order by asset name.
class Resources {
 public:
  static void Mount(std::shared_ptr<AssetBundle> bundle);
  static void UnmountAll();
  // The asset with that name in a mounted bundle, or none when missing.
  static Object* Load(std::string_view name);
  template <class T>
  static T* Load(std::string_view name) {
    return dynamic_cast<T*>(Load(name));
  }
};

}  // namespace wf

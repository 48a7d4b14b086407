// What the asset-bundle manager answers an asynchronous request with. The manager's per-frame step calls Update,
// then IsDone; once done it takes the operation off its list and calls CacheAsset, which moves the results into the
// loaded-asset cache, releases the bundle and calls the requester back. A preload is not ticked: reading its
// progress advances it. Every operation is also an enumerator that goes on while it is not done.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset_bundle.h"
#include "platform/assets/scene_load.h"
#include "platform/base/object.h"
#include "platform/scene/routine.h"

namespace wf {
class TypeInfo;
}

namespace game {

class AssetOperation;
using OnLoadAsset = std::function<void(const std::shared_ptr<AssetOperation>& assetOperation)>;

class ABOperation : public wf::Object, public std::enable_shared_from_this<ABOperation> {
 public:
  bool isCacheAsset = false;

  // The enumerator: no current value, a step goes on while the operation is not done, a reset does nothing.
  wf::Object* Current() const { return nullptr; }
  bool MoveNext() { return !IsDone(); }
  void Reset() {}

  // The script layer's description of the kind, when one is registered.
  const wf::TypeInfo* GetTypeInfo() const override;
  virtual const char* TypeName() const = 0;

  virtual void CacheAsset() {}
  virtual void ClearOnLoad() {}
  virtual bool Update() = 0;
  virtual bool IsDone() = 0;
  virtual float progress() = 0;
  virtual void Clear() = 0;
};

// A routine's wait on an operation, as on any enumerator: it goes on once IsDone answers true (looked at once a
// frame). Name the operation first: co_await WaitForOperation(op).
wf::WaitUntil WaitForOperation(const std::shared_ptr<ABOperation>& operation);

class AssetOperation : public ABOperation {
 public:
  bool isAsync = true;
  virtual wf::Object* GetAsset() = 0;
  // The same as a reference, for the script layer.
  wf::Ref<wf::Object> GetAssetRef() { return wf::Ref<wf::Object>(GetAsset()); }
};

class AssetOperationFull : public AssetOperation {
 public:
  const char* TypeName() const override { return "AssetOperationFull"; }
  AssetOperationFull(std::string assetBundleName, std::string assetName, OnLoadAsset onLoadAsset);

  bool Update() override;
  bool IsDone() override;
  float progress() override;
  void CacheAsset() override;
  wf::Object* GetAsset() override;
  void Clear() override { m_Request.reset(); }
  void ClearOnLoad() override { m_OnLoadAsset = nullptr; }

  std::string m_AssetBundleName;
  std::string m_AssetName;         // the load path
  std::string m_DownloadingError;  // empty while no error is known
  std::optional<wf::AssetRequest> m_Request;
  std::vector<std::string> allAssetNames;
  OnLoadAsset m_OnLoadAsset;

 protected:
  // Moves the objects of the finished load-all into the cache; false when an error forbids it.
  bool CacheLoaded();
};

class AssetOperationLoaded : public AssetOperation {
 public:
  const char* TypeName() const override { return "AssetOperationLoaded"; }
  explicit AssetOperationLoaded(std::string assetName) : m_AssetName(std::move(assetName)) {}
  bool Update() override { return false; }
  bool IsDone() override { return true; }
  float progress() override { return 1; }
  wf::Object* GetAsset() override;
  void Clear() override {}
  std::string m_AssetName;
};

class AssetOperationSimulation : public AssetOperation {
 public:
  const char* TypeName() const override { return "AssetOperationSimulation"; }
  explicit AssetOperationSimulation(std::shared_ptr<wf::Object> simulatedObject)
      : m_SimulatedObject(std::move(simulatedObject)) {}
  bool Update() override { return false; }
  bool IsDone() override { return true; }
  float progress() override { return 1; }
  wf::Object* GetAsset() override { return m_SimulatedObject.get(); }
  void Clear() override {}
  std::shared_ptr<wf::Object> m_SimulatedObject;
};

class ManifestOperation : public AssetOperationFull {
 public:
  const char* TypeName() const override { return "ManifestOperation"; }
  using AssetOperationFull::AssetOperationFull;
  void CacheAsset() override;
};

class ManifestOperationSimulation : public ManifestOperation {
 public:
  const char* TypeName() const override { return "ManifestOperationSimulation"; }
  ManifestOperationSimulation() : ManifestOperation({}, {}, nullptr) {}
  bool Update() override { return false; }
  bool IsDone() override { return true; }
  float progress() override { return 1; }
  void CacheAsset() override {}
  wf::Object* GetAsset() override { return nullptr; }
};

class LevelOperation : public ABOperation {
 public:
  const char* TypeName() const override { return "LevelOperation"; }
  LevelOperation(std::string assetBundleName, std::string levelName, bool isAdditive);
  bool Update() override;
  bool IsDone() override;
  float progress() override;
  void CacheAsset() override;
  void Clear() override { m_Request.reset(); }

  std::string m_AssetBundleName;
  std::string m_LevelName;
  bool m_IsAdditive = false;
  std::string m_DownloadingError;
  std::optional<wf::SceneLoadRequest> m_Request;
};

class PreloadingOperation : public ABOperation {
 public:
  const char* TypeName() const override { return "PreloadingOperation"; }
  void AddAssetOperation(std::shared_ptr<AssetOperation> ao);
  bool Update() override { return false; }
  bool IsDone() override { return loadedNum >= totalAssetNum; }
  // Counts the operations seen done and never decreases; read it before IsDone.
  float progress() override;
  void CacheAsset() override { isCacheAsset = true; }
  void Clear() override { aoList.clear(); }

  std::int32_t totalAssetNum = 0;
  std::int32_t loadedNum = 0;
  float lastTotalProgress = 0;
  std::vector<std::shared_ptr<AssetOperation>> aoList;
};

}  // namespace game

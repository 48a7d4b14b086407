// The holder of the global scene objects: the UI root and its cameras, the 3D-in-UI layer, the scene and player
// cameras of non-fight scenes, the black fade overlay, the list separator, and two sets of keyed touch locks that
// switch UI input (2D) and scene taps (3D) off while any holder keeps a key.
#pragma once

#include <map>
#include <string>

#include "platform/base/object.h"
#include "platform/base/value.h"

namespace wf {
class Camera;
class SceneObject;
class Transform;
class TweenAlpha;
class UICamera;
class UITexture;
}  // namespace wf

namespace game {

class GlobalGOMgr {
 public:
  GlobalGOMgr() = default;

  // Finds the UI root, its child "Camera" with its UI input camera and camera, then prepares the overlay.
  void Init();
  void InitOverEffectData();
  // Restarts the full-screen fade from its beginning.
  void PlayOverEffect();
  // At the start of every load: the fight's 3D-in-UI layer goes, the scene objects are forgotten.
  void Reset();
  // At the end of every load, by the checkpoint's big type: below 0 the scene's cameras, else the 3D-in-UI layer.
  void SceneLoadCompleteInit(int bigType);

  void Lock2DTouchEvent(const std::string& key);
  void Lock2DTouchEvent(const wf::Value& key) { Lock2DTouchEvent(key.ToText()); }
  void Lock2DTouchEvent(const char* key) { Lock2DTouchEvent(std::string(key)); }
  void UnLock2DTouchEvent(const std::string& key);
  void UnLock2DTouchEvent(const wf::Value& key) { UnLock2DTouchEvent(key.ToText()); }
  void UnLock2DTouchEvent(const char* key) { UnLock2DTouchEvent(std::string(key)); }
  // UI input on in spite of held keys; Reduction2DTouchEvent puts it back as the keys say.
  void ForeUnLock2DTouchEvent() { ClickControl(true); }
  void Reduction2DTouchEvent() { ClickControl(IsClick2D()); }
  void ClickControl(bool isClick);
  bool IsClick2D() const { return key2dDic.empty(); }
  void Lock3DTouchEvent(const std::string& key);
  void Lock3DTouchEvent(const wf::Value& key) { Lock3DTouchEvent(key.ToText()); }
  void Lock3DTouchEvent(const char* key) { Lock3DTouchEvent(std::string(key)); }
  void UnLock3DTouchEvent(const std::string& key);
  void UnLock3DTouchEvent(const wf::Value& key) { UnLock3DTouchEvent(key.ToText()); }
  void UnLock3DTouchEvent(const char* key) { UnLock3DTouchEvent(std::string(key)); }
  bool IsClick3D() const { return key3dDic.empty(); }
  void ClearLock();

  std::string separator = ",";
  wf::Ref<wf::SceneObject> uiroot;
  wf::Ref<wf::Camera> uiCamera;
  wf::Ref<wf::UICamera> uiInputCamera;
  wf::Ref<wf::Transform> uiparent;
  wf::Ref<wf::Camera> uiBy3dCamera;
  wf::Ref<wf::SceneObject> maskGO;
  wf::Ref<wf::SceneObject> uiby3d;
  wf::Ref<wf::SceneObject> herosGO;
  wf::Ref<wf::SceneObject> SceneCamera;
  wf::Ref<wf::SceneObject> PlayerCamera;
  std::map<std::string, std::string> key2dDic;
  std::map<std::string, std::string> key3dDic;
  wf::Ref<wf::UITexture> over_effect;
  wf::Ref<wf::TweenAlpha> over_tweenAlpha;
};

}  // namespace game

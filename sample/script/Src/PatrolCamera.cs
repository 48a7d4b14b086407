// The level-end patrol camera of a fight: the script makes its manager on an empty holder when the fight starts and
// hands it to the fight driver, which plays it on the win. Its templates are collected with the checkpoint's assets.
using System;
using Wavefall;

namespace JS.Src {

public static class PatrolCamera {
  public const string HolderPath = "Misc/CameraAnimationHolder.prefab";
  public static string PathOf(string name) { return "Misc/patrolCamera/" + name + ".prefab"; }

  public static void HandTo(GameMgr driver, string name) {
    if (driver == null || name.Length == 0) return;
    var holderTemplate = AssetMgr.GetLoadedAsset(HolderPath);
    if (holderTemplate == null) {
      EDebug.LogError("scenario: the patrol camera's holder " + HolderPath + " is not loaded");
      return;
    }
    var holder = SceneNodeInstantiate.Instantiate(holderTemplate);
    var mgr = ScriptComponentExtension.AddComponent(holder, "CameraAnimationMgr") as CameraAnimationMgr;
    mgr.OnAwake(holder, name);
    driver.cameraAnimationMgr = mgr;
  }
}

}

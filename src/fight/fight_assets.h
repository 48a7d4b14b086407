// The fight's one door to the content bundles: sounds, panels and object templates are asked for by load path.
// The start-up installs the asset manager as the source; until one is installed, the program's built-in resources
// answer, so a bare game still finds what it carries with it.
#pragma once

#include <functional>
#include <string>

#include "platform/base/object.h"

namespace game {

class FightAssets {
 public:
  // Called once with the asset, or with none when it could not be loaded; at once when it is at hand already.
  using OnLoaded = std::function<void(wf::Object* asset)>;
  struct Source {
    std::function<void(const std::string& path, OnLoaded done)> loadAsync;
    std::function<wf::Object*(const std::string& path)> getLoaded;
  };

  static void LoadAssetAsync(const std::string& path, OnLoaded done);
  // The asset at the path when it is loaded already, else none.
  static wf::Object* GetLoadedAsset(const std::string& path);
  template <class T>
  static T* GetLoadedAsset(const std::string& path) {
    return dynamic_cast<T*>(GetLoadedAsset(path));
  }

  static void Install(Source source);
};

}  // namespace game

/*
 * Chooses the Java side at start-up: a non-empty "javaHost.hostClass" setting starts a JNI bridge
 * configured by the other "javaHost" entries, otherwise a DesktopHost answers, and either way the
 * same bridge is both installed and returned.
 */
#include "app/java_host.h"

#include <nlohmann/json.hpp>

#include "app/desktop_host.h"
#include "platform/base/settings.h"
#include "platform/java/jni_bridge.h"

namespace app {

namespace {

// A missing or null key gives an empty list. A single text in place of the array throws, and so
// does one non-text item, which is not skipped.
std::vector<std::string> Texts(const wf::Settings& settings, const char* key) {
  std::vector<std::string> out;
  const wf::Json* node = settings.Find(key);
  if (!node || node->is_null()) return out;
  if (!node->is_array())
    throw wf::SettingsError("settings file " + settings.path() + ": \"" + key + "\" must be an array of texts");
  for (const auto& item : *node) {
    if (!item.is_string())
      throw wf::SettingsError("settings file " + settings.path() + ": \"" + key + "\" must be an array of texts");
    out.push_back(item.get<std::string>());
  }
  return out;
}

}  // namespace

std::shared_ptr<wf::JavaBridge> InstallJavaHost() {
  const wf::Settings& settings = wf::Settings::Instance();
  std::shared_ptr<wf::JavaBridge> bridge;
  if (auto hostClass = settings.Text("javaHost.hostClass"); hostClass && !hostClass->empty()) {
    wf::JavaHostConfig config;
    config.hostClass = *hostClass;
    config.libjvm = settings.TextOr("javaHost.libjvm", "");
    // Without this setting the config keeps the field name it was constructed with.
    config.activityField = settings.TextOr("javaHost.activityField", config.activityField);
    config.classPath = Texts(settings, "javaHost.classPath");
    config.vmOptions = Texts(settings, "javaHost.vmOptions");
    bridge = wf::StartJniBridge(config);
  } else {
    bridge = std::make_shared<DesktopHost>();
  }
  wf::InstallJavaBridge(bridge);
  return bridge;
}

}  // namespace app

/*
 * Describes the Anqu channel and subscribes it to the enter-game and pay events; its login and pay
 * handling come from SessionLoginWrapper.
 */
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/direct/minimal_wrappers.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

struct AnquDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginAnqu>("PluginAnqu").Base(ChannelWrapper::Type()).info();
};

}  // namespace

const wf::TypeInfo& PluginAnqu::Type() { return *wf::Lazy<AnquDescription>().info; }

void PluginAnqu::Init() {
  Listen<&PluginAnqu::RoleEnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&PluginAnqu::UserPay>(PluginsSdkMgr::USERPAY, this);
}

// Logs how many arguments came with the event, counting 0 when the event has no argument list.
void PluginAnqu::RoleEnterGame(ZEvent& ev) {
  EDebug::Log("PluginAnqu RoleEnterGame args: " + std::to_string(ev.args ? ev.args->size() : 0));
}

}  // namespace game

#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/direct/minimal_wrappers.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

struct XuegaoDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginXuegao>("PluginXuegao").Base(ChannelWrapper::Type()).info();
};

}  // namespace

const wf::TypeInfo& PluginXuegao::Type() { return *wf::Lazy<XuegaoDescription>().info; }

void PluginXuegao::Init() { Listen<&PluginXuegao::UserPay>(PluginsSdkMgr::USERPAY, this); }

}  // namespace game

/*
 * Enters the direct channels in the plug-in table, tying each wrapper class to a text name. The
 * names repeat the class names letter for letter, so renaming a class means checking its text as
 * well. Including a wrapper's header is not enough: without an Add line this function does not
 * enter it.
 */
#include "sdk/channels/direct/login_manager.h"
#include "sdk/channels/direct/minimal_wrappers.h"
#include "sdk/channels/direct/plugin_360.h"
#include "sdk/channels/direct/plugin_english.h"
#include "sdk/channels/direct/plugin_huawei.h"
#include "sdk/channels/direct/plugin_quick.h"
#include "sdk/channels/direct/plugin_uc.h"
#include "sdk/channels/direct/plugin_vizi.h"
#include "sdk/channels/direct/plugin_xiaomi.h"
#include "sdk/channels/direct/plugin_yijie.h"
#include "sdk/channels/direct/plugin_yiwan.h"
#include "sdk/channels/direct/plugin_yyb.h"
#include "sdk/channels/direct/plugins_taiqi.h"
#include "sdk/plugin_table.h"

namespace game {

// Called by RegisterChannelPlugins ahead of the server-order and client-order families; it only
// adds to the table it is given.
void RegisterDirectChannels(PluginMakers& makers) {
  // The reference wrapper, the minimal, login-manager and Quick wrappers.
  makers.Add<PluginVizi>("PluginVizi");
  makers.Add<PluginAnqu>("PluginAnqu");
  makers.Add<PluginXuegao>("PluginXuegao");
  makers.Add<PluginWanmi>("PluginWanmi");
  makers.Add<PluginVivo>("PluginVivo");
  makers.Add<PluginOppo>("PluginOppo");
  makers.Add<PluginFlyme>("PluginFlyme");
  makers.Add<PluginJinLi>("PluginJinLi");
  makers.Add<PluginHongYou>("PluginHongYou");
  makers.Add<PluginQuick>("PluginQuick");
  // Direct-pay, overseas store and YiJie channels.
  makers.Add<PluginXiaomi>("PluginXiaomi");
  makers.Add<PluginYiwan>("PluginYiwan");
  makers.Add<PluginYyb>("PluginYyb");
  makers.Add<Plugin360>("Plugin360");
  makers.Add<PluginHuawei>("PluginHuawei");
  // Spelled "Plugins", unlike its neighbours, in both the class and the text.
  makers.Add<PluginsTaiqi>("PluginsTaiqi");
  makers.Add<PluginUC>("PluginUC");
  makers.Add<PluginYiJie>("PluginYiJie");
  makers.Add<PluginEnglish>("PluginEnglish");
}

}  // namespace game

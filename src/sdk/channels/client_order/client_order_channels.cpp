/*
 * Fills the plugin table with the channel wrappers from the three headers, pairing each class with
 * a text name equal to its class name.
 */
#include "sdk/channels/client_order/collect_data_wrappers.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"
#include "sdk/plugin_table.h"

namespace game {

// The compiler checks the class in each line but not the spelling of the text, so keep the two
// identical when adding or renaming a wrapper. A new wrapper also needs its header included above,
// and one without a line here is not added by this function. The makers object belongs to the
// caller and is only added to.
void RegisterClientOrderChannels(PluginMakers& makers) {
  makers.Add<PluginOMi>("PluginOMi");
  makers.Add<PluginBoRui>("PluginBoRui");
  makers.Add<PluginCaoHua>("PluginCaoHua");
  makers.Add<PluginWanDeLiu>("PluginWanDeLiu");
  makers.Add<PluginChangku>("PluginChangku");
  makers.Add<PluginGamecat>("PluginGamecat");
  makers.Add<PluginMoHe>("PluginMoHe");
  makers.Add<PluginQianYou>("PluginQianYou");
  makers.Add<PluginR2>("PluginR2");
  makers.Add<PluginYouwo>("PluginYouwo");
  makers.Add<PluginJingqi>("PluginJingqi");
  makers.Add<PluginJuliang>("PluginJuliang");
  makers.Add<PluginMiquwan>("PluginMiquwan");
  makers.Add<PluginDiYibo>("PluginDiYibo");
  makers.Add<PluginWanqu>("PluginWanqu");
  makers.Add<PluginZhangYu>("PluginZhangYu");
  makers.Add<PluginIqiyi>("PluginIqiyi");
  makers.Add<PluginJingang>("PluginJingang");
  makers.Add<PluginZhiquyou>("PluginZhiquyou");
  makers.Add<PluginDuokemeng>("PluginDuokemeng");
  makers.Add<PluginXiongmaowan>("PluginXiongmaowan");
  makers.Add<PluginYouxiang>("PluginYouxiang");
  makers.Add<PluginShoumeng>("PluginShoumeng");
  makers.Add<PluginSongShu>("PluginSongShu");
  makers.Add<PluginInFox>("PluginInFox");
  makers.Add<PluginJuLiu>("PluginJuLiu");
  makers.Add<PluginDianZhi>("PluginDianZhi");
  makers.Add<PluginYiwanSuper>("PluginYiwanSuper");
}

}  // namespace game

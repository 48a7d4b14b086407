#include "sdk/plugin_table.h"

namespace game {

// One per wrapper file of this folder.
void AddPluginQiangWan(PluginMakers& makers);
void AddPlugin350(PluginMakers& makers);
void AddPluginAnfeng(PluginMakers& makers);
void AddPluginJuHe(PluginMakers& makers);
void AddPluginKuaiWanVelthorin(PluginMakers& makers);
void AddPluginXinKuai(PluginMakers& makers);
void AddPluginSanXiang(PluginMakers& makers);
void AddPluginYueplay(PluginMakers& makers);
void AddPluginYuewan(PluginMakers& makers);
void AddPluginFastPlay(PluginMakers& makers);
void AddPluginFastPlayExtra(PluginMakers& makers);
void AddPluginKuaiWan(PluginMakers& makers);
void AddPluginFuncheer(PluginMakers& makers);
void AddPluginYiyou(PluginMakers& makers);
void AddPluginZxhy(PluginMakers& makers);
void AddPluginKuaiShou(PluginMakers& makers);
void AddPluginSamsung(PluginMakers& makers);
void AddPluginXiaoNiu(PluginMakers& makers);
void AddPluginYouMa(PluginMakers& makers);

void RegisterServerOrderChannels(PluginMakers& makers) {
  for (auto add : {&AddPluginQiangWan, &AddPlugin350, &AddPluginAnfeng, &AddPluginJuHe, &AddPluginKuaiWanVelthorin,
                   &AddPluginXinKuai, &AddPluginSanXiang, &AddPluginYueplay, &AddPluginYuewan, &AddPluginFastPlay,
                   &AddPluginFastPlayExtra, &AddPluginKuaiWan, &AddPluginFuncheer, &AddPluginYiyou, &AddPluginZxhy,
                   &AddPluginKuaiShou, &AddPluginSamsung, &AddPluginXiaoNiu, &AddPluginYouMa})
    add(makers);
}

}  // namespace game

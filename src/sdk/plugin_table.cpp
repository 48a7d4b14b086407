/*
 * Holds the constant table of plug-ins, the lookups over it and the registry of functions that
 * make them. A plug-in is identified by its index in kRows: RowOfKey, RowOfClass and LoginPriority
 * hand out indexes, which callers apply to PluginRows(). The array order is the order of creation,
 * while the priority column gives a separate order for login. The className text links the two
 * halves, since it is what a caller passes to PluginMakers::Find to get the maker for a row.
 */
#include "sdk/plugin_table.h"

#include <algorithm>

#include "platform/base/application.h"

namespace game {
namespace {

using K = PluginKind;

// In creation order. Channel switches follow the edition's `sdk` value when it is positive, else the key; service
// switches follow the key; voice chat is never switched on here.
constexpr PluginRow kRows[] = {
    {"vizi", 1, "IsOpenVizi", "viziPlugin", "PluginVizi", K::Channel, 0, false},
    {"push", 2, "IsOpenPush", "pushPlugin", "PluginPush", K::Service, -1, false},
    {"reyun", 3, "IsOpenReYun", "reyunPlugin", "PluginReYun", K::Service, -1, false},
    {"bugly", 4, "IsOpenBugly", "buglyPlugin", "PluginBugly", K::Service, -1, false},
    {"tlog", 6, "IsTlog", "tlogPlugin", "PluginTlog", K::Service, -1, false},
    {"xunfei", 7, "IsOpenXunFei", "xunfeiPlugin", "PluginXunFei", K::AlwaysOff, -1, false},
    {"hongyou", 8, "IsOpenHongYou", "hongyouPlugin", "PluginHongYou", K::Channel, 1, false},
    {"yijie", 9, "IsOpenYiJie", "yijiePlugin", "PluginYiJie", K::Channel, 2, false},
    {"taiqi", 10, "IsOpenTaiqi", "taiqiPlugin", "PluginsTaiqi", K::Channel, 3, false},
    {"anqu", 11, "IsOpenAnqu", "anquPlugin", "PluginAnqu", K::Channel, 4, false},
    {"xiaomi", 12, "IsOpenXiaomi", "xiaomiPlugin", "PluginXiaomi", K::Channel, 5, false},
    {"xuegao", 13, "IsOpenXuegao", "xuegaoPlugin", "PluginXuegao", K::Channel, 6, false},
    {"yiwan", 14, "IsOpenYiwan", "yiwanPlugin", "PluginYiwan", K::Channel, 7, false},
    {"wanmi", 15, "IsOpenWanmi", "wanmiPlugin", "PluginWanmi", K::Channel, 8, false},
    {"pelko", 16, "IsOpenPelko", "pelkoPlugin", "PluginPelko", K::Channel, 9, false},
    {"huawei", 17, "IsOpenHuawei", "huaweiPlugin", "PluginHuawei", K::Channel, 10, false},
    {"vivo", 30, "IsOpenVivo", "vivoPlugin", "PluginVivo", K::Channel, 11, false},
    {"oppo", 31, "IsOpenOppo", "oppoPlugin", "PluginOppo", K::Channel, 12, false},
    {"yyb", 22, "IsOpenYyb", "yybPlugin", "PluginYyb", K::Channel, 13, false},
    {"uc", 18, "IsOpenUC", "ucPlugin", "PluginUC", K::Channel, 16, false},
    {"zq360", 21, "IsOpen360", "zq360Plugin", "Plugin360", K::Channel, 17, false},
    {"meizu", 32, "IsOpenFlyme", "flymePlugin", "PluginFlyme", K::Channel, 14, false},
    {"jinli", 33, "IsOpenJinLi", "jinliPlugin", "PluginJinLi", K::Channel, 15, false},
    {"quick", 34, "IsOpenQuick", "quickPlugin", "PluginQuick", K::Channel, 18, false},
    {"zxhy", 35, "IsOpenZxhy", "zxhyPlugin", "PluginZxhy", K::Channel, 19, false},
    {"jingang", 37, "IsOpenJingang", "jingangPlugin", "PluginJingang", K::Channel, 25, false},
    {"zhiquyou", 39, "IsOpenZhiquyou", "zhiquyouPlugin", "PluginZhiquyou", K::Channel, 20, true},
    {"youma", 40, "IsOpenYouMa", "youmaPlugin", "PluginYouMa", K::Channel, 21, true},
    {"iqiyi", 41, "IsOpenIqiyi", "iqiyiPlugin", "PluginIqiyi", K::Channel, 22, true},
    {"diyibo", 42, "IsOpenDiyibo", "diyiboPlugin", "PluginDiYibo", K::Channel, 23, false},
    {"yiwansuper", 43, "IsOpenYiwansuper", "yiwansuperPlugin", "PluginYiwanSuper", K::Channel, 24, false},
    {"infox", 45, "IsOpenInFox", "infoxPlugin", "PluginInFox", K::Channel, 26, false},
    {"r2", 46, "IsOpenR2", "r2Plugin", "PluginR2", K::Channel, 27, false},
    {"yuewan", 47, "IsOpenYuewan", "yuewanPlugin", "PluginYuewan", K::Channel, 28, false},
    {"samsung", 48, "IsOpenSamsung", "samsungPlugin", "PluginSamsung", K::Channel, 29, false},
    {"youwo", 53, "IsOpenYouWo", "youwoPlugin", "PluginYouwo", K::Channel, 30, false},
    {"juliu", 55, "IsOpenJuLiu", "juliuPlugin", "PluginJuLiu", K::Channel, 32, false},
    {"funcheer", 54, "IsOpenFuncheer", "funcheerPlugin", "PluginFuncheer", K::Channel, 31, false},
    {"yueplay", 56, "IsOpenYuePlay", "yueplayPlugin", "PluginYueplay", K::Channel, 33, false},
    {"miquwan", 57, "IsOpenMiquwan", "miquwanPlugin", "PluginMiquwan", K::Channel, 34, false},
    {"gamecat", 58, "IsOpenGamecat", "gamecatPlugin", "PluginGamecat", K::Channel, 35, false},
    {"jingqi", 59, "IsOpenJingqi", "jingqiPlugin", "PluginJingqi", K::Channel, 36, false},
    {"yiyou", 60, "IsOpenYiyou", "yiyouPlugin", "PluginYiyou", K::Channel, 37, false},
    {"changku", 61, "IsOpenChangku", "changkuPlugin", "PluginChangku", K::Channel, 38, false},
    {"wanqu", 62, "IsOpenWanqu", "wanquPlugin", "PluginWanqu", K::Channel, 39, false},
    {"juliang", 63, "IsOpenJuliang", "juliangPlugin", "PluginJuliang", K::Channel, 42, false},
    {"dianzhi", 64, "IsOpenDianZhi", "dianzhiPlugin", "PluginDianZhi", K::Channel, 40, false},
    {"kuaiwan", 65, "IsOpenKuaiWan", "kuaiWanPlugin", "PluginKuaiWan", K::Channel, 41, false},
    {"zhangyu", 67, "IsOpenZhangYu", "zhangyuPlugin", "PluginZhangYu", K::Channel, 44, true},
    {"wh350", 68, "IsOpenwh350", "wh350Plugin", "Plugin350", K::Channel, 45, true},
    {"sanxiang", 69, "IsOpenSanXiang", "sanXiangPlugin", "PluginSanXiang", K::Channel, 46, false},
    {"mohe", 66, "IsOpenMoHe", "moHePlugin", "PluginMoHe", K::Channel, 43, false},
    {"shoumeng", 70, "IsOpenShoumeng", "shoumengPlugin", "PluginShoumeng", K::Channel, 47, false},
    {"caohua", 71, "IsOpenCaoHua", "caohuaPlugin", "PluginCaoHua", K::Channel, 48, true},
    {"qianyou", 72, "IsOpenQianyou", "qianyouPlugin", "PluginQianYou", K::Channel, 49, false},
    {"xiaoniu", 73, "IsOpenXiaoNiu", "xiaoNiuPlugin", "PluginXiaoNiu", K::Channel, 50, false},
    {"xiongmaowan", 75, "IsOpenXiongmaowan", "xiongmaowanPlugin", "PluginXiongmaowan", K::Channel, 51, false},
    {"borui", 76, "IsOpenBoRui", "boRuiPlugin", "PluginBoRui", K::Channel, 52, false},
    {"omi", 77, "IsOpenOMi", "oMiPlugin", "PluginOMi", K::Channel, 53, false},
    {"anfeng", 78, "IsOpenAnfeng", "anfengPlugin", "PluginAnfeng", K::Channel, 54, false},
    {"duokemeng", 79, "IsOpenDuokemeng", "duokemengPlugin", "PluginDuokemeng", K::Channel, 55, false},
    {"youxiang", 84, "IsOpenYouxiang", "youxiangPlugin", "PluginYouxiang", K::Channel, 56, false},
    {"fastplay", 83, "IsOpenFastPlay", "fastPlayPlugin", "PluginFastPlay", K::Channel, 57, false},
    {"songshu", 85, "IsOpenSongShu", "songshuPlugin", "PluginSongShu", K::Channel, 58, false},
    {"wandeliu", 86, "IsOpenWanDeLiu", "wandeliuPlugin", "PluginWanDeLiu", K::Channel, 59, false},
    {"kuaishou", 87, "IsOpenKuaiShou", "kuaishouPlugin", "PluginKuaiShou", K::Channel, 60, false},
    {"juhe", 88, "IsOpenJuHe", "juhePlugin", "PluginJuHe", K::Channel, 61, false},
    {"fastplayextra", 90, "IsOpenFastPlayExtra", "fastPlayExtraPlugin", "PluginFastPlayExtra", K::Channel, 62, false},
    {"xinkuai", 91, "IsOpenXinKuai", "xinkuaiPlugin", "PluginXinKuai", K::Channel, 63, false},
    {"qiangwan", 92, "IsOpenQiangWan", "qiangwanPlugin", "PluginQiangWan", K::Channel, 64, false},
    {"rodozovud", 93, "IsOpenRodoZovUD", "rodozovudPlugin", "PluginKuaiWanVelthorin", K::Channel, 65, false},
    {"faldorunembix", 95, "IsOpenEnglish", "englishPlugin", "PluginEnglish", K::Channel, 66, true},
};

// Members of the switch enumeration without a plug-in of their own.
constexpr SdkMember kExtraMembers[] = {
    {"help", 5}, {"QiZi", 80}, {"shoumengA1", 81}, {"tianying", 82}, {"bratkelmon", 94}};

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run and may be
// kept. Inserting or moving a row shifts the index of the rows behind it: "push" is 1 and "reyun"
// is 2 now, and a new first row would make them 2 and 3. An index therefore has meaning within one
// build, and anything stored for longer should use the key.
std::span<const PluginRow> PluginRows() { return kRows; }

// The values here, 5, 80, 81, 82 and 94, are ones that no row of the table uses, so both lists can
// go into one enumeration without a clash. RowOfKey does not find these keys. A new member needs a
// value that is free in both lists.
std::span<const SdkMember> ExtraSdkMembers() { return kExtraMembers; }

// Gives indexes into PluginRows(), not priorities. For example "uc" is row 19 with priority 16,
// while "meizu" and "jinli" are rows 21 and 22 with priorities 14 and 15, so after "yyb" at row 18
// the result runs 21, 22, 19. It begins 0, 6, 7 for "vizi", "hongyou" and "yijie".
const std::vector<std::size_t>& LoginPriority() {
  struct Order {
    std::vector<std::size_t> rows;
    Order() {
      // A priority of -1 keeps a row out of the result. That drops the four service rows and
      // "xunfei", and leaves the channels.
      for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].priority >= 0) rows.push_back(i);
      // std::sort promises no order between equal elements, so two rows with the same priority
      // could come out either way round. The priorities in the table are all different, and a new
      // channel has to keep it so.
      std::sort(rows.begin(), rows.end(),
                [](std::size_t a, std::size_t b) { return kRows[a].priority < kRows[b].priority; });
    }
  };
  // Callers get a reference to the one sorted vector, so the sort is not repeated for each login.
  return wf::Lazy<Order>().rows;
}

// The key is a string_view, so the comparison is by text and not by pointer, and upper and lower
// case differ. RowOfKey("uc") gives 19, while RowOfKey("UC") gives nothing.
std::optional<std::size_t> RowOfKey(std::string_view key) {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (kRows[i].key == key) return i;
  return std::nullopt;
}

// The class name cannot be derived from the key, which is why it has a column and a search of its
// own: "zq360" belongs to "Plugin360", "meizu" to "PluginFlyme" and "taiqi" to "PluginsTaiqi".
std::optional<std::size_t> RowOfClass(std::string_view className) {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (kRows[i].className == className) return i;
  return std::nullopt;
}

PluginMakers& PluginMakers::Instance() {
  struct Table {
    PluginMakers makers;
    // The registering functions receive the registry as an argument because they run while Table
    // is still being built. Calling Instance() from inside them would ask for the object that is
    // under construction.
    Table() {
      RegisterServicePlugins(makers);
      RegisterChannelPlugins(makers);
    }
  };
  return wf::Lazy<Table>().makers;
}

// The template overload ends here as well. A second registration under the same name replaces the
// first, so of two makers for one class the later one counts.
void PluginMakers::Add(std::string className, Maker maker) { makers_[std::move(className)] = std::move(maker); }

// The map's std::less<> lets a string_view be looked up without building a std::string. Null means
// that nobody registered the class, so test the result before calling it. The pointer survives
// later additions, because a std::map does not move its entries.
const PluginMakers::Maker* PluginMakers::Find(std::string_view className) const {
  auto it = makers_.find(className);
  return it == makers_.end() ? nullptr : &it->second;
}

}  // namespace game

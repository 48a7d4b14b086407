// Event names shared between the subsystems and the script layer.
#pragma once

namespace game {

// Holds the texts under which senders and listeners meet on the event bus. Each constant converts
// to the std::string that an event or a listener registration takes, and the bus finds listeners
// by that text, not by the constant. Changing a text therefore cuts off any script or other code
// that spells it out, with no compile error, and two constants given the same text would share
// their listeners. The texts must not be empty, since the bus throws on an empty name.
struct EventNameMgr {
  // The text is in mixed case, unlike its constant, so it cannot be derived from the constant's
  // name.
  static constexpr const char* SCREEN_SIZE_CHANGED = "Screen_Size_Changed";
  // Constant and text differ: the key on the bus is "ON_SKILL_CLICK", and a listener added as
  // "SKILL_CLICK" would sit under another name.
  static constexpr const char* SKILL_CLICK = "ON_SKILL_CLICK";
  // The spelling is part of the key; a side that writes the word in another way does not meet this
  // event.
  static constexpr const char* SET_GAME_QUATILY = "SET_GAME_QUATILY";
  static constexpr const char* GUIDE_START = "GUIDE_START";
  static constexpr const char* GUIDE_END = "GUIDE_END";
  static constexpr const char* GUIDE_NEXT = "GUIDE_NEXT";
  static constexpr const char* NPC_HP = "NPC_HP";
  static constexpr const char* USING_SKILL = "USING_SKILL";
  // A name of its own, not a variant of USING_SKILL: listeners of one are not called for the
  // other.
  static constexpr const char* USING_SKILL_END = "USING_SKILL_END";
  static constexpr const char* EV_BE_KILLED = "EV_BE_KILLED";
  static constexpr const char* USING_HETIJI = "USING_HETIJI";
  static constexpr const char* ENEMY_ROUND = "ENEMY_ROUND";
  static constexpr const char* ENTER_FUBEN = "ENTER_FUBEN";
  static constexpr const char* ANGER_COLLECT = "ANGER_COLLECT";
  static constexpr const char* OPEN_PANEL = "OPEN_PANEL";
  static constexpr const char* UPGRADE_LV = "UPGRADE_LV";
  static constexpr const char* RECEIVE_TASK = "RECEIVE_TASK";
  static constexpr const char* MESSAGE_RESPONSE = "MESSAGE_RESPONSE";
  static constexpr const char* ON_CLICK_BOX = "ON_CLICK_BOX";
  static constexpr const char* PLOT_START = "PLOT_START";
  static constexpr const char* PLOT_END = "PLOT_END";
  static constexpr const char* REFRESH_FIGHTUI = "REFRESH_FIGHTUI";
  static constexpr const char* REFRESH_FIGHTDATA = "REFRESH_FIGHTDATA";
  static constexpr const char* PLAYER_UP = "PLAYER_UP";
  static constexpr const char* LOADINGSCENE_OPENWHIRL = "LOADINGSCENE_OPENWHIRL";
  static constexpr const char* NetWork_DISCONNECTED = "NetWork_DISCONNECTED";
  static constexpr const char* SKILL_USING_SUCCESS = "SKILL_USING_SUCCESS";
  static constexpr const char* EV_TANHUANG_UP = "EV_TANHUANG_UP";
  static constexpr const char* EV_TANHUANG_DOWN = "EV_TANHUANG_DOWN";
  static constexpr const char* EV_DAILY_OPEN_ZHUANPAN = "EV_DAILY_OPEN_ZHUANPAN";
  static constexpr const char* EV_DAILY_ZHUANPAN_PLAY_END = "EV_DAILY_ZHUANPAN_PLAY_END";
  static constexpr const char* EV_WILDERNESS_ADVENTURE = "EV_WILDERNESS_ADVENTURE";
  static constexpr const char* EV_WILDERNESS_QUESTION = "EV_WILDERNESS_QUESTION";
  static constexpr const char* ROTEPOINT_GUIDE = "ROTEPOINT_GUIDE";
  static constexpr const char* EV_TEAMFACE_YIJIANQIANGHUA = "EV_TEAMFACE_YIJIANQIANGHUA";
  static constexpr const char* EV_TEAMFACE_FIGHTINGFLOAT = "EV_TEAMFACE_FIGHTINGFLOAT";
  static constexpr const char* EFFECT_DONE = "EFFECT_DONE";
  static constexpr const char* SHOOTEFFECT_DONE = "SHOOTEFFECT_DONE";
  static constexpr const char* CAMERASHOTJUMP_DONE = "CAMERASHOTJUMP_DONE";
  static constexpr const char* MSG_REQUEST_END_UNIT = "MSG_REQUEST_END_UNIT";
  static constexpr const char* MSG_REQUEST_START = "MSG_REQUEST_START";
  static constexpr const char* MSG_REQUEST_END = "MSG_REQUEST_END";
  static constexpr const char* LS_GUIDE = "LS_GUIDE";
  static constexpr const char* LS_GUIDE_LOCK_FUN = "LS_GUIDE_LOCK_FUN";
  static constexpr const char* LS_YAOSHAIZI = "LS_YAOSHAIZI";
  static constexpr const char* LS_HERO = "LS_HERO";
  static constexpr const char* LS_BOSS_SHOW = "LS_BOSS_SHOW";
  static constexpr const char* LS_NPC_TAUNT = "LS_NPC_TAUNT";
  static constexpr const char* LS_STORY = "LS_STORY";
};

}  // namespace game

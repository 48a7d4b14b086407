// The sample player's profile, as a game server would send it: the heroes, the line-up and the entered checkpoint,
// in the shapes the client's data models read. Hero attributes come from the hero table.
using System;
using System.Collections.Generic;
using Wavefall;

namespace JS.Src {

public static class Rows {
  // A table row as column name to text; empty when the row is missing.
  public static Dictionary<string, string> Get(string table, int id) {
    var row = new Dictionary<string, string>();
    var cells = JsDBMgr.GetCsInfo(table, id);
    for (int i = 0; i + 1 < cells.Count; i += 2) row[(string)cells[i]] = (string)cells[i + 1];
    return row;
  }
  public static string Text(Dictionary<string, string> row, string key) {
    string v;
    return row.TryGetValue(key, out v) ? v : "";
  }
  public static float Number(Dictionary<string, string> row, string key) {
    float v;
    return float.TryParse(Text(row, key), System.Globalization.NumberStyles.Float,
                          System.Globalization.CultureInfo.InvariantCulture, out v) ? v : 0;
  }
  public static List<int> Ids(string text) {
    var ids = new List<int>();
    foreach (string part in text.Split(',')) {
      int id;
      if (int.TryParse(part.Trim(), out id) && id > 0) ids.Add(id);
    }
    return ids;
  }
}

public static class SampleProfile {
  public static readonly int[] DefaultTeam = { 101, 102, 103 };
  // The boss fight's team brings the archer, whose shots fly and whose ultimate closes the camera in on the archer.
  public const int BossShowFight = 1041;
  public static readonly int[] BossShowTeam = { 101, 107, 103 };
  public static int[] TeamFor(int checkpoint) { return checkpoint == BossShowFight ? BossShowTeam : DefaultTeam; }
  // In the boss fight the archer has the first grades of its shot (1007) and its follow-up (1008): the follow-up's
  // grade carries the bloom the close-up ends on. Every other skill keeps the neutral grade.
  const int Archer = 107;
  static readonly Dictionary<int, int> ArcherGrades = new Dictionary<int, int> { { 1007, 20070 }, { 1008, 20080 } };
  const int NeutralGrade = 9999999;
  static List<int> GradesFor(int hero, List<int> skills) {
    var grades = new List<int>();
    bool graded = loaded == BossShowFight && hero == Archer;
    foreach (int skill in skills) {
      int grade;
      grades.Add(graded && ArcherGrades.TryGetValue(skill, out grade) ? grade : NeutralGrade);
    }
    return grades;
  }
  // The show-piece's win plays the level-end patrol camera before its result: the template of that name under
  // "Misc/patrolCamera/"; the other fights have none.
  public const int ShowPiece = 1000;
  public static string PatrolFor(int checkpoint) { return checkpoint == ShowPiece ? "arena_win" : ""; }
  // The team of the checkpoint the profile was last loaded for.
  static int loaded;
  public static int[] Team { get { return TeamFor(loaded); } }
  static readonly string[] Attributes = {
    "attack", "phy_def", "mag_def", "hp", "hitrate", "dodge", "destroy", "block", "crit", "anticrit",
    "damage_reflect", "heal_bonus", "damage_bonus", "damage_reduce", "real_damage", "firm", "pure", "stubborn",
    "hitrate_per", "dodge_per", "destory_per", "block_per", "crit_per", "crit_hurt", "anticrit_per"
  };

  static string Quote(string s) { return "\"" + s.Replace("\\", "\\\\").Replace("\"", "\\\"") + "\""; }
  static string Number(float f) { return f.ToString("R", System.Globalization.CultureInfo.InvariantCulture); }
  static string List(List<int> ids) {
    var parts = new List<string>();
    foreach (int id in ids) parts.Add(id.ToString());
    return "[" + string.Join(",", parts) + "]";
  }
  static string Repeat(int value, int count) {
    var parts = new List<string>();
    for (int i = 0; i < count; ++i) parts.Add(value.ToString());
    return "[" + string.Join(",", parts) + "]";
  }

  // One hero as the hero model reads it: level 10, every learned skill at level 1.
  public static string Hero(int id, int location) {
    var row = Rows.Get("heros", id);
    List<int> skills = Rows.Ids(Rows.Text(row, "skills"));
    var keys = new List<string> {
      "\"id\":" + id, "\"NameQty\":" + Quote(Rows.Text(row, "name")), "\"state\":4", "\"lineup\":1", "\"quatily\":2",
      "\"lv\":10", "\"exp\":0", "\"starLevel\":1", "\"soulLevel\":0", "\"soulValue\":0", "\"power\":1000",
      "\"location\":" + location, "\"skillIdList\":" + List(skills), "\"skillLvList\":" + Repeat(1, skills.Count),
      "\"skillStateList\":" + Repeat(1, skills.Count), "\"skillUpLvIDList\":" + List(GradesFor(id, skills)),
      "\"GodEquipAwakenSkillIDs\":[]",
      "\"GodEquipAwakenSkillGradeIDs\":[]", "\"awakenLv\":0"
    };
    foreach (string a in Attributes) {
      string column = a == "destroy" ? "destory" : a;
      keys.Add(Quote(a) + ":" + Number(Rows.Number(row, column)));
    }
    keys.Add("\"anger_initial\":" + Number(Rows.Number(row, "anger_initial")));
    keys.Add("\"anger_max\":" + Number(Rows.Number(row, "anger_max")));
    keys.Add("\"beHurtAnger\":" + Number(Rows.Number(row, "behurtanger")));
    keys.Add("\"anger_growth\":" + Number(Rows.Number(row, "anger_growth")));
    keys.Add("\"atkrange\":" + Number(Rows.Number(row, "atkrange")));
    keys.Add("\"movespeed\":" + Number(Rows.Number(row, "movespeed")));
    return "{" + string.Join(",", keys) + "}";
  }

  public static string Heroes() {
    int[] team = TeamFor(loaded);
    var heroes = new List<string>();
    for (int i = 0; i < team.Length; ++i) heroes.Add(Hero(team[i], i + 1));
    return "{\"heroList\":[" + string.Join(",", heroes) + "]}";
  }

  // The duel is the one fight against another player's team, and so the one fight that can be recorded.
  public const int Duel = 1013;
  public static readonly int[] DuelEnemies = { 104, 105 };
  public static bool FightsAnotherPlayer(int checkpoint) { return checkpoint == Duel; }

  // The other player of the duel, as the server sends it: a real player (type 0) with the heroes it fights with.
  static string Opponent() {
    var heroes = new List<string>();
    for (int i = 0; i < DuelEnemies.Length; ++i) heroes.Add(Hero(DuelEnemies[i], i + 1));
    return "{\"roleId\":2,\"name\":\"对手\",\"icon\":\"\",\"rank\":1,\"lv\":10,\"exp\":0,\"power\":2000," +
           "\"uPower\":2000,\"type\":0,\"devilSkillData\":null,\"heroInfoList\":[" + string.Join(",", heroes) +
           "],\"robotNpcs\":null}";
  }

  public static string Player(int checkpoint) {
    int[] team = TeamFor(checkpoint);
    var slots = new List<string>();
    for (int i = 0; i < team.Length; ++i) slots.Add("{\"location\":" + (i + 1) + ",\"heroID\":" + team[i] + "}");
    string other = FightsAnotherPlayer(checkpoint) ? Opponent() : "null";
    return "{\"ID\":1,\"name\":\"玩家\",\"icon\":null,\"rank\":1,\"lv\":10,\"exp\":0,\"power\":3000,\"uPower\":3000," +
           "\"devilSkillData\":null,\"Fighting\":[" + string.Join(",", slots) + "],\"currentOtherPlayer\":" + other + "}";
  }

  // Both sides of a cross-server arena fight, which reads its teams from the arena model alone.
  public static readonly int[] ArenaEnemies = { 104, 105, 106 };
  static string ArenaSide(int roleId, string name, int[] team) {
    var heroes = new List<string>();
    for (int i = 0; i < team.Length; ++i) heroes.Add(Hero(team[i], i + 1));
    return "{\"roleId\":" + roleId + ",\"name\":" + Quote(name) + ",\"icon\":\"\",\"rank\":1,\"lv\":10,\"exp\":0," +
           "\"power\":3000,\"serviceId\":1,\"serviceName\":\"1\",\"heroGroups\":[" + string.Join(",", heroes) + "]}";
  }
  public static string Arena() {
    return "{\"ourPlayerData\":" + ArenaSide(1, "玩家", DefaultTeam) + ",\"enemyPlayerData\":" +
           ArenaSide(2, "对手", ArenaEnemies) + "}";
  }

  public static string Level(int checkpoint) {
    return "{\"id\":" + checkpoint + ",\"stars\":0,\"surpEnterCount\":3,\"state\":2}";
  }

  // Fills the client's models before a fight.
  public static void Load(int checkpoint) {
    loaded = checkpoint;
    ((CSHeroData)CSGameDataMgr.heroData).LoadData(Heroes());
    ((CSPlayerData)CSGameDataMgr.playerData).LoadData(Player(checkpoint));
    ((CSLevelDate)CSGameDataMgr.levelData).LoadData(Level(checkpoint));
    ((CSArenaInterServiceData)CSGameDataMgr.arenaInterServiceData).LoadData(Arena());
  }
}

}

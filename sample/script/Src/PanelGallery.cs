// The panel gallery: on a plain screen over the login scene, the game's floating panels one after another, each
// with the arguments the game's own screens give it, then pages of the HUD pieces and widgets the screens build
// on. A player steps on with the screen's "next" button; a headless run steps by itself and ends once every
// panel and page has had its turn.
using System;
using System.Collections.Generic;
using Wavefall;

namespace JS.Src {

public class PanelGallery {
  public const int Checkpoint = 1100;
  const int Home = 99;
  const string ScreenPath = "UI/Gallery/Panel_gallery.prefab";
  // Frames each panel has to itself when the gallery steps by itself: the longest of them (the rune title)
  // fades out after 3.1 s.
  const int FramesPerPanel = 100;
  // A screen that has not loaded in this many frames is missing.
  const int ScreenLimitFrames = 300;

  struct Show {
    public FLOAT_TEXT_ID id;
    public int offsetY;
    public object[] args;
    public Show(FLOAT_TEXT_ID id, int offsetY, params object[] args) {
      this.id = id;
      this.offsetY = offsetY;
      this.args = args;
    }
  }

  // Numbers travel with the kinds the panels read: int for counts, levels and keys, uint for reward amounts,
  // float for times, and Vector3 for positions.
  static readonly Show[] Shows = {
    new Show(FLOAT_TEXT_ID.Float_normal, 0, "强化成功，战力提升！"),
    new Show(FLOAT_TEXT_ID.Float_equip_streng, 0, 0, 1, "+12", "攻击 +86", "觉醒：锋刃"),
    new Show(FLOAT_TEXT_ID.Float_equip_refine, 0, 0, 5, "攻击 +5%"),
    new Show(FLOAT_TEXT_ID.Float_equip_streng_master, 0, 3, "攻击+120,防御+80", "攻击+90,防御+60", "攻击+30,防御+20",
             "强化大师", 2092),
    new Show(FLOAT_TEXT_ID.Float_equip_fast_streng, 0, "5", "攻击+120,攻击+150,防御+80,防御+95",
             "攻击+300,攻击+360,防御+200,防御+240,生命+900,生命+1100", "暴击 2 次", "消耗铜钱 12000"),
    new Show(FLOAT_TEXT_ID.Float_hero_attribute, 0, "攻击 +120"),
    new Show(FLOAT_TEXT_ID.Float_hero_shengji, 0),
    new Show(FLOAT_TEXT_ID.Float_hero_wuhun_shengji, 0, "武魂升至 3 级"),
    new Show(FLOAT_TEXT_ID.Float_teamSkill_lei, 0, 3),
    new Show(FLOAT_TEXT_ID.Float_skill_addAttribute, 0, "暴击率 +5%"),
    new Show(FLOAT_TEXT_ID.Float_exchange, 0, "兑换成功：体力 +60"),
    new Show(FLOAT_TEXT_ID.Float_exchange_copper, 0, 10, 3, 125000, 1),
    new Show(FLOAT_TEXT_ID.Float_campfight_buybuff, 0, "攻击鼓舞 +10%"),
    new Show(FLOAT_TEXT_ID.Float_heroStar_up, 0),
    new Show(FLOAT_TEXT_ID.Float_heroStar_step, 0),
    new Show(FLOAT_TEXT_ID.Float_heroStar_active, 0),
    new Show(FLOAT_TEXT_ID.Float_pet_upLv, 0),
    new Show(FLOAT_TEXT_ID.Float_pet_upTrain, 0, "攻击 +35", "防御 +20", "生命 +400"),
    new Show(FLOAT_TEXT_ID.Float_rewards, 0, (uint)2, (uint)500),
    new Show(FLOAT_TEXT_ID.Float_3d_drop_effect, 0, "coin", new Vector3(600, -300, 0), 0.8f,
             new Vector3(320, 240, 0)),
    new Show(FLOAT_TEXT_ID.Float_fight_tip, 0, "首领即将出现，小心！"),
    new Show(FLOAT_TEXT_ID.Float_fight_fuwen, 240, "niubitxt", "diaobaotxt"),
    new Show(FLOAT_TEXT_ID.Float_black_over, 0),
    new Show(FLOAT_TEXT_ID.Float_Team_Put, 0, "攻击 +1200\n", "强化大师 3 级：攻击 +5%", "", "精炼大师 2 级：防御 +3%", "",
             "猛将套装", "攻击+5%,防御+5%,暴击+3%,生命+8%", "桃园结义", "全队攻击 +10%", "铁卫套装", "防御+8%,生命+10%"),
    new Show(FLOAT_TEXT_ID.Float_Fighting_tips, 0, 12000, 13580),
    new Show(FLOAT_TEXT_ID.Float_skill_uieffect, 0, "banner_lieyan"),
  };

  // The pages after the panels, in the order they are shown.
  static readonly GalleryPage[] Pages = {
    new HudPage(), new ModelPage(), new CarouselPage(), new GridPage(), new WidgetsPage(), new CombatPage(),
  };

  readonly bool headless = Scenario.headless();
  object screen;
  object pageHolder;
  GalleryPage page;
  int shown = -1;
  int waited;

  enum Step { WaitHome, Loading, Showing, Done }
  Step step = Step.WaitHome;

  public void ZUpdate() {
    switch (step) {
      case Step.WaitHome:
        if (!SceneMgr.isloading() && SceneMgr.checkPointId() == Home) step = Open();
        break;
      case Step.Loading:
        if (screen != null && GalleryPage.AllLoaded()) step = Next();
        else if (++waited > ScreenLimitFrames) step = Stop(NotLoaded());
        break;
      case Step.Showing:
        ++waited;
        if (page != null) page.Tick(waited);
        if (headless && waited >= (page != null ? page.Frames : FramesPerPanel)) step = Next();
        break;
    }
  }

  Step Open() {
    EDebug.Log("gallery: opening the panel gallery");
    PKJsApi.Screens.Open("gallery");
    waited = 0;
    AssetMgr.LoadAssetAsync(ScreenPath, new Action<object>(OnScreenLoaded));
    GalleryPage.LoadAll();
    return Step.Loading;
  }

  string NotLoaded() {
    if (screen == null) return "the gallery screen " + ScreenPath + " did not load";
    return "a gallery page's template did not load: " + GalleryPage.Missing();
  }

  void OnScreenLoaded(object operation) {
    var template = AssetMgr.GetLoadedAsset(ScreenPath);
    if (template == null) return;  // the wait in Loading reports it
    var made = SceneNodeInstantiate.Instantiate(template);
    SceneNodeHierarchy.ChangeParent(made, ScriptHost.FindGameObject("UI Root"));
    pageHolder = SceneNodeVisitor.FindChild(made, "Page");
    // The fight's 3D-UI layer hangs from the UI root itself, where the HUD managers look for it.
    SceneNodeHierarchy.ChangeParent(SceneNodeVisitor.FindChild(made, "UIBY3D"), ScriptHost.FindGameObject("UI Root"),
                                    true);
    var next = ScriptComponentExtension.AddComponent(SceneNodeVisitor.FindChild(made, "Button_next"),
                                                     "ButtonClickState") as ButtonClickState;
    if (next != null) {
      next.interval_max_time = 3600;  // a held press is one step, not a run of them
      next.set_onClick(new Action<object, bool>(OnNext));
    }
    screen = made;
  }

  void OnNext(object button, bool pressed) {
    if (pressed && step == Step.Showing) step = Next();
  }

  // Each panel and page gets a clear screen: the copper exchange board, for one, stays until it is tapped.
  Step Next() {
    FloatTextMgr.Clear();
    LeavePage();
    if (++shown == Shows.Length + Pages.Length) {
      if (headless) return End();
      shown = 0;  // a player goes round again
    }
    waited = 0;
    if (shown >= Shows.Length) {
      page = Pages[shown - Shows.Length];
      EDebug.Log("gallery: page " + page.Name + " at frame " + JSFlowGameInit.Current.Frames);
      page.Enter(pageHolder);
      return Step.Showing;
    }
    var show = Shows[shown];
    var args = new NativeList();
    foreach (object arg in show.args) args.Add(arg);
    EDebug.Log("gallery: " + show.id + " at frame " + JSFlowGameInit.Current.Frames);
    FloatTextMgr.FloatText((int)show.id, show.offsetY, args);
    return Step.Showing;
  }

  void LeavePage() {
    if (page == null) return;
    page.Leave();
    SceneNodeVisitor.RemoveAllChildren(pageHolder);
    page = null;
  }

  Step End() {
    EDebug.Log("gallery: every panel and page shown");
    PKJsApi.Screens.Close("gallery");
    ScriptHost.RemoveUpdate(this);
    Scenario.FightEnded(Checkpoint, 0, "shown", 0);
    Scenario.Finish();
    return Step.Done;
  }

  Step Stop(string why) {
    ScriptHost.RemoveUpdate(this);
    Scenario.Fail(why);
    return Step.Done;
  }
}

}

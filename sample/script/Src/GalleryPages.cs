// The gallery's pages after the floating panels: the HUD pieces and the widgets the game's screens build on, each
// laid out by a template of its own and driven here through the calls those screens make.
using System;
using System.Collections.Generic;
using Wavefall;

namespace JS.Src {

public abstract class GalleryPage {
  // Every template a page is built from, loaded before the gallery starts; a unit's template finds its model
  // among the loaded assets.
  static readonly string[] Templates = {
    "UI/Gallery/Page_hud.prefab", "UI/Gallery/Page_model.prefab", "UI/Gallery/Page_carousel.prefab",
    "UI/Gallery/Page_grid.prefab", "UI/Gallery/Page_widgets.prefab", HudPage.HeroBar, HudPage.FriendBar,
    HudPage.MonsterBar, HudPage.EliteBar, HudPage.FocusMark, HudPage.CastBar, HudPage.BreakMark, ModelPage.Model,
    "UI/Gallery/Page_combat.prefab", CombatPage.HurtPanel, CombatPage.NumberFonts,
    CombatPage.NumberTemplate, CombatPage.CounterFonts,
  };

  public static void LoadAll() {
    foreach (string path in Templates) AssetMgr.LoadAssetAsync(path);
  }

  public static bool AllLoaded() { return Missing() == null; }

  public static string Missing() {
    foreach (string path in Templates)
      if (AssetMgr.GetLoadedAsset(path) == null) return path;
    return null;
  }

  protected static object Place(string template, object parent) {
    var made = SceneNodeInstantiate.Instantiate(AssetMgr.GetLoadedAsset(template));
    SceneNodeHierarchy.ChangeParent(made, parent);
    return made;
  }

  protected static object Child(object parent, string name) { return SceneNodeVisitor.FindChild(parent, name); }

  protected static object Add(object holder, string type) {
    return ScriptComponentExtension.AddComponent(holder, type);
  }

  public abstract string Name { get; }
  protected abstract string Template { get; }
  // Frames the page has to itself when the gallery steps by itself.
  public virtual int Frames { get { return 180; } }

  public void Enter(object holder) { Build(Place(Template, holder)); }
  protected abstract void Build(object page);
  // Called each frame the page is shown, counting from 1.
  public virtual void Tick(int frame) {}
  public virtual void Leave() {}
}

// HP bars of every kind, the focus marker, a breakable cast filling up and the lock-on marker.
public class HudPage : GalleryPage {
  public const string HeroBar = "Misc/abmisc_3dui/hpbar/HeroHPBar.prefab";
  public const string FriendBar = "Misc/abmisc_3dui/hpbar/FriendHPBar.prefab";
  public const string MonsterBar = "Misc/abmisc_3dui/hpbar/MonsterHPBar.prefab";
  public const string EliteBar = "Misc/abmisc_3dui/hpbar/JingyingMonsterHPBar.prefab";
  public const string FocusMark = "Misc/abmisc_3dui/hpbar/Focus.prefab";
  public const string CastBar = "Misc/abmisc_3dui/Progressbar/Progressbar.prefab";
  public const string BreakMark = "Misc/abmisc_3dui/Progressbar/breakskill.prefab";
  const int CastFrames = 90;

  const float TargetDepth = 10;  // how far in front of the main camera the moving target walks
  const int SweepFrames = 160;   // frames of one walk from one end of the path to the other and back

  Blood[] bars;
  ProgressBar cast;
  Blood follower;
  object page, target, pathLeft, pathRight;

  public override string Name { get { return "HUD bars"; } }
  protected override string Template { get { return "UI/Gallery/Page_hud.prefab"; } }

  protected override void Build(object page) {
    this.page = page;
    // A bar that follows its anchor as a fight's follows a unit's head: the anchor is a scene object of its own,
    // walked along the page's path in the world in front of the camera.
    pathLeft = Child(page, "Path_left");
    pathRight = Child(page, "Path_right");
    target = Child(page, "Target_moving");
    SceneNodeHierarchy.ChangeParent(target, null, false);
    follower = Bar(page, "Slot_moving", MonsterBar);
    if (follower != null) follower.targetTf = target;
    bars = new Blood[] {
      Bar(page, "Slot_hero", HeroBar), Bar(page, "Slot_friend", FriendBar), Bar(page, "Slot_monster", MonsterBar),
      Bar(page, "Slot_elite", EliteBar), follower,
    };
    Place(FocusMark, Child(page, "Slot_elite"));
    var castBar = Place(CastBar, Child(page, "Slot_cast"));
    Place(BreakMark, castBar);
    cast = Add(castBar, "ProgressBar") as ProgressBar;
    if (cast != null) cast.Init(true);
    Add(Child(page, "Lock_on"), "suodingEff");
    Tick(0);
  }

  static Blood Bar(object page, string slot, string template) {
    return Add(Place(template, Child(page, slot)), "Blood") as Blood;
  }

  // The bars lose hit points at their own pace, each change showing the bar again; the cast fills and restarts;
  // the moving target walks to and fro along its path.
  public override void Tick(int frame) {
    float phase = (frame % SweepFrames) / (float)SweepFrames;
    float along = phase < 0.5f ? phase * 2 : 2 - phase * 2;
    Vector3 left = WidgetTools.WorldPosition(pathLeft), right = WidgetTools.WorldPosition(pathRight);
    WidgetTools.SetLocalPosition(target, UI3DWidgetMgr.UIToWorld(left + (right - left) * along, TargetDepth));
    if (frame % 10 == 0)
      for (int i = 0; i < bars.Length; ++i)
        if (bars[i] != null) bars[i].SetHp(Math.Max(0.15f, 1f - (i + 1) * 0.12f - frame * 0.002f * (i + 1)));
    if (cast != null) cast.SetPb((frame % CastFrames) / (float)CastFrames);
  }

  public override void Leave() {
    if (cast != null) cast.Hide();
    SceneNodeHierarchy.ChangeParent(target, page, false);  // goes with the page
  }
}

// A hero's model drawn by the UI stage into the page, turned by dragging, playing its attack.
public class ModelPage : GalleryPage {
  const int Stage = (int)UIModelDisplayType.MDT_Heros;
  const int HeroId = 101;  // the sword hero, whose template is CombatUnit/hero_sword.prefab
  public const string Model = "models/hero_knight.glb";
  UIFBXDisplaySprite display;
  object spin;
  bool shown;

  public override string Name { get { return "3D model"; } }
  protected override string Template { get { return "UI/Gallery/Page_model.prefab"; } }

  protected override void Build(object page) {
    shown = false;
    var texture = Child(page, "Texture_model");
    display = ScriptComponentExtension.GetComponent(texture, "UIFBXDisplaySprite") as UIFBXDisplaySprite;
    spin = Add(texture, "UIDragSpin");
    if (display == null || !display.Bind(Stage)) {
      EDebug.LogError("gallery: the model page has no stage to show");
      return;
    }
    Manager().AttachObject(Stage, HeroId, new Action(OnModel), true);
  }

  static UIModelDisplayMgr Manager() { return UIModelDisplayMgr.Instance() as UIModelDisplayMgr; }

  void OnModel() {
    var manager = Manager();
    if (!manager.IsThere(Stage, HeroId)) return;
    manager.SetTransform(new Vector3(0, -1.1f, 0), new Vector3(0, 150, 0), Stage, HeroId, 1);
    manager.RelationSpin(spin, Stage, HeroId);
    manager.PlayAniamtion(Stage, HeroId, (int)AniType.showidle);
    shown = true;
  }

  public override void Tick(int frame) {
    if (shown && frame == 90)
      Manager().PlayAniamtion(Stage, HeroId, (int)AniType.attack);
  }

  public override void Leave() {
    if (display != null) display.UnBind();
  }
}

// Four pages on a strip: a swipe, two presses of the next button, and a glide back to the first.
public class CarouselPage : GalleryPage {
  const float PageWidth = 300;
  MScrollView view;

  public override string Name { get { return "carousel"; } }
  protected override string Template { get { return "UI/Gallery/Page_carousel.prefab"; } }
  public override int Frames { get { return 300; } }

  protected override void Build(object page) {
    view = Add(Child(page, "Strip"), "MScrollView") as MScrollView;
    if (view == null) return;
    view.MoveDistanceUnit = PageWidth;
    view.Size = 4;
    view.MoveSumTime = 0.6f;
  }

  public override void Tick(int frame) {
    if (view == null) return;
    switch (frame) {
      case 50:  // a swipe to the left shows the next page
        view.OnDrag(new Vector3(-4, 0, 0));
        view.OnPress();
        break;
      case 110:
      case 170:
        view.MoveRight();
        break;
      case 230:
        view.SetTargePosition(0, true);
        break;
    }
  }
}

// A thousand numbered items in two columns, held by fourteen recycled cells, scrolled from top to bottom.
public class GridPage : GalleryPage {
  const int Items = 1000;
  const int Columns = 2;
  const int Rows = Items / Columns;
  const int RowsInView = 5;
  const int RowsPerFrame = 4;
  const int StartFrame = 20;
  MUIWrapContent grid;
  object panel;

  public override string Name { get { return "recycling grid"; } }
  protected override string Template { get { return "UI/Gallery/Page_grid.prefab"; } }
  public override int Frames { get { return StartFrame + Rows / RowsPerFrame + 40; } }

  protected override void Build(object page) {
    panel = ScriptComponentExtension.GetComponent(Child(page, "Panel_list"), "UIPanel");
    grid = Add(Child(page, "Grid"), "MUIWrapContent") as MUIWrapContent;
    if (grid == null) return;
    grid.cellWidth = 140;
    grid.cellHeight = 40;
    grid.LieShu = Columns;
    grid.minIndex = 1 - Rows;
    grid.maxIndex = 0;
    grid.set_onInitializeItem(new Action<object, int, int>(OnItem));
  }

  // Rows count down from 0, so row r's cells hold the numbers 1 - 2r and 2 - 2r.
  static void OnItem(object item, int wrapIndex, int realIndex) {
    var label = SceneNodeVisitor.FindChild(item, "Label");
    var number = ScriptComponentExtension.GetComponent(label, "RollNumber") as RollNumber;
    if (number == null) number = ScriptComponentExtension.AddComponent(label, "RollNumber") as RollNumber;
    if (number == null) return;
    int n = -realIndex * Columns + wrapIndex % Columns + 1;
    number.MoveTo(0f, n, n);
  }

  public override void Tick(int frame) {
    if (grid == null || panel == null || frame < StartFrame) return;
    int moved = (frame - StartFrame) * RowsPerFrame;
    if (moved < Rows - RowsInView) grid.TopByIndex(RowsPerFrame, Rows, RowsInView, panel);
  }
}

// A typewriter line, a counting number, a held button that repeats, a frame animation, a shine sweeping over a
// panel, a sprite sheet playing and a panel brought forward.
public class WidgetsPage : GalleryPage {
  const int AxialX = 0;  // the shine runs across, left to right

  ButtonClickState button;
  RollNumber repeats;
  object cardA;
  int count;

  public override string Name { get { return "small widgets"; } }
  protected override string Template { get { return "UI/Gallery/Page_widgets.prefab"; } }
  public override int Frames { get { return 240; } }

  protected override void Build(object page) {
    count = 0;
    var writer = Add(Child(page, "Label_write"), "LabelWriteEffect") as LabelWriteEffect;
    if (writer != null) writer.Play("[FFD659]打字机[-]：文字一个接一个地出现，颜色标记不占时间。", 0.05f);
    var roll = Add(Child(page, "Label_roll"), "RollNumber") as RollNumber;
    if (roll != null) roll.MoveTo(2f, 0, 98765);
    repeats = Add(Child(page, "Label_repeat"), "RollNumber") as RollNumber;
    button = Add(Child(page, "Button_repeat"), "ButtonClickState") as ButtonClickState;
    if (button != null) {
      button.strNormal = "panel_back";
      button.strPress = "title_back";
      button.set_onClick(new Action<object, bool>(OnRepeat));
    }
    var frames = Add(Child(page, "Sprite_frames"), "UIFrameAni") as UIFrameAni;
    if (frames != null) frames.spacetime = 0.15f;
    var shine = Add(Child(Child(page, "Sprite_shine"), "Texture_shine"), "UIUVAni") as UIUVAni;
    if (shine != null) {
      shine.axial = AxialX;
      shine.time = 0.8f;
      shine.gapTime = 0.6f;
    }
    var sheet = Add(Child(page, "Texture_sheet"), "UvTexAnimator") as UvTexAnimator;
    if (sheet != null) sheet.fps = 12;
    cardA = Child(page, "Panel_cardA");
  }

  void OnRepeat(object go, bool pressed) {
    if (!pressed || repeats == null) return;
    ++count;
    repeats.MoveTo(0f, count, count);
  }

  public override void Tick(int frame) {
    if (button != null && frame == 40) button.OnPress(true);  // held down: the first repeat after 0.5 s
    if (button != null && frame == 160) button.OnPress(false);
    if (frame == 120) {
      var depth = Add(cardA, "UIPnl") as UIPnl;
      var datas = new NativeList();
      datas.Add(23);
      if (depth != null) depth.SetData(datas);
    }
  }
}

// Floating combat numbers of every kind over seven spots, buff icons stacking, and the damage counter summing a
// team skill's aura combo, counting it up and shrinking away. The numbers live on the 3D-UI layer that the
// gallery's screen hangs from the UI root, as a fight's, and keep their world point on screen through the screen's
// main camera.
public class CombatPage : GalleryPage {
  public const string LayerPath = "UI Root/UIBY3D";
  public const string HurtPanel = "UI/CombatUI/CombatHurtCount/Panel_hurt.prefab";
  public const string NumberFonts = "Font/NumFonts.prefab";
  public const string NumberTemplate = "Font/DamageText.prefab";
  public const string CounterFonts = "Font/Combat_sum_hurt.prefab";
  const string SkillUsed = "SKILL_USING_SUCCESS";
  const int AuraUnitId = 9000002;  // the unit whose aura hits count for a team skill of type 3
  const int AuraTeamSkill = 3;
  const int TeamSkillFun = 2;
  const float SpotDepth = 10;  // how far in front of the main camera the spots stand
  const int NumberEvery = 18;  // frames between two numbers of one spot
  const int LastNumberFrame = 250;
  const int ComboSpot = 2;
  const int ComboStart = 20;
  const int ComboEnd = 130;

  struct Spot {
    public bool hero;
    public LabelType[] kinds;
    public Spot(bool hero, params LabelType[] kinds) {
      this.hero = hero;
      this.kinds = kinds;
    }
  }

  // One spot a column of the page; the kinds take turns. Dodge, resist and the like are words of the font.
  static readonly Spot[] Spots = {
    new Spot(false, LabelType.Normal),
    new Spot(false, LabelType.Crit, LabelType.Withstand),
    new Spot(false, LabelType.SkillNormal, LabelType.SkillCrit),
    new Spot(false, LabelType.AddBlood, LabelType.AddRage, LabelType.ReduceRage),
    new Spot(false, LabelType.Dodge, LabelType.AddHurt, LabelType.Resist, LabelType.Kills, LabelType.shield),
    new Spot(true, LabelType.Normal, LabelType.Crit, LabelType.Withstand, LabelType.ReduceRage, LabelType.AddHurt),
  };
  // The last spot shows a buff's icons stacked downwards, and a state word popping.
  static readonly string[] BuffIcons = { "burn", "stun" };

  object[] anchors;
  object aura;
  SkillHurtShow counter;
  int combo;

  public override string Name { get { return "combat numbers"; } }
  protected override string Template { get { return "UI/Gallery/Page_combat.prefab"; } }
  public override int Frames { get { return 300; } }

  protected override void Build(object page) {
    combo = 0;
    HeadUpBloodMgr.Init();
    anchors = new object[Spots.Length + 1];
    for (int i = 0; i < anchors.Length; ++i) anchors[i] = Child(page, "Anchor_" + i);
    var unit = Add(Child(page, "Unit_aura"), "CombatEntity") as CombatEntity;
    if (unit != null) unit.id = AuraUnitId;
    aura = unit;
    counter = new SkillHurtShow();
    counter.OnAwake(Place(HurtPanel, Child(page, "Counter")));
  }

  // A spot's world point: the page's anchor on screen, some way in front of the camera.
  Vector3 WorldOf(int spot) {
    return UI3DWidgetMgr.UIToWorld(WidgetTools.WorldPosition(anchors[spot]), SpotDepth);
  }

  void Number(int spot, LabelType kind, string value) {
    HeadUpBloodMgr.AddBlood(spot < Spots.Length && Spots[spot].hero, value, (int)kind, WorldOf(spot), spot + 1, false,
                            0);
  }

  void Icons(int spot) {
    for (int i = 0; i < BuffIcons.Length; ++i)
      HeadUpBloodMgr.AddBlood(false, BuffIcons[i], (int)(i == 0 ? LabelType.buff : LabelType.debuff), WorldOf(spot),
                              spot + 1, true, i);
    HeadUpBloodMgr.AddBlood(false, "niubitxt", (int)LabelType.BuffState, WorldOf(spot), spot + 1, true, 0);
  }

  public override void Tick(int frame) {
    if (frame >= 10 && frame <= LastNumberFrame && frame % NumberEvery == 10 % NumberEvery) {
      int turn = (frame - 10) / NumberEvery;
      for (int i = 0; i < Spots.Length; ++i) {
        if (i == ComboSpot && frame <= ComboEnd) continue;  // the combo's hits have the spot to themselves
        var kinds = Spots[i].kinds;
        var kind = kinds[turn % kinds.Length];
        Number(i, kind, kind == LabelType.Dodge ? "" + (turn / kinds.Length % 5 + 1) : "" + (120 + (turn * 397 + i * 131) % 2400));
      }
      if (turn % 3 == 0) Icons(Spots.Length);
    }
    if (frame == 100)  // three hits at once: the spot shows them a tenth of a second apart
      for (int i = 0; i < 3; ++i) Number(0, LabelType.Normal, "" + (300 + i * 75));
    Combo(frame);
  }

  // A team skill's aura hits five times a second; the counter starts counting when the skill ends, and the late
  // call brings in what the aura dealt since, so the count speeds up to the new total before it pops and shrinks.
  void Combo(int frame) {
    if (counter == null) return;
    if (frame == ComboStart) ZEventCenter.DispatchEvent(new ZEvent(SkillUsed, AuraTeamSkill, TeamSkillFun));
    if (frame >= ComboStart && frame <= ComboEnd && frame % 6 == 2) {
      int hurt = 640 + (combo++ * 211) % 900;
      counter.AddSkillHurt(aura, null, hurt);
      Number(ComboSpot, LabelType.SkillNormal, "" + hurt);
    }
    if (frame == 80) counter.Play(null, AuraTeamSkill, 0);
    if (frame == 140) counter.Play(aura, AuraTeamSkill, 1);
  }

  public override void Leave() {
    if (counter != null) counter.OnDestroy();
    counter = null;
    HeadUpBloodMgr.Clear();
    // The numbers still on the layer go as a fight's go with its scene.
    SceneNodeVisitor.RemoveAllChildren(ScriptHost.FindGameObject(LayerPath + "/HeadUpBlood"));
  }
}

}

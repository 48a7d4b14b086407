// A fight HUD over the arena: a main camera looking at the ground, the UI root with its event camera and the 3D-UI
// layer's parents, the HUD templates served as loaded assets, and a link that finds heroes by id.
#pragma once

#include <unistd.h>

#include <map>
#include <memory>
#include <string>

#include "combat/units/combat_link.h"
#include "core/event_bus.h"
#include "fight/fight_assets.h"
#include "platform/assets/asset_bundle.h"
#include "platform/assets/bundle_archive.h"
#include "platform/assets/stored_types.h"
#include "platform/base/files.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_template.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_font.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_types.h"
#include "platform/widgets/ui_widget.h"
#include "presentation/asset_go_list.h"
#include "support/arena_fixture.h"

namespace game::testing {

// The sample's UI atlas as the bundle the sample's UI templates depend on, open for as long as it is held, so that
// the sample's own templates find the atlas they name.
inline std::shared_ptr<wf::AssetBundle> OpenSampleAtlas() {
  wf::RegisterStoredTypes();
  std::vector<wf::BundleEntry> entries;
  for (const char* name : {"UI/Atlas/common.atlas", "UI/Atlas/common.png"}) {
    auto bytes = wf::ReadFile(std::string(WF_ART_DIR) + "/" + name);
    if (!bytes) throw wf::Error(std::string("the sample's art lacks ") + name);
    entries.push_back({name, {bytes->begin(), bytes->end()}});
  }
  // The process id keeps test programs that run side by side from writing the same bundle. A
  // second call in one process writes the same path again.
  const std::string path = ::testing::TempDir() + "/sample_atlas_" + std::to_string(::getpid()) + ".uab";
  wf::WriteBundle(path, entries);
  return wf::AssetBundle::LoadFromFile(path);
}

class HudLink : public ArenaLink {
 public:
  wf::Ref<CombatEntity> GetHeroByID(std::int32_t id) override {
    // An entry of `heroes` may be empty or gone, hence the test of `h` before its id. An unknown
    // id gives an empty reference, not an error.
    for (auto& h : heroes)
      if (h && h->id == id) return h;
    return {};
  }
};

class HudTest : public ArenaTest {
 protected:
  std::map<std::string, wf::Ref<wf::Object>> assets;                // load path -> what the asset manager holds
  std::map<std::string, std::function<void(wf::Object*)>> pending;  // loads held back by `holdLoads`
  bool holdLoads = false;
  // These two lists own what the helpers hand out as raw pointers; `assets` above only refers to
  // it. Holding each item by unique_ptr keeps those pointers valid as the lists grow.
  std::vector<std::unique_ptr<wf::UIFont>> fonts;
  std::vector<std::unique_ptr<wf::TemplateAsset>> templates;
  wf::Camera* camera = nullptr;
  wf::SceneObject* uiRoot = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    auto owned = std::make_unique<HudLink>();
    // ArenaTest::SetUp has already made a link. Its driver is carried over, and `link` is pointed
    // at the new object before ownership moves to CombatLink, because `owned` is empty after the
    // move.
    owned->driver = link->driver;
    link = owned.get();
    CombatLink::Install(std::move(owned));
    wf::RegisterWidgetTypes();
    wf::Screen::SetSize(1280, 720);
    auto* cam = wf::SceneObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0, 6, -10});
    cam->transform().set_eulerAngles({25, 0, 0});
    camera = cam->AddComponent<wf::Camera>();
    uiRoot = wf::SceneObject::Create("UI Root");
    uiRoot->AddComponent<wf::UIRoot>()->manualHeight = 720;
    Child(uiRoot, "Camera")->AddComponent<wf::UICamera>();
    wf::SceneObject* layer = Child(uiRoot, "UIBY3D");
    for (const char* name : {"Blood", "Progress", "HeadUpBlood"}) Child(layer, name)->AddComponent<wf::UIPanel>();
    MakeTemplates();
    // Installs two ways to load: one hands the object to a callback, the other returns it.
    // `holdLoads` holds back only the first. Both look in `assets` at the moment of delivery, so a
    // test may add templates later, and both capture `this`, so they are usable only while the
    // fixture lives.
    FightAssets::Install({[this](const std::string& path, FightAssets::OnLoaded done) {
                            if (holdLoads) {
                              pending[path] = std::move(done);
                              return;
                            }
                            done(Loaded(path));
                          },
                          [this](const std::string& path) { return Loaded(path); }});
  }

  // Null both for a path that was not registered and for an object destroyed since.
  wf::Object* Loaded(const std::string& path) {
    auto it = assets.find(path);
    return it == assets.end() ? nullptr : it->second.Alive();
  }
  template <class T>
  T* Loaded(const std::string& path) {
    // The cast gives null for a missing asset and for one that isn't a scene object, so both end
    // in a null result.
    auto* object = dynamic_cast<wf::SceneObject*>(Loaded(path));
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Delivers a load that was held back, with what `assets` holds now, not at the time of the
  // request. A path with nothing pending fails the test but returns only from this helper.
  void Release(const std::string& path) {
    auto it = pending.find(path);
    ASSERT_NE(it, pending.end()) << path;
    // The callback is taken out and its entry erased before it runs, since it may ask for another
    // load, and with `holdLoads` on that writes to `pending` again.
    auto done = std::move(it->second);
    pending.erase(it);
    done(Loaded(path));
  }

  static wf::SceneObject* Child(wf::SceneObject* parent, const std::string& name) {
    auto* o = wf::SceneObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    return o;
  }
  template <class W>
  static W* Widget(wf::SceneObject* parent, const std::string& name) {
    return Child(parent, name)->AddComponent<W>();
  }
  // A template the asset manager holds under its load path, from its JSON text.
  wf::TemplateAsset* Template(const std::string& path, const std::string& json) {
    auto t = std::make_unique<wf::TemplateAsset>();
    t->source = wf::SceneTemplate::Parse(json, path);
    t->name = t->source->name();
    templates.push_back(std::move(t));
    // Registering a path again redirects it; the earlier template stays owned by the fixture.
    assets[path] = wf::Ref<wf::Object>(templates.back().get());
    return templates.back().get();
  }
  // Pastes the pieces together as JSON text without escaping, so a name must be free of quotes,
  // and the caller joins several components or children with commas. Node("a", Label()) gives
  // {"name": "a", "components": [{"type": "UILabel"}], "children": []}.
  static std::string Node(const std::string& name, const std::string& components = "",
                          const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [)" + components + R"(], "children": [)" + children + "]}";
  }
  static std::string Sprite(const std::string& fields = "") {
    return R"({"type": "UISprite", "fields": {)" + fields + "}}";
  }
  static std::string Label() { return R"({"type": "UILabel"})"; }
  wf::UIFont* Font(const std::string& name) {
    fonts.push_back(std::make_unique<wf::UIFont>());
    fonts.back()->name = name;
    return fonts.back().get();
  }

  void MakeTemplates() {
    for (const char* bar : {"FriendHPBar", "HeroHPBar", "JingyingMonsterHPBar", "MonsterHPBar"})
      Template(std::string("Misc/abmisc_3dui/hpbar/") + bar + ".prefab",
               Node(bar, "",
                    Node("Obj_HP_go", "", Node("HPFG", Sprite(R"("type": 2)")) + "," + Node("dutytype", Sprite()))));
    Template("Misc/abmisc_3dui/hpbar/Focus.prefab", Node("Focus", Sprite()));
    Template("Misc/abmisc_3dui/Progressbar/Progressbar.prefab",
             Node("Progressbar", "", Node("PBFG", Sprite(R"("type": 2)"))));
    Template("Misc/abmisc_3dui/Progressbar/breakskill.prefab", Node("breakskill", Sprite()));
    Template("Font/DamageText.prefab", Node("DamageText", "", Node("Label", Label()) + "," + Node("Sprite", Sprite())));
    std::vector<std::string> names;
    // The empty kind yields the bare side name, so the loops add six: benren, benrenbaoji,
    // benrenputong and the same three for duidi. With the five below the list has eleven fonts.
    for (std::string side : {"benren", "duidi"})
      for (std::string kind : {"", "baoji", "putong"}) names.push_back(side + kind);
    for (const char* name : {"gedang", "jiaxue", "wenzi", "jianu", "jinengbaoji"}) names.push_back(name);
    FontList("Font/NumFonts.prefab", "NumFonts", names);
    FontList("Font/Combat_sum_hurt.prefab", "Combat_sum_hurt", {"damage", "healing"});
  }
  // A font list as the asset manager holds one: a scene object kept out of sight, its entries carrying fonts.
  void FontList(const std::string& path, const std::string& name, const std::vector<std::string>& names) {
    auto* holder = wf::SceneObject::Create(name);
    holder->SetActive(false);
    wf::DontDestroyOnLoad(holder);
    auto* list = holder->AddComponent<AssetGOList>();
    for (const std::string& n : names) {
      auto* entry = Child(holder, n);
      entry->AddComponent<wf::UILabel>()->set_bitmapFont(Font(n));
      list->goList.emplace_back(entry);
    }
    assets[path] = wf::Ref<wf::Object>(holder);
  }

  // A unit with a head point 2 units above its feet.
  template <class T = CombatEntity>
  T* HudUnit(const std::string& name, UnitCamp camp, wf::Vector3 at, UnitType type = UnitType::Monster) {
    T* u = Unit<T>(name, camp, at, false);
    u->set_unitType(type);
    auto* head = wf::SceneObject::Create("headpoint");
    head->transform().SetParent(&u->transform(), false);
    head->transform().set_localPosition({0, 2, 0});
    return u;
  }
  // Drops the depth that the camera returns in z, so the result lies in the plane of the screen.
  wf::Vector3 ScreenOf(wf::Vector3 world) const {
    wf::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y, 0};
  }
  static float Now() { return wf::Clock::Instance().time(); }
  // Whole frames at 30 a second, rounded up: 1.05 s is 31.5, so 32 frames. The 1e-3 taken off
  // first stops a rounding error just above a whole number from adding a frame; 0.1 s stays at 3.
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 30 - 1e-3f))); }

  // Names of the events of one kind heard, with their first argument.
  struct Heard {
    std::vector<std::int32_t> args;
    void On(ZEvent& ev) { args.push_back(ev.arg.ToInt()); }
  };
  // Binds the address of `heard`, so it must live as long as such events can be sent.
  void Hear(const char* name, Heard& heard) {
    ZEventCenter::AddEventListener(name, EventFunc<ZEvent>::Bind<&Heard::On>(&heard));
  }
};

}  // namespace game::testing

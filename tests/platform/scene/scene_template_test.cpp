/*
 * Checks that object trees built from JSON text come out as written, and that saved preferences
 * read back with their kinds. Parse holds keys, component types and field values against the type
 * descriptions; Instantiate then creates the tree, fills the fields ahead of Awake and turns
 * references into pointers. A bad type or value therefore fails in Parse, while a path or name
 * that leads nowhere fails in Instantiate. Mover carries the field kinds under test. The
 * preferences test stands apart and goes through a file in the temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "platform/scene/preferences.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_template.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

enum class Team { Red = 1, Blue = 2 };

struct Mover : Component {
  float speed = 0;
  // Held as a plain int; the description gives the field the Team type, so a template's "Blue"
  // arrives as 2.
  std::int32_t team = 0;
  std::string label;
  Ref<Transform> target;
  Ref<Component> partner;
  std::vector<Ref<Object>> crew;
  // Starts at -1, a value no template here gives; Awake would leave 0 in it if the fields were
  // filled afterwards.
  float speedAtAwake = -1;
  void Awake() override { speedAtAwake = speed; }
  const TypeInfo* GetTypeInfo() const override { return Lazy<Types>().mover; }

  struct Types {
    // Must stay declared before mover: members are initialized in declaration order, and Describe
    // is handed this pointer.
    const TypeInfo* team = &EnumBuilder("Team").Entry("Red", 1).Entry("Blue", 2).info();
    const TypeInfo* mover = Describe(team);
    static const TypeInfo* Describe(const TypeInfo* team) {
      TypeBuilder<Mover> b("Mover");
      b.Field("speed", &Mover::speed).Field("team", &Mover::team).Field("label", &Mover::label);
      b.Field("target", &Mover::target).Field("partner", &Mover::partner).Field("crew", &Mover::crew);
      // the enumeration field names its type so that a template may use names
      const_cast<FieldInfo*>(b.info().FindField("team"))->type = team;
      return &b.info();
    }
  };
};

class Templates : public testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    // Called for its effect: building the descriptions makes the name Mover known to Parse, and
    // nothing earlier in these tests does it.
    Lazy<Mover::Types>();
  }
};

// A ref path starts below the root, so Arm/Hand leaves out Hero. Partner names a disabled Mover on
// an inactive object, which must be found all the same.
const char* kHero = R"({
  "name": "Hero", "tag": "Player", "position": [1, 0, 2], "rotation": [0, 90, 0],
  "components": [{"type": "Mover", "fields": {"speed": 2.5, "team": "Blue", "label": "lead",
                   "target": {"ref": "Arm/Hand"}, "partner": {"ref": "Arm", "component": "Mover"}}}],
  "children": [{"name": "Arm", "active": false, "components": [{"type": "Mover", "enabled": false}],
                "children": [{"name": "Hand"}]}]
})";

TEST_F(Templates, InstantiateFillsFieldsBeforeAwakeAndResolvesInnerReferences) {
  auto hero = SceneTemplate::Parse(kHero, "hero.json");
  SceneObject* o = Instantiate(*hero);
  EXPECT_EQ(o->name(), "Hero(Clone)");
  EXPECT_EQ(o->tag(), "Player");
  auto* m = o->GetComponent<Mover>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->speedAtAwake, 2.5f);
  EXPECT_EQ(m->team, 2);
  EXPECT_EQ(m->label, "lead");
  EXPECT_EQ(m->target.Alive(), o->transform().Find("Arm/Hand"));
  auto* arm = o->transform().Find("Arm");
  EXPECT_FALSE(arm->gameObject().activeSelf());
  EXPECT_EQ(m->partner.Alive(), arm->gameObject().GetComponent<Mover>());
  EXPECT_FALSE(arm->gameObject().GetComponent<Mover>()->enabled());
  EXPECT_NEAR(o->transform().eulerAngles().y, 90, 1e-3);

  SceneObject* copy = Instantiate(*o);
  auto* cm = copy->GetComponent<Mover>();
  EXPECT_EQ(copy->name(), "Hero(Clone)(Clone)");
  EXPECT_FLOAT_EQ(cm->speed, 2.5f);
  EXPECT_EQ(cm->target.Alive(), copy->transform().Find("Arm/Hand"));  // remapped into the copy
  EXPECT_EQ(cm->partner.Alive(), copy->transform().Find("Arm")->gameObject().GetComponent<Mover>());
  EXPECT_NE(cm->target.Alive(), m->target.Alive());
}

TEST_F(Templates, BrokenTemplatesNameTheFileAndTheFault) {
  struct Case {
    const char* json;
    const char* says;
  } cases[] = {
      {"{", "bad.json"},
      {R"({"components": [{"type": "Nope"}]})", "unknown component type Nope"},
      {R"({"components": [{"type": "Mover", "fields": {"speeed": 1}}]})", "no field speeed"},
      {R"({"components": [{"type": "Mover", "fields": {"speed": "fast"}}]})", "expected a number"},
      {R"({"components": [{"type": "Mover", "fields": {"team": "Green"}}]})", "no value named Green"},
      {R"({"layer": 40})", "0 to 31"},
      {R"({"colour": 1})", "unknown key"},
  };
  for (const auto& c : cases) {
    // The message has to be read, so the exception is caught by hand; ADD_FAILURE reports a text
    // that was accepted and lets the loop go on to the next case.
    try {
      SceneTemplate::Parse(c.json, "bad.json");
      ADD_FAILURE() << c.json;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  auto dangling = SceneTemplate::Parse(
      R"({"name": "D", "components": [{"type": "Mover", "fields": {"target": {"ref": "Gone"}}}]})", "d.json");
  EXPECT_THROW(Instantiate(*dangling), Error);
  EXPECT_EQ(SceneObject::Find("D(Clone)"), nullptr);  // nothing half-made is left behind
}

// Stands for an object that lives outside any tree and is known by name.
struct Badge : Object {};
// An unknown name gives null, which Instantiate turns into an Error. Lazy returns the same Badge
// at each call, so pointers can be compared.
Object* FindBadge(std::string_view name) { return name == "gold" ? &Lazy<Badge>() : nullptr; }

TEST_F(Templates, AListTakesPlacesAndComponentsAndANamedObjectIsLookedUpByItsKind) {
  SetTemplateNameLookup("badge", &FindBadge);
  auto crew = SceneTemplate::Parse(R"({"name": "Crew", "components": [{"type": "Mover", "fields": {
      "crew": [{"ref": "A"}, {"ref": "B", "component": "Mover"}, {"badge": "gold"}], "partner": {"badge": "gold"}}}],
      "children": [{"name": "A"}, {"name": "B", "components": [{"type": "Mover"}]}]})",
                                   "crew.json");
  SceneObject* o = Instantiate(*crew);
  auto& m = *o->GetComponent<Mover>();
  ASSERT_EQ(m.crew.size(), 3u);
  // Without a component name the ref gives the SceneObject in an Object field, where a Transform
  // field such as target gets the Transform.
  EXPECT_EQ(m.crew[0].Raw(), &o->transform().Find("A")->gameObject());
  EXPECT_EQ(m.crew[1].Raw(), o->transform().Find("B")->gameObject().GetComponent<Mover>());
  EXPECT_EQ(m.crew[2].Raw(), &Lazy<Badge>());
  EXPECT_FALSE(m.partner) << "a named object that does not fit the field leaves it empty";

  for (const char* bad :
       {R"({"name": "X", "components": [{"type": "Mover", "fields": {"crew": [{"badge": "tin"}]}}]})",
        R"({"name": "X", "components": [{"type": "Mover", "fields": {"crew": [{"medal": "x"}]}}]})",
        R"({"name": "X", "components": [{"type": "Mover", "fields": {"crew": [{"ref": "Gone"}]}}]})"}) {
    // Parse has to accept all three, as it stands outside the throw check: an unknown badge, a
    // kind without a lookup and a missing path come to light when the tree is built.
    auto t = SceneTemplate::Parse(bad, "x.json");
    EXPECT_THROW(Instantiate(*t), Error) << bad;
  }
  EXPECT_EQ(SceneObject::Find("X(Clone)"), nullptr);
}

TEST_F(Templates, PreferencesKeepKindsAcrossASave) {
  std::string path = ::testing::TempDir() + "wf_prefs.json";
  // A file left by an earlier run would already hold the keys and break the first check.
  std::remove(path.c_str());
  auto& prefs = Preferences::Instance();
  prefs.Open(path);
  EXPECT_FALSE(prefs.HasKey("GAMEIN_TIME"));
  prefs.SetInt("GAMEIN_TIME", 3);
  prefs.SetFloat("volume", 0.5f);
  prefs.SetString("CurrentVersion", "1.0.2");
  prefs.SetString("FLOW_a", "x");
  prefs.DeleteKey("FLOW_a");
  prefs.Save();
  Application::Reset();
  auto& again = Preferences::Instance();
  again.Open(path);
  EXPECT_EQ(again.GetInt("GAMEIN_TIME"), 3);
  EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.5f);
  EXPECT_EQ(again.GetString("CurrentVersion"), "1.0.2");
  EXPECT_FALSE(again.HasKey("FLOW_a"));
  EXPECT_EQ(again.GetInt("CurrentVersion", -1), -1);  // another kind reads as the fallback
  { std::ofstream(path) << "{broken"; }
  // The temporary stream has closed by now, so the broken text is on disk in full.
  try {
    again.Open(path);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
  }
}

}  // namespace
}  // namespace wf

// The camera-shot data as scripts see it: the trigger file's look-up, the first-step id of a shot, and the
// camera-shot description messages, each an object whose properties are the message's fields.
#include "bindings/bindings.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "presentation/camera_ani_cfg_mgr.h"
#include "presentation/camera_shot.pb.h"
#include "presentation/camera_shot_mgr.h"

namespace game::bindings {
namespace {

// Holds the script type description of one message type. The Fields constructor fills the slot and
// MessageBox<M>::GetTypeInfo reads it, so it is null until that message has been registered.
template <class M>
struct MessageType {
  const wf::TypeInfo* info = nullptr;
};

// A message for scripts: one made by a script owns its message; one reached through a repeated field shares its
// root, so the element lives as long as any script holds it.
template <class M>
class MessageBox : public wf::Object {
 public:
  // The shared_ptr<void> still destroys the message as an M, since it keeps the deleter it was
  // made with. message_ is set from root_, so root_ has to be declared first.
  MessageBox() : root_(std::make_shared<M>()), message_(static_cast<M*>(root_.get())) {}
  // For an element inside a larger message: root keeps the whole tree alive, and message points to
  // a part of it that this box does not own by itself.
  MessageBox(std::shared_ptr<void> root, M* message) : root_(std::move(root)), message_(message) {}
  const wf::TypeInfo* GetTypeInfo() const override { return wf::Lazy<MessageType<M>>().info; }
  // Returns a changeable message even from a const box, as const covers the box and not the
  // message it points to. The getters rely on this, since they receive a const self.
  M& message() const { return *message_; }
  const std::shared_ptr<void>& root() const { return root_; }

 private:
  std::shared_ptr<void> root_;
  M* message_;
};

// The cast is unchecked: self must point to a MessageBox of exactly this M, which holds as long as
// a field is used only on objects of the type it was registered for.
template <class M>
M& Of(const void* self) {
  return static_cast<const MessageBox<M>*>(self)->message();
}

// Field accessors by the generated classes' member functions.
template <class M>
class Fields {
 public:
  // The stored pointer is used long after this object is gone, because RegisterPresentation makes
  // each Fields as a temporary. builder_.info() therefore has to refer to a description that
  // outlives the builder.
  explicit Fields(const char* name) : builder_(name) { wf::Lazy<MessageType<M>>().info = &builder_.info(); }

  // Get and Set are template arguments, so the two lambdas need no captures. Int<&AM::id,
  // &AM::set_id>("id") reads with message().id() and writes with message().set_id(...).
  template <auto Get, auto Set>
  Fields& Int(const char* name) {
    return Add(
        name, wf::ValueKind::Int, [](const void* self) { return wf::Value((Of<M>(self).*Get)()); },
        [](void* self, const wf::Value& v) { (Of<M>(self).*Set)(v.ToInt()); });
  }
  template <auto Get, auto Set>
  Fields& Float(const char* name) {
    return Add(
        name, wf::ValueKind::Float, [](const void* self) { return wf::Value((Of<M>(self).*Get)()); },
        [](void* self, const wf::Value& v) { (Of<M>(self).*Set)(v.ToFloat()); });
  }
  // Takes the mutable accessor in place of a setter: protobuf's string setters accept several
  // argument types, so their address does not name one single function. Writing assigns through
  // the std::string pointer that the accessor returns.
  template <auto Get, auto Mutable>
  Fields& Text(const char* name) {
    return Add(
        name, wf::ValueKind::Text, [](const void* self) { return wf::Value((Of<M>(self).*Get)()); },
        [](void* self, const wf::Value& v) { *(Of<M>(self).*Mutable)() = v.ToText(); });
  }
  // A repeated message field: read as an array of element objects; written from such an array (copies).
  template <class E, google::protobuf::RepeatedPtrField<E>* (M::*Mutable)()>
  Fields& List(const char* name) {
    return Add(
        name, wf::ValueKind::Array,
        [](const void* self) {
          // The box itself is needed here, and not just its message, because each element box must
          // share the root.
          auto* box = static_cast<const MessageBox<M>*>(self);
          wf::ValueArray out;
          // The mutable accessor is used even for reading, since elements are handed out for
          // change: a script that sets round on an element of cameraAniGroups changes the parent
          // message. Each read makes new boxes, so two reads give different objects over the same
          // element.
          for (E& element : *(box->message().*Mutable)())
            out.emplace_back(
                std::static_pointer_cast<wf::Object>(std::make_shared<MessageBox<E>>(box->root(), &element)));
          // The array is a new one, so appending to it does not lengthen the message's list; the
          // script has to assign the array back to the field.
          return wf::Value(std::move(out));
        },
        [field = std::string(name)](void* self, const wf::Value& v) {
          auto* list = (Of<M>(self).*Mutable)();
          // The new content is gathered before the list is touched. The incoming boxes may point
          // into this same list, as when a script reads [a, b] and assigns [b, a], and clearing
          // first would wipe them before they were copied. An error on a wrong element also leaves
          // the old list whole.
          std::vector<E> copies;
          // None skips the loop and leaves copies empty, so assigning none empties the list just
          // as [] does.
          if (!v.IsNone())
            for (const wf::Value& item : v.AsArray()) {
              // An object of another type gives null here. Assigning a CameraShotMoveCfg to hero,
              // for instance, stops with an error that names the field and the expected message
              // type.
              auto* element = dynamic_cast<MessageBox<E>*>(item.AsObject());
              if (!element) throw wf::Error("an element of " + field + " is no " + E().GetTypeName());
              copies.push_back(element->message());
            }
          list->Clear();
          // Add() appends a default element and returns its address; the copy is then moved into
          // it, so the order of the script's array is kept.
          for (auto& copy : copies) *list->Add() = std::move(copy);
        });
  }

 private:
  // The shared end of Int, Float, Text and List: it packs the two accessors into one property.
  // Returning *this lets the registrations below be chained.
  template <class G, class S>
  Fields& Add(const char* name, wf::ValueKind kind, G get, S set) {
    wf::FieldInfo f;
    f.name = name;
    f.kind = kind;
    f.isProperty = true;
    f.get = get;
    f.set = set;
    builder_.CustomField(std::move(f));
    return *this;
  }
  // Describes the box and not the bare message, because boxes are the objects scripts hold and the
  // accessors cast to.
  wf::TypeBuilder<MessageBox<M>> builder_;
};

// The trigger data of a checkpoint, copied for the script; none when the file has none.
wf::Value GetCameraAniMapByMapid(std::int32_t mapid) {
  const CameraAniMap* map = CameraAniCfgMgr::instance().GetCameraAniMapByMapid(mapid);
  if (!map) return {};
  auto box = std::make_shared<MessageBox<CameraAniMap>>();
  // The assignment copies nested groups too, so a script may change the result without touching
  // the manager's data, and a later call copies from the manager afresh.
  box->message() = *map;
  return wf::Value(std::static_pointer_cast<wf::Object>(box));
}
// Asked of the class, without going through instance().
bool inited() { return CameraAniCfgMgr::inited(); }

struct AniCfgApi {};

}  // namespace

// Every message type used as a list element needs a Fields statement of its own, or its boxes
// would report a null type. The order of the statements does not matter for this, because a list
// looks up its element type only when a box is asked for it.
void RegisterPresentation() {
  wf::TypeBuilder<AniCfgApi>("CameraAniCfgMgr", wf::TypeKind::Static)
      .Method<&inited>("get_inited")
      .Method<&GetCameraAniMapByMapid>("GetCameraAniMapByMapid");

  using A = CameraAnis;
  Fields<A>("CameraAnis").List<CameraAniMap, &A::mutable_cameramaps>("cameraMaps");
  using AM = CameraAniMap;
  // Script names are given separately from the generated accessors, which are all lower case:
  // cameraAniGroups is reached through mutable_cameraanigroups.
  Fields<AM>("CameraAniMap")
      .Int<&AM::id, &AM::set_id>("id")
      .List<CameraAniGroup, &AM::mutable_cameraanigroups>("cameraAniGroups");
  using G = CameraAniGroup;
  Fields<G>("CameraAniGroup")
      .Int<&G::startid, &G::set_startid>("startID")
      .Int<&G::eventtype, &G::set_eventtype>("eventType")
      .Int<&G::round, &G::set_round>("round")
      .Int<&G::id, &G::set_id>("id");

  using C = CameraShotConfig;
  // Shot data nests from here: a config holds cameraShots, each of those holds curCameraShot, and
  // those hold the lists of nodes, units, actions and effects. A script holding just one innermost
  // element keeps the whole config alive through the shared root.
  Fields<C>("CameraShotConfig")
      .Int<&C::id, &C::set_id>("id")
      .List<CameraShotsCfg, &C::mutable_camerashots>("cameraShots");
  using S = CameraShotsCfg;
  Fields<S>("CameraShotsCfg")
      .Int<&S::id, &S::set_id>("id")
      .Float<&S::waittime, &S::set_waittime>("waitTime")
      .List<CurCameraShotCfg, &S::mutable_curcamerashot>("curCameraShot");
  using U = CurCameraShotCfg;
  // Fields named like flags, such as isLockNpc, are integers in the message, so scripts read and
  // write numbers and not booleans.
  Fields<U>("CurCameraShotCfg")
      .Int<&U::id, &U::set_id>("id")
      .Int<&U::storyid, &U::set_storyid>("storyId")
      .Int<&U::funtype, &U::set_funtype>("funType")
      .Int<&U::withid, &U::set_withid>("withId")
      .Text<&U::remark, &U::mutable_remark>("remark")
      .Int<&U::preid, &U::set_preid>("preId")
      .Int<&U::triggercondition, &U::set_triggercondition>("triggerCondition")
      .Int<&U::triggerconditionheroornpcid, &U::set_triggerconditionheroornpcid>("triggerConditionHeroOrNpcId")
      .Int<&U::triggerconditionwave, &U::set_triggerconditionwave>("triggerConditionWave")
      .Int<&U::islocknpc, &U::set_islocknpc>("isLockNpc")
      .Int<&U::isclosefightctrlupdate, &U::set_isclosefightctrlupdate>("isCloseFightCtrlUpdate")
      .Int<&U::isstopcamerashot, &U::set_isstopcamerashot>("isStopCameraShot")
      .Int<&U::clearanishow, &U::set_clearanishow>("clearAniShow")
      .List<CameraShotNodeCfg, &U::mutable_camerashotnode>("cameraShotNode")
      .List<CameraShotHeroOrNpcCfg, &U::mutable_hero>("hero")
      .List<CameraShotHeroOrNpcCfg, &U::mutable_monster>("monster")
      .List<CameraShotStoryCfg, &U::mutable_story>("story")
      .List<CameraShotGameSpeedCfg, &U::mutable_gamespeed>("gameSpeed")
      .List<CameraShotActionCfg, &U::mutable_action>("action")
      .List<CameraShotSkillCfg, &U::mutable_skill>("skill")
      .List<CameraShotMoveCfg, &U::mutable_move>("move")
      .List<CameraShotCircleCfg, &U::mutable_circle>("circle")
      .List<CameraShotEffectCfg, &U::mutable_effect>("effect");
  using N = CameraShotNodeCfg;
  Fields<N>("CameraShotNodeCfg")
      .Float<&N::posx, &N::set_posx>("posX")
      .Float<&N::posy, &N::set_posy>("posY")
      .Float<&N::posz, &N::set_posz>("posZ")
      .Float<&N::rotx, &N::set_rotx>("rotX")
      .Float<&N::roty, &N::set_roty>("rotY")
      .Float<&N::rotz, &N::set_rotz>("rotZ")
      .Float<&N::speed, &N::set_speed>("speed")
      .Int<&N::focusid, &N::set_focusid>("focusId")
      .Float<&N::smooth, &N::set_smooth>("smooth")
      .Float<&N::view, &N::set_view>("view")
      .Float<&N::bright, &N::set_bright>("bright")
      .Float<&N::orthographic, &N::set_orthographic>("orthographic")
      .Int<&N::ishero, &N::set_ishero>("isHero");
  using H = CameraShotHeroOrNpcCfg;
  // Serves both the hero and the monster list of CurCameraShotCfg, so elements read from one may
  // be assigned to the other; they are copied on the way.
  Fields<H>("CameraShotHeroOrNpcCfg")
      .Int<&H::id, &H::set_id>("id")
      .Int<&H::npctype, &H::set_npctype>("npcType")
      .Int<&H::npcroundindex, &H::set_npcroundindex>("npcRoundIndex")
      .Int<&H::npcid, &H::set_npcid>("npcId");
  Fields<CameraShotStoryCfg>("CameraShotStoryCfg").Int<&CameraShotStoryCfg::id, &CameraShotStoryCfg::set_id>("id");
  using GS = CameraShotGameSpeedCfg;
  Fields<GS>("CameraShotGameSpeedCfg").Int<&GS::id, &GS::set_id>("id").Float<&GS::speed, &GS::set_speed>("speed");
  using AC = CameraShotActionCfg;
  Fields<AC>("CameraShotActionCfg")
      .Int<&AC::id, &AC::set_id>("id")
      .Int<&AC::heroornpcid, &AC::set_heroornpcid>("heroOrNpcId")
      .Int<&AC::ishero, &AC::set_ishero>("isHero")
      .Text<&AC::actionname, &AC::mutable_actionname>("actionName")
      .Float<&AC::actiontime, &AC::set_actiontime>("actionTime")
      .Int<&AC::isloop, &AC::set_isloop>("isLoop");
  using SK = CameraShotSkillCfg;
  Fields<SK>("CameraShotSkillCfg")
      .Int<&SK::id, &SK::set_id>("id")
      .Int<&SK::heroornpcid, &SK::set_heroornpcid>("heroOrNpcId")
      .Int<&SK::ishero, &SK::set_ishero>("isHero")
      .Int<&SK::skillid, &SK::set_skillid>("skillId");
  using MV = CameraShotMoveCfg;
  Fields<MV>("CameraShotMoveCfg")
      .Int<&MV::id, &MV::set_id>("id")
      .Int<&MV::heroornpcid, &MV::set_heroornpcid>("heroOrNpcId")
      .Int<&MV::ishero, &MV::set_ishero>("isHero")
      .Float<&MV::posx, &MV::set_posx>("posX")
      .Float<&MV::posy, &MV::set_posy>("posY")
      .Float<&MV::posz, &MV::set_posz>("posZ");
  using CI = CameraShotCircleCfg;
  // Has no id field, unlike the action, skill, move and effect messages around it.
  Fields<CI>("CameraShotCircleCfg")
      .Int<&CI::iscircle, &CI::set_iscircle>("isCircle")
      .Int<&CI::heroornpcid, &CI::set_heroornpcid>("heroOrNpcId")
      .Int<&CI::ishero, &CI::set_ishero>("isHero")
      .Float<&CI::posx, &CI::set_posx>("posX")
      .Float<&CI::posy, &CI::set_posy>("posY")
      .Float<&CI::posz, &CI::set_posz>("posZ")
      .Float<&CI::speed, &CI::set_speed>("speed")
      .Float<&CI::distance, &CI::set_distance>("distance")
      .Float<&CI::high, &CI::set_high>("high")
      .Float<&CI::angle, &CI::set_angle>("angle");
  using EF = CameraShotEffectCfg;
  Fields<EF>("CameraShotEffectCfg")
      .Int<&EF::id, &EF::set_id>("id")
      .Int<&EF::heroornpcid, &EF::set_heroornpcid>("heroOrNpcId")
      .Int<&EF::ishero, &EF::set_ishero>("isHero")
      .Float<&EF::lifetime, &EF::set_lifetime>("lifeTime")
      .Float<&EF::posx, &EF::set_posx>("posX")
      .Float<&EF::posy, &EF::set_posy>("posY")
      .Float<&EF::posz, &EF::set_posz>("posZ")
      .Int<&EF::hostid, &EF::set_hostid>("hostId")
      .Int<&EF::isshowinblack, &EF::set_isshowinblack>("isShowInBlack")
      .Float<&EF::playspeed, &EF::set_playspeed>("playSpeed");
}

}  // namespace game::bindings

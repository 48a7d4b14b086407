// The ten event kinds of the replay record: each made from its sender's values, written after the base fields and
// read back from the same pieces.
#include <array>
#include <functional>

#include "combat/units/combat_entity.h"
#include "fight/replay_data.h"
#include "platform/base/text.h"

namespace game {
namespace {

// Past the end it hands out one shared empty value, so a sender's short list is never read out of
// range.
const wf::Value& At(const wf::ValueArray& values, std::size_t at) {
  static const wf::Value none;
  return at < values.size() ? values[at] : none;
}

// Narrows a number of four kinds to float; anything else, a Bool included, counts as 0.
float Real(const wf::Value& v) {
  switch (v.kind()) {
    case wf::ValueKind::Float: return v.AsFloat();
    case wf::ValueKind::Double: return static_cast<float>(v.AsDouble());
    case wf::ValueKind::Int: return static_cast<float>(v.AsInt());
    case wf::ValueKind::UInt: return static_cast<float>(v.AsUInt());
    default: return 0;
  }
}

// A Bool becomes 1 or 0 and a Float is cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Kinds
// not listed give 0.
std::int32_t Whole(const wf::Value& v) {
  switch (v.kind()) {
    case wf::ValueKind::Int: return v.AsInt();
    case wf::ValueKind::UInt: return static_cast<std::int32_t>(v.AsUInt());
    case wf::ValueKind::Bool: return v.AsBool() ? 1 : 0;
    case wf::ValueKind::Float: return static_cast<std::int32_t>(v.AsFloat());
    default: return 0;
  }
}

// Reduces to 1 or 0 after Whole has cut the value, so an Int 5 gives 1 but a Float 0.5 gives 0.
std::int32_t Flag(const wf::Value& v) { return Whole(v) != 0 ? 1 : 0; }

// A value that is not a vector becomes the zero point, which in currentPoint stands for no
// position.
wf::Vector3 Point(const wf::Value& v) { return v.kind() == wf::ValueKind::Vector ? v.AsVector() : wf::Vector3{}; }

std::string Text(const wf::Value& v) { return v.kind() == wf::ValueKind::Text ? v.AsText() : std::string(); }

// A unit is kept as its config id and hostile flag; an absent one stays 0/0.
void UnitOf(const wf::Value& v, std::int32_t& id, std::int32_t& isEnemy) {
  if (const auto* unit = v.As<CombatEntity>()) {
    id = unit->id;
    isEnemy = unit->unitCamp == UnitCamp::HOSTIL ? 1 : 0;
  }
}

std::string P2(float v) { return ReplayPlaces2(v); }
// Joined by "_" and not ",", so a whole position stays one piece when the record is split.
std::string PointText(wf::Vector3 p) { return P2(p.x) + "_" + P2(p.y) + "_" + P2(p.z); }

// Reads by index go through here, so a record that is too short throws a FormatError naming the
// field instead of reading past the end.
const std::string& Need(const std::vector<std::string>& pieces, std::size_t at, const char* what) {
  if (at >= pieces.size()) throw wf::FormatError(std::string("replay record: no ") + what);
  return pieces[at];
}
std::int32_t NeedInt(const std::vector<std::string>& pieces, std::size_t at, const char* what) {
  return ReplayInt(Need(pieces, at, what), what);
}
float NeedFloat(const std::vector<std::string>& pieces, std::size_t at, const char* what) {
  return ReplayFloat(Need(pieces, at, what), what);
}

// Fewer than three parts throw; parts after the third are ignored.
wf::Vector3 ParsePoint(const std::string& text) {
  auto parts = wf::SplitKeepEmpty(text, "_");
  return {NeedFloat(parts, 0, "position x"), NeedFloat(parts, 1, "position y"), NeedFloat(parts, 2, "position z")};
}
// An optional position: older records end before it.
void ReadPoint(const std::vector<std::string>& pieces, std::size_t at, wf::Vector3& point) {
  // When the piece is missing the point keeps the value it had, which is zero in a newly made
  // event.
  if (at < pieces.size()) point = ParsePoint(pieces[at]);
}

}  // namespace

// Takes pieces 0 to 5 and returns all pieces, not the rest, so each kind's own fields start at
// index 6. In "10,3,120,1.50,12,1,5.00" the base reads kind 10, index 3, frame 120, time 1.5, unit
// 12 and hostile 1; ReplayRage then finds its delta 5 at index 6.
std::vector<std::string> ReplayBase::ParserJsonStr(const std::string& text) {
  auto pieces = wf::SplitKeepEmpty(text, ",");
  replayType = NeedInt(pieces, 0, "event kind");
  id = NeedInt(pieces, 1, "event index");
  frameNum = NeedInt(pieces, 2, "frame number");
  doTime = NeedFloat(pieces, 3, "event time");
  heroId = NeedInt(pieces, 4, "unit id");
  IsEnemy = NeedInt(pieces, 5, "unit camp");
  return pieces;
}

// The order here fixes the indices the parser uses, so a field added in the middle would break
// records already written. currentPoint is left out; the kinds that carry it append it themselves.
std::string ReplayBase::GetJsonStr() const {
  return std::to_string(replayType) + "," + std::to_string(id) + "," + std::to_string(frameNum) + "," + P2(doTime) +
         "," + std::to_string(heroId) + "," + std::to_string(IsEnemy);
}

// Delegating to the empty constructor sets replayType first; the other value constructors do the
// same.
ReplayGameSpeed::ReplayGameSpeed(const wf::ValueArray& values) : ReplayGameSpeed() { gameSpeed = Real(At(values, 0)); }
std::vector<std::string> ReplayGameSpeed::ParserJsonStr(const std::string& text) {
  auto pieces = ReplayBase::ParserJsonStr(text);
  gameSpeed = NeedFloat(pieces, 6, "game speed");
  return pieces;
}
std::string ReplayGameSpeed::GetJsonStr() const { return ReplayBase::GetJsonStr() + "," + P2(gameSpeed); }

// Expects the clip name, then the play time.
ReplayAnimation::ReplayAnimation(const wf::ValueArray& values) : ReplayAnimation() {
  aniType = Text(At(values, 0));
  playTime = Real(At(values, 1));
}
std::vector<std::string> ReplayAnimation::ParserJsonStr(const std::string& text) {
  auto pieces = ReplayBase::ParserJsonStr(text);
  // The name is stored as it stands, so it must not contain a separator of the record text, such
  // as a comma or semicolon.
  aniType = Need(pieces, 6, "clip name");
  playTime = NeedFloat(pieces, 7, "play time");
  return pieces;
}
std::string ReplayAnimation::GetJsonStr() const {
  return ReplayBase::GetJsonStr() + "," + aniType + "," + ReplayRealText(playTime);
}

// Expects the target point, then the unit's position at that moment.
ReplayMove::ReplayMove(const wf::ValueArray& values) : ReplayMove() {
  wf::Vector3 target = Point(At(values, 0));
  posX = target.x, posY = target.y, posZ = target.z;
  currentPoint = Point(At(values, 1));
}
std::vector<std::string> ReplayMove::ParserJsonStr(const std::string& text) {
  auto pieces = ReplayBase::ParserJsonStr(text);
  posX = NeedFloat(pieces, 6, "move target x");
  posY = NeedFloat(pieces, 7, "move target y");
  posZ = NeedFloat(pieces, 8, "move target z");
  // Read last and only if present, which keeps records without a position readable.
  ReadPoint(pieces, 9, currentPoint);
  return pieces;
}
std::string ReplayMove::GetJsonStr() const {
  return ReplayBase::GetJsonStr() + "," + P2(posX) + "," + P2(posY) + "," + P2(posZ) + "," + PointText(currentPoint);
}

// Expects the idle flag, the rotation as a vector, then the position.
ReplayStopMove::ReplayStopMove(const wf::ValueArray& values) : ReplayStopMove() {
  isPlayAnim = Flag(At(values, 0));
  wf::Vector3 rot = Point(At(values, 1));
  rotX = rot.x, rotY = rot.y, rotZ = rot.z;
  currentPoint = Point(At(values, 2));
}
std::vector<std::string> ReplayStopMove::ParserJsonStr(const std::string& text) {
  auto pieces = ReplayBase::ParserJsonStr(text);
  isPlayAnim = NeedInt(pieces, 6, "play-idle flag");
  rotX = NeedFloat(pieces, 7, "rotation x");
  rotY = NeedFloat(pieces, 8, "rotation y");
  rotZ = NeedFloat(pieces, 9, "rotation z");
  ReadPoint(pieces, 10, currentPoint);
  return pieces;
}
std::string ReplayStopMove::GetJsonStr() const {
  return ReplayBase::GetJsonStr() + "," + std::to_string(isPlayAnim) + "," + P2(rotX) + "," + P2(rotY) + "," +
         P2(rotZ) + "," + PointText(currentPoint);
}

// Expects the skill id, the rotation, an array of hit units and the position. Without an array
// there are no hits.
ReplayUnitState::ReplayUnitState(const wf::ValueArray& values) : ReplayUnitState() {
  skillId = Whole(At(values, 0));
  wf::Vector3 rot = Point(At(values, 1));
  rotX = rot.x, rotY = rot.y, rotZ = rot.z;
  if (At(values, 2).kind() == wf::ValueKind::Array)
    for (const wf::Value& hit : At(values, 2).AsArray()) {
      HitTarget target;
      // An entry that is not a unit is still added as 0/0, so the number of hits matches the
      // sender's array.
      UnitOf(hit, target.id, target.IsEnemy);
      hitTargets.push_back(target);
    }
  currentPoint = Point(At(values, 3));
}
std::vector<std::string> ReplayUnitState::ParserJsonStr(const std::string& text) {
  auto pieces = ReplayBase::ParserJsonStr(text);
  skillId = NeedInt(pieces, 6, "skill id");
  rotX = NeedFloat(pieces, 7, "rotation x");
  rotY = NeedFloat(pieces, 8, "rotation y");
  rotZ = NeedFloat(pieces, 9, "rotation z");
  // Emptied first so that parsing into a used event does not add to its old hits.
  hitTargets.clear();
  // For "12_1&7_0&" the empty piece after the last "&" is dropped, leaving hostile unit 12 and
  // non-hostile unit 7. A skill without hits has an empty piece 10, which is present and passes
  // Need.
  for (const std::string& piece : wf::SplitDropEmpty(Need(pieces, 10, "hit list"), "&")) {
    auto parts = wf::SplitKeepEmpty(piece, "_");
    hitTargets.push_back({NeedInt(parts, 0, "hit unit id"), NeedInt(parts, 1, "hit unit camp")});
  }
  ReadPoint(pieces, 11, currentPoint);
  return pieces;
}
std::string ReplayUnitState::GetJsonStr() const {
  std::string hits;
  // Each hit ends with "&", the last one too; the reader drops the empty piece this leaves.
  for (const HitTarget& target : hitTargets) hits += target.GetJsonStr() + "&";
  return ReplayBase::GetJsonStr() + "," + std::to_string(skillId) + "," + P2(rotX) + "," + P2(rotY) + "," + P2(rotZ) +
         "," + hits + "," + PointText(currentPoint);
}

// A plain effect: false, effect id, source, host, position, lifetime. A projectile: true, effect id, source, target,
// target position, speed, isatk, tag, skill id.
ReplayEffect::ReplayEffect(const wf::ValueArray& values) : ReplayEffect() {
  isPlayShoot = Flag(At(values, 0));
  effectid = Whole(At(values, 1));
  UnitOf(At(values, 2), srcId, srcIsEnemy);
  UnitOf(At(values, 3), hostId, hostIsEnemy);
  wf::Vector3 at = Point(At(values, 4));
  posX = at.x, posY = at.y, posZ = at.z;
  // The sixth value is a lifetime for a plain effect and a speed for a projectile, so the flag has
  // to be read before it. The projectile fields of a plain effect stay 0.
  if (isPlayShoot == 0) {
    lifetime = Real(At(values, 5));
    return;
  }
  speed = Real(At(values, 5));
  isatk = Flag(At(values, 6));
  tag = Whole(At(values, 7));
  skillID = Whole(At(values, 8));
}
// Both shapes share one layout of twenty pieces, 0 to 19, so there is no branch on the flag and
// none of them is optional.
std::vector<std::string> ReplayEffect::ParserJsonStr(const std::string& text) {
  auto pieces = ReplayBase::ParserJsonStr(text);
  isPlayShoot = NeedInt(pieces, 6, "projectile flag");
  effectid = NeedInt(pieces, 7, "effect id");
  srcId = NeedInt(pieces, 8, "source id");
  srcIsEnemy = NeedInt(pieces, 9, "source camp");
  lifetime = NeedFloat(pieces, 10, "lifetime");
  posX = NeedFloat(pieces, 11, "effect x");
  posY = NeedFloat(pieces, 12, "effect y");
  posZ = NeedFloat(pieces, 13, "effect z");
  hostId = NeedInt(pieces, 14, "host id");
  hostIsEnemy = NeedInt(pieces, 15, "host camp");
  speed = NeedFloat(pieces, 16, "speed");
  isatk = NeedInt(pieces, 17, "damage flag");
  tag = NeedInt(pieces, 18, "tag");
  skillID = NeedInt(pieces, 19, "skill id");
  return pieces;
}
// Writes the fields the current shape does not use as well; leaving them out would move the later
// ones to other indices.
std::string ReplayEffect::GetJsonStr() const {
  return ReplayBase::GetJsonStr() + "," + std::to_string(isPlayShoot) + "," + std::to_string(effectid) + "," +
         std::to_string(srcId) + "," + std::to_string(srcIsEnemy) + "," + P2(lifetime) + "," + P2(posX) + "," +
         P2(posY) + "," + P2(posZ) + "," + std::to_string(hostId) + "," + std::to_string(hostIsEnemy) + "," +
         P2(speed) + "," + std::to_string(isatk) + "," + std::to_string(tag) + "," + std::to_string(skillID);
}

// Damage: true, amount, source, damage kind, near-death-protect value, near-death buff id. Heal: false, amount.
ReplayBlood::ReplayBlood(const wf::ValueArray& values) : ReplayBlood() {
  isReduce = Flag(At(values, 0));
  delta = Real(At(values, 1));
  // A heal ends here, so its source stays 0/0 and its damage fields stay 0.
  if (isReduce == 0) return;
  UnitOf(At(values, 2), srcId, srcIsEnemy);
  damageType = Whole(At(values, 3));
  NearDeathProtect = Whole(At(values, 4));
  buffId = Whole(At(values, 5));
}
// Pieces 6 to 11 are required, and a missing one throws.
std::vector<std::string> ReplayBlood::ParserJsonStr(const std::string& text) {
  auto pieces = ReplayBase::ParserJsonStr(text);
  isReduce = NeedInt(pieces, 6, "damage flag");
  delta = NeedFloat(pieces, 7, "amount");
  srcId = NeedInt(pieces, 8, "source id");
  srcIsEnemy = NeedInt(pieces, 9, "source camp");
  damageType = NeedInt(pieces, 10, "damage kind");
  type = NeedInt(pieces, 11, "blood type");
  // Older records end here.
  if (pieces.size() > 12) NearDeathProtect = NeedInt(pieces, 12, "near-death value");
  // Tested apart from the piece before it: a record of 12 pieces leaves both near-death fields as
  // they are, one of 13 sets only NearDeathProtect, and one of 14 sets both.
  if (pieces.size() > 13) buffId = NeedInt(pieces, 13, "near-death buff");
  return pieces;
}
std::string ReplayBlood::GetJsonStr() const {
  return ReplayBase::GetJsonStr() + "," + std::to_string(isReduce) + "," + P2(delta) + "," + std::to_string(srcId) +
         "," + std::to_string(srcIsEnemy) + "," + std::to_string(damageType) + "," + std::to_string(type) + "," +
         std::to_string(NearDeathProtect) + "," + std::to_string(buffId);
}

// Its single value is the position where the unit died; a missing one leaves the zero point.
ReplayDead::ReplayDead(const wf::ValueArray& values) : ReplayDead() { currentPoint = Point(At(values, 0)); }
std::vector<std::string> ReplayDead::ParserJsonStr(const std::string& text) {
  auto pieces = ReplayBase::ParserJsonStr(text);
  // The only field after the base ones, so an older record that ends at piece 5 still parses.
  ReadPoint(pieces, 6, currentPoint);
  return pieces;
}
std::string ReplayDead::GetJsonStr() const { return ReplayBase::GetJsonStr() + "," + PointText(currentPoint); }

// Expects the attribute key, then its value. The key goes into the text unescaped, like a clip
// name.
ReplayHeroAttr::ReplayHeroAttr(const wf::ValueArray& values) : ReplayHeroAttr() {
  key = Text(At(values, 0));
  value = Real(At(values, 1));
}
std::vector<std::string> ReplayHeroAttr::ParserJsonStr(const std::string& text) {
  auto pieces = ReplayBase::ParserJsonStr(text);
  key = Need(pieces, 6, "attribute key");
  value = NeedFloat(pieces, 7, "attribute value");
  return pieces;
}
std::string ReplayHeroAttr::GetJsonStr() const { return ReplayBase::GetJsonStr() + "," + key + "," + P2(value); }

// Its single value is the change in rage, 0 when the sender gives no number.
ReplayRage::ReplayRage(const wf::ValueArray& values) : ReplayRage() { delta = Real(At(values, 0)); }
std::vector<std::string> ReplayRage::ParserJsonStr(const std::string& text) {
  auto pieces = ReplayBase::ParserJsonStr(text);
  delta = NeedFloat(pieces, 6, "rage delta");
  return pieces;
}
std::string ReplayRage::GetJsonStr() const { return ReplayBase::GetJsonStr() + "," + P2(delta); }

namespace {

// One function serves both ways of making an event: with values it calls the kind's value
// constructor, with null the empty one. All instances share one signature, which lets them stand
// in a single table.
template <class Kind>
std::shared_ptr<ReplayBase> Made(const wf::ValueArray* values) {
  return values ? std::make_shared<Kind>(*values) : std::make_shared<Kind>();
}

using Maker = std::shared_ptr<ReplayBase> (*)(const wf::ValueArray*);
// By kind, 1 to 10.
constexpr std::array<Maker, 10> kMakers = {
    &Made<ReplayGameSpeed>, &Made<ReplayAnimation>, &Made<ReplayMove>, &Made<ReplayStopMove>, &Made<ReplayUnitState>,
    &Made<ReplayEffect>,    &Made<ReplayBlood>,     &Made<ReplayDead>, &Made<ReplayHeroAttr>, &Made<ReplayRage>,
};

// Kinds count from 1 and the table from 0, so kind 1 takes entry 0 and kind 10 entry 9. The range
// is checked before the cast, since 0 or a negative kind would otherwise become a huge index.
Maker MakerOf(std::int32_t kind) {
  return kind >= 1 && kind <= 10 ? kMakers[static_cast<std::size_t>(kind - 1)] : nullptr;
}

}  // namespace

// Passes the address of the values only for the length of the call.
std::shared_ptr<ReplayBase> MakeReplayEvent(ReplayExecuteType type, const wf::ValueArray& values) {
  Maker make = MakerOf(static_cast<std::int32_t>(type));
  return make ? make(&values) : nullptr;
}

// The null argument selects the empty constructor; the caller fills the event through
// ParserJsonStr. For an unknown kind the result is null, which ReplayData::ParserJson skips.
std::shared_ptr<ReplayBase> MakeEmptyReplayEvent(std::int32_t kind) {
  Maker make = MakerOf(kind);
  return make ? make(nullptr) : nullptr;
}

}  // namespace game

/*
 * Turns archive entries into engine objects, with one slot per entry that is filled on first use
 * and reused afterwards. A synchronous load reads and decodes on the spot; an asynchronous one has
 * a thread read the bytes into a shared request state, and the frame hook CompletePending later
 * passes them through the same LoadAsset and Decode. Decoding can re-enter loading: an atlas loads
 * its picture, and a template looks up fonts, atlases and textures across the open bundles. Lists
 * kept outside the bundles hold pending requests, kept assets and objects left over from closed
 * bundles.
 */
#include "platform/assets/asset_bundle.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/assets/model_asset.h"
#include "platform/assets/stored_types.h"
#include "platform/audio/audio.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/threads.h"
#include "platform/base/type_info.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_template.h"
#include "platform/widgets/ui_font.h"
#include "platform/widgets/ui_sprite.h"

namespace wf {

using Json = nlohmann::ordered_json;

// Shared by the request handles, the pending list and the worker. The lock covers bytes, error and
// workerDone while the worker may still write them; names is set before the thread starts, and
// results and done are touched only on the main thread.
struct AssetRequest::State {
  std::mutex lock;
  std::condition_variable finished;
  bool workerDone = false;  // the worker has read every entry's bytes
  bool done = false;        // completed on the main thread
  std::vector<std::string> names;
  std::vector<std::vector<std::uint8_t>> bytes;
  std::string error;
  // Keeps the bundle alive until completion, which resets it: the bundle's loadAll_ points back at
  // this state, and the two would otherwise hold each other forever.
  std::shared_ptr<AssetBundle> bundle;
  std::vector<Object*> results;
};

bool AssetRequest::isDone() const { return state_ && state_->done; }
// Empty results can mean still loading, failed, or a name the bundle does not hold; isDone and
// error tell these apart.
Object* AssetRequest::asset() const { return state_ && !state_->results.empty() ? state_->results[0] : nullptr; }
const std::vector<Object*>& AssetRequest::allAssets() const { return state_->results; }
const std::string& AssetRequest::error() const { return state_->error; }

namespace {

// Takes what follows the last dot, in lower case: "Ui/Common.PNG" gives "png". A name without a
// dot gives an empty extension, which Decode turns into a TextAsset.
std::string Extension(std::string_view name) {
  auto dot = name.rfind('.');
  std::string ext = dot == std::string_view::npos ? "" : std::string(name.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// A JSON value as the field of that kind takes it.
Value ToValue(const Json& j, ValueKind kind) {
  switch (kind) {
    case ValueKind::Int: return Value(j.get<std::int32_t>());
    case ValueKind::UInt: return Value(j.get<std::uint32_t>());
    case ValueKind::Float: return Value(j.get<float>());
    case ValueKind::Bool: return Value(j.get<bool>());
    // A JSON null is allowed for text and gives an empty Value; get<std::string> would throw on
    // it.
    case ValueKind::Text: return j.is_null() ? Value() : Value(j.get<std::string>());
    // Fewer than three elements make at() throw, which Decode reports with the asset's label.
    case ValueKind::Vector: return Value(Vector3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()));
    default: break;
  }
  // For the remaining kinds the JSON type decides. Integers are tested before numbers because
  // is_number accepts both: 3 is stored as a 32-bit integer, 3.0 as a float. Objects and null fall
  // through to an empty Value.
  if (j.is_boolean()) return Value(j.get<bool>());
  if (j.is_number_integer()) return Value(j.get<std::int32_t>());
  if (j.is_number()) return Value(j.get<float>());
  if (j.is_string()) return Value(j.get<std::string>());
  if (j.is_array()) {
    ValueArray items;
    for (const Json& item : j) items.push_back(ToValue(item, ValueKind::None));
    return Value(std::move(items));
  }
  return Value();
}

// {"type": "VersionTag", "fields": {"code": 3}}: a described type, made and filled field by field.
std::unique_ptr<Object> DecodeData(const std::string& text, const std::string& label) {
  Json j = Json::parse(text);
  std::string typeName = j.at("type").get<std::string>();
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type || !type->create) throw Error(label + ": no data type \"" + typeName + "\"");
  std::unique_ptr<Object> object = type->create();
  if (j.contains("fields"))
    for (auto& [key, value] : j["fields"].items()) {
      const FieldInfo* field = type->FindField(key);
      // A key that matches no settable field stops the load, so a misspelt name in the data is
      // reported instead of leaving the field at its default.
      if (!field || !field->set) throw Error(label + ": " + typeName + " has no field \"" + key + "\"");
      field->set(object.get(), ToValue(value, field->kind));
    }
  return object;
}

// "FFD040" or "FFD040C0".
Color HexColour(const Json& j) {
  const std::string hex = j.get<std::string>();
  if (hex.size() != 6 && hex.size() != 8) throw Error("colour \"" + hex + "\" is not RRGGBB or RRGGBBAA");
  // Alpha starts at 1, so a six-digit colour is opaque; eight digits overwrite it in the loop's
  // fourth step.
  float parts[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned byte = 0;
    auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16);
    // Both digits must be consumed: "4G" parses as 4 but ends one character early, and is refused.
    // For "FFD040" the pairs are 255, 208 and 64, giving about 1, 0.816 and 0.251.
    if (ec != std::errc() || end != hex.data() + i + 2) throw Error("colour \"" + hex + "\" is not hexadecimal");
    parts[i / 2] = static_cast<float>(byte) / 255.0f;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

// {"size": 32, "color": "FFD040", "outline": "5A1A00", "outlineWidth": 2, "tracking": 10, "glyphs": "0123456789+-",
//  "words": {"@": "暴击"}}: a bitmap font drawn from the dynamic font, each glyph its own character or a word;
//  tracking widens every advance, for labels that pull their characters together.
std::unique_ptr<Object> DecodeFont(const std::string& text, const std::string& assetName, const std::string& label) {
  Json j = Json::parse(text);
  // Checked first because value() below throws a less helpful type error when the JSON is, say, an
  // array.
  if (!j.is_object()) throw Error(label + ": a font is a JSON object");
  UIFontBake spec;
  // Settings left out of the JSON keep the defaults that UIFontBake starts with.
  spec.size = j.value("size", spec.size);
  if (j.contains("color")) spec.color = HexColour(j["color"]);
  if (j.contains("outline")) spec.outline = HexColour(j["outline"]);
  spec.outlineWidth = j.value("outlineWidth", spec.outlineWidth);
  spec.tracking = j.value("tracking", spec.tracking);
  // Each listed character draws as itself. The words come afterwards, so a word replaces the plain
  // glyph when both use the same character.
  for (char32_t c : Utf8ToUtf32(j.value("glyphs", std::string()))) spec.glyphs[c] = Utf32ToUtf8(std::u32string(1, c));
  if (j.contains("words"))
    for (auto& [key, word] : j["words"].items()) {
      const std::u32string code = Utf8ToUtf32(key);
      // Counted in code points, not bytes, so one multi-byte character is a valid key while "ab"
      // and an empty key are refused.
      if (code.size() != 1) throw Error(label + ": the word key \"" + key + "\" is not one character");
      spec.glyphs[code[0]] = word.get<std::string>();
    }
  return UIFont::Bake(spec, assetName);
}

// Fonts that LoadAsset has decoded, by asset name. Sharing them here lets a template copy made
// after the bundle closed still find its font. The transparent std::less<> allows lookup by
// string_view without building a string.
struct KeptFonts {
  std::map<std::string, std::shared_ptr<Object>, std::less<>> fonts;
};

// Atlases are kept as fonts are: a sprite of a template copy made after the bundle closed still names its atlas.
struct KeptAtlases {
  std::map<std::string, std::shared_ptr<Object>, std::less<>> atlases;
};

// Pictures a template names are kept once found, for the same reason; only those, so other textures still go
// with their bundle.
struct KeptTextures {
  std::map<std::string, std::shared_ptr<Object>, std::less<>> textures;
};

// Reads one required pixel value. A missing key arrives here as a null Json and so fails the
// whole-number test, as does 5.0, which JSON stores as a float.
int SpriteNumber(const Json& v, const std::string& what, const std::string& spriteName) {
  if (!v.is_number_integer()) throw Error("sprite \"" + spriteName + "\": " + what + " is not a whole number");
  // Read as 64 bits so that the range test sees the real number: 2147483648 is refused here
  // instead of wrapping to a negative int.
  const auto n = v.get<std::int64_t>();
  if (n < 0 || n > std::numeric_limits<int>::max())
    throw Error("sprite \"" + spriteName + "\": " + what + " " + std::to_string(n) + " is out of range");
  return static_cast<int>(n);
}

// The fonts and atlases a template names are found while it is decoded, when the bundles it depends on are open
// (the game opens them before it and may close them once it is loaded); a copy made later finds them kept.
void FindNamedAssets(const SceneTemplate& source) {
  // The returned pointers are dropped on purpose; what counts is that a successful lookup leaves
  // the asset in its kept map. Fonts and atlases are put there by LoadAsset, textures by
  // FindTexture.
  for (const auto& [kind, name] : source.NamedObjects()) {
    try {
      if (kind == "font") FindFont(name);
      if (kind == "atlas") FindAtlas(name);
      if (kind == "texture") FindTexture(name);
    } catch (const Error&) {
      // Left to the copy that names it, which reports it for the field that needs it.
    }
  }
}

// Objects left alive by Unload(false). This list is their owner until UnloadUnusedAssets finds
// that no one else shares them.
struct LooseAssets {
  std::vector<std::shared_ptr<Object>> objects;
};

struct PendingLoads {
  std::vector<std::shared_ptr<AssetRequest::State>> states;
  // Set once CompletePending is registered as a frame hook, so that later loads do not register it
  // again.
  bool hooked = false;
};

struct Mounted {
  std::vector<std::shared_ptr<AssetBundle>> bundles;
};

// Every bundle opened in this game, oldest first; closed and freed ones are dropped as the list is searched.
struct OpenBundles {
  // Weak, so that being listed does not keep a bundle alive.
  std::vector<std::weak_ptr<AssetBundle>> bundles;
};

}  // namespace

SceneObject* TemplateAsset::Instantiate(Transform* parent) const {
  return source ? wf::Instantiate(*source, parent) : nullptr;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->archive_ = BundleArchive::FromFile(path);
  // Sized once, one slot per name, and not resized afterwards. LoadAsset depends on this: it holds
  // a reference to a slot while decoding, and decoding may fill other slots of the same bundle.
  bundle->loaded_.resize(bundle->archive_->names().size());
  Lazy<OpenBundles>().bundles.push_back(bundle);
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes, std::string label) {
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->archive_ = BundleArchive::FromBytes(std::move(bytes), std::move(label));
  bundle->loaded_.resize(bundle->archive_->names().size());
  Lazy<OpenBundles>().bundles.push_back(bundle);
  return bundle;
}

AssetBundle::~AssetBundle() = default;

// {"texture": "Ui/common.png", "sprites": [{"name": "hp_fill", "x": 0, "y": 0, "width": 32, "height": 8,
//  "border": [2, 2, 2, 2]}]}: sprites cut from a picture of the same bundle, in pixels from its top left; a border
//  is left, bottom, right, top. The atlas shares the picture, so it outlives the bundle with the atlas.
std::unique_ptr<Object> AssetBundle::DecodeAtlas(const std::string& text, const std::string& assetName) {
  Json j = Json::parse(text);
  if (!j.is_object()) throw Error("an atlas is a JSON object");
  if (!j.contains("texture") || !j["texture"].is_string()) throw Error("an atlas names its texture");
  const std::string pictureName = j["texture"].get<std::string>();
  const std::string pictureExt = Extension(pictureName);
  if (pictureExt != "png" && pictureExt != "jpg" && pictureExt != "jpeg")
    throw Error("the texture \"" + pictureName + "\" is not a PNG or JPEG");
  if (!Contains(pictureName)) throw Error("no texture \"" + pictureName + "\" in the bundle");
  // Goes through the normal load, so a picture that is already loaded is reused and a new one gets
  // its own slot. SharedAsset below can only find it once that slot is filled.
  auto* picture = dynamic_cast<Texture2D*>(LoadAsset(pictureName));
  if (!picture) throw Error("\"" + pictureName + "\" is not a picture");
  auto atlas = std::make_unique<UIAtlas>();
  atlas->name = assetName;
  atlas->picture = SharedAsset(picture);
  atlas->texture = Ref<Texture>(picture);
  if (!j.contains("sprites") || !j["sprites"].is_array()) throw Error("an atlas lists its sprites");
  for (const Json& entry : j["sprites"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
      throw Error("a sprite is an object with a name");
    UISpriteData s;
    s.name = entry["name"].get<std::string>();
    s.x = SpriteNumber(entry.value("x", Json()), "x", s.name);
    s.y = SpriteNumber(entry.value("y", Json()), "y", s.name);
    s.width = SpriteNumber(entry.value("width", Json()), "width", s.name);
    s.height = SpriteNumber(entry.value("height", Json()), "height", s.name);
    // The values are already known not to be negative, so only the right and bottom edges need a
    // test. The sum is made in 64 bits because x and width can each be near the int limit. In a
    // picture 64 wide, x 56 with width 8 just fits, while x 60 gives 68 and fails.
    if (static_cast<std::int64_t>(s.x) + s.width > picture->width() ||
        static_cast<std::int64_t>(s.y) + s.height > picture->height())
      throw Error("sprite \"" + s.name + "\" lies outside the " + std::to_string(picture->width()) + " x " +
                  std::to_string(picture->height()) + " picture");
    if (entry.contains("border")) {
      const Json& border = entry["border"];
      if (!border.is_array() || border.size() != 4) throw Error("sprite \"" + s.name + "\": a border is [l, b, r, t]");
      s.borderLeft = SpriteNumber(border[0], "the left border", s.name);
      s.borderBottom = SpriteNumber(border[1], "the bottom border", s.name);
      s.borderRight = SpriteNumber(border[2], "the right border", s.name);
      s.borderTop = SpriteNumber(border[3], "the top border", s.name);
    }
    atlas->spriteList.push_back(std::move(s));
  }
  return atlas;
}

// Bytes that a worker has already read are moved out of the caller's vector; without them the
// entry is read here. The extension then picks the decoder, and an unknown one keeps the raw bytes
// as a TextAsset.
std::unique_ptr<Object> AssetBundle::Decode(const std::string& assetName, std::vector<std::uint8_t>* unpacked) {
  std::vector<std::uint8_t> bytes;
  if (unpacked) {
    bytes = std::move(*unpacked);
  } else {
    // Held for the read alone and released before decoding. An atlas or template may load another
    // entry of this same bundle while it decodes, and locking the non-recursive mutex twice on one
    // thread would hang.
    std::lock_guard<std::mutex> hold(lock_);
    bytes = archive_->Read(assetName);
  }
  const std::string label = name() + ": " + assetName;
  const std::string ext = Extension(assetName);
  try {
    if (ext == "png" || ext == "jpg" || ext == "jpeg") {
      auto texture = std::make_unique<Texture2D>();
      texture->LoadImage(bytes, assetName);
      return texture;
    }
    if (ext == "mp3" || ext == "wav" || ext == "ogg") {
      auto clip = std::make_unique<AudioClip>();
      clip->Load(bytes, assetName);
      return clip;
    }
    if (ext == "glb" || ext == "gltf") return ModelAsset::FromGltf(bytes, assetName);
    const std::string text(bytes.begin(), bytes.end());
    if (ext == "prefab") {
      auto asset = std::make_unique<TemplateAsset>();
      asset->name = assetName;
      asset->source = SceneTemplate::Parse(text, label);
      // Done now rather than when a copy is made, because the bundles holding the named assets may
      // be closed by then.
      FindNamedAssets(*asset->source);
      return asset;
    }
    if (ext == "scene") {
      Json j = Json::parse(text);
      auto scene = std::make_unique<SceneAsset>();
      scene->name = assetName;
      scene->sceneName = j.value("name", assetName);
      for (const Json& root : j.at("roots")) {
        // Each root is written back to text because Parse takes a template as text; the roots keep
        // their order in the file.
        scene->roots.push_back(SceneTemplate::Parse(root.dump(), label));
        FindNamedAssets(*scene->roots.back());
      }
      return scene;
    }
    if (ext == "asset") return DecodeData(text, label);
    if (ext == "atlas") {
      // DecodeAtlas's own messages do not say which asset they concern, so the label is added
      // here. JSON errors are not of type Error and get it from the outer handler.
      try {
        return DecodeAtlas(text, assetName);
      } catch (const Error& e) {
        throw Error(label + " cannot be read: " + e.what());
      }
    }
    if (ext == "font") {
      try {
        return DecodeFont(text, assetName, label);
      } catch (const Error& e) {
        throw Error(label + " cannot be read: " + e.what());
      }
    }
  } catch (const Error&) {
    // Passed on unchanged, since the errors raised above already carry the label; the handler
    // below adds it to other exceptions, such as JSON ones.
    throw;
  } catch (const std::exception& e) {
    throw Error(label + " cannot be read: " + e.what());
  }
  auto asset = std::make_unique<TextAsset>();
  asset->name = assetName;
  asset->bytes = std::move(bytes);
  return asset;
}

Object* AssetBundle::LoadAsset(std::string_view assetName) { return LoadAsset(assetName, nullptr); }

// Decodes on first use and returns the filled slot after that, in which case the given bytes stay
// unused. A closed bundle throws even for a loaded asset, while an unknown name gives null. When
// Decode throws, the slot stays null and the next call tries again.
Object* AssetBundle::LoadAsset(std::string_view assetName, std::vector<std::uint8_t>* bytes) {
  if (unloaded_) throw Error("bundle " + name() + " is closed");
  int index = archive_->IndexOf(assetName);
  if (index < 0) return nullptr;
  auto& slot = loaded_[static_cast<std::size_t>(index)];
  if (!slot) {
    slot = Decode(std::string(assetName), bytes);
    // Stored after the slot is filled, so the map and the bundle share one object. A newer font of
    // the same name replaces the kept one.
    if (dynamic_cast<UIFont*>(slot.get())) Lazy<KeptFonts>().fonts.insert_or_assign(std::string(assetName), slot);
    if (dynamic_cast<UIAtlas*>(slot.get())) Lazy<KeptAtlases>().atlases.insert_or_assign(std::string(assetName), slot);
  }
  return slot.get();
}

std::shared_ptr<Object> AssetBundle::SharedAsset(std::string_view assetName) const {
  int index = archive_->IndexOf(assetName);
  return index < 0 ? nullptr : loaded_[static_cast<std::size_t>(index)];
}

// Finds the slot by address, for callers that hold only the raw pointer. After Unload the slots
// are empty, so this gives null.
std::shared_ptr<Object> AssetBundle::SharedAsset(const Object* loaded) const {
  for (const auto& slot : loaded_)
    if (slot && slot.get() == loaded) return slot;
  return nullptr;
}

// An asset that fails to decode ends the call with its exception; those decoded before it stay in
// their slots.
std::vector<Object*> AssetBundle::LoadAllAssets() {
  std::vector<Object*> out;
  for (const std::string& n : GetAllAssetNames()) out.push_back(LoadAsset(n));
  return out;
}

namespace {
// Queues a request and starts its worker. The archive and its mutex are captured by reference,
// which holds because the worker also captures the bundle that owns them.
std::shared_ptr<AssetRequest::State> StartRead(std::shared_ptr<AssetBundle> bundle, std::vector<std::string> names,
                                               BundleArchive& archive, std::mutex& archiveLock) {
  auto state = std::make_shared<AssetRequest::State>();
  state->bundle = bundle;
  state->names = std::move(names);
  auto& pending = Lazy<PendingLoads>();
  pending.states.push_back(state);
  if (!pending.hooked) {
    pending.hooked = true;
    SceneWorld::Instance().AddFrameHook(Action::Bind<&AssetBundle::CompletePending>());
  }
  // The worker only unpacks bytes; objects are made on the main thread, where instance ids are counted.
  StartBackgroundThread("bundleLoad", [state, bundle, &archive, &archiveLock] {
    std::vector<std::vector<std::uint8_t>> bytes;
    std::string error;
    try {
      for (const std::string& n : state->names) {
        // Taken anew for each entry, so a synchronous load on the main thread can get in between
        // two reads of a long list.
        std::lock_guard<std::mutex> hold(archiveLock);
        bytes.push_back(archive.Read(n));
      }
    } catch (const std::exception& e) {
      // One unreadable entry fails the whole request: CompletePending decodes nothing once an
      // error is set.
      error = e.what();
    }
    std::lock_guard<std::mutex> hold(state->lock);
    state->bytes = std::move(bytes);
    state->error = std::move(error);
    // Set last and under the lock, so whoever sees workerDone also sees the finished bytes and
    // error.
    state->workerDone = true;
    state->finished.notify_all();
  });
  return state;
}
}  // namespace

AssetRequest AssetBundle::LoadAllAssetsAsync() {
  // Only a running request is shared. After completion a new call reads the bytes again, but
  // entries already loaded come back from their slots as the same objects.
  if (loadAll_ && !loadAll_->done) return AssetRequest(loadAll_);
  loadAll_ = StartRead(shared_from_this(), GetAllAssetNames(), *archive_, lock_);
  return AssetRequest(loadAll_);
}

AssetRequest AssetBundle::LoadAssetAsync(std::string_view assetName) {
  std::vector<std::string> names;
  // An absent name leaves the list empty. The request then still completes at a frame, with a null
  // asset and no error.
  if (Contains(assetName)) names.emplace_back(assetName);
  return AssetRequest(StartRead(shared_from_this(), names, *archive_, lock_));
}

void AssetBundle::CompletePending() {
  auto* pending = Application::Current().Find<PendingLoads>();
  if (!pending) return;
  const bool fixed = Clock::Instance().IsFixedStep();
  // A copy, because finished states are erased from the pending list inside the loop and decoding
  // could add new ones.
  auto states = pending->states;
  for (auto& state : states) {
    std::unique_lock<std::mutex> hold(state->lock);
    if (!state->workerDone) {
      if (!fixed) continue;                                           // real time: whenever the worker is done
      state->finished.wait(hold, [&] { return state->workerDone; });  // fixed step: always the next frame
    }
    // Released before decoding, which can take long; the worker has finished with the state by
    // now.
    hold.unlock();
    AssetBundle& bundle = *state->bundle;
    if (state->error.empty() && !bundle.unloaded_) {
      try {
        // Decoded from the bytes the worker unpacked, so the main thread does not unpack them again.
        for (std::size_t i = 0; i < state->names.size(); ++i)
          state->results.push_back(
              bundle.LoadAsset(state->names[i], i < state->bytes.size() ? &state->bytes[i] : nullptr));
      } catch (const std::exception& e) {
        state->error = e.what();
        // A request gives everything or nothing: if the third of five assets fails, the first two
        // are dropped from the results, though the bundle keeps them loaded.
        state->results.clear();
      }
    } else if (state->error.empty()) {
      state->error = "bundle " + bundle.name() + " was closed while it loaded";
    }
    state->bytes.clear();
    state->done = true;
    // The local bundle reference must not be used past this point, since this may release the last
    // owner.
    state->bundle.reset();
    std::erase(pending->states, state);
  }
}

// Closes the bundle once; a second call does nothing, whatever its argument. With true only the
// bundle's own share is dropped, so kept fonts and atlases, and objects shared elsewhere, live on.
// With false the shares move to the loose list.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloaded_) return;
  unloaded_ = true;
  for (auto& slot : loaded_) {
    if (!slot) continue;
    if (unloadAllLoadedObjects)
      slot.reset();
    else
      Lazy<LooseAssets>().objects.push_back(std::move(slot));
  }
}

// The loose list's own share counts as one, so a use count of 1 means nobody else holds the
// object. A picture shared by a living atlas has at least 2 and stays.
void AssetBundle::UnloadUnusedAssets() {
  auto* loose = Application::Current().Find<LooseAssets>();
  if (!loose) return;
  // Only what no one else holds goes; a cache that shares an object keeps it alive.
  std::erase_if(loose->objects, [](const std::shared_ptr<Object>& o) { return o.use_count() == 1; });
}

// Bundles are tried in the order they were opened, so the oldest open one wins when several hold
// the name. A decoding error there ends the search instead of moving on to the next bundle.
std::shared_ptr<Object> AssetBundle::LoadFromOpenBundles(std::string_view assetName) {
  auto& open = Lazy<OpenBundles>().bundles;
  std::erase_if(open, [](const std::weak_ptr<AssetBundle>& b) {
    auto bundle = b.lock();
    return !bundle || !bundle->isOpen();
  });
  // A load may open another bundle and so append to the list: walk a copy.
  auto bundles = open;
  for (const auto& weak : bundles) {
    auto bundle = weak.lock();
    if (!bundle || !bundle->isOpen() || !bundle->Contains(assetName)) continue;
    if (Object* asset = bundle->LoadAsset(assetName)) return bundle->SharedAsset(asset);
  }
  return nullptr;
}

// Kept fonts are looked up first, so this works with no bundle open. The raw pointer stays valid
// after the local share ends because LoadAsset has put the font in the kept map. An asset of
// another type gives null.
Object* FindFont(std::string_view assetName) {
  auto& kept = Lazy<KeptFonts>().fonts;
  if (auto it = kept.find(assetName); it != kept.end()) return it->second.get();
  std::shared_ptr<Object> found = AssetBundle::LoadFromOpenBundles(assetName);
  return dynamic_cast<UIFont*>(found.get());
}

Object* FindAtlas(std::string_view assetName) {
  auto& kept = Lazy<KeptAtlases>().atlases;
  if (auto it = kept.find(assetName); it != kept.end()) return it->second.get();
  std::shared_ptr<Object> found = AssetBundle::LoadFromOpenBundles(assetName);
  return dynamic_cast<UIAtlas*>(found.get());
}

Object* FindTexture(std::string_view assetName) {
  auto& kept = Lazy<KeptTextures>().textures;
  if (auto it = kept.find(assetName); it != kept.end()) return it->second.get();
  std::shared_ptr<Object> found = AssetBundle::LoadFromOpenBundles(assetName);
  if (!dynamic_cast<Texture*>(found.get())) return nullptr;
  // LoadAsset does not keep textures as it does fonts and atlases, so this share is what lets the
  // returned pointer outlive the bundle.
  kept.emplace(std::string(assetName), found);
  return found.get();
}

void Resources::Mount(std::shared_ptr<AssetBundle> bundle) { Lazy<Mounted>().bundles.push_back(std::move(bundle)); }
// Drops the mounted shares without closing the bundles; one that is held elsewhere stays open.
void Resources::UnmountAll() { Lazy<Mounted>().bundles.clear(); }

// Each bundle is tried by full name and then without extension before the next one is looked at,
// so "icon" matching "icon.png" in the first bundle beats an exact "icon" in the second. If one
// bundle has several such entries, the first in its name order is taken.
Object* Resources::Load(std::string_view name) {
  for (auto& bundle : Lazy<Mounted>().bundles) {
    if (bundle->Contains(name)) return bundle->LoadAsset(name);
    // Built-in resources are asked for without their extension too.
    for (const std::string& entry : bundle->GetAllAssetNames()) {
      auto dot = entry.rfind('.');
      if (dot != std::string::npos && std::string_view(entry).substr(0, dot) == name) return bundle->LoadAsset(entry);
    }
  }
  return nullptr;
}

}  // namespace wf

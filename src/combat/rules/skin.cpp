/*
 * Puts one of the template's textures, chosen by a skin id, onto a monster's material, and
 * destroys the component whether or not the id was known.
 */
#include "combat/rules/skin.h"

#include "core/edebug.h"
#include "core/estring.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {

namespace {
struct SkinDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<Skin>("Skin").Field("skins", &Skin::skins).info();
};
}  // namespace

const wf::TypeInfo& Skin::Type() { return *wf::Lazy<SkinDescription>().info; }

void Skin::InitSkin(std::int32_t skinID, wf::SkinnedMeshRenderer* renderer) {
  mrenderer = renderer;
  // The lower bound is tested first, so the cast never sees a negative id; with three skins, ids 1
  // to 3 pass and 3 reads skins[2].
  const bool known = skinID >= 1 && static_cast<std::size_t>(skinID) <= skins.size();
  if (!known) {
    EDebug::LogWarning(EString::EFormat("{0}: no skin {1}; the template's texture stays", gameObject().name(), skinID));
  } else if (renderer) {
    if (auto* material = renderer->material())
      material->set_mainTexture(skins[static_cast<std::size_t>(skinID - 1)].Alive());
  }
  wf::Destroy(this);
}

}  // namespace game

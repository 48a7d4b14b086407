// The loading screen's pictures, less those the built-in text "loading_cfg" leaves out.
#include "core/edebug.h"
#include "core/estring.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"
#include "platform/base/random.h"
#include "platform/base/type_info.h"
#include "platform/render/mesh.h"
#include "ui/ui_widgets.h"

namespace game {
namespace {

using Picture = wf::Ref<wf::Texture>;

// A picture is asked for by its name or by its place in the list.
Picture GetTexture(TexturesStaticLoad* list, wf::Value key) {
  if (key.kind() == wf::ValueKind::Text) return Picture(list->GetTexture(key.AsText()));
  return Picture(list->GetTexture(key.ToInt()));
}
Picture GetRandomTexture(TexturesStaticLoad* list) { return Picture(list->GetRandomTexture()); }
void AddTextures(TexturesStaticLoad* list, wf::Ref<TexturesStaticLoad> texs) { list->AddTextures(texs.Alive()); }

struct TexturesDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<TexturesStaticLoad>("TexturesStaticLoad")
                                  .Field("textureArr", &TexturesStaticLoad::textureArr)
                                  .Property<&TexturesStaticLoad::Length>("Length")
                                  .MethodOf<&GetTexture>("GetTexture")
                                  .MethodOf<&GetRandomTexture>("GetRandomTexture")
                                  .MethodOf<&AddTextures>("AddTextures")
                                  .info();
};

}  // namespace

const wf::TypeInfo& TexturesStaticLoad::Type() { return *wf::Lazy<TexturesDescription>().info; }

// Names are matched as parts of the list's text, as the list has always been read.
bool TexturesStaticLoad::LeftOut(const std::string& cfg, const std::string& name) {
  if (cfg.empty()) return false;
  if (cfg.find("||") == std::string::npos) return cfg == name;
  return cfg.find("||" + name) != std::string::npos || cfg.find(name + "||") != std::string::npos;
}

void TexturesStaticLoad::FirstUse() {
  if (isInit) return;
  isInit = true;
  auto* cfg = wf::Resources::Load<wf::TextAsset>("loading_cfg");
  const std::string text = cfg ? cfg->text() : std::string();
  if (text.empty()) return;
  std::erase_if(textureArr, [&](const wf::Ref<wf::Texture>& t) { return t && LeftOut(text, t->name); });
}

wf::Texture* TexturesStaticLoad::GetRandomTexture() {
  FirstUse();
  if (textureArr.empty()) return nullptr;
  const auto pick = wf::Random::Instance().Range(0, static_cast<std::int32_t>(textureArr.size()));
  return textureArr[static_cast<std::size_t>(pick)].Alive();
}

wf::Texture* TexturesStaticLoad::GetTexture(const std::string& name) const {
  for (auto& t : textureArr)
    if (t && t->name == name) return t.Alive();
  EDebug::LogError(EString::EFormat("找不到名称:{0}的图片......", name));
  return nullptr;
}

wf::Texture* TexturesStaticLoad::GetTexture(int index) const {
  if (index < 0 || index >= Length()) return nullptr;
  return textureArr[static_cast<std::size_t>(index)].Alive();
}

// A copy first: a list may be added to itself, and then holds its pictures twice.
void TexturesStaticLoad::AddTextures(TexturesStaticLoad* texs) {
  if (!texs) return;
  const std::vector<wf::Ref<wf::Texture>> more = texs->textureArr;
  textureArr.insert(textureArr.end(), more.begin(), more.end());
}

}  // namespace game

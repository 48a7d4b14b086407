// Pictures: sprites cut from an atlas (simple, sliced for stretchable backgrounds, filled for bars and timers)
// and texture widgets that show a whole texture through a uv rectangle.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/object.h"
#include "platform/widgets/ui_widget.h"

namespace wf {

class Texture2D;

struct UISpriteData {
  std::string name;                         // may be any text, Chinese too
  int x = 0, y = 0, width = 0, height = 0;  // pixels of the atlas, from its top left
  int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
};

class UIAtlas : public Object {
 public:
  std::string name;
  Ref<Texture> texture;
  // The picture an atlas asset was cut from, shared with its bundle so that it outlives the bundle's close.
  std::shared_ptr<Object> picture;
  // In the order the atlas lists them (frame animations play them so).
  std::vector<UISpriteData> spriteList;
  const UISpriteData* GetSprite(std::string_view spriteName) const;
  std::vector<std::string> GetListOfSprites() const;
};

class UISprite : public UIWidget {
 public:
  enum class Type : std::uint8_t { Simple, Sliced, Filled };
  enum class FillDirection : std::uint8_t { Horizontal, Vertical, Radial360 };

  UIAtlas* atlas() const { return atlas_.Alive(); }
  void set_atlas(UIAtlas* atlas);
  const std::string& spriteName() const { return spriteName_; }
  void set_spriteName(std::string name);
  // The entry drawn, or null when the atlas lacks it (then nothing is drawn, and a warning says once which).
  const UISpriteData* GetAtlasSprite() const;
  Type type() const { return type_; }
  void set_type(Type t);
  FillDirection fillDirection() const { return fillDirection_; }
  void set_fillDirection(FillDirection d);
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float amount);  // 0..1
  bool invert() const { return invert_; }
  void set_invert(bool invert);
  // Sizes the widget to the sprite's pixels.
  void MakePixelPerfect();

  Texture* mainTexture() const override;
  void OnFill(UIGeometry& out) override;

 private:
  void FillSliced(UIGeometry& out, const UISpriteData& s, float tw, float th);
  void FillFilled(UIGeometry& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax);
  Ref<UIAtlas> atlas_;
  std::string spriteName_;
  Type type_ = Type::Simple;
  FillDirection fillDirection_ = FillDirection::Horizontal;
  float fillAmount_ = 1;
  bool invert_ = false;
  mutable std::string warned_;
};

struct UVRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const UVRect&) const = default;
};

class UITexture : public UIWidget {
 public:
  Texture* texture() const { return texture_.Alive(); }
  void set_texture(Texture* t);
  UVRect uvRect() const { return uv_; }
  void set_uvRect(UVRect r);
  void set_shader(Shader* s);
  Shader* shader() const override;
  // Overridable: a widget that draws what another object holds (a camera's picture) answers here.
  Texture* mainTexture() const override { return texture(); }
  void MakePixelPerfect();
  void OnFill(UIGeometry& out) override;

 private:
  Ref<Texture> texture_;
  UVRect uv_;
  Shader* shader_ = nullptr;
};

}  // namespace wf

/*
 * Describes the widget, control and tween components to the type registry under the names that
 * templates and scripts use. RegisterWidgetTypes does the work in one pass: two templates add the
 * entries that widgets or tweens have in common, and three helpers build the fields that hold
 * references to a font, an atlas or a texture. UIWidget has to be described before the sprite,
 * texture and label, which take its builder as their base. Values with a setter go in as
 * properties, plain public members as fields.
 */
#include "platform/widgets/ui_types.h"

#include "platform/base/type_info.h"
#include "platform/render/mesh.h"
#include "platform/tween/tween_helper.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_anchor.h"
#include "platform/widgets/ui_controls.h"
#include "platform/widgets/ui_font.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"

namespace wf {

namespace {

// Adds the shared widget entries to the builder of T and returns it, so that the caller can chain
// the entries of its own type. It takes a non-const reference, which a temporary cannot bind to,
// hence the named builders in RegisterWidgetTypes.
template <class T>
TypeBuilder<T>& WidgetBase(TypeBuilder<T>& b) {
  // Properties go through the setters, which clamp and mark the widget as changed: a width of -5
  // is stored as 0. Colour and alpha share one value, so their order counts: alpha 0.5 followed by
  // colour (1, 0, 0, 1) ends with alpha 1.
  return b.template Property<&T::depth, &T::set_depth>("depth")
      .template Property<&T::width, &T::set_width>("width")
      .template Property<&T::height, &T::set_height>("height")
      .template Property<&T::color, &T::set_color>("color")
      .template Property<&T::alpha, &T::set_alpha>("alpha")
      .template Property<&T::pivot, &T::set_pivot>("pivot")
      .template Method<&T::MarkAsChanged>("MarkAsChanged")
      .template Method<&T::UpdateAnchors>("UpdateAnchors");
}

// A pointer to an inherited member has the type of the class that declares it, so the casts turn
// it into a member of T, the type this builder describes. The from and to values are left to each
// tween's own registration.
template <class T>
TypeBuilder<T>& TweenBase(TypeBuilder<T>& b) {
  // Fields of the base, seen as fields of T.
  return b.Field("delay", static_cast<float T::*>(&T::delay))
      .Field("duration", static_cast<float T::*>(&T::duration))
      .Field("ignoreTimeScale", static_cast<bool T::*>(&T::ignoreTimeScale))
      .Field("tweenGroup", static_cast<int T::*>(&T::tweenGroup))
      .Field("method", static_cast<UITweener::Method T::*>(&T::method))
      .Field("style", static_cast<UITweener::Style T::*>(&T::style))
      .template Property<&T::tweenFactor, &T::set_tweenFactor>("tweenFactor")
      .template Method<&T::PlayForward>("PlayForward")
      .template Method<&T::PlayReverse>("PlayReverse")
      .template Method<&T::ResetToBeginning>("ResetToBeginning");
}

// A template names a label's bitmap font by its asset name: {"font": "Font/Num/jiaxue.font"}.
FieldInfo LabelBitmapFont() {
  // Built by hand because the label hands out and takes a raw pointer, while a Value carries a
  // Ref. The static_cast from void* checks nothing, so self must point to a UILabel.
  FieldInfo f;
  f.name = "bitmapFont";
  f.kind = ValueKind::Object;
  f.isProperty = true;
  f.get = [](const void* self) { return Value(Ref<UIFont>(static_cast<const UILabel*>(self)->bitmapFont())); };
  // A reference whose font is no longer alive reaches the setter as null.
  f.set = [](void* self, const Value& v) { static_cast<UILabel*>(self)->set_bitmapFont(v.AsRef<UIFont>().Alive()); };
  return f;
}

// A template names a sprite's atlas by its asset name: {"atlas": {"atlas": "Ui/Atlas/common.atlas"}}.
FieldInfo SpriteAtlas() {
  FieldInfo f;
  f.name = "atlas";
  f.kind = ValueKind::Object;
  f.isProperty = true;
  f.get = [](const void* self) { return Value(Ref<UIAtlas>(static_cast<const UISprite*>(self)->atlas())); };
  // Goes through set_atlas instead of writing the Ref, which is private to the sprite.
  f.set = [](void* self, const Value& v) { static_cast<UISprite*>(self)->set_atlas(v.AsRef<UIAtlas>().Alive()); };
  return f;
}

// A template names a texture widget's picture by its asset name: {"texture": {"texture": "UI/Atlas/stripes.png"}}.
FieldInfo WidgetTexture() {
  FieldInfo f;
  f.name = "texture";
  f.kind = ValueKind::Object;
  f.isProperty = true;
  f.get = [](const void* self) { return Value(Ref<Texture>(static_cast<const UITexture*>(self)->texture())); };
  // As with the atlas, a dead or empty reference arrives as a null texture.
  f.set = [](void* self, const Value& v) { static_cast<UITexture*>(self)->set_texture(v.AsRef<Texture>().Alive()); };
  return f;
}

}  // namespace

void RegisterWidgetTypes() {
  // UIWidget stands for the whole set: once it is found, a repeated call returns before describing
  // anything twice.
  if (TypeRegistry::Instance().Find("UIWidget")) return;
  // A plain field is enough, since the root reads manualHeight again at every Refresh. On a screen
  // 1080 pixels high, 720 gives a scale of 1.5; zero or less gives 1.
  TypeBuilder<UIRoot>("UIRoot").Field("manualHeight", &UIRoot::manualHeight);
  TypeBuilder<UIPanel>("UIPanel")
      .Property<&UIPanel::depth, &UIPanel::set_depth>("depth")
      .Property<&UIPanel::alpha, &UIPanel::set_alpha>("alpha")
      .Field("sortingOrder", &UIPanel::sortingOrder)
      .Field("clipping", &UIPanel::clipping);
  // Kept in a variable because the sprite, texture and label builders below name it as their base.
  TypeBuilder<UIWidget> widget("UIWidget");
  WidgetBase(widget);
  TypeBuilder<UISprite> sprite("UISprite");
  WidgetBase(sprite.Base(widget))
      .Property<&UISprite::spriteName, &UISprite::set_spriteName>("spriteName")
      .Property<&UISprite::fillAmount, &UISprite::set_fillAmount>("fillAmount")
      .Property<&UISprite::type, &UISprite::set_type>("type")
      .Method<&UISprite::MakePixelPerfect>("MakePixelPerfect")
      .CustomField(SpriteAtlas());
  TypeBuilder<UITexture> texture("UITexture");
  // MakePixelPerfect is added per type because UIWidget has none; the sprite and the texture
  // widget each declare their own.
  WidgetBase(texture.Base(widget))
      .Method<&UITexture::MakePixelPerfect>("MakePixelPerfect")
      .CustomField(WidgetTexture());
  TypeBuilder<UILabel> label("UILabel");
  WidgetBase(label.Base(widget))
      .Property<&UILabel::text, &UILabel::set_text>("text")
      .Property<&UILabel::fontSize, &UILabel::set_fontSize>("fontSize")
      .Property<&UILabel::spacingX, &UILabel::set_spacingX>("spacingX")
      .Property<&UILabel::spacingY, &UILabel::set_spacingY>("spacingY")
      .Property<&UILabel::overflowMethod, &UILabel::set_overflowMethod>("overflowMethod")
      .Property<&UILabel::alignment, &UILabel::set_alignment>("alignment")
      .CustomField(LabelBitmapFont());
  TypeBuilder<UISlider>("UISlider")
      .Property<&UISlider::value, &UISlider::set_value>("value")
      .Field("numberOfSteps", &UISlider::numberOfSteps)
      .Method<&UISlider::ForceUpdate>("ForceUpdate");
  TypeBuilder<UIScrollView>("UIScrollView")
      .Field("movement", &UIScrollView::movement)
      .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
      .Method<&UIScrollView::ResetPosition>("ResetPosition")
      .Method<&UIScrollView::SetDragAmount>("SetDragAmount");
  // No fields to set, but the entry still lets data name the component.
  TypeBuilder<UIDragScrollView>("UIDragScrollView");
  TypeBuilder<UIGrid>("UIGrid")
      .Field("cellWidth", &UIGrid::cellWidth)
      .Field("cellHeight", &UIGrid::cellHeight)
      .Field("maxPerLine", &UIGrid::maxPerLine)
      .Field("hideInactive", &UIGrid::hideInactive)
      .Field("repositionNow", &UIGrid::repositionNow)
      .Method<&UIGrid::Reposition>("Reposition");
  TypeBuilder<UIEventListener>("UIEventListener").Field("clickSoundId", &UIEventListener::clickSoundId);
  TypeBuilder<UICamera>("UICamera")
      .Field("useMouse", &UICamera::useMouse)
      .Field("useTouch", &UICamera::useTouch)
      .Field("useKeyboard", &UICamera::useKeyboard)
      .Field("useController", &UICamera::useController);
  TypeBuilder<UIDragSpin>("UIDragSpin").Field("speed", &UIDragSpin::speed);
  TypeBuilder<UIAnchor>("UIAnchor").Field("side", &UIAnchor::side).Field("runOnlyOnce", &UIAnchor::runOnlyOnce);
  TypeBuilder<TweenPosition> position("TweenPosition");
  // TweenBase returns the same builder, so the chain goes on with the fields of this tween alone.
  TweenBase(position)
      .Field("from", &TweenPosition::from)
      .Field("to", &TweenPosition::to)
      .Field("worldSpace", &TweenPosition::worldSpace);
  TypeBuilder<TweenScale> scale("TweenScale");
  TweenBase(scale).Field("from", &TweenScale::from).Field("to", &TweenScale::to);
  TypeBuilder<TweenAlpha> alpha("TweenAlpha");
  TweenBase(alpha)
      .Field("from", &TweenAlpha::from)
      .Field("to", &TweenAlpha::to)
      .Property<&TweenAlpha::value, &TweenAlpha::set_value>("value");
}

}  // namespace wf

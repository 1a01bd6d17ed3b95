/*
 * Ties component names to functions that fill a new component from its data fields. Each loader
 * reads a field with a fallback, either a fixed value or what the component already holds, and
 * passes it through the component's public setters, so their limits and side effects apply to
 * loaded data too. References to other elements go through small helpers that check for the needed
 * component. The order of the setters matters where one value is shaped or shown by another.
 */
#include "platform/ui/RegisterComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace UI {

namespace {

// No object under the key gives null without a complaint here, so the reference is optional; an
// object without a RectTransform is reported with its path. The component is looked up at once, so
// the target must already have it when this loader runs.
RectTransform* RectRef(const Engine::FieldReader& f, std::string_view key) {
  auto* object = f.ObjectRef(key);
  if (!object) return nullptr;
  auto* rect = object->Get<RectTransform>();
  if (!rect) f.Fail(key, "refers to " + object->Path() + ", which has no RectTransform");
  return rect;
}

// Works as RectRef does, with the same two outcomes, for references that need a Text.
Text* TextRef(const Engine::FieldReader& f, std::string_view key) {
  auto* object = f.ObjectRef(key);
  if (!object) return nullptr;
  auto* text = object->Get<Text>();
  if (!text) f.Fail(key, "refers to " + object->Path() + ", which has no Text");
  return text;
}

// Holds the fields Image and Text share. Colour and raycast target fall back to the graphic's own
// values, so each class keeps its own defaults; enabled falls back to true.
void LoadGraphic(Graphic& g, const Engine::FieldReader& f) {
  g.SetEnabled(f.Bool("enabled", true));
  g.SetColor(f.ColorValue("color", g.GetColor()));
  g.SetRaycastTarget(f.Bool("raycastTarget", g.RaycastTarget()));
}

}  // namespace

// The Image loader captures the sprite library by reference, so the library must live for as long
// as that loader can be run.
void RegisterComponents(Engine::ComponentRegistry& registry, Render::SpriteLibrary& sprites) {
  registry.Register<RectTransform>("RectTransform", [](RectTransform& r, const Engine::FieldReader& f) {
    // All five values are read before Set is called, then applied together, so the object is never
    // placed with new anchors and an old size. A fresh element whose data gives only sizeDelta
    // keeps its centred anchors and pivot.
    r.Set(f.Vector2("anchorMin", r.AnchorMin()), f.Vector2("anchorMax", r.AnchorMax()), f.Vector2("pivot", r.Pivot()),
          f.Vector2("anchoredPosition", r.AnchoredPosition()), f.Vector2("sizeDelta", r.SizeDelta()));
  });
  registry.Register<Canvas>("Canvas", [](Canvas& c, const Engine::FieldReader& f) {
    c.SetEnabled(f.Bool("enabled", true));
    // The table maps the spelling used in the data to the enum value, so renaming an entry here
    // breaks data that uses the old name.
    c.SetRenderMode(f.Enum("renderMode", RenderMode::ScreenSpaceOverlay,
                           {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                            {"WorldSpace", RenderMode::WorldSpace}}));
    c.SetSortingOrder(f.Int("sortingOrder", 0));
  });
  registry.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const Engine::FieldReader& f) {
    g.SetEnabled(f.Bool("enabled", true));
    g.SetAlpha(f.Float("alpha", 1));
    g.SetInteractable(f.Bool("interactable", true));
    g.SetBlocksRaycasts(f.Bool("blocksRaycasts", true));
  });
  registry.Register<AspectRatioFitter>("AspectRatioFitter", [](AspectRatioFitter& a, const Engine::FieldReader& f) {
    a.SetMode(f.Enum("aspectMode", AspectMode::None,
                     {{"None", AspectMode::None}, {"WidthControlsHeight", AspectMode::WidthControlsHeight},
                      {"HeightControlsWidth", AspectMode::HeightControlsWidth}, {"FitInParent", AspectMode::FitInParent}}));
    a.SetAspectRatio(f.Float("aspectRatio", 1));
  });
  registry.Register<Image>("Image", [&sprites](Image& i, const Engine::FieldReader& f) {
    LoadGraphic(i, f);
    i.SetSprite(sprites.LoadSprite(f, "sprite"));
    // Both calls read the same "sprite" key. The atlas sprite is set second, and only when the
    // field yields one; otherwise the result of LoadSprite stands alone.
    if (auto atlasSprite = Render::SpriteLibrary::AtlasSpriteOf(f, "sprite")) i.SetAtlasSprite(std::move(*atlasSprite));
    i.SetPreserveAspect(f.Bool("preserveAspect", false));
    i.SetType(f.Enum("type", ImageType::Simple, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}, {"Sliced", ImageType::Sliced}}));
    // The fill fields are read whatever the type is, so an image loaded as Simple still carries
    // them if its type is changed later.
    i.SetFillAmount(f.Float("fillAmount", 1));
    i.SetFillMethod(f.Enum("fillMethod", FillMethod::Horizontal,
                           {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                            {"Radial360", FillMethod::Radial360}}));
    i.SetFillOrigin(f.Int("fillOrigin", 0));
    i.SetFillClockwise(f.Bool("fillClockwise", true));
    // "material": the shader's name, as a sprite renderer's (a hole shader draws a darkened layer).
    if (f.Has("material")) i.Materials().SetShared(sprites.SharedMaterial(f.String("material", "Sprites/Default")));
  });
  registry.Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& c, const Engine::FieldReader& f) {
    c.SetEnabled(f.Bool("enabled", true));
    c.SetReferenceResolution(f.Vector2("referenceResolution", c.ReferenceResolution()));
  });
  // One loader serves rows and columns, since it needs only the base class. The direction is fixed
  // by each class's constructor and is not read from the data.
  auto loadGroup = [](LayoutGroup& g, const Engine::FieldReader& f) {
    g.SetEnabled(f.Bool("enabled", true));
    std::vector<float> padding = f.Floats("padding");  // left, right, top, bottom
    // An empty list leaves the group's padding as it is, and any count other than four is reported
    // and not applied. [10, 10, 20, 0] means 10 at the left and right, 20 at the top and none at
    // the bottom.
    if (!padding.empty() && padding.size() != 4) f.Fail("padding", "expected [left, right, top, bottom]");
    if (padding.size() == 4) g.SetPadding({padding[0], padding[1], padding[2], padding[3]});
    g.SetSpacing(f.Float("spacing", 0));
    g.SetAlignment(f.Enum("childAlignment", ChildAlignment::UpperLeft,
                          {{"UpperLeft", ChildAlignment::UpperLeft}, {"UpperCenter", ChildAlignment::UpperCenter},
                           {"UpperRight", ChildAlignment::UpperRight}, {"MiddleLeft", ChildAlignment::MiddleLeft},
                           {"MiddleCenter", ChildAlignment::MiddleCenter}, {"MiddleRight", ChildAlignment::MiddleRight},
                           {"LowerLeft", ChildAlignment::LowerLeft}, {"LowerCenter", ChildAlignment::LowerCenter},
                           {"LowerRight", ChildAlignment::LowerRight}}));
  };
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", loadGroup);
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup", loadGroup);
  registry.Register<Text>("Text", [](Text& t, const Engine::FieldReader& f) {
    LoadGraphic(t, f);
    t.SetText(f.String("text"));
    t.SetFontSize(f.Int("fontSize", Text::DefaultFontSize));
    t.SetAlignment(f.Enum("alignment", TextAlignment::UpperLeft,
                          {{"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
                           {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
                           {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
                           {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
                           {"LowerRight", TextAlignment::LowerRight}}));
    t.SetWrap(f.Bool("wrap", true));
    t.SetLineSpacing(f.Float("lineSpacing", 1));
  });
  registry.Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const Engine::FieldReader& f) {
    s.SetEnabled(f.Bool("enabled", true));
    // Either reference may come back null when its key names no object.
    s.SetContent(RectRef(f, "content"));
    s.SetViewport(RectRef(f, "viewport"));
  });
  // Registered without a loader, so no field is read for it here, not even "enabled".
  registry.Register<EventSystem>("EventSystem");
  registry.Register<Button>("Button", [](Button& b, const Engine::FieldReader& f) {
    b.SetEnabled(f.Bool("enabled", true));
    b.SetInteractable(f.Bool("interactable", true));
  });
  registry.Register<Slider>("Slider", [](Slider& s, const Engine::FieldReader& f) {
    s.SetEnabled(f.Bool("enabled", true));
    s.SetInteractable(f.Bool("interactable", true));
    s.SetFillRect(RectRef(f, "fillRect"));
    s.SetHandleRect(RectRef(f, "handleRect"));
    s.SetStepSize(f.Float("stepSize", s.StepSize()));
    // The value goes in last, once the fill, the handle and the step size are set.
    s.SetValue(f.Float("value", 0));
  });
  registry.Register<Toggle>("Toggle", [](Toggle& t, const Engine::FieldReader& f) {
    t.SetEnabled(f.Bool("enabled", true));
    t.SetInteractable(f.Bool("interactable", true));
    // These two are whole objects, not components, so ObjectRef is used directly and nothing is
    // asked of what they hold.
    t.SetOnGraphic(f.ObjectRef("onGraphic"));
    t.SetOffGraphic(f.ObjectRef("offGraphic"));
    t.SetIsOn(f.Bool("isOn", false));
  });
  registry.Register<InputField>("InputField", [](InputField& i, const Engine::FieldReader& f) {
    i.SetEnabled(f.Bool("enabled", true));
    i.SetInteractable(f.Bool("interactable", true));
    // Set before the text, so that SetText cuts the loaded text once, on the way in: a limit of 3
    // turns "abcd" into "abc". Zero or a negative number means no limit.
    i.SetCharacterLimit(f.Int("characterLimit", 0));
    // Linking runs Show, which overwrites the linked element's own text with the field's.
    i.SetTextComponent(TextRef(f, "textComponent"));
    i.SetPlaceholder(TextRef(f, "placeholder"));
    // Comes after both links, so a change shows in them at once. If the text equals what the field
    // already holds, SetText returns early, and the display rests on the Show that each link ran.
    i.SetText(f.String("text", ""));
  });
}

}  // namespace UI

#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IFontEngine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/core/EngineFixture.h"

// Every character 10 px wide, lines 20 px apart: layout sums are easy to check.
class FixedFont final : public UI::IFontEngine {
 public:
  UI::FontMetrics Metrics(int size) override { return {size, size / 4, 20}; }
  int MeasureWidth(std::string_view text, int) override { return static_cast<int>(text.size()) * 10; }
  std::shared_ptr<const Render::Texture> RenderLine(std::string_view text, int) override {
    return std::make_shared<const Render::Texture>(static_cast<int>(text.size()) * 10, 16);
  }
};

// An 800×600 headless screen with the renderer and the UI system over a null back end.
struct UiFixture : EngineFixture {
  Render::NullRenderBackend Backend;
  Render::Renderer Renderer{*engine, Backend};
  FixedFont Font;
  UI::UISystem System{*engine, Renderer, Font};

  UiFixture() { engine->NotifyScreenSize({800, 600}); }

  UI::Canvas& AddCanvas(const std::string& name, int sortingOrder = 0) {
    auto& object = World().Create(name);
    object.Add<UI::RectTransform>();
    auto& canvas = object.Add<UI::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    System.Layout();
    return canvas;
  }
  // An element under `parent` with the given anchors, pivot, anchored position and size delta.
  UI::RectTransform& AddElement(const std::string& name, Engine::GameObject& parent, Engine::Vec2 anchorMin,
                                Engine::Vec2 anchorMax, Engine::Vec2 pivot, Engine::Vec2 position, Engine::Vec2 sizeDelta) {
    auto& object = World().Create(name, &parent);
    auto& rect = object.Add<UI::RectTransform>();
    rect.Set(anchorMin, anchorMax, pivot, position, sizeDelta);
    return rect;
  }
  // A full-screen element.
  UI::RectTransform& AddStretched(const std::string& name, Engine::GameObject& parent) {
    return AddElement(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  }
};

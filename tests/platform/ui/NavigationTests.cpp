#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ISelectHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;

namespace {

// A window laid out like a settings panel: a slider on top, a toggle below it, and two buttons side
// by side at the bottom; a second window beside it with one button of its own.
struct PanelFixture : UiFixture {
  EventSystem* Events;
  Engine::GameObject* Panel;
  Engine::GameObject* Other;
  Slider* Bar;
  Toggle* Switch;
  Button* Cancel;
  Button* Save;
  Button* Elsewhere;
  std::vector<std::string> Clicks;
  std::vector<Engine::Subscription> Listeners;

  PanelFixture() {
    Events = &World().Create("EventSystem").Add<EventSystem>();
    auto& canvas = AddCanvas("Canvas");
    Panel = &AddStretched("Panel", canvas.GetGameObject()).GetGameObject();
    Panel->Add<CanvasGroup>();
    Other = &AddStretched("Other", canvas.GetGameObject()).GetGameObject();
    Bar = &Control<Slider>(*Panel, "Slider", {300, 400}, {200, 40});
    Switch = &Control<Toggle>(*Panel, "Toggle", {380, 300}, {40, 40});
    Cancel = &Control<Button>(*Panel, "Cancel", {250, 150}, {100, 50});
    Save = &Control<Button>(*Panel, "Save", {450, 150}, {100, 50});
    Elsewhere = &Control<Button>(*Other, "Elsewhere", {380, 250}, {40, 40});
    for (auto* b : {Cancel, Save, Elsewhere})
      Listeners.push_back(b->AddListener([this, b] { Clicks.push_back(b->GetGameObject().Name()); }));
    System.Layout();
  }
  template <typename T>
  T& Control(Engine::GameObject& parent, const std::string& name, Engine::Vec2 at, Engine::Vec2 size) {
    auto& rect = AddElement(name, parent, {0, 0}, {0, 0}, {0, 0}, at, size);
    rect.GetGameObject().Add<Image>();
    return rect.GetGameObject().Add<T>();
  }
  std::string Selected() const {
    auto* s = Events->CurrentSelected();
    return s ? s->Name() : "";
  }
};

// Writes down each time the selection comes onto its object.
struct SelectLog final : Engine::Component, ISelectHandler {
  std::vector<std::string>* Heard = nullptr;
  void OnSelect() override { Heard->push_back(GetGameObject().Name()); }
};

// Writes down the selection coming onto its object and ("-" and the name) leaving it.
struct SelectAndDeselectLog final : Engine::Component, ISelectHandler {
  std::vector<std::string>* Heard = nullptr;
  void OnSelect() override { Heard->push_back(GetGameObject().Name()); }
  void OnDeselect() override { Heard->push_back("-" + GetGameObject().Name()); }
};

}  // namespace

TEST(EventSystemNavigation, ThePadWalksTheTopWindowsControlsByDirection) {
  PanelFixture f;
  struct Step {
    MoveDirection Push;
    const char* Expected;
  };
  // From no selection the first control is taken; then up and down follow the layout, left and right
  // cross the button row, and a push with nothing that way keeps the selection.
  const Step steps[] = {{MoveDirection::Down, "Slider"}, {MoveDirection::Down, "Toggle"},
                        {MoveDirection::Down, "Cancel"}, {MoveDirection::Down, "Cancel"},
                        {MoveDirection::Right, "Save"},  {MoveDirection::Right, "Save"},
                        {MoveDirection::Left, "Cancel"}, {MoveDirection::Up, "Toggle"},
                        {MoveDirection::Up, "Slider"},   {MoveDirection::Up, "Slider"}};
  for (const auto& s : steps) {
    f.Events->Move(s.Push, *f.Panel);
    EXPECT_EQ(f.Selected(), s.Expected);
  }
  // The other window's button is never reached from this one.
  EXPECT_TRUE(f.Clicks.empty());
}

TEST(EventSystemNavigation, LeftAndRightStepASelectedSliderAndAcceptUsesTheSelectedControl) {
  PanelFixture f;
  f.Bar->SetValue(0.5f);
  f.Events->SetSelected(&f.Bar->GetGameObject());
  EXPECT_TRUE(f.Events->Move(MoveDirection::Right, *f.Panel));
  EXPECT_NEAR(f.Bar->Value(), 0.6f, 1e-5f);
  f.Events->Move(MoveDirection::Left, *f.Panel);
  f.Events->Move(MoveDirection::Left, *f.Panel);
  EXPECT_NEAR(f.Bar->Value(), 0.4f, 1e-5f);
  EXPECT_EQ(f.Selected(), "Slider");
  // Accept on a slider does nothing; on a toggle it flips; on a button it clicks.
  EXPECT_FALSE(f.Events->Submit(*f.Panel));
  f.Events->SetSelected(&f.Switch->GetGameObject());
  EXPECT_TRUE(f.Events->Submit(*f.Panel));
  EXPECT_TRUE(f.Switch->IsOn());
  f.Events->SetSelected(&f.Save->GetGameObject());
  EXPECT_TRUE(f.Events->Submit(*f.Panel));
  EXPECT_EQ(f.Clicks, std::vector<std::string>{"Save"});
}

TEST(EventSystemNavigation, ASelectionOutsideTheTopWindowOrNotUsableNowIsNeitherFollowedNorClicked) {
  PanelFixture f;
  // Selected in a window under the top one: accept does nothing there, and a push starts afresh.
  f.Events->SetSelected(&f.Elsewhere->GetGameObject());
  EXPECT_FALSE(f.Events->Submit(*f.Panel));
  EXPECT_TRUE(f.Clicks.empty());
  f.Events->Move(MoveDirection::Down, *f.Panel);
  EXPECT_EQ(f.Selected(), "Slider");
  // A hidden control is passed over; a locked one is neither reached nor clicked.
  f.Switch->GetGameObject().SetActive(false);
  f.Events->Move(MoveDirection::Down, *f.Panel);
  EXPECT_EQ(f.Selected(), "Cancel");
  f.Cancel->SetInteractable(false);
  EXPECT_FALSE(f.Events->Submit(*f.Panel));
  f.Events->Move(MoveDirection::Up, *f.Panel);
  EXPECT_EQ(f.Selected(), "Slider");
  // A window whose group is not interactable (fading out) offers nothing.
  f.Panel->Get<CanvasGroup>()->SetInteractable(false);
  EXPECT_FALSE(f.Events->Move(MoveDirection::Down, *f.Panel));
  EXPECT_FALSE(f.Events->Submit(*f.Panel));
  // A destroyed selection is dropped, never followed.
  f.Panel->Get<CanvasGroup>()->SetInteractable(true);
  f.Events->SetSelected(&f.Save->GetGameObject());
  f.World().Destroy(f.Save->GetGameObject());
  f.Step();
  EXPECT_EQ(f.Events->CurrentSelected(), nullptr);
  EXPECT_FALSE(f.Events->Submit(*f.Panel));
}

TEST(EventSystemNavigation, ASelectionThatComesOntoAnObjectTellsItsSelectHandlersOnce) {
  PanelFixture f;
  std::vector<std::string> heard;
  for (auto* button : {f.Cancel, f.Save}) button->GetGameObject().Add<SelectLog>().Heard = &heard;
  // By the pad, from code, and again onto the same object (which says nothing).
  f.Events->SetSelected(&f.Switch->GetGameObject());
  f.Events->Move(MoveDirection::Down, *f.Panel);
  f.Events->Move(MoveDirection::Right, *f.Panel);
  f.Events->Move(MoveDirection::Right, *f.Panel);
  f.Events->SetSelected(&f.Save->GetGameObject());
  f.Events->SetSelected(&f.Cancel->GetGameObject());
  f.Events->ClearSelected();
  f.Events->SetSelected(&f.Cancel->GetGameObject());
  EXPECT_EQ(heard, (std::vector<std::string>{"Cancel", "Save", "Cancel", "Cancel"}));
}

TEST(EventSystemNavigation, TheSelectionLeavingAnObjectIsHeardThereBeforeItArrivesAtTheNext) {
  PanelFixture f;
  std::vector<std::string> heard;
  for (auto* button : {f.Cancel, f.Save}) button->GetGameObject().Add<SelectAndDeselectLog>().Heard = &heard;
  f.Events->SetSelected(&f.Cancel->GetGameObject());
  f.Events->Move(MoveDirection::Right, *f.Panel);
  f.Events->SetSelected(&f.Save->GetGameObject());  // where it is: nothing
  f.Events->SetSelected(&f.Switch->GetGameObject());
  f.Events->SetSelected(&f.Cancel->GetGameObject());
  f.Events->ClearSelected();
  f.Events->ClearSelected();  // nothing left to leave
  EXPECT_EQ(heard, (std::vector<std::string>{"Cancel", "-Cancel", "Save", "-Save", "Cancel", "-Cancel"}));
  EXPECT_EQ(f.Events->CurrentSelected(), nullptr);
}

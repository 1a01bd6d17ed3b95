/*
 * Decides once, in Initialize, which of three looks a map portal takes: closed, already open, or
 * playing its opening now. The choice rests on two answers from the level records, kept per
 * profile and level: whether the opening has been played and whether the level is completed. Load
 * and Construct must come first, since they supply the scene objects, the records and the profile
 * name. The opening is a timed sequence whose steps swap the state objects and hand the pictures
 * over to fades.
 */
#include "map/MapPortal/MapPortal.h"

#include "map/LevelButton/MapProgress.h"
#include "map/MapPortal/MapPortalParticle.h"
#include "map/MapPortal/UIHolePortal.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UI::MapPortal {

namespace {

// Only the alpha changes; the authored colour is read back and kept.
void SetAlpha(::UI::Image& image, float alpha) {
  Engine::Color c = image.GetColor();
  c.a = alpha;
  image.SetColor(c);
}

// A missing image is skipped. The getter gives the fade its starting point, so it runs from the
// alpha the image has, not from a fixed value.
void FadeTo(Tween::TweenSystem& tweens, ::UI::Image* image, float alpha, float seconds) {
  if (!image) return;
  Tween::ToFloat(
      tweens, Engine::Handle<Engine::Object>(image), [image] { return image->GetColor().a; },
      [image](float a) { SetAlpha(*image, a); }, alpha, seconds);
}

void SetObjectActive(::UI::Image* image, bool active) {
  if (image) image->GetGameObject().SetActive(active);
}

}  // namespace

// A field that is absent leaves the member as it was, so the defaults in the class stand.
void MapPortal::Load(MapPortal& portal, const Engine::FieldReader& fields) {
  portal.ActivePortalLevel = fields.Int("ActivePortalLevel", portal.ActivePortalLevel);
  if (fields.Has("StateList")) {
    // The authored list replaces the old one. Its order matters, because ClosedState, OpeningState
    // and OpenState are indices into it.
    portal.StateList.clear();
    for (Engine::GameObject* state : fields.ObjectRefs("StateList")) {
      if (!state) fields.Fail("StateList", "names an object that is not there");
      portal.StateList.emplace_back(state);
    }
  }
  if (fields.Has("Fade")) portal.Fade = fields.ComponentRef<::UI::Image>("Fade");
  if (fields.Has("FirstPortal")) portal.FirstPortal = fields.ComponentRef<::UI::Image>("FirstPortal");
  if (fields.Has("SecondPortal")) portal.SecondPortal = fields.ComponentRef<::UI::Image>("SecondPortal");
  if (fields.Has("Glow")) portal.Glow = fields.ObjectRef("Glow");
  if (fields.Has("MapPortalParticle"))
    portal.MapPortalParticle = fields.ComponentRef<::Game::UI::MapPortal::MapPortalParticle>("MapPortalParticle");
  if (fields.Has("HolePortal")) portal.HolePortal = fields.ComponentRef<UIHolePortal>("HolePortal");
}

void MapPortal::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<Managers::SaveManager::ISaveManager>(),
            resolver.Resolve<Managers::LevelCompletedManager::LevelCompletedManager>());
}

void MapPortal::Construct(Managers::SaveManager::ISaveManager& saveManager,
                          Managers::LevelCompletedManager::LevelCompletedManager& levelCompletedManager) {
  _saveManager = &saveManager;
  _levelCompletedManager = &levelCompletedManager;
  // The name is copied once; the record lookups below all use this copy, so a later change of
  // profile does not reach this portal.
  _profileName = LevelButton::ActiveProfileName(saveManager);
}

// An index outside the list is ignored, as is an entry whose object is gone. With two entries, for
// example, asking for OpenState (2) does nothing.
void MapPortal::SetStateActive(int index, bool active) {
  if (index < 0 || index >= static_cast<int>(StateList.size())) return;
  if (auto* state = StateList[static_cast<size_t>(index)].Get()) state->SetActive(active);
}

// All states are switched off first, whatever the scene left on, so that the branch taken below
// turns on just the one it needs.
void MapPortal::Initialize() {
  for (auto& state : StateList)
    if (auto* object = state.Get(); object && object->ActiveSelf()) object->SetActive(false);
  // Without the records the portal stays with no state active and its pictures untouched.
  if (!_levelCompletedManager) return;
  auto& records = *_levelCompletedManager;
  const bool shown = records.GetLevelInfoFXMapActivity(_profileName, ActivePortalLevel);
  // Completed but not yet marked as shown: this is the one case that plays the opening.
  if (!shown && records.CheckCompliteLevel(_profileName, ActivePortalLevel)) {
    PlayOpening();
  } else if (shown) {
    // Already shown: go straight to the final look, with no sequence and no fades.
    if (auto* glow = Glow.Get()) glow->SetActive(false);
    SetObjectActive(Fade.Get(), false);
    SetObjectActive(FirstPortal.Get(), false);
    SetObjectActive(SecondPortal.Get(), true);
    SetStateActive(OpenState, true);
  } else {
    // Level not completed: the first picture and the closed state.
    SetObjectActive(FirstPortal.Get(), true);
    SetObjectActive(SecondPortal.Get(), false);
    SetStateActive(ClosedState, true);
  }
}

// Counted from the call, the closed state holds for 0.5 s, then the cross-fade starts with the
// opening state, and at 0.5 + 1.167 = 1.667 s the open state takes over. The fades last 1 s and so
// end at about 1.5 s, before that last swap. Called only after Initialize has checked the records
// pointer, which is used here unchecked.
void MapPortal::PlayOpening() {
  // The second picture starts transparent, so the cross-fade has a full 0 to 1 to cover.
  if (auto* second = SecondPortal.Get()) SetAlpha(*second, 0);
  SetStateActive(ClosedState, true);
  _opening = _tweens.CreateSequence();
  _opening.AppendInterval(OpeningDelaySeconds);
  // The sequence outlives a portal destroyed on the way (the map left): its steps then do nothing.
  Engine::Handle<MapPortal> self(this);
  _opening.AppendCallback([self] {
    if (auto* portal = self.Get()) portal->StartCrossFade();
  });
  // This wait follows the callback above in the sequence, so it is measured from the start of the
  // cross-fade.
  _opening.AppendInterval(OpeningStateSeconds);
  _opening.AppendCallback([self] {
    if (auto* portal = self.Get()) {
      portal->SetStateActive(OpeningState, false);
      portal->SetStateActive(OpenState, true);
    }
  });
  // At once, not at the end: leaving the map during the opening does not play it again.
  if (auto* glow = Glow.Get()) GetGameObject().GetWorld().Destroy(*glow);
  // The handle is emptied along with the object it named.
  Glow = {};
  _levelCompletedManager->SetLevelInfoFXMapActivity(_profileName, ActivePortalLevel, true);
}

// The ring and the hole are optional and are skipped when not set. The closed state goes off as
// the opening state comes on, so the two are not left showing together.
void MapPortal::StartCrossFade() {
  if (auto* particle = MapPortalParticle.Get()) particle->EffectStart();
  FadeTo(_tweens, FirstPortal.Get(), 0, CrossFadeSeconds);
  FadeTo(_tweens, SecondPortal.Get(), 1, CrossFadeSeconds);
  if (auto* hole = HolePortal.Get()) hole->EffectStart();
  SetStateActive(ClosedState, false);
  SetStateActive(OpeningState, true);
}

}  // namespace Game::UI::MapPortal

#pragma once
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}

namespace Engine {
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Localization {

class LocalizationSystem;

// Puts the text of its key, in the current language, on the text of its object, and again every
// time a language is selected. Without a localisation system in its scope the authored text stays.
class LocalizedText final : public Engine::Component, public Context::IInjectable {
 public:
  std::string Key;  // authored, e.g. "ui.mainmenu.title"

  // Authored: "Key".
  static const Engine::FieldTable<LocalizedText>& Fields();

  void Construct(DI::Resolver& resolver) override;
  // Either may be null (no localisation in this scope).
  void Construct(LocalizationSystem* localizationSystem, DI::SignalBus* signalBus);
  // Shows the key's text now (the key itself when the tables lack it).
  void Localize();

 private:
  LocalizationSystem* _localizationSystem = nullptr;
  DI::Subscription _localizationChanged;
};

}  // namespace Game::Localization

#pragma once
#include "platform/di/Installer.h"
#include "rules/CoinMarket/CoinMarket.h"

namespace Engine {
class FieldReader;
}

namespace Game::Systems::CoinMarket {

// Binds CoinMarket (also as ILifeMarket and ILevelTimeMarket) with the authored prices and
// products, made when the scope is built.
class CoinMarketInstaller final : public DI::Installer {
 public:
  explicit CoinMarketInstaller(CoinMarket::Settings settings) : _settings(std::move(settings)) {}
  // Authored fields: "PricePerOneLife", "FailFirstAdditionalTime", "FailSecondAdditionalTime",
  // "CointBonusProducts" [{"BonusType", "Count", "Price"}], "CoinBoosterProducts" [{"BoosterType",
  // "Count", "Price"}], types by name.
  static CoinMarket::Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  CoinMarket::Settings _settings;
};

}  // namespace Game::Systems::CoinMarket

/*
 * Builds the market's price list from authored fields and registers one CoinMarket under its own
 * type and both market interfaces. The settings are copied into the factory, while the lives
 * manager is passed as a lookup instead of an object, which keeps the creation order of the two
 * free.
 */
#include "rules/CoinMarket/CoinMarketInstaller.h"

#include "platform/core/FieldReader.h"
#include "platform/di/Container.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/Helpers/ListFields.h"
#include "rules/LifesManager/LifesManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Systems::CoinMarket {

using Managers::BonusManager::BonusType;
using Managers::BoosterManager::BoosterType;

CoinMarket::Settings CoinMarketInstaller::ReadSettings(const Engine::FieldReader& fields) {
  // Starts from the struct's defaults, which double as fallbacks: with no price fields a life
  // refill costs 50 and extra time 100 plus 300 per further try.
  CoinMarket::Settings settings;
  settings.PricePerOneLife = fields.Int("PricePerOneLife", settings.PricePerOneLife);
  settings.FailFirstAdditionalTime = fields.Int("FailFirstAdditionalTime", settings.FailFirstAdditionalTime);
  settings.FailSecondAdditionalTime = fields.Int("FailSecondAdditionalTime", settings.FailSecondAdditionalTime);
  // Products keep their authored order, which matters because the market's lookup stops at the
  // first match of a type.
  Helpers::ReadList(fields, "CointBonusProducts", [&](const Engine::FieldReader& entry) {
    CoinBonusProduct product;
    product.BonusType = entry.Enum("BonusType", BonusType::MultifunctionalHammer,
                                   {{"Acceleration", BonusType::Acceleration},
                                    {"QuickResourceRecovery", BonusType::QuickResourceRecovery},
                                    {"MultifunctionalHammer", BonusType::MultifunctionalHammer},
                                    {"CancelTask", BonusType::CancelTask}});
    // An entry naming only its type sells one piece for 0 coins, so a price has to be authored for
    // the product to cost anything.
    product.Count = entry.Int("Count", 1);
    product.Price = entry.Int("Price", 0);
    settings.CointBonusProducts.push_back(product);
  });
  Helpers::ReadList(fields, "CoinBoosterProducts", [&](const Engine::FieldReader& entry) {
    CoinBoosterProduct product;
    product.BoosterType = entry.Enum("BoosterType", BoosterType::Acceleration,
                                     {{"Acceleration", BoosterType::Acceleration},
                                      {"StartPack", BoosterType::StartPack},
                                      {"UpgradeBuildings", BoosterType::UpgradeBuildings}});
    product.Count = entry.Int("Count", 1);
    product.Price = entry.Int("Price", 0);
    settings.CoinBoosterProducts.push_back(product);
  });
  return settings;
}

void CoinMarketInstaller::InstallBindings(DI::Container& container) {
  CoinMarket::Settings settings = _settings;
  container.BindInterfacesAndSelfTo<CoinMarket, ILifeMarket, ILevelTimeMarket>()
      .FromMethod([settings](DI::Resolver& r) {
        // The lookup below is called long after this factory returns, so it captures the container
        // and not the resolver, which is only lent for the call.
        DI::Container* scope = &r.Scope();
        return std::make_unique<CoinMarket>(
            settings, r.Resolve<Managers::CoinManager::CoinManager>(), r.Resolve<Analytics::IGameAnalyticsGroup>(),
            [scope]() -> Managers::LifesManager::LifesManager& {
              // Resolved on each call, not while the market is being made; an eager resolve would
              // demand the lives manager at that point. The scope has to outlive the market.
              return scope->Resolve<Managers::LifesManager::LifesManager>();
            });
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Systems::CoinMarket

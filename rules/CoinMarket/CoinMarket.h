#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "kernel/BonusManager/BonusType.h"
#include "kernel/BoosterManager/BoosterType.h"
#include "rules/CoinMarket/ILifeMarket.h"

namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Managers::CoinManager {
class CoinManager;
}
namespace Game::Managers::LifesManager {
class LifesManager;
}

namespace Game::Systems::CoinMarket {

struct CoinBonusProduct {
  Managers::BonusManager::BonusType BonusType = Managers::BonusManager::BonusType::MultifunctionalHammer;
  int32_t Count = 1;
  int32_t Price = 0;
};
struct CoinBoosterProduct {
  Managers::BoosterManager::BoosterType BoosterType = Managers::BoosterManager::BoosterType::Acceleration;
  int32_t Count = 1;
  int32_t Price = 0;
};

// What coins buy: a full refill of lives, extra level time after a failed level, the bonus and
// booster products. Every purchase checks the balance, reports to analytics and then takes the
// coins; the caller grants the goods.
class CoinMarket final : public ILifeMarket, public ILevelTimeMarket {
 public:
  struct Settings {
    int32_t PricePerOneLife = 50;
    int32_t FailFirstAdditionalTime = 100;
    int32_t FailSecondAdditionalTime = 300;
    std::vector<CoinBonusProduct> CointBonusProducts;
    std::vector<CoinBoosterProduct> CoinBoosterProducts;
  };

  // `lifes` is asked on first use: the lives manager may come after the market in its scope.
  CoinMarket(Settings settings, Managers::CoinManager::CoinManager& coinManager,
             Analytics::IGameAnalyticsGroup& analytics, std::function<Managers::LifesManager::LifesManager&()> lifes);

  int GetLifePrice(int currentCountLife, float currentTime) override;
  bool PurchaseLife(int currentCountLife, float currentTime) override;
  int GetAdditionalLevelTimePrice(int tryCount) override;
  bool PurchaseAdditionalLevelTime(int tryCount) override;
  // Throw std::out_of_range ("no such element") for a type without a product.
  const CoinBonusProduct& GetBonusProduct(Managers::BonusManager::BonusType type) const;
  bool PurchaseBonus(Managers::BonusManager::BonusType type);
  const CoinBoosterProduct& GetBoosterProduct(Managers::BoosterManager::BoosterType type) const;
  bool PurchaseBooster(Managers::BoosterManager::BoosterType type);

 private:
  Settings _settings;
  Managers::CoinManager::CoinManager& _coinManager;
  Analytics::IGameAnalyticsGroup& _analytics;
  std::function<Managers::LifesManager::LifesManager&()> _lifes;
};

}  // namespace Game::Systems::CoinMarket

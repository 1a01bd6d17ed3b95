/*
 * Prices goods in coins and takes payment. The purchase methods share one path: find the price,
 * return false if the balance is short, report to analytics, then take the coins. Nothing is
 * reported or taken on a refusal, and true tells the caller to hand over the goods.
 */
#include "rules/CoinMarket/CoinMarket.h"

#include <stdexcept>

#include "rules/CoinManager/CoinManager.h"
#include "rules/LifesManager/LifesManager.h"
#include "services/Analytics/AnalyticsHelper.h"
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Systems::CoinMarket {

using Analytics::AnalyticsHelper;
using Analytics::EAnalyticsItemType;

CoinMarket::CoinMarket(Settings settings, Managers::CoinManager::CoinManager& coinManager,
                       Analytics::IGameAnalyticsGroup& analytics,
                       std::function<Managers::LifesManager::LifesManager&()> lifes)
    : _settings(std::move(settings)), _coinManager(coinManager), _analytics(analytics), _lifes(std::move(lifes)) {}

// Flat price: both arguments are ignored, so at the default a refill costs 50 whether one life or
// several are missing.
int CoinMarket::GetLifePrice(int, float) { return _settings.PricePerOneLife; }

bool CoinMarket::PurchaseLife(int currentCountLife, float currentTime) {
  const int price = GetLifePrice(currentCountLife, currentTime);
  if (!_coinManager.HasCount(price)) return false;
  Managers::LifesManager::LifesManager& lifes = _lifes();
  // The missing lives are counted now, before the caller refills them; later the count would no
  // longer show what was bought.
  _analytics.ItemPurchase(EAnalyticsItemType::LifeRestore, lifes.NotEnoughLife(), static_cast<float>(price));
  _analytics.PurchaseLife(static_cast<float>(lifes.CurrentLastTime()), static_cast<float>(price));
  _coinManager.Decrease(price);
  return true;
}

// The first try costs the base price and each later one adds a fixed step. With the defaults 100
// and 300, tries 1, 2 and 3 cost 100, 400 and 700; zero or less counts as the first.
int CoinMarket::GetAdditionalLevelTimePrice(int tryCount) {
  if (tryCount <= 1) return _settings.FailFirstAdditionalTime;
  return _settings.FailFirstAdditionalTime + (tryCount - 1) * _settings.FailSecondAdditionalTime;
}

bool CoinMarket::PurchaseAdditionalLevelTime(int tryCount) {
  const int price = GetAdditionalLevelTimePrice(tryCount);
  if (!_coinManager.HasCount(price)) return false;
  _analytics.ItemPurchase(EAnalyticsItemType::BoostExtraTime, 1, static_cast<float>(price));
  // Extra time is reported as bought and spent in one go, unlike bonuses and boosters, which
  // report only the purchase here.
  _analytics.ItemSpent(EAnalyticsItemType::BoostExtraTime);
  _coinManager.Decrease(price);
  return true;
}

// The first product of the type wins, so a later duplicate is never reached. The reference points
// into the market's own settings and must not outlive it.
const CoinBonusProduct& CoinMarket::GetBonusProduct(Managers::BonusManager::BonusType type) const {
  for (const CoinBonusProduct& product : _settings.CointBonusProducts)
    if (product.BonusType == type) return product;
  throw std::out_of_range("Sequence contains no matching element: no bonus product of that type");
}

bool CoinMarket::PurchaseBonus(Managers::BonusManager::BonusType type) {
  // An unknown type throws here, before the balance is looked at; false therefore means only too
  // few coins.
  const CoinBonusProduct& product = GetBonusProduct(type);
  if (!_coinManager.HasCount(product.Price)) return false;
  _analytics.ItemPurchase(AnalyticsHelper::ConvertType(type), product.Count, static_cast<float>(product.Price));
  _coinManager.Decrease(product.Price);
  return true;
}

const CoinBoosterProduct& CoinMarket::GetBoosterProduct(Managers::BoosterManager::BoosterType type) const {
  for (const CoinBoosterProduct& product : _settings.CoinBoosterProducts)
    if (product.BoosterType == type) return product;
  throw std::out_of_range("Sequence contains no matching element: no booster product of that type");
}

bool CoinMarket::PurchaseBooster(Managers::BoosterManager::BoosterType type) {
  const CoinBoosterProduct& product = GetBoosterProduct(type);
  if (!_coinManager.HasCount(product.Price)) return false;
  _analytics.ItemPurchase(AnalyticsHelper::ConvertType(type), product.Count, static_cast<float>(product.Price));
  _coinManager.Decrease(product.Price);
  return true;
}

}  // namespace Game::Systems::CoinMarket

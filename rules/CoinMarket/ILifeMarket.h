#pragma once

namespace Game::Systems::CoinMarket {

// What a full refill of lives costs, and buying it (the buy-life window).
class ILifeMarket {
 public:
  virtual ~ILifeMarket() = default;
  virtual int GetLifePrice(int currentCountLife, float currentTime) = 0;
  // Takes the coins; the caller then refills the missing lives.
  virtual bool PurchaseLife(int currentCountLife, float currentTime) = 0;
};

// What extra time after a failed level costs, try by try (the fail-promo window).
class ILevelTimeMarket {
 public:
  virtual ~ILevelTimeMarket() = default;
  virtual int GetAdditionalLevelTimePrice(int tryCount) = 0;
  virtual bool PurchaseAdditionalLevelTime(int tryCount) = 0;
};

}  // namespace Game::Systems::CoinMarket

#pragma once
#include <cstdint>
#include <string>

namespace Game::Managers::CurrencyManager {

// Currencies of a store purchase, named by their three-letter codes. Revenue reports carry them.
enum class CurrencyType : int32_t {
  USD = 0,
  EUR = 1,
  GBP = 2,
  RUB = 3,
  JPY = 4,
  CNY = 5,
};

// The three-letter code ("USD"); the number for a value outside the enumeration.
inline std::string ToString(CurrencyType type) {
  switch (type) {
    case CurrencyType::USD: return "USD";
    case CurrencyType::EUR: return "EUR";
    case CurrencyType::GBP: return "GBP";
    case CurrencyType::RUB: return "RUB";
    case CurrencyType::JPY: return "JPY";
    case CurrencyType::CNY: return "CNY";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace Game::Managers::CurrencyManager

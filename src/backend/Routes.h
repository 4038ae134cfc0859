#pragma once

#include "backend/Call.h"

// What each route does. Service.cpp has their paths, and who may call them.
namespace Torvane::Backend {

namespace Accounts {
Json Login(Call& call);
Json Me(Call& call);
Json CheckToken(Call& call);
Json UpdateEmail(Call& call);
Json UpdateName(Call& call);
Json Delete(Call& call);
Json Countries(Call& call);
Json ReadSettings(Call& call);
Json StoreSettings(Call& call);
Json RecordEvent(Call& call);
}  // namespace Accounts

namespace Items {
Json List(Call& call);
Json Equip(Call& call);
Json ShowCase(Call& call);
Json OpenCase(Call& call);
Json ClaimAdReward(Call& call);
Json CreditPayment(Call& call);

/// The account's entries that are not on offer, with the catalogue's details.
Json InventoryOf(Call& call, int userId, bool onlyEquipped, std::string_view category = {});
/// The caller's own entry of that id. Refuses one that is somebody else's or on offer.
Json OwnEntry(Call& call, int entryId);
/// Returns the new entry's id.
int Grant(Call& call, int userId, int itemId);
/// Adds hundredths of a coin, or takes them; refuses to take more than there is.
void Pay(Call& call, int userId, std::int64_t amount);
}  // namespace Items

namespace Market {
Json Overview(Call& call);
Json OffersOfItem(Call& call);
Json OwnOffers(Call& call);
Json Sell(Call& call);
Json Buy(Call& call);
Json Withdraw(Call& call);
}  // namespace Market

namespace Statistics {
Json RecordMatch(Call& call);
Json LastMatches(Call& call);
Json Ratings(Call& call);
Json Records(Call& call);

Json LifetimeOf(Call& call, int userId);
}  // namespace Statistics

}  // namespace Torvane::Backend

/*
 * Answers the market's requests: listing, selling, buying and withdrawing offers. Sell stores just
 * an inventory entry and a price, so the seller is whoever owns that entry, and the item stays in
 * the seller's inventory until Buy changes the owner. Prices are kept as whole hundredths;
 * AskedPrice converts them on the way in and Presented on the way out. Buy and Withdraw both begin
 * with TakeOffer.
 */
#include "backend/Routes.h"

namespace Torvane::Backend::Market {
namespace {

constexpr int kTaxPercent = 20;
constexpr std::int64_t kLowestPrice = 1 * kHundredths;
constexpr std::int64_t kHighestPrice = 100'000 * kHundredths;

/// The cheapest offers for which `condition`, with its one parameter, holds.
Json Offers(Call& call, const char* condition, int value) {
    // The condition becomes part of the SQL text, so it must be a fixed string with one "?"; what
    // comes from a request goes in through `value`. Of equal prices, the lower offer id comes
    // first.
    return call.db.All(
        fmt::format(
            "SELECT selling_order_id, user_inventory_id, item_id, price, name AS user_name, user_id FROM offers "
            "JOIN inventory USING (user_inventory_id) JOIN users USING (user_id) "
            "WHERE {} ORDER BY price, selling_order_id LIMIT 200",
            condition),
        {value});
}

/// Adds the item's name and rarity to each row and formats its price.
Json Presented(const Call& call, const Json& rows, std::string_view nameColumn, std::string_view priceColumn) {
    Json lines = Json::Array();
    for (Json row : rows.Items()) {
        const CatalogueItem* item = call.catalogue.FindItem(row["item_id"].AsInt());
        // An item that the catalogue lacks has no name or rarity to show, so its row is left out.
        if (!item) continue;
        row.Set(nameColumn, item->name);
        row.Set("rarity", item->rarity);
        row.Set(priceColumn, FormatMoney(row[priceColumn].AsInt64()));
        lines.Add(std::move(row));
    }
    return Data(lines);
}

std::int64_t AskedPrice(const Call& call) {
    const double hundredths = call.body["price"].AsDouble() * kHundredths;
    // A decimal price is seldom exact as a double, so its product may miss a whole number by a
    // tiny fraction. The tolerance admits that, and llround then gives the whole number.
    if (hundredths < kLowestPrice || hundredths > kHighestPrice ||
        std::abs(hundredths - std::round(hundredths)) > 1e-4) {
        throw Refusal{kBadRequest, fmt::format("a price lies between {} and {} and has at most two decimals",
                                               FormatMoney(kLowestPrice), FormatMoney(kHighestPrice))};
    }
    return std::llround(hundredths);
}

/// Takes the offer that the body names off the market.
Json TakeOffer(Call& call) {
    const int id = call.body["selling_order_id"].AsInt();
    // Read before the deletion, since the callers need the seller, the price and the inventory
    // entry from this row.
    const Json found = Offers(call, "selling_order_id = ?", id);
    if (found.Items().empty()) throw Refusal{kNotFound, "that offer is gone"};
    call.db.Run("DELETE FROM offers WHERE selling_order_id = ?", {id});
    return found.At(0);
}

}  // namespace

Json Overview(Call& call) {
    const Json rows = call.db.All(
        "SELECT item_id, min(price) AS min_price, count(*) AS count FROM offers JOIN inventory USING "
        "(user_inventory_id) "
        "GROUP BY item_id ORDER BY item_id");
    return Presented(call, rows, "name", "min_price");
}

Json OffersOfItem(Call& call) {
    return Presented(call, Offers(call, "item_id = ?", call.Number("itemID")), "item_name", "price");
}

Json OwnOffers(Call& call) { return Presented(call, Offers(call, "user_id = ?", call.userId), "item_name", "price"); }

Json Sell(Call& call) {
    const Json id = Items::OwnEntry(call, call.body["user_inventory_id"].AsInt())["user_inventory_id"];
    // AskedPrice is evaluated before the statement runs, so a refused price leaves no offer
    // behind.
    call.db.Run("INSERT INTO offers (user_inventory_id, price) VALUES (?, ?)", {id, AskedPrice(call)});
    call.db.Run("UPDATE inventory SET is_equipet = 0 WHERE user_inventory_id = ?", {id});
    return StatusData();
}

Json Buy(Call& call) {
    const Json offer = TakeOffer(call);
    if (offer["user_id"] == call.userId) throw Refusal{kForbidden, "that offer is your own"};
    const std::int64_t price = offer["price"].AsInt64();
    // Adding 50 rounds to the nearest hundredth: for a price of 103, (2060 + 50) / 100 gives a tax
    // of 21. The seller gets the rest, 82, so that both parts add up to what the buyer pays.
    const std::int64_t tax = (price * kTaxPercent + 50) / 100;
    Items::Pay(call, call.userId, -price);
    Items::Pay(call, offer["user_id"].AsInt(), price - tax);
    call.db.Run("INSERT INTO sales VALUES (?, ?, ?, ?)", {call.now, offer["item_id"], price, tax});
    call.db.Run("UPDATE inventory SET user_id = ?, is_notified = 0 WHERE user_inventory_id = ?",
                {call.userId, offer["user_inventory_id"]});
    return StatusData();
}

Json Withdraw(Call& call) {
    // Deleting the offer is enough, because the entry never left its owner. It stays unequipped,
    // as Sell made it.
    if (TakeOffer(call)["user_id"] != call.userId) throw Refusal{kForbidden, "that offer is not yours"};
    return StatusData();
}

}  // namespace Torvane::Backend::Market

/*
 * Serves what players own: lists and equips inventory entries, shows and opens cases, and credits
 * ad rewards and payments. InventoryOf joins rows with their catalogue items, and OwnEntry picks
 * one of the caller's from it, which is how Equip and OpenCase check ownership. Coins move through
 * Pay, which throws before a balance would fall below zero. OpenCase and CreditPayment make
 * several changes that belong together and open no transaction themselves, so they need one around
 * them.
 */
#include "backend/Routes.h"
#include "backend/Secrets.h"

namespace Torvane::Backend::Items {
namespace {

constexpr std::size_t kMostAccountsListed = 100;
/// A claim names no ad, so one that comes sooner than an ad could have been watched counts as a repeat.
constexpr int kShortestAdSeconds = 3;

// Works on its own copy of the entry: an inventory row keeps its columns beside the item's, and an
// empty entry gives the item alone.
Json Described(Json entry, const CatalogueItem& item) {
    entry.Set("item_id", item.id);
    entry.Set("name", item.name);
    entry.Set("description", item.description);
    entry.Set("category", item.category);
    entry.Set("rarity", item.rarity);
    return entry;
}

const CatalogueItem& CaseOf(const Call& call, int itemId) {
    const CatalogueItem* item = call.catalogue.FindItem(itemId);
    if (!item || !item->IsCase()) throw Refusal{kNotFound, "that is not a case"};
    return *item;
}

// Subtracts the chances in turn until the roll falls below zero. With chances of 70 and 30, a roll
// of 75 goes to 5 and then to -25, which draws the second item; a roll of exactly 70 leaves 0 and
// draws the second too.
int Draw(const CatalogueItem& box) {
    constexpr std::uint32_t kStepsPerPercent = 10'000;
    float roll = static_cast<float>(SecretNumber(100 * kStepsPerPercent)) / kStepsPerPercent;
    for (const auto& [id, chance] : box.contents) {
        roll -= chance;
        if (roll < 0) return id;
    }
    // Reached when the chances add up to less than the roll, as rounding can cause; the first item
    // takes that remainder. The contents must not be empty.
    return box.contents.front().first;
}

// Comes first in both handlers that credit on the client's word, before anything is written.
void RequireSandbox(const Call& call) {
    if (!call.config.sandbox) throw Refusal{kForbidden, "this backend can verify no purchase and no ad"};
}

}  // namespace

Json InventoryOf(Call& call, int userId, bool onlyEquipped, std::string_view category) {
    // An offer's price cannot be null in its table, so a null here means that the entry is not on
    // sale. Bound as 0, onlyEquipped lets all entries through; bound as 1, only the equipped ones.
    const Json rows = call.db.All(
        "SELECT inventory.* FROM inventory LEFT JOIN offers USING (user_inventory_id) "
        "WHERE user_id = ? AND is_equipet >= ? AND price IS NULL ORDER BY user_inventory_id",
        {userId, onlyEquipped});
    Json entries = Json::Array();
    for (const Json& row : rows.Items()) {
        const CatalogueItem* item = call.catalogue.FindItem(row["item_id"].AsInt());
        // An entry whose item is not in the catalogue stays in the database but is left out, and
        // so cannot be equipped or opened either.
        if (item && (category.empty() || item->category == category)) entries.Add(Described(row, *item));
    }
    return entries;
}

Json OwnEntry(Call& call, int entryId) {
    // Another account's entry, one on sale and one that does not exist all get the same refusal,
    // since none is in this list.
    const Json owned = InventoryOf(call, call.userId, false);
    for (const Json& entry : owned.Items()) {
        if (entry["user_inventory_id"] == entryId) return entry;
    }
    throw Refusal{kNotFound, "that item is not in your inventory"};
}

int Grant(Call& call, int userId, int itemId) {
    return call.db.Insert("INSERT INTO inventory (user_id, item_id) VALUES (?, ?)", {userId, itemId});
}

void Pay(Call& call, int userId, std::int64_t amount) {
    // The amount is in hundredths of a coin, negative to charge. Test and change are one
    // statement: 150 with -200 would give -50, so no row matches and nothing changes. An unknown
    // account matches no row either.
    if (call.db.Run("UPDATE users SET money = money + ?1 WHERE user_id = ?2 AND money + ?1 >= 0", {amount, userId}) ==
        0) {
        throw Refusal{kConflict, "not enough coins"};
    }
}

Json List(Call& call) {
    // Each userID costs a query of its own, so the number is limited before the first one runs.
    if (call.request.query.count("userID") > kMostAccountsListed) throw Refusal{kBadRequest, "too many accounts"};
    Json entries = Json::Array();
    for (auto [at, end] = call.request.query.equal_range("userID"); at != end; ++at) {
        const std::optional<int> userId = Engine::Strings::Parse<int>(at->second);
        if (!userId) throw Refusal{kBadRequest, "userID must be a number"};
        const Json owned = InventoryOf(call, *userId, call.Text("onlyEquiped") == "true", call.Text("category"));
        for (const Json& entry : owned.Items()) entries.Add(entry);
    }
    return Data(entries);
}

Json Equip(Call& call) {
    const Json chosen = OwnEntry(call, call.body["user_inventory_id"].AsInt());
    // The client sends a case when the player looks into it.
    if (chosen["category"] == "case") {
        return call.db.Run("UPDATE inventory SET is_notified = 1 WHERE user_inventory_id = ?",
                           {chosen["user_inventory_id"]});
    }
    // Nothing changes, so the count of changed rows is 0.
    if (chosen["is_equipet"].AsBool()) return 0;
    // One entry per category is worn, so those of the same category come off first. Exchanging one
    // for another returns 2, and filling an empty place returns 1.
    const Json worn = InventoryOf(call, call.userId, true, chosen["category"].AsString());
    int changed = 0;
    for (const Json& entry : worn.Items()) {
        changed += call.db.Run("UPDATE inventory SET is_equipet = 0 WHERE user_inventory_id = ?",
                               {entry["user_inventory_id"]});
    }
    return changed + call.db.Run("UPDATE inventory SET is_equipet = 1, is_notified = 1 WHERE user_inventory_id = ?",
                                 {chosen["user_inventory_id"]});
}

Json ShowCase(Call& call) {
    const CatalogueItem& box = CaseOf(call, call.Number("case_id"));
    Json contents = Json::Array();
    // The ids in a case's contents have to be in the catalogue, as the item found is used
    // directly.
    for (const auto& [id, chance] : box.contents) {
        // Taken before the entry is added, so positions count from 1.
        const std::size_t position = contents.Items().size() + 1;
        contents.Add(Json::Object({{"case_item_id", position},
                                   {"item_id", id},
                                   {"item_case_id", box.id},
                                   {"is_visable", true},
                                   {"order_num", position},
                                   {"chance", chance},
                                   {"item", Described({}, *call.catalogue.FindItem(id))}}));
    }
    return Data(Json::Object({{"item_case", Described({}, box)}, {"case_items", contents}, {"price", box.price}}));
}

Json OpenCase(Call& call) {
    const Json entry = OwnEntry(call, call.body["user_inventory_id"].AsInt());
    const CatalogueItem& box = CaseOf(call, entry["item_id"].AsInt());
    // The catalogue has whole coins and the account hundredths, hence the factor. Paying comes
    // before the deletion, so a refusal leaves the case in place. A price of 0 still matches the
    // account's row and passes.
    Pay(call, call.userId, -box.price * kHundredths);
    call.db.Run("DELETE FROM inventory WHERE user_inventory_id = ?", {entry["user_inventory_id"]});
    // Reading the new entry back gives the answer the same form as an entry of the inventory list.
    return Data(OwnEntry(call, Grant(call, call.userId, Draw(box))));
}

Json ClaimAdReward(Call& call) {
    RequireSandbox(call);
    // Checks the interval and stores the new time in one statement. After a reward at 100, a claim
    // at 102 fails because 103 <= 102 is false, and one at 103 succeeds.
    if (call.db.Run("UPDATE users SET last_reward_at = ?1 WHERE user_id = ?2 AND last_reward_at + ?3 <= ?1",
                    {call.now, call.userId, kShortestAdSeconds}) == 0) {
        throw Refusal{kTooManyRequests, "that reward has been claimed"};
    }
    Pay(call, call.userId, call.catalogue.adRewardCoins * kHundredths);
    return Data("OK");
}

Json CreditPayment(Call& call) {
    RequireSandbox(call);
    if (call.body["user_id"] != call.userId) throw Refusal{kForbidden, "that purchase is another account's"};
    const auto pack = call.catalogue.coinPacks.find(call.body["product_id"].AsString());
    const std::string& token = call.body["purchase_token"].AsString();
    if (pack == call.catalogue.coinPacks.end() || token.empty())
        throw Refusal{kBadRequest, "unknown product or purchase"};

    // A client that missed the answer reports the purchase again; it is told yes, and gets nothing more.
    const Json earlier = call.db.One("SELECT user_id, product_id FROM payments WHERE token_hash = ?", {HashOf(token)});
    if (earlier.IsNull()) {
        // This row marks the purchase as used, and has to be stored together with the credit:
        // alone, it would make a repeated report succeed without the coins.
        call.db.Run("INSERT INTO payments VALUES (?, ?, ?)", {HashOf(token), call.userId, pack->first});
        Pay(call, call.userId, pack->second * kHundredths);
    } else if (earlier["user_id"] != call.userId || earlier["product_id"] != pack->first) {
        // A known token counts as a repeat only for the same account and product.
        throw Refusal{kConflict, "that purchase has been used"};
    }
    return StatusData();
}

}  // namespace Torvane::Backend::Items

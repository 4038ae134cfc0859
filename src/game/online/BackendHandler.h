#pragma once

#include "game/network/endpoint/Allowance.h"
#include "game/online/BackendRecords.h"

namespace Torvane {

class MatchStats;

/// The program's REST client.
///
/// An operation returns a routine that the caller starts on a component of its own, so the request, its toast and its
/// callback die with that component. The callback runs exactly once, with nothing after a failure; it may be empty.
/// Nothing is retried.
class BackendHandler final : public Engine::Component {
public:
    template <class T>
    using Reply = std::function<void(std::optional<T>)>;
    template <class T>
    using ListReply = Reply<std::vector<T>>;
    using TextReply = std::function<void(std::string)>;
    using Outcome = std::function<void(bool)>;

    static Ref<BackendHandler> GetInstance() { return Engine::Singleton<BackendHandler>(); }
    /// Whether any network other than loopback is up.
    static bool HasConnection();

    void Awake() override;

    // The account.

    /// Logs in, registers, asks for a mailed code or makes a guest, and stores the login. A guest request with no
    /// `code` carries this installation's key, without which a nickname opens nothing.
    Routine RegLog(std::string login, std::string nickname, std::string code, std::string loginType,
                   Reply<User> callbackOnFinish);
    Routine GetMe(std::string jwtToken, Reply<Me> callback);
    /// These answer "OK" or what went wrong.
    Routine UpdateEmail(std::string login, std::string code, TextReply callbackOnFinish);
    Routine UpdateUsername(std::string username, TextReply callbackOnFinish);
    /// Answers "empty token" or nothing; a toast tells the outcome.
    Routine DeleteAccount(Reply<std::string> callbackOnFinish);
    Routine GetAllCoutries(ListReply<Country> callbackOnFinish);
    Routine GetUserSetting(std::string deviceName, Reply<UserSetting> callbackOnFinish);
    Routine UpsertUserSetting(std::string deviceName, std::string settings, Reply<Status> callbackOnFinish);
    /// Applies the settings that the backend keeps for this device, if it has any.
    void TryToRestoreSettings();
    Routine ActivateReward(Reply<std::string> callbackOnFinish);

    // Items and the market.

    Routine GetInvs(std::vector<int> playerIDs, bool onlyEquiped, std::string category,
                    ListReply<UserInventory> callbackOnFinish);
    /// Answers how many entries changed; 0 after a failure.
    Routine UpdateCurrentItem(UserInventory userInventory, std::function<void(int)> callbackOnFinish);
    Routine GetCase(int caseItemID, Reply<Case> callbackOnFinish);
    Routine OpenCase(UserInventory userInventory, Reply<UserInventory> callbackOnFinish);
    Routine GetMarketList(ListReply<MarketListItem> callbackOnFinish);
    Routine GetOrdersForItem(int itemID, ListReply<MarketItem> callbackOnFinish);
    Routine GetSellingOrdersForCurrentUser(ListReply<MarketItem> callbackOnFinish);
    Routine BuyItem(int sellingOrderID, Reply<Status> callbackOnFinish);
    /// `price` is a decimal number with "." as its separator.
    Routine SellItem(int userInventoryID, std::string price, Reply<Status> callbackOnFinish);
    Routine DeleteSellingItem(int sellingOrderID, Reply<Status> callbackOnFinish);
    /// These run at once, on the handler itself. True means that the coins are credited.
    void SendPaymentGoogle(int userID, std::string productID, std::string purchaseToken, Outcome result);
    void SendPaymentApple(int userID, std::string productID, std::string purchaseToken, Outcome result);

    // Statistics.

    Routine GetRatings(int playerID, std::string category, unsigned limit, ListReply<UserRating> callbackOnFinish);
    Routine GetRecords(int mapID, ListReply<BHOPRecord> callbackOnFinish);
    Routine GetMatches(int playerID, ListReply<MatchResultFinal> callbackOnFinish);
    template <class T>
    Routine SendEvent(const BackendEvent<T>& e) {
        return PostEvent(Engine::ToJson(e));
    }

    // Matches. A server without a secret key reports nothing.

    Routine GetServerDetails(GameServerDetails clientRequest, Reply<GameServerDetails> callbackOnFinish);
    Routine UpdateServerStatus(std::string status, Outcome response);
    /// The report goes out even if the routine's owner is gone by then.
    Routine UpdateServerUsersCoroutine(std::vector<int> userIDs, std::string action);
    /// Takes the statistics as they are now.
    Routine SendMatchResult(const MatchStats& matchStats, Outcome finished = {});
    /// On success the user is in the game manager's table under `playerID`. Stop the routine when the connection ends.
    Routine GetUserFromJWT(std::string playerID, std::string jwtToken, Outcome action);

private:
    Routine PostEvent(Json event);

    /// A server without a key sends no report; one warning says so, and the rest go to the debug log.
    bool warnedOfNoSecretKey = false;
    /// Failed token checks, which strangers can cause at will, are logged in a burst and then one a second.
    struct DenialLines {
        Allowance allowance{20, 1};
        double refilledAt = 0;
    };
    std::shared_ptr<DenialLines> denialLines = std::make_shared<DenialLines>();
};

}  // namespace Torvane

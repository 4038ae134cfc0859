#include "game/online/BackendCall.h"
#include "game/online/BackendHandler.h"

namespace Torvane {

using namespace BackendCall;

namespace {

#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

template <class T>
std::optional<T> DataOf(const Answer& answer) {
    const auto reply = Read<ResponseBase<T>>(answer);
    if (!reply) Toast("FAILED_TO_GET_CASE_RESPONSE");
    return reply ? reply->data : std::nullopt;
}

/// A read whose failure is only logged, after `logPrefix`.
template <class T>
Routine Fetch(std::string_view path, double timeout, const char* logPrefix, BackendHandler::Reply<T> callback) {
    return RunAsPlayer(Request("GET", path, timeout).WithJson(), callback, [logPrefix](const Answer& answer) {
        if (!IsOk(answer)) Log::Info("{} : {}", logPrefix, BodyOrStatus(answer));
        return IsOk(answer) ? DataOf<T>(answer) : std::nullopt;
    });
}

Routine Trade(std::string method, std::string_view path, std::string body, BackendHandler::Reply<Status> callback) {
    return RunAsPlayer(Request(std::move(method), path, 10).WithJson(std::move(body)), callback,
                       [](const Answer& answer) { return DataOrToast<Status>(answer, "Failed to buy item"); });
}

std::string OrderBody(int sellingOrderID) { return fmt::format(R"({{ "selling_order_id": {} }})", sellingOrderID); }

/// What equipping came to, and a toast that follows the callback.
struct Equipping {
    int changed = 0;
    std::string toastAfter;
};

Equipping JudgeEquipping(const Answer& answer) {
    const std::string failed = "Failed to update item " + answer.body;
    if (!answer.Succeeded()) {
        Toast(failed);
        return {};
    }
    // An answer that is no failure yet carries no count is told after the caller has dealt with the 0.
    if (!IsOk(answer) || answer.body.empty()) return {0, failed};
    const std::optional<int> changed = Strings::Parse<int>(answer.body);
    if (!changed) Engine::Fail("the backend's reply is not a number");
    return {*changed};
}

bool JudgePayment(const Answer& answer) {
    if (IsOk(answer)) {
        Log::Info("Server user was updated : {}", answer.body);
    } else if (answer.status != 0) {
        Log::Error("Failed to update server user : {}", answer.body);
    } else {
        Log::Error("An error occurred during payment data sending: {}", answer.GetError());
    }
    return IsOk(answer);
}

Routine ReportPayment(std::string_view path, const PaymentData& payment, BackendHandler::Outcome result) {
    return RunAsPlayer(Request("POST", path, 10).WithRecord(payment), result, JudgePayment);
}

}  // namespace

Routine BackendHandler::GetInvs(std::vector<int> playerIDs, bool onlyEquiped, std::string category,
                                ListReply<UserInventory> callbackOnFinish) {
    std::string path = "/user/inventory?";
    for (const int id : playerIDs) path += fmt::format("{}userID={}", path.ends_with('?') ? "" : "&", id);
    if (onlyEquiped) path += "&onlyEquiped=true";
    if (!category.empty()) path += "&category=" + Engine::EncodeUrlComponent(category);
    return Run(Request("GET", path, 10).WithJson(), callbackOnFinish, [](const Answer& answer) {
        const auto reply = ReadPublic<std::vector<UserInventory>>(answer, "inventory");
        return reply ? reply->data : std::nullopt;
    });
}

Routine BackendHandler::UpdateCurrentItem(UserInventory userInventory, std::function<void(int)> callbackOnFinish) {
    const std::function<void(Equipping)> told = [callbackOnFinish](const Equipping& outcome) {
        if (callbackOnFinish) callbackOnFinish(outcome.changed);
        if (!outcome.toastAfter.empty()) Toast(outcome.toastAfter);
    };
    return RunAsPlayer(Request("PUT", "/inventory", 10).WithRecord(userInventory), told, JudgeEquipping);
}

Routine BackendHandler::GetCase(int caseItemID, Reply<Case> callbackOnFinish) {
    return Fetch(fmt::format("/inventory/get_case?case_id={}", caseItemID), 15, "Failed to get server details",
                 callbackOnFinish);
}

Routine BackendHandler::OpenCase(UserInventory userInventory, Reply<UserInventory> callbackOnFinish) {
    return RunAsPlayer(Request("POST", "/inventory/open_case", 10).WithRecord(userInventory), callbackOnFinish,
                       [](const Answer& answer) { return DataOrToast<UserInventory>(answer, "Failed to open case"); });
}

Routine BackendHandler::GetMarketList(ListReply<MarketListItem> callbackOnFinish) {
    return Fetch("/market/list/", 30, "error", callbackOnFinish);
}

Routine BackendHandler::GetOrdersForItem(int itemID, ListReply<MarketItem> callbackOnFinish) {
    return Fetch(fmt::format("/market/list/get_item?itemID={}", itemID), 30, "err", callbackOnFinish);
}

Routine BackendHandler::GetSellingOrdersForCurrentUser(ListReply<MarketItem> callbackOnFinish) {
    return RunAsPlayer(Request("GET", "/market/selling_items_for_current_user", 30).WithJson(), callbackOnFinish,
                       DataOf<std::vector<MarketItem>>);
}

Routine BackendHandler::BuyItem(int sellingOrderID, Reply<Status> callbackOnFinish) {
    return Trade("POST", "/market/buy_item", OrderBody(sellingOrderID), callbackOnFinish);
}

Routine BackendHandler::SellItem(int userInventoryID, std::string price, Reply<Status> callbackOnFinish) {
    return Trade("POST", "/market/sell_item",
                 fmt::format(R"({{ "user_inventory_id": {}, "price": {} }})", userInventoryID, price),
                 callbackOnFinish);
}

Routine BackendHandler::DeleteSellingItem(int sellingOrderID, Reply<Status> callbackOnFinish) {
    return Trade("DELETE", "/market/delete", OrderBody(sellingOrderID), callbackOnFinish);
}

void BackendHandler::SendPaymentGoogle(int userID, std::string productID, std::string purchaseToken, Outcome result) {
    StartRoutine(ReportPayment("/payment/google", {userID, productID, purchaseToken, kDevelopmentBuild}, result));
}

void BackendHandler::SendPaymentApple(int userID, std::string productID, std::string purchaseToken, Outcome result) {
    StartRoutine(ReportPayment("/payment/apple", {userID, productID, purchaseToken, kDevelopmentBuild}, result));
}

}  // namespace Torvane

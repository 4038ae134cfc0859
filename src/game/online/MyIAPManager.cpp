/*
 * Connects the platform's store to the backend that credits purchases. The constructor subscribes
 * to the store's events and starts it; once it is ready the controller is set, which opens the way
 * for buying and for reporting unfinished purchases. New and unfinished purchases both go through
 * Report, and failures are logged and shown as a toast.
 */
#include "game/online/MyIAPManager.h"

#include "game/core/BuildSettings.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/online/BackendCall.h"
#include "game/online/BackendHandler.h"

namespace Torvane {
namespace {

using BackendCall::Toast;
using Engine::ServiceFailure;
using Engine::Store;

std::vector<std::string> ProductIds() {
    std::vector<std::string> ids;
    // An id is the prefix followed directly by the number of coins, so changing either asks the
    // store for different products.
    for (const int coins : BuildSettings::kCoinPacks)
        ids.push_back(fmt::format("{}{}", BuildSettings::kCoinProductPrefix, coins));
    return ids;
}

void OnInitializeFailed(const ServiceFailure& failure) {
    std::string text = fmt::format("Purchasing failed to initialize. Reason: {}.", failure.reason);
    if (!failure.message.empty()) text += " More details: " + failure.message;
    Log::Info("{}", text);
    Toast(text);
}

void OnPurchaseFailed(const std::string& productId, const ServiceFailure& failure) {
    const bool brief = failure.message.empty();
    const std::string why = brief ? "PurchaseFailureReason: " + failure.reason
                                  : fmt::format("Purchase failure reason: {}, Purchase failure details: {}",
                                                failure.reason, failure.message);
    Log::Info("Purchase failed - Product: '{}', {}", productId, why);
    Toast(brief ? "Purchase failed - " + why : why);
}

}  // namespace

MyIAPManager::MyIAPManager() {
    Store& store = Store::Current();
    store.initialized.Subscribe(*this, &MyIAPManager::OnInitialized);
    store.initializationFailed.Subscribe(*this, OnInitializeFailed);
    store.purchased.Subscribe(*this, &MyIAPManager::Report);
    store.purchaseFailed.Subscribe(*this, OnPurchaseFailed);
    // Comes after the subscriptions, so that an event raised during the call already has its
    // listener.
    store.Initialize(ProductIds());
}

void MyIAPManager::OnInitialized() {
    Log::Info("In-App Purchasing successfully initialized");
    // Must be set before the next call, which returns at once while the controller is null.
    controller = Store::Current();
    ReportUnfinishedPurchases();
}

void MyIAPManager::PurchaseProduct(const std::string& productId) const {
    if (!controller) return;
    Log::Info("{}", productId);
    // The outcome arrives later through the purchased or purchaseFailed event.
    controller->Buy(productId);
}

void MyIAPManager::ReportUnfinishedPurchases() {
    if (!controller) return;
    for (const Engine::Purchase& purchase : controller->Unfinished()) Report(purchase);
}

void MyIAPManager::Report(const Engine::Purchase& purchase) {
    const auto& user = GameManager::GetInstance()->localUser;
    // With nobody logged in, or offline, the purchase is not finished, so the store can still list
    // it for ReportUnfinishedPurchases.
    if (!user || Settings::GetInstance().IsOfflineMode) return;
    // Every kind other than Google Play takes the Apple route, so a further store would need its
    // own case here.
    const auto send = Store::Current().GetKind() == Store::Kind::GooglePlay ? &BackendHandler::SendPaymentGoogle
                                                                            : &BackendHandler::SendPaymentApple;
    // The callback keeps its own copy of the purchase, because the reference may be gone by the
    // time the backend answers.
    std::invoke(send, *BackendHandler::GetInstance(), user->user_id, purchase.productId, purchase.token,
                [purchase](bool credited) {
                    if (credited) Store::Current().Finish(purchase);
                });
}

}  // namespace Torvane

#pragma once

#include "engine/platform/Store.h"
#include "game/core/Prelude.h"

namespace Torvane {

/// Sells the coin packs through the platform's store and has the backend credit them. The store is told that a purchase
/// is finished only once the backend has said yes, so one whose report fails is kept and reported again.
class MyIAPManager final : public Engine::Object {
public:
    MyIAPManager();

    /// Null until the store has initialised.
    Engine::Store* GetController() const { return controller.Get(); }
    /// Does nothing until the store has initialised.
    void PurchaseProduct(const std::string& productId) const;
    /// To be called when somebody has logged in.
    void ReportUnfinishedPurchases();

private:
    void OnInitialized();
    void Report(const Engine::Purchase& purchase);

    Ref<Engine::Store> controller;
};

}  // namespace Torvane

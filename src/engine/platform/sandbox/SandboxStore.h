#pragma once

#include "engine/platform/Store.h"
#include "engine/scene/Routine.h"

namespace Torvane::Engine {

/// Stands in for an application store where there is none. It offers what "Settings/Sandbox Store" lists, asks on
/// "UI/Sandbox/Purchase", which says that nothing is charged, and keeps unfinished purchases in the data folder.
class SandboxStore final : public Store {
public:
    Kind GetKind() const override { return Kind::GooglePlay; }
    void Initialize(const std::vector<std::string>& productIds) override;
    std::vector<Product> Products() const override { return products; }
    void Buy(const std::string& productId) override;
    std::vector<Purchase> Unfinished() const override { return unfinished; }
    void Finish(const Purchase& purchase) override;

private:
    Routine CheckOut(Product product);
    void Save() const;

    std::vector<Product> products;
    std::vector<Purchase> unfinished;
};

}  // namespace Torvane::Engine

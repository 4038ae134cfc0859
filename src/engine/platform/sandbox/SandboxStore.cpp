/*
 * Imitates a shop with a JSON ledger and a dialogue that runs as a routine. Initialize has to come
 * before Buy, which looks only among the products loaded there. A purchase goes into `unfinished`
 * and the file before listeners hear of it, and leaves both when Finish is given its token. One
 * that was never finished is therefore back in the list after the next start.
 */
#include "engine/platform/sandbox/SandboxStore.h"

#include <algorithm>
#include <random>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/content/ContentLibrary.h"
#include "engine/platform/sandbox/SandboxScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Torvane::Engine {
namespace {

std::string LedgerPath() { return Runtime::Current().DataFolder() + "/sandbox-store.json"; }

// A missing file is an empty ledger. Members map token to product id, so one product can be listed
// under several tokens.
std::vector<Purchase> ReadLedger() {
    std::vector<Purchase> purchases;
    if (!Files::Exists(LedgerPath())) return purchases;
    const Json ledger = Json::Parse(Files::ReadText(LedgerPath()), LedgerPath());
    for (const auto& [token, productId] : ledger.Members()) purchases.push_back({productId.AsString(), token});
    return purchases;
}

/// Not from the runtime's source: two runs with one seed must not repeat a token.
std::string NewToken() {
    // Three draws, each padded to at least eight hex digits, follow the prefix.
    std::random_device source;
    return fmt::format("sandbox-{:08x}{:08x}{:08x}", source(), source(), source());
}

}  // namespace

Store& Store::Current() {
    Runtime& runtime = Runtime::Current();
    Store* provided = runtime.FindService<Store>();
    return provided ? *provided : runtime.Service<SandboxStore>();
}

void SandboxStore::Initialize(const std::vector<std::string>& productIds) {
    try {
        unfinished = ReadLedger();
        const Json listing = ContentLibrary::Current().ReadJson("Settings/Sandbox Store");
        for (const std::string& id : productIds) {
            const Json& entry = listing[id];
            // An id without an entry is skipped, so buying it later ends in ProductUnavailable.
            if (!entry.IsNull()) products.push_back({id, entry["title"].AsString(), entry["price"].AsString()});
        }
    } catch (const Error& error) {
        return initializationFailed.Invoke({"PurchasingUnavailable", error.what()});
    }
    initialized.Invoke();
}

void SandboxStore::Buy(const std::string& productId) {
    const auto product = std::ranges::find(products, productId, &Product::id);
    if (product == products.end()) return purchaseFailed.Invoke(productId, {"ProductUnavailable"});
    // The routine takes its own copy of the product, so it does not depend on `products` while it
    // waits.
    StartRoutine(*this, CheckOut(*product));
}

Routine SandboxStore::CheckOut(Product product) {
    const Ref<GameObject> screen = OpenSandboxScreen("UI/Sandbox/Purchase");
    screen->FindDeep("Text Product")->GetComponent<Text>()->SetLiteral(product.title);
    screen->FindDeep("Text Price")->GetComponent<Text>()->SetLiteral(product.price);
    // Shared with the button's handler, so the flag outlives the screen. The wait ends when it is
    // set or when `screen` turns empty because the dialogue was closed; the latter counts as a
    // cancellation.
    const auto accepted = std::make_shared<bool>(false);
    screen->FindDeep("Btn_Ok")->GetComponent<Button>()->OnClicked.Subscribe(*screen, [accepted] { *accepted = true; });
    while (screen && !*accepted) co_await NextFrame();
    Destroy(screen);
    if (*accepted) {
        const Purchase purchase{product.id, NewToken()};
        // Recorded before the event, so a listener may call Finish at once and find the token.
        unfinished.push_back(purchase);
        Save();
        purchased.Invoke(purchase);
    } else {
        purchaseFailed.Invoke(product.id, {"UserCancelled"});
    }
}

void SandboxStore::Finish(const Purchase& purchase) {
    // Compares tokens only. An unknown or already finished purchase changes nothing and causes no
    // write.
    if (std::erase_if(unfinished, [&](const Purchase& each) { return each.token == purchase.token; }) > 0) Save();
}

void SandboxStore::Save() const {
    Json ledger = Json::Object();
    for (const Purchase& purchase : unfinished) ledger.Set(purchase.token, purchase.productId);
    Guarded(*this, [&] { Files::Write(LedgerPath(), ledger.Dump(), Files::Access::OwnerOnly); });
}

}  // namespace Torvane::Engine

#pragma once

#include "game/ui/windows/UIOrderWindow.h"

namespace Torvane {

class PlayerInfo;
struct ItemMarketGame;

/// The shop of a match, with the prices and the money as they were when it opened.
class UIGameMarket final : public UIOrderWindow {
public:
    void Start() override;

private:
    void AddOffer(const ItemMarketGame& offer, const std::shared_ptr<PlayerInfo>& buyer, bool isOpen);
};

}  // namespace Torvane

/*
 * Rebuilds a list with one entry per crafting recipe, each made with its "/craft <id>" command and
 * showing the result's icon, the result and the requirements.
 */
#include "game/ui/windows/UICrafting.h"

#include "engine/ui/Image.h"
#include "game/core/app/GameManager.h"
#include "game/item/CraftingRecipe.h"
#include "game/item/Item.h"

namespace Torvane {
namespace {

std::string RequirementsText(const CraftingRecipe& recipe) {
    std::string text;
    for (const CraftingItem& requirement : recipe.requirementItems) {
        // The separator precedes every requirement but the first, so two give "A, B".
        text += (text.empty() ? "" : ", ") + requirement.GetFormattedText();
    }
    return text.empty() ? "Нет требований." : text;
}

}  // namespace

void UICrafting::OnOpen() {
    // Without clearing first, a repeated call would list the recipes twice.
    DestroyChildren(spawn->GetGameObject());
    for (const auto& [id, recipe] : GameManager::GetInstance()->GetCraftingRecipes()) {
        GameObject& entry = AddEntry("UI/Crafting/Item Crafting", fmt::format("/craft {}", id));
        entry.SetName(fmt::format("Recipe {}", id));
        Bind<Engine::Image>(entry, "Icon")->SetSprite(recipe->resultItem.GetItem()->icon);
        SetLabel(entry, "Text Result", recipe->resultItem.GetFormattedText());
        SetLabel(entry, "Text Requirements", RequirementsText(*recipe));
    }
}

}  // namespace Torvane

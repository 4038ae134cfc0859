#pragma once

#include "game/entity/attributes/CharacterAttribute.h"

namespace Torvane {

/// Blood lost from an open wound; the amount is what is left, 0..100.
class Bleeding final : public CharacterAttribute {
public:
    using CharacterAttribute::CharacterAttribute;

    void UpdateAttribute() override;
    /// Also closes the wound.
    void Restore(float amount) override;
    float GetAmount() const override { return health; }
    /// Opens a wound if the hit was heavy enough.
    void StartBleeding(float damage);

private:
    bool isBleeding = false;
    float bleedingRate = 1;
    float health = 100;
};

/// A dose that builds up over time; restoring lowers it.
class Radiation final : public CharacterAttribute {
public:
    using CharacterAttribute::CharacterAttribute;

    void UpdateAttribute() override;
    void Restore(float amount) override;
    void Consume(float amount) override;
    float GetAmount() const override { return radiationLevel; }

private:
    float radiationLevel = 0;
    float maxRadiation = 100;
};

/// Body temperature in °C, which falls in freezing surroundings.
class Temperature final : public CharacterAttribute {
public:
    using CharacterAttribute::CharacterAttribute;

    void UpdateAttribute() override;
    void Restore(float amount) override;
    void Consume(float amount) override;
    float GetAmount() const override { return bodyTemperature; }

    float environmentTemperature = 20;

private:
    float bodyTemperature = 37;
    float freezingThreshold = 0;
};

}  // namespace Torvane

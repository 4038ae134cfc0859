#pragma once

#include "game/entity/attributes/CharacterAttribute.h"

namespace Torvane {

class DamageEvent;

/// A meter that drains with exertion and costs one health per server frame while it is empty. Its raw level runs from
/// 0 to MAX; the HUD shows it as percent.
class Need : public CharacterAttribute {
public:
    static constexpr float MAX = 1000;

    using CharacterAttribute::CharacterAttribute;

    void UpdateAttribute() override;
    void Restore(float amount) override;
    void Consume(float amount) override;
    /// Percent.
    float GetAmount() const override { return Level() / MAX * 100; }
    float GetRawAmount() const override { return Level(); }
    /// Taken as it is, without clamping.
    void SetRawAmount(float val) override { Level() = val; }

private:
    virtual float& Level() = 0;
    virtual float Level() const = 0;
    /// Points lost per server frame and second of tick length.
    virtual float DrainRate() const = 0;
    virtual DamageEvent Deprivation() const = 0;
};

class Hunger final : public Need {
public:
    using Need::Need;

    float hungerLevel = MAX;
    float hungerDecayRate = 0.25f;
    float runHungerMultiplier = 1.5f;
    float jumpHungerMultiplier = 2;
    float crouchHungerMultiplier = 0.7f;
    float parachuteHungerMultiplier = 0.2f;

private:
    float& Level() override { return hungerLevel; }
    float Level() const override { return hungerLevel; }
    float DrainRate() const override;
    DamageEvent Deprivation() const override;
};

class Thirst final : public Need {
public:
    using Need::Need;

    float thirstLevel = MAX;
    float thirstDecayRate = 0.5f;
    float runThirstMultiplier = 2;
    float jumpThirstMultiplier = 2.5f;
    float crouchThirstMultiplier = 0.8f;
    float parachuteThirstMultiplier = 0.3f;
    /// Standing, walking or falling: the base rate and its multipliers do not apply.
    float idleThirstDecayRate = 0.1f;

private:
    float& Level() override { return thirstLevel; }
    float Level() const override { return thirstLevel; }
    float DrainRate() const override;
    DamageEvent Deprivation() const override;
};

}  // namespace Torvane

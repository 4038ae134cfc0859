#pragma once

#include "game/entity/attributes/CharacterAttribute.h"

namespace Torvane {

class DamageEvent;

/// A meter that drains with exertion and costs one health per server frame while it is empty.
class Need : public CharacterAttribute {
public:
    static constexpr float MAX = 1000;

    using CharacterAttribute::CharacterAttribute;

    void UpdateAttribute() override;
    void Restore(float amount) override;
    void Consume(float amount) override;
    /// Percent.
    float GetAmount() const override { return level / MAX * 100; }
    float GetRawAmount() const override { return level; }
    void SetRawAmount(float val) override { level = val; }

private:
    /// Points lost per server frame and second of tick length.
    virtual float DrainRate() const = 0;
    virtual DamageEvent Deprivation() const = 0;

    float level = MAX;
};

class Hunger final : public Need {
public:
    using Need::Need;

private:
    float DrainRate() const override;
    DamageEvent Deprivation() const override;
};

class Thirst final : public Need {
public:
    using Need::Need;

private:
    float DrainRate() const override;
    DamageEvent Deprivation() const override;
};

}  // namespace Torvane

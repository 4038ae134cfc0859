#pragma once

#include "game/entity/ISaveable.h"

namespace Torvane {

class NetworkedEntity;

/// A survival meter. The entity owns its meters, and the server updates each once per frame at the paced frame rate.
class CharacterAttribute : public ISaveable {
public:
    explicit CharacterAttribute(NetworkedEntity& owner) : entity(owner) {}
    virtual ~CharacterAttribute() = default;

    virtual void UpdateAttribute() = 0;
    virtual void Restore([[maybe_unused]] float amount) {}
    virtual void Consume([[maybe_unused]] float amount) {}
    /// The value that the HUD shows.
    virtual float GetAmount() const { return 0; }
    /// The value that the player file keeps.
    virtual float GetRawAmount() const { return 0; }
    virtual void SetRawAmount([[maybe_unused]] float val) {}

    bool CanSave() const override { return false; }
    void Load(Engine::ByteReader&) override {}
    void Save(Engine::ByteWriter&) override {}

protected:
    NetworkedEntity& entity;
};

}  // namespace Torvane

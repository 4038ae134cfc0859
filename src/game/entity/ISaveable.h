#pragma once

namespace Torvane::Engine {
class ByteReader;
class ByteWriter;
}  // namespace Torvane::Engine

namespace Torvane {

/// Something that the survival mode keeps in its save files.
class ISaveable {
public:
    virtual bool CanSave() const = 0;
    /// Throws when the record is short or holds values that cannot be used.
    virtual void Load(Engine::ByteReader& reader) = 0;
    virtual void Save(Engine::ByteWriter& writer) = 0;

protected:
    ~ISaveable() = default;
};

}  // namespace Torvane

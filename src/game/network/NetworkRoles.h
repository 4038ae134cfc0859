#pragma once

namespace Torvane {

namespace Engine {
class ByteReader;
class ByteWriter;
}  // namespace Engine

class GameManager;
class GameModeBase;

// The roles of the wire records are concepts rather than base classes, so that the records stay plain values.

/// Travels in a packet's byte stream.
template <class T>
concept INetworkSerializableNew =
    requires(T record, const T constRecord, Engine::ByteWriter& writer, Engine::ByteReader& reader) {
        constRecord.Serialize(writer);
        record.Deserialize(reader);
    };

/// A client's request, applied on the server's main thread.
template <class T>
concept IHandler = requires(const T request, GameManager& gameManger, GameModeBase& gameModeBase) {
    request.Handle(gameManger, gameModeBase);
};

}  // namespace Torvane

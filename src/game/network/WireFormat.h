#pragma once

#include "engine/base/ByteStream.h"
#include "engine/base/Math.h"

/// The small pieces that several records put on the wire.
namespace Torvane::Wire {

/// Counts travel as one byte.
inline constexpr std::size_t kMaxCount = 255;

/// Only 1 is true.
inline bool ReadFlag(Engine::ByteReader& reader) { return reader.ReadU8() == 1; }

/// Infinity and NaN read as 0: a peer must not be able to put them into the physics.
inline float ReadFinite(Engine::ByteReader& reader) {
    const float value = reader.ReadFloat();
    return std::isfinite(value) ? value : 0;
}

template <class Vector>
void WriteFloats(Engine::ByteWriter& writer, const Vector& vector) {
    for (int i = 0; i < Vector::length(); ++i) writer.WriteFloat(vector[i]);
}

template <class Vector>
void ReadFloats(Engine::ByteReader& reader, Vector& vector) {
    for (int i = 0; i < Vector::length(); ++i) vector[i] = ReadFinite(reader);
}

template <class Vector>
void WriteHalves(Engine::ByteWriter& writer, const Vector& vector) {
    for (int i = 0; i < Vector::length(); ++i) writer.WriteHalf(vector[i]);
}

template <class Vector>
void ReadHalves(Engine::ByteReader& reader, Vector& vector) {
    for (int i = 0; i < Vector::length(); ++i) vector[i] = reader.ReadHalf();
}

/// Whether a vector of a record counts as not set.
template <class Vector>
bool IsZero(const Vector& vector) {
    constexpr float kSquaredTolerance = 1e-10f;
    return glm::dot(vector, vector) < kSquaredTolerance;
}

}  // namespace Torvane::Wire

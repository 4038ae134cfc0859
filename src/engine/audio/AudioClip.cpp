/*
 * Converts between WAV bytes and mono 16-bit samples. Load walks the chunks, takes the channel
 * count and sample rate from the format chunk, and returns at the first data chunk after it. ToWav
 * writes the plainest header, with one channel, followed by the samples.
 */
#include "engine/audio/AudioClip.h"

namespace Torvane::Engine {
namespace {

constexpr std::uint16_t kPcm = 1;
/// Says what it holds further on, as many programs write even plain 16-bit files.
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr std::uint16_t kBits = 16;
constexpr std::uint32_t kFormatChunkSize = 16;

/// Returns the number of channels.
int ReadFormat(ByteReader format, AudioClip& clip) {
    int encoding = format.ReadU16();
    const int channels = format.ReadU16();
    clip.sampleRate = format.ReadI32();
    format.ReadBytes(6);  // Bytes a second and a frame follow from the rest.
    const int bits = format.ReadU16();
    if (encoding == kExtensible) {
        format.ReadBytes(8);  // Its size, the bits that count and where the channels go.
        // The identifier that starts here has the plain encoding number as its first two bytes.
        encoding = format.ReadU16();
    }
    // ReadSamples divides by the channel count, so zero must not get past here.
    if (format.Failed() || encoding != kPcm || bits != kBits || channels == 0 || clip.sampleRate <= 0) {
        Fail("only 16-bit PCM can be played");
    }
    return channels;
}

void ReadSamples(ByteReader data, int channels, AudioClip& clip) {
    // An incomplete last frame is dropped: 10 bytes of stereo make 2 samples.
    clip.samples.resize(data.Remaining() / sizeof(std::int16_t) / channels);
    for (std::int16_t& sample : clip.samples) {
        // Summed as `int`, since two loud channels would overflow 16 bits.
        int sum = 0;
        for (int channel = 0; channel < channels; ++channel) sum += data.ReadI16();
        sample = static_cast<std::int16_t>(sum / channels);
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const AssetFile& file) {
    ByteReader reader(file.bytes);
    const bool riff = AsText(reader.ReadBytes(4)) == "RIFF";
    // The total size is skipped; the loop goes by the bytes there are.
    reader.ReadU32();
    if (!riff || AsText(reader.ReadBytes(4)) != "WAVE") Fail("not a WAV file");

    auto clip = std::make_shared<AudioClip>();
    for (int channels = 0; reader.Remaining() > 0;) {
        const std::string_view name = AsText(reader.ReadBytes(4));
        const ByteView chunk = reader.ReadBytes(reader.ReadU32());
        if (name == "fmt ") channels = ReadFormat(ByteReader(chunk), *clip);
        if (name == "data" && channels > 0 && !reader.Failed()) {
            ReadSamples(ByteReader(chunk), channels, *clip);
            return clip;
        }
        // Chunks start at even offsets, so one of odd size is followed by a padding byte that its
        // size leaves out.
        reader.ReadBytes(chunk.size() % 2);
    }
    Fail("the WAV file is cut short");
}

Bytes AudioClip::ToWav() const {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    ByteWriter writer;
    writer.WriteBytes(AsBytes("RIFF"));
    // Everything after this field: "WAVE", the format chunk with its 8-byte header, and the data
    // chunk with its own. 100 samples give 36 + 200 = 236.
    writer.WriteU32(4 + 8 + kFormatChunkSize + 8 + dataSize);
    writer.WriteBytes(AsBytes("WAVEfmt "));
    writer.WriteU32(kFormatChunkSize);
    writer.WriteU16(kPcm);
    writer.WriteU16(1);
    writer.WriteI32(sampleRate);
    writer.WriteI32(sampleRate * kBits / 8);
    writer.WriteU16(kBits / 8);
    writer.WriteU16(kBits);
    writer.WriteBytes(AsBytes("data"));
    writer.WriteU32(dataSize);
    for (const std::int16_t sample : samples) writer.WriteI16(sample);
    return writer.Data();
}

}  // namespace Torvane::Engine

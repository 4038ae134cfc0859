/*
 * Renders generated clips and judges the samples that come out. The fixture owns one listener and
 * one looping speaker. Tests that listen open the loopback first, start a sound and read each
 * ear's peak, mostly through Listen, which steps the engine after a change and before rendering.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using namespace Engine;

class AudioTest : public EngineTest {
protected:
    // The body runs after head and source below are initialised, so it can already set the source
    // up. The tone lasts one second, at about a quarter of full scale (8000 of 32767).
    AudioTest() {
        AudioClip tone;
        for (int i = 0; i < tone.sampleRate; ++i)
            tone.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 0.1)));
        ContentLibrary::Current().Add("Tone", AsText(tone.ToWav()), ".wav");
        source.clip = Asset<AudioClip>("Tone");
        source.loop = true;
    }

    /// The peak level of each ear, once a change has settled.
    Vector2 Listen() {
        Step();
        Audio::Current().Render(4096);
        Vector2 peak{};
        for (const Vector2& frame : Audio::Current().Render(1024)) peak = glm::max(peak, glm::abs(frame));
        return peak;
    }

    Transform& head = GameObject::Create("Ears").AddComponent<AudioListener>().GetTransform();
    AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioTest, ASoundIsHeardFromItsSideAndFadesWithDistance) {
    Audio::Current().OpenLoopback();
    source.GetTransform().SetPosition({2, 0, 0});
    source.Play();
    const Vector2 near = Listen();
    // x is the left ear and y the right. The source stands on the right, so that ear must hear
    // more than twice the other's level.
    EXPECT_GT(near.y, 2 * near.x);

    // Turning round puts the source on the left. At 30 instead of 2 the level must fall to a
    // tenth, give or take a tenth of that.
    head.SetRotation(Euler(0, 180, 0));
    source.GetTransform().SetPosition({30, 0, 0});
    EXPECT_NEAR(Listen().x, near.y / 10, near.y / 100);

    source.GetTransform().SetPosition({500, 0, 0});
    EXPECT_LT(Length(Listen()), 1e-3f);
    // Without spatial blend neither distance nor side counts: still 500 away, the tone is equal in
    // both ears.
    source.spatialBlend = 0;
    const Vector2 flat = Listen();
    EXPECT_GT(flat.x, 0.05f);
    EXPECT_NEAR(flat.x, flat.y, 1e-3f);
}

TEST_F(AudioTest, TheMixerWorksInDecibelsAndASoundEndsWithItsSource) {
    Audio::Current().OpenLoopback();
    source.Play();
    const float full = Listen().x;
    AudioMixer::Current().SetFloat(AudioMixer::kMasterVolume, -20);
    // -20 decibels is a factor of 10^(-20/20) = 0.1, and minus infinity a factor of zero.
    EXPECT_NEAR(Listen().x, full / 10, full / 100);
    AudioMixer::Current().SetFloat(AudioMixer::kMasterVolume, -INFINITY);
    EXPECT_LT(Listen().x, 1e-3f);

    AudioMixer::Current().SetFloat(AudioMixer::kMasterVolume, 0);
    for (int i = 0; i < 200; ++i) source.PlayOneShot(source.clip);
    EXPECT_TRUE(source.IsPlaying()) << "one-shots must not crowd out a loop";
    Destroy(source.GetGameObject());
    EXPECT_LT(Listen().x, 1e-3f);
}

TEST_F(AudioTest, ASoundStartsFromWhereItsSourceIsAtTheEndOfTheFrame) {
    Audio::Current().OpenLoopback();
    // As an object that is made far away and then put in its place.
    source.GetTransform().SetPosition({500, 0, 0});
    // Played while still 500 away, where it would be too faint to hear. The move comes before the
    // step, so only the later place may count.
    source.PlayOneShot(source.clip);
    source.GetTransform().SetPosition({2, 0, 0});
    const Vector2 heard = Listen();
    EXPECT_GT(heard.y, 0.1f);
    EXPECT_GT(heard.y, 2 * heard.x);
}

TEST_F(AudioTest, ManyLoudSoundsAtOnceAreLimitedRatherThanClipped) {
    AudioClip bang;
    // A full-scale square wave. Eight at once could add up to eight times full scale, so a peak of
    // at most 1 shows the limiter at work, and one above 0.9 that it does not turn the sound down
    // too far.
    for (int i = 0; i < bang.sampleRate / 2; ++i) bang.samples.push_back(i % 100 < 50 ? INT16_MAX : -INT16_MAX);
    ContentLibrary::Current().Add("Bang", AsText(bang.ToWav()), ".wav");
    Audio::Current().OpenLoopback();
    for (int i = 0; i < 8; ++i) PlayClip(Asset<AudioClip>("Bang"));
    Step();
    float peak = 0;
    for (const Vector2& frame : Audio::Current().Render(8192))
        peak = std::max({peak, std::abs(frame.x), std::abs(frame.y)});
    EXPECT_LE(peak, 1);
    EXPECT_GT(peak, 0.9f);
}

TEST_F(AudioTest, AStereoClipIsMixedDownAlsoFromTheExtensibleFormatAndOtherDepthsAreRefused) {
    // 16 or 24 bits of two channels, whose frames are (1000, 3000) and (-2000, -4000).
    const auto wav = [](std::uint16_t encoding, std::uint16_t bits) {
        ByteWriter format;
        format.WriteU16(encoding);
        format.WriteU16(2);
        format.WriteI32(22050);
        format.WriteI32(22050 * 2 * bits / 8);
        format.WriteU16(2 * bits / 8);
        format.WriteU16(bits);
        if (encoding == 0xFFFE) {
            format.WriteU16(22);
            format.WriteU16(bits);
            format.WriteU32(3);
            for (const std::uint16_t part : {1, 0, 0x10, 0x80, 0xAA00, 0x3800, 0x9B71})
                format.WriteU16(part);  // PCM's id
        }
        ByteWriter file;
        file.WriteBytes(AsBytes("RIFF"));
        file.WriteU32(0);
        file.WriteBytes(AsBytes("WAVEfmt "));
        file.WriteU32(static_cast<std::uint32_t>(format.Data().size()));
        file.WriteBytes(format.Data());
        file.WriteBytes(AsBytes("data"));
        file.WriteU32(8);
        for (const std::int16_t sample : {1000, 3000, -2000, -4000}) file.WriteI16(sample);
        return std::string(AsText(file.Data()));
    };
    for (const std::uint16_t encoding : {1, 0xFFFE}) {
        ContentLibrary::Current().Add("Stereo", wav(encoding, 16), ".wav");
        const AudioClip& clip = *Asset<AudioClip>("Stereo");
        EXPECT_EQ(clip.sampleRate, 22050);
        // Each frame becomes the mean of its channels: (1000 + 3000) / 2 = 2000 and (-2000 - 4000)
        // / 2 = -3000.
        EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{2000, -3000})) << encoding;
        // The eight data bytes stay the same, so the refusal must come from the depth that the
        // header declares.
        ContentLibrary::Current().Add("Deep", wav(encoding, 24), ".wav");
        EXPECT_THAT(ErrorOf([] { Asset<AudioClip>("Deep").Get(); }), testing::HasSubstr("16-bit PCM")) << encoding;
    }
}

TEST_F(AudioTest, WithoutADeviceNothingIsLoadedAndTheGameGoesOn) {
    ContentLibrary::Current().Add("Broken", "RIFF", ".wav");
    // No loopback is open here, so this must not raise the error that fetching the clip gives
    // below.
    source.PlayOneShot(Asset<AudioClip>("Broken"));
    Step();
    EXPECT_THAT(ErrorOf([] { Asset<AudioClip>("Broken").Get(); }), testing::HasSubstr("Broken.wav"));
}

}  // namespace
}  // namespace Torvane::Testing

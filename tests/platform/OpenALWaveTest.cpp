#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipes.h"
#include "platform/OpenALAudioOutput.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace zarnivo {
namespace {

// Mono 16-bit samples of a WAV file as the wave writer leaves it.
std::vector<float> ReadWav(const std::string& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> samples;
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = std::min<std::size_t>(u32(at + 4), bytes.size() - at - 8);
        if (id == "fmt ") rate = static_cast<int>(u32(at + 12));
        if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                std::int16_t s = 0;
                std::memcpy(&s, bytes.data() + at + 8 + i, 2);
                samples.push_back(s / 32768.0f);
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

// Stretches of sound between silences, as [first, last) sample ranges.
std::vector<std::pair<std::size_t, std::size_t>> Sounds(const std::vector<float>& s, int rate) {
    const std::size_t frame = static_cast<std::size_t>(rate) / 100;
    std::vector<std::pair<std::size_t, std::size_t>> found;
    std::size_t quiet = 99;
    for (std::size_t at = 0; at + frame <= s.size(); at += frame) {
        double energy = 0;
        for (std::size_t i = at; i < at + frame; ++i) energy += double(s[i]) * s[i];
        if (std::sqrt(energy / frame) > 0.02) {
            if (quiet >= 3) found.emplace_back(at, at + frame);
            found.back().second = at + frame;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return found;
}

// The strongest frequency (Hz) of a stretch, scanned with Goertzel filters.
double Dominant(const std::vector<float>& s, std::pair<std::size_t, std::size_t> range, int rate) {
    double best = 0, bestPower = -1;
    for (double f = 400; f <= 3000; f += 2) {
        const double k = 2 * std::cos(2 * M_PI * f / rate);
        double a = 0, b = 0;
        for (std::size_t i = range.first; i < range.second; ++i) {
            const double c = s[i] + k * a - b;
            b = a;
            a = c;
        }
        const double power = a * a + b * b - k * a * b;
        if (power > bestPower) bestPower = power, best = f;
    }
    return best;
}

// OpenAL reads its configuration once per process, so every test here shares one: the wave
// writer recording into a file in a folder of this suite. Without that folder the device
// cannot open, which is how a machine without sound behaves.
class OpenALWaveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        std::ofstream(dir_->File("alsoft.conf"))
            << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
               "frequency=44100\n\n[wave]\nfile="
            << Wav() << "\n";
        setenv("ALSOFT_CONF", dir_->File("alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    static void TearDownTestSuite() {
        unsetenv("ALSOFT_CONF");
        unsetenv("ALSOFT_DRIVERS");
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override { std::filesystem::create_directories(dir_->path() / "rec"); }
    void TearDown() override {
        AudioSource::SetOutput(nullptr);
        AudioLibrary::Clear();
        Modules.reset();
    }
    static std::string Wav() { return (dir_->path() / "rec" / "out.wav").string(); }
    static void RemoveRecordingFolder() { std::filesystem::remove_all(dir_->path() / "rec"); }

private:
    static TempDir* dir_;
};
TempDir* OpenALWaveTest::dir_ = nullptr;

// The coin sound through the real OpenAL mixer into its wave writer: quick coins must be
// heard, each one higher than the one before.
TEST_F(OpenALWaveTest, QuickCoinsClimbInPitch) {
    const std::string wav = Wav();
    std::string error;
    ASSERT_TRUE(SoundRecipes::Load({std::string(ZARNIVO_SOURCE_DIR) + "/data/sounds/EatCoin.json"}, error))
        << error;

    std::vector<float> pitches;
    {
        OpenALAudioOutput output;
        if (!output.isOpen()) GTEST_SKIP() << "OpenAL cannot open its wave writer here";
        AudioSource::SetOutput(&output);
        Modules.reset();
        Scene scene;
        GameObject* players = scene.CreateObject("sounds");
        for (int i = 0; i < 3; ++i) Modules.audioSource.push_back(players->AddComponent<AudioSource>());
        const auto wait = [&](float seconds, bool real) {
            for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
                scene.Tick(0.01f);
                if (real) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        };
        wait(1.0f, false);
        // Under half a second apart, so the pitch keeps climbing, and far enough apart to
        // tell the coins apart in the recording.
        for (int coin = 0; coin < 6; ++coin) {
            Modules.PlayAudioClipFree("EatCoin", true);
            pitches.push_back(Modules.pitchCoin);
            EXPECT_EQ(output.playing(), 1u) << "each coin is heard on its own";
            wait(0.45f, true);
        }
        wait(0.3f, true);
        AudioSource::SetOutput(nullptr);
    } // closing the device finishes the file
    ASSERT_GT(pitches.back(), pitches.front());

    const ProcessResult stat = RunCommand("sox '" + wav + "' -n stat 2>&1");
    ASSERT_EQ(stat.exitCode, 0) << stat.out;
    const auto at = stat.out.find("Maximum amplitude:");
    ASSERT_NE(at, std::string::npos) << stat.out;
    EXPECT_GT(std::atof(stat.out.c_str() + at + 18), 0.2) << "the coins are audible:\n" << stat.out;

    int rate = 0;
    const std::vector<float> samples = ReadWav(wav, rate);
    ASSERT_EQ(rate, 44100);
    const auto sounds = Sounds(samples, rate);
    ASSERT_EQ(sounds.size(), pitches.size()) << "one sound per coin";
    std::vector<double> freq;
    for (const auto& range : sounds) freq.push_back(Dominant(samples, range, rate));
    for (std::size_t i = 1; i < freq.size(); ++i) EXPECT_GT(freq[i], freq[i - 1]) << "coin " << i;
    EXPECT_NEAR(freq.back() / freq.front(), pitches.back() / pitches.front(), 0.03);
}

// The pool: a restarted player keeps its voice, a stopped one frees it, a looping one keeps
// sounding, and more players than voices take the oldest voices.
TEST_F(OpenALWaveTest, PlayersShareAPoolOfVoices) {
    AudioLibrary::Add(std::make_shared<AudioClip>(AudioClip{"tick", 44100, std::vector<float>(441, 0.5f)}));
    AudioLibrary::Add(std::make_shared<AudioClip>(AudioClip{"long", 44100, std::vector<float>(44100, 0.5f)}));
    auto output = std::make_unique<OpenALAudioOutput>();
    if (!output->isOpen()) GTEST_SKIP() << "OpenAL cannot open its wave writer here";
    AudioSource::SetOutput(output.get());
    Scene scene;
    GameObject* g = scene.CreateObject("players");
    std::vector<AudioSource*> players;
    for (std::size_t i = 0; i < OpenALAudioOutput::kVoices + 4; ++i) {
        players.push_back(g->AddComponent<AudioSource>());
        players.back()->clip = "long";
    }
    AudioSource& a = *players[0];
    AudioSource& b = *players[1];
    a.Play();
    a.pitch = 1.5f;
    a.Play();
    EXPECT_EQ(output->playing(), 1u) << "a restart keeps the player's voice";
    b.clip = "tick";
    b.loop = true;
    b.Play();
    EXPECT_EQ(output->playing(), 2u);
    a.Stop();
    EXPECT_EQ(output->playing(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(output->playing(), 1u) << "the looping tick sounds on past its length";
    for (AudioSource* p : players) p->Play();
    EXPECT_EQ(output->playing(), OpenALAudioOutput::kVoices);
    g->SetActive(false); // switching the players off stops them
    EXPECT_EQ(output->playing(), 0u);
}

// Under the pause dialog or while minimised the music waits where it is, a click is still
// heard, a loop started meanwhile waits too, and no new sound takes a waiting loop's voice.
TEST_F(OpenALWaveTest, HeldLoopsWaitAndGoOn) {
    AudioLibrary::Add(std::make_shared<AudioClip>(AudioClip{"tick", 44100, std::vector<float>(441, 0.5f)}));
    AudioLibrary::Add(std::make_shared<AudioClip>(AudioClip{"long", 44100, std::vector<float>(44100, 0.5f)}));
    auto output = std::make_unique<OpenALAudioOutput>();
    if (!output->isOpen()) GTEST_SKIP() << "OpenAL cannot open its wave writer here";
    AudioSource::SetOutput(output.get());
    Scene scene;
    GameObject* g = scene.CreateObject("players");
    AudioSource& music = *g->AddComponent<AudioSource>();
    AudioSource& laterMusic = *g->AddComponent<AudioSource>();
    AudioSource& click = *g->AddComponent<AudioSource>();
    music.clip = laterMusic.clip = "tick";
    music.loop = laterMusic.loop = true;
    click.clip = "long";
    music.Play();
    output->Frame(0.0, true);
    EXPECT_EQ(output->playing(), 0u) << "the music waits";
    laterMusic.Play();
    click.Play();
    EXPECT_EQ(output->playing(), 1u) << "only the click sounds";
    std::vector<AudioSource*> crowd;
    for (std::size_t i = 0; i < OpenALAudioOutput::kVoices; ++i) {
        crowd.push_back(g->AddComponent<AudioSource>());
        crowd.back()->clip = "long";
        crowd.back()->Play();
    }
    click.Stop();
    for (AudioSource* p : crowd) p->Stop();
    output->Frame(0.1, false);
    EXPECT_EQ(output->playing(), 2u) << "both loops go on where they waited";
    AudioSource::SetOutput(nullptr);
}

TEST_F(OpenALWaveTest, NoDeviceIsSilence) {
    RemoveRecordingFolder();
    OpenALAudioOutput output;
    EXPECT_FALSE(output.isOpen());
    AudioLibrary::Add(std::make_shared<AudioClip>(AudioClip{"tick", 44100, std::vector<float>(441, 0.5f)}));
    AudioSource::SetOutput(&output);
    Scene scene;
    AudioSource* a = scene.CreateObject("player")->AddComponent<AudioSource>();
    a->clip = "tick";
    a->Play();
    EXPECT_TRUE(a->isPlaying()) << "the game still times its sounds";
    EXPECT_EQ(output.playing(), 0u);
}

} // namespace
} // namespace zarnivo

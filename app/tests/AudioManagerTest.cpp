/*
 * Exercises the audio manager on small clips that have a length but no sound data, then on the
 * assets the game ships. Plays are observed through the journal, source counts and volumes, while
 * frames drive the fades and the end of clips. One shared source plays one-shots, another plays
 * music, and parallel sounds and loops use further sources that return to a small idle pool.
 * Timing expectations rest on frames of 0.1 seconds, and the resource root must be set before the
 * first call that creates the manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/AudioManagerComponents.h"
#include "app/DataManager.h"
#include "platform/Debug.h"
#include "platform/Journal.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/tests/TestSupport.h"

using platform::AudioSource;
using platform::Journal;
using Strings = std::vector<std::string>;

namespace {

// A small configuration of clips that exist only as lengths, and scenes 0 to 3 to play music in.
class AudioManagerTest : public platform::testing::EngineTest {
protected:
    // The files and the root come before any use of the manager, since Instance() may create it
    // and it then reads the configuration. "Empty" has no path and "Broken" points to a clip that
    // does not exist, which are two different failures in the tests below.
    AudioManagerTest() {
        root = data.path() / "resources";
        platform::Resources::SetRoot(root);
        Write("ScriptableObjects/Audio/AudioConfiguration.json", R"({"assetType": "AudioConfiguration",
            "menuMusicClipAsString": "Audio/Menu", "gameplayMusicClipAsString": "Audio/Game",
            "oneshotSetup": {"UISelect": {"audioClipAsString": "Audio/Click"},
                             "UIConfirm": {"audioClipAsString": "Audio/Confirm"},
                             "Empty": {"audioClipAsString": ""},
                             "Broken": {"audioClipAsString": "Audio/Missing"}},
            "loopingSetup": {"Engine": {"audioClipAsString": "Audio/Hum"},
                             "Broken": {"audioClipAsString": "Audio/Missing"}},
            "randomSetup": {"TileMove": {"audioClipAsString": ["Audio/Move_1", "Audio/Move_2"]}},
            "customLogicSetup": {"Voice": {"audioClipAsString": ["Audio/Click", ""]}}})");
        // The lengths decide the timing: Confirm ends after five frames of 0.1 seconds, Click
        // after two. Music of four seconds outlasts the fades.
        for (auto [name, length] : {std::pair{"Click", 0.2}, std::pair{"Confirm", 0.5},
                                    std::pair{"Menu", 4.0}, std::pair{"Game", 4.0}, std::pair{"Hum", 1.0},
                                    std::pair{"Move_1", 0.3}, std::pair{"Move_2", 0.3}})
            Write("Audio/" + std::string(name) + ".json",
                  R"({"assetType": "AudioClip", "length": )" + std::to_string(length) + "}");
        for (int index = 0; index < 4; ++index)
            platform::SceneManager::Register(platform::SceneDefinition{
                index, "Scene" + std::to_string(index), "Scenes/" + std::to_string(index), {}});
        subscriber = platform::Debug::AddSubscriber(
            [this](platform::LogType, std::string_view line) { console.emplace_back(line); });
        Journal::Enable(true);
        Frames(1);  // a frame time for fades to step by
    }
    // The lambda captures this, so it must not outlive the fixture.
    ~AudioManagerTest() override { platform::Debug::RemoveSubscriber(subscriber); }

    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Creates the manager on first use, so a test that needs it absent must not call this before
    // its checks.
    AudioManager& Manager() { return *AudioManager::Instance(); }
    // Counts the sources on the manager's own object, including the two fixed ones for one-shots
    // and music; those on other objects are not counted.
    size_t Sources() { return Manager().gameObject().GetComponents<AudioSource>().size(); }
    // The journal holds clip names, not the configured names: playing "UIConfirm" is recorded as
    // "Confirm".
    Strings Sounds() { return Journal::Details("sound"); }
    void LoadScene(int index) {
        platform::SceneManager::LoadSceneAsync(index);
        Frames(1);
    }

    std::filesystem::path root;
    int subscriber = 0;
    Strings console;
};

TEST_F(AudioManagerTest, OneInstanceThatSurvivesScenesAndReadsTheSwitches) {
    // The preference is set before the manager exists, so the check shows that a new manager picks
    // up the stored switch.
    DataManager::OptionsPlayerPrefs::MusicEnabled(false);
    AudioManager& manager = Manager();
    EXPECT_EQ(manager.gameObject().name(), "AudioManager");
    EXPECT_FALSE(AudioManager::MusicOn());
    EXPECT_TRUE(AudioManager::SoundOn());
    EXPECT_EQ(Sources(), 2u);
    EXPECT_TRUE(manager.mainMusicSource->loop);
    EXPECT_FALSE(manager.source->isPlaying());
    ASSERT_TRUE(manager.config);

    // A second manager removes itself.
    platform::GameObject* copy = platform::GameObject::Create("Copy");
    copy->AddComponent<AudioManager>();
    // The reference turns false when its object is destroyed, which allows a check after the frame
    // in which the copy removes itself; a raw pointer would dangle.
    platform::Ref<platform::GameObject> copyRef(copy);
    Frames(1);
    EXPECT_FALSE(copyRef);
    LoadScene(1);
    EXPECT_EQ(AudioManager::Instance(), &manager);
}

TEST_F(AudioManagerTest, FiveParallelSoundsLeaveFourIdleSourcesAndRunTheirCompletions) {
    // Set on the shared source before any pooled source exists, because the new ones are expected
    // to take over its spatial settings.
    Manager().source->rolloffMode = platform::AudioRolloffMode::Linear;
    Manager().source->minDistance = 3;
    int ended = 0;
    // The pool is empty at first, so five plays add five sources to the two fixed ones, which
    // makes 7.
    for (int i = 0; i < 5; ++i) AudioManager::PlayParallel("UIConfirm", [&ended] { ++ended; });
    EXPECT_EQ(Sources(), 7u);
    for (AudioSource* pooled : Manager().gameObject().GetComponents<AudioSource>()) {
        // The two fixed sources are left out; neither of them is playing here.
        if (pooled == Manager().source.Get() || pooled == Manager().mainMusicSource.Get()) continue;
        EXPECT_TRUE(pooled->isPlaying());
        EXPECT_EQ(pooled->rolloffMode, platform::AudioRolloffMode::Linear);
        EXPECT_EQ(pooled->minDistance, 3);
    }
    EXPECT_EQ(Sounds(), Strings(5, "Confirm"));

    Frames(4);
    EXPECT_EQ(ended, 0);  // 0.4 s of 0.5
    Frames(2);
    EXPECT_EQ(ended, 5);
    // At most four idle sources are kept. The fifth is destroyed, yet its completion has run too,
    // so 2 + 4 = 6 sources remain.
    EXPECT_EQ(Manager().exhausted.size(), 4u);
    EXPECT_EQ(Sources(), 6u);  // the fifth was destroyed

    AudioManager::PlayParallel("UIConfirm");  // an idle source is used again
    EXPECT_EQ(Manager().exhausted.size(), 3u);
    EXPECT_EQ(Sources(), 6u);
}

TEST_F(AudioManagerTest, LoopsByNameAndTheirFadedStop) {
    AudioManager::PlayLoop("Engine");
    // A loop is held under its name, so a second start of "Engine" adds no source: two fixed ones
    // and one loop make 3.
    AudioManager::PlayLoop("Engine");
    EXPECT_EQ(Sources(), 3u);
    EXPECT_TRUE(AudioManager::IsPlayingLoop("Engine"));
    EXPECT_FALSE(AudioManager::IsPlayingLoop("Other"));
    AudioManager::PlayLoop("Other");  // not configured: no source
    EXPECT_EQ(Sources(), 3u);
    // Kept as a reference because the name leaves mappedSounds as soon as the stop begins, while
    // the source goes on fading.
    platform::Ref<AudioSource> first = Manager().mappedSounds.at("Engine");

    AudioManager::StopLoop("Engine", true);
    EXPECT_FALSE(AudioManager::IsPlayingLoop("Engine"));
    // One step is taken at once: 1 - 1.5 × 0.1 = 0.85.
    EXPECT_NEAR(first->volume, 0.85f, 1e-4f);  // 1.5 per second from the frame it starts in
    AudioManager::PlayLoop("Engine");
    EXPECT_EQ(Sources(), 4u);  // a second source while the first still fades
    EXPECT_TRUE(first->isPlaying());

    // Six more steps of 0.15 give 0.85 - 0.9 = -0.05. The fade tests the volume before stepping
    // again, so the source is still playing and stops one frame later.
    Frames(6);
    EXPECT_TRUE(first->isPlaying());  // at -0.05: stopped at the next step
    Frames(1);
    EXPECT_FALSE(first->isPlaying());
    // Volume and loop flag are put back before the source returns to the pool; otherwise its next
    // user would start silent or repeat without end.
    EXPECT_EQ(first->volume, 1.0f);
    EXPECT_FALSE(first->loop);
    ASSERT_EQ(Manager().exhausted.size(), 1u);
    EXPECT_EQ(Manager().exhausted[0], first);
    EXPECT_TRUE(AudioManager::IsPlayingLoop("Engine"));

    // Stopping a name that is not playing has no effect, and the call after it still stops the
    // running loop.
    AudioManager::StopLoop("Missing", true);
    AudioManager::StopAllLoops();
    EXPECT_FALSE(AudioManager::IsPlayingLoop("Engine"));
    // The fade needs seven frames after the call, as above, so eight leave one to spare.
    Frames(8);
    EXPECT_EQ(Manager().exhausted.size(), 2u);
    EXPECT_TRUE(Manager().mappedSounds.empty());

    AudioManager::PlayLoop("Engine");
    AudioManager::StopLoop("Engine", false);  // at once
    // The new loop took one source out of the pool and the immediate stop put it back, so the
    // count is 2 again without waiting for a frame.
    EXPECT_EQ(Manager().exhausted.size(), 2u);
    EXPECT_FALSE(Manager().exhausted.back()->isPlaying());
}

TEST_F(AudioManagerTest, ALaterFadeEndsTheEarlierOneAtItsNextStep) {
    AudioManager::PlayMainMenuMusic();
    AudioManager::PlayLoop("Engine");
    AudioSource* music = Manager().mainMusicSource.Get();
    platform::Ref<AudioSource> loop = Manager().mappedSounds.at("Engine");

    AudioManager::StopMainMusic();
    // Music fades by 1 per second, slower than a loop's 1.5, so the first step gives 0.9.
    EXPECT_NEAR(music->volume, 0.9f, 1e-4f);
    // Starting this fade ends the music's. At its next step the earlier fade jumps to its final
    // volume of 0 instead of going on to 0.8, while the loop continues from 0.85 to 0.7.
    AudioManager::StopLoop("Engine", true);
    Frames(1);
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_TRUE(music->isPlaying());  // silent, still playing
    EXPECT_NEAR(loop->volume, 0.7f, 1e-4f);

    // With stopping on fade-out, the music stops once silent.
    AudioManager::StopOnFadeOut(true);
    AudioManager::PlayMainMenuMusic();
    AudioManager::StopMainMusic();
    // The fade from 1 takes about ten steps of 0.1; twelve frames also cover the step that stops
    // the source.
    Frames(12);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioManagerTest, StartingMusicCancelsOnlyTheMusicsFade) {
    int ended = 0;
    // This sound waits for its end while the music is restarted, so the test notices if cancelling
    // the fade cancels that wait as well.
    AudioManager::PlayParallel("UIConfirm", [&ended] { ++ended; });
    AudioManager::PlayLoop("Engine");
    platform::Ref<AudioSource> loop = Manager().mappedSounds.at("Engine");
    AudioManager::PlayGamePlayMusic();
    AudioManager::StopLoop("Engine", true);
    AudioManager::StopMainMusic();  // the newer fade: the loop's ends at its next step

    // Restarting sets the volume back to 1 and drops the music's fade. The loop's fade must still
    // run its closing step, or the loop would go on playing and its source would not return to the
    // pool.
    AudioManager::PlayGamePlayMusic();
    AudioSource* music = Manager().mainMusicSource.Get();
    EXPECT_EQ(music->volume, 1.0f);
    Frames(10);
    EXPECT_EQ(music->volume, 1.0f);   // its fade is gone
    EXPECT_FALSE(loop->isPlaying());  // the loop still stopped
    EXPECT_EQ(ended, 1);              // and the parallel sound came back
    // One source from the parallel sound and one from the loop.
    EXPECT_EQ(Manager().exhausted.size(), 2u);
    // The second "Game" shows that the clip starts anew, even though the same music was still
    // playing.
    EXPECT_EQ(Sounds(), (Strings{"Confirm", "Hum", "Game", "Game"}));
}

TEST_F(AudioManagerTest, EffectsSwitchStopsNewSoundsAndMutesStandaloneSources) {
    platform::GameObject* speaker = platform::GameObject::Create("Speaker");
    auto* own = speaker->AddComponent<AudioSource>();
    speaker->AddComponent<AudioManagerStandaloneSource>();
    // The component has no key here, and after one frame its source is found under the name of its
    // object.
    Frames(1);
    EXPECT_EQ(AudioManager::StandaloneAudioSource("Speaker"), own);
    EXPECT_EQ(own->volume, 1.0f);

    AudioManager::PlayLoop("Engine");
    // Drops the loop's start, so that the journal shows sounds attempted after the switch and
    // nothing earlier.
    Journal::Clear();
    EXPECT_FALSE(AudioManager::SwitchSoundState());
    EXPECT_EQ(platform::PlayerPrefs::GetInt("SFX", -1), 0);
    // Standalone sources are muted, while a loop that is already running goes on at the volume
    // from the preferences. Turning effects off is therefore not a way to stop loops.
    EXPECT_EQ(own->volume, 0.0f);
    EXPECT_TRUE(AudioManager::IsPlayingLoop("Engine"));
    EXPECT_EQ(Manager().mappedSounds.at("Engine")->volume, DataManager::OptionsPlayerPrefs::SoundVolume());

    // Blocked plays must not add sources, so the count is compared again after enough frames for
    // any of these clips to end.
    const size_t sources = Sources();
    bool ended = false;
    AudioManager::PlayOneShootAudio("UISelect");
    AudioManager::PlayParallel("UIConfirm", [&ended] { ended = true; });
    AudioManager::PlayParallelWithRandom("TileMove");
    AudioManager::PlayLoop("Other");
    Frames(8);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Sources(), sources);
    // A completion belongs to a sound that really played. Callers cannot count on it while effects
    // are off.
    EXPECT_FALSE(ended);

    // A source that starts while effects are off starts silent.
    platform::GameObject* late = platform::GameObject::Create("Late");
    auto* lateSource = late->AddComponent<AudioSource>();
    // The key is set right after adding the component and before the frame in which it registers,
    // so it is found as "Radio" and not as "Late".
    late->AddComponent<AudioManagerStandaloneSource>()->sourceKey = "Radio";
    Frames(1);
    EXPECT_EQ(lateSource->volume, 0.0f);

    EXPECT_TRUE(AudioManager::SwitchSoundState());
    EXPECT_EQ(own->volume, 1.0f);
    EXPECT_EQ(lateSource->volume, 1.0f);
    AudioManager::PlayOneShootAudio("UISelect");
    EXPECT_EQ(Sounds(), (Strings{"Click"}));

    // Destroying the object also removes its registration, which would otherwise leave a source
    // that no longer exists under the key.
    platform::Object::Destroy(late);
    Frames(1);
    AudioSource* found = nullptr;
    EXPECT_FALSE(AudioManager::TryGetStandaloneAudioSource("Radio", found));
}

TEST_F(AudioManagerTest, MusicSwitchPlaysTheMusicOfTheScene) {
    // Scene 3 counts as gameplay, so turning music on later has to choose "Game" by itself.
    LoadScene(3);
    AudioManager::PlayGamePlayMusic();
    EXPECT_FALSE(AudioManager::SwitchMusicState());
    EXPECT_EQ(platform::PlayerPrefs::GetInt("MSC", -1), 0);
    EXPECT_FALSE(Manager().mainMusicSource->isPlaying());
    AudioManager::PlayMainMenuMusic();  // off: the clip is set, nothing plays
    AudioManager::MusicOn(true);
    // The menu clip was set while music was off, yet turning it on picks the clip by scene, so
    // "Game" replaces it.
    EXPECT_EQ(Manager().mainMusicSource->clip->name, "Game");

    for (int scene : {2, 0, 1}) {
        SCOPED_TRACE(scene);
        LoadScene(scene);
        // Off and then on again, because switching on while music still plays changes nothing; the
        // choice by scene is made when it has stopped.
        AudioManager::MusicOn(false);
        AudioManager::MusicOn(true);
        EXPECT_EQ(Manager().mainMusicSource->clip->name, scene == 2 ? "Game" : "Menu");
    }
    // The first play, the switch in scene 3 and the one in scene 2 give "Game" three times; scenes
    // 0 and 1 give "Menu" twice. The play requested while music was off leaves no entry.
    EXPECT_EQ(Sounds(), (Strings{"Game", "Game", "Game", "Menu", "Menu"}));

    // Turned on while the silent music still plays: nothing changes.
    AudioManager::StopMainMusic();
    Frames(12);
    AudioManager::MusicOn(true);
    EXPECT_EQ(Manager().mainMusicSource->volume, 0.0f);
    EXPECT_EQ(Sounds().size(), 5u);
}

TEST_F(AudioManagerTest, SharedSourceCustomIndexesAndRandomPicks) {
    AudioManager::PlayOneShootAudio("UIConfirm");
    Frames(1);
    AudioManager::PlayOneShootAudio("UISelect");  // cuts the confirmation off
    EXPECT_EQ(Manager().source->clip->name, "Click");
    // Click lasts 0.2 seconds, so three frames are enough. The confirmation would have run for
    // 0.5, so silence here also shows that it did not resume.
    Frames(3);
    EXPECT_FALSE(Manager().source->isPlaying());
    // Neither an empty path nor an unknown name plays or logs anything, as the exact comparisons
    // below confirm.
    AudioManager::PlayOneShootAudio("Empty");
    AudioManager::PlayOneShootAudio("Unknown");

    // The message is written for the one index that plays. An empty path and an index outside the
    // list on either side are passed over in silence.
    AudioManager::PlayCustomParallel("Voice", 0);
    AudioManager::PlayCustomParallel("Voice", 1);  // an empty path
    AudioManager::PlayCustomParallel("Voice", 5);  // past the list
    AudioManager::PlayCustomParallel("Voice", -1);
    EXPECT_EQ(console, (Strings{"Playing Custom sound Voice with index 0"}));
    EXPECT_EQ(Sounds(), (Strings{"Confirm", "Click", "Click"}));

    Journal::Clear();
    // A fixed seed makes the picks repeatable, so seeing both clips among 40 plays does not depend
    // on luck.
    platform::Random::InitState(3);
    for (int i = 0; i < 20; ++i) AudioManager::PlayParallelWithRandom("TileMove");
    for (int i = 0; i < 20; ++i) AudioManager::PlayOneShotWithRandom("TileMove");
    const Strings sounds = Sounds();
    EXPECT_EQ(sounds.size(), 40u);
    EXPECT_EQ(std::set<std::string>(sounds.begin(), sounds.end()),
              (std::set<std::string>{"Move_1", "Move_2"}));
}

TEST_F(AudioManagerTest, APathWithoutAClipPlaysNothingAndIsLoggedOnce) {
    const size_t sources = Sources();
    bool ended = false;
    // Nine attempts in three ways of playing share one missing path. The log expects a single line
    // for all of them, so a failed path is remembered across calls.
    for (int i = 0; i < 3; ++i) {
        AudioManager::PlayOneShootAudio("Broken");
        AudioManager::PlayParallel("Broken", [&ended] { ended = true; });
        AudioManager::PlayLoop("Broken");
    }
    Frames(3);
    // A sound without a clip never starts, so its completion does not run and neither a source nor
    // a loop name is taken.
    EXPECT_FALSE(ended);
    EXPECT_EQ(Sources(), sources);
    EXPECT_TRUE(Manager().mappedSounds.empty());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(std::count_if(
                  console.begin(), console.end(),
                  [](const std::string& line) { return line.find("Audio/Missing") != std::string::npos; }),
              1);
    EXPECT_EQ(AudioManager::GetClip(""), nullptr);
}

TEST_F(AudioManagerTest, StopAndBackgroundMusicNeedAnExistingManager) {
    // Stopping and both forms of BackgroundMusicPlay leave the manager uncreated, whereas starting
    // music below creates it. The order of this test matters for that reason.
    AudioManager::StopMainMusic();
    AudioManager::BackgroundMusicPlay(false);
    EXPECT_FALSE(AudioManager::BackgroundMusicPlay());
    EXPECT_FALSE(AudioManager::HasInstance());

    AudioManager::PlayMainMenuMusic();
    AudioManager::BackgroundMusicPlay(true);
    EXPECT_TRUE(AudioManager::BackgroundMusicPlay());
    // Passing false fades the music out rather than cutting it, so the volume is read after twelve
    // frames.
    AudioManager::BackgroundMusicPlay(false);
    Frames(12);
    EXPECT_EQ(Manager().mainMusicSource->volume, 0.0f);
}

TEST_F(AudioManagerTest, SectionsAndStandaloneSourcesByKey) {
    struct Section : AudioSection {
        explicit Section(int32_t id) : id_(id) {}
        int32_t ID() const override { return id_; }
        int32_t id_;
    };
    // Two sections share an id, and the later registration replaces the earlier one without an
    // error.
    auto first = std::make_shared<Section>(4), second = std::make_shared<Section>(4);
    AudioManager::RegisterSection(first);
    AudioManager::RegisterSection(second);
    EXPECT_EQ(AudioManager::GetSection(4), second);
    EXPECT_EQ(AudioManager::GetSection(5), nullptr);

    AudioSource* found = nullptr;
    EXPECT_EQ(AudioManager::StandaloneAudioSource("Radio"), nullptr);
    EXPECT_FALSE(AudioManager::TryGetStandaloneAudioSource("Radio", found));
    // Removing a key that was not registered does nothing, so callers need no check beforehand.
    AudioManager::DeregisterStandaloneAudioSource("Radio");
    auto* a = platform::GameObject::Create("A")->AddComponent<AudioSource>();
    auto* b = platform::GameObject::Create("B")->AddComponent<AudioSource>();
    AudioManager::RegisterStandaloneAudioSource(a, "Radio");
    // The same rule as for sections: the newer source takes over the key, and one removal is
    // enough to free it.
    AudioManager::RegisterStandaloneAudioSource(b, "Radio");
    EXPECT_TRUE(AudioManager::TryGetStandaloneAudioSource("Radio", found));
    EXPECT_EQ(found, b);
    // Effects volume reaches both the shared source and registered standalone sources, whereas
    // music volume is set on its own source.
    AudioManager::AdjustSoundVolume(0.25f);
    EXPECT_EQ(b->volume, 0.25f);
    EXPECT_EQ(Manager().source->volume, 0.25f);
    AudioManager::AdjustMusicVolume(0.5f);
    EXPECT_EQ(Manager().mainMusicSource->volume, 0.5f);
    AudioManager::DeregisterStandaloneAudioSource("Radio");
    EXPECT_FALSE(AudioManager::TryGetStandaloneAudioSource("Radio", found));
}

}  // namespace

namespace {

// The configuration the game ships, over the committed clips.
class ShippedAudioTest : public platform::testing::EngineTest {
protected:
    ShippedAudioTest() {
        // The root has to point to the shipped assets before a test creates the manager, which
        // loads its configuration from there.
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        Journal::Enable(true);
    }
};

TEST_F(ShippedAudioTest, EveryNameOfTheGamePlaysAClip) {
    const AudioConfiguration& config = *AudioManager::Instance()->config;
    // Goes through GetClip as playing does, and requires a real length and the one sample rate of
    // 22050 for the clips checked.
    auto clipOf = [](const std::string& path) {
        auto clip = AudioManager::GetClip(path);
        EXPECT_TRUE(clip && clip->length > 0 && clip->frequency == 22050) << path;
    };
    clipOf(config.menuMusicClipAsString);
    clipOf(config.gameplayMusicClipAsString);
    AudioManager::PlayMainMenuMusic();
    AudioManager::PlayGamePlayMusic();
    EXPECT_EQ(Journal::Details("sound"), (Strings{"MenuMusic", "GameplayMusic"}));

    // Each name in the table its operation reads.
    for (const char* name : {"UISelect", "Party"}) {
        SCOPED_TRACE(name);
        Journal::Clear();
        AudioManager::PlayOneShootAudio(name);
        // In the shipped set the clip has the same name as its entry, so one string serves for
        // both the call and the expected journal line.
        EXPECT_EQ(Journal::Details("sound"), (Strings{name}));
    }
    for (const char* name : {"UIConfirm", "Academy", "FactoryButton"}) {
        SCOPED_TRACE(name);
        Journal::Clear();
        AudioManager::PlayParallel(name);
        EXPECT_EQ(Journal::Details("sound"), (Strings{name}));
    }
    for (const char* name :
         {"TileSelect", "TileMove", "TileMoveUndo", "TileBlocked", "LongestRail", "CarBy"}) {
        SCOPED_TRACE(name);
        // A missing name makes at() throw, which fails the test with the name in the trace.
        const auto& paths = config.randomSetup.at(name).audioClipAsString;
        EXPECT_GE(paths.size(), 2u);
        EXPECT_LE(paths.size(), 3u);
        for (const auto& path : paths) clipOf(path);
        Journal::Clear();
        AudioManager::PlayParallelWithRandom(name);
        ASSERT_EQ(Journal::Details("sound").size(), 1u);
        // Which variant is picked is left to chance, so only the common start is checked:
        // "TileMove" has to give a clip beginning with "TileMove_".
        EXPECT_TRUE(Journal::Details("sound")[0].starts_with(std::string(name) + "_"));
    }
    // Covers the whole table, including entries not played by name above. The splash clip is
    // checked by its path, as it is loaded here without a table entry.
    for (const auto& [name, entry] : config.oneshotSetup) clipOf(entry.audioClipAsString);
    clipOf("Audio/Splash/Splash");
}

}  // namespace

#pragma once

#include <map>
#include <string>
#include <vector>

// One clip by resource path; an empty path means the entry has none.
struct SingleAudioConfiguration {
    std::string audioClipAsString;

    template <class V>
    void VisitFields(V& v) {
        v("audioClipAsString", audioClipAsString);
    }
};

// Clips by resource path, one of which a play picks.
struct RandomAudioConfiguration {
    std::vector<std::string> audioClipAsString;

    template <class V>
    void VisitFields(V& v) {
        v("audioClipAsString", audioClipAsString);
    }
};

// What each logical sound name plays, so code never names a file. Written by tools/audiogen.
struct AudioConfiguration {
    static constexpr const char* kAssetType = "AudioConfiguration";
    static constexpr const char* kPath = "ScriptableObjects/Audio/AudioConfiguration";

    std::string menuMusicClipAsString;
    std::string gameplayMusicClipAsString;
    std::map<std::string, SingleAudioConfiguration> oneshotSetup;
    std::map<std::string, SingleAudioConfiguration> loopingSetup;
    std::map<std::string, RandomAudioConfiguration> randomSetup;
    std::map<std::string, RandomAudioConfiguration> customLogicSetup;
    std::string parentFolder = "assets/resources";  // where the clips were authored from; never read

    template <class V>
    void VisitFields(V& v) {
        v("menuMusicClipAsString", menuMusicClipAsString);
        v("gameplayMusicClipAsString", gameplayMusicClipAsString);
        v("oneshotSetup", oneshotSetup);
        v("loopingSetup", loopingSetup);
        v("randomSetup", randomSetup);
        v("customLogicSetup", customLogicSetup);
        v("parentFolder", parentFolder);
    }
};

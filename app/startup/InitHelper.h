#pragma once

#include <cstdint>
#include <string>

// Start-up values kept for the whole run.
struct InitHelper {
    static inline bool needAnimation = true;   // the main page's intro still has to play
    static inline bool justLaunched = true;    // the menu scene has not started yet in this run
    static inline int32_t builtVersion = 141;  // replaced by the number in the "version" text at start
    static inline int32_t startWidth = 0;      // screen size recorded at the first menu start
    static inline int32_t startHeight = 0;
    static inline bool savedRes = false;
    // The other games page's table: the header, this game's own row (not shown) and three rows without
    // addresses, so that the page needs no network.
    static constexpr const char* kBuiltInCrossPromo =
        "Game Title,Version Number,Steam URL,Android URL,iOS URL,bg sprite URL,icon sprite URL,"
        "text field Color HEX,text Color HEX,pressed Color HEX,"
        "Trenwick Challenge,1,,,,,,2D8688,FFFFFF,1E5C5D,"
        "Harbour Lanes,1,,,,,,E07A2F,FFFFFF,A8561C,"
        "Orchard Tiles,1,,,,,,6A8F3C,FFFFFF,4B6A2A,"
        "Signal Ridge,1,,,,,,3C5A8F,FFFFFF,2A416A";
    static inline std::string crossPromoString = kBuiltInCrossPromo;
    static inline bool viewboardEnabled = false;
    static inline bool debugMode = false;
    static inline int32_t fetchedVersion = 0;  // a newer build known from outside; nothing sets it yet
    static inline bool isBeta = false;

    // Back to the values of a fresh process (tests start the game several times in one).
    static void Reset() {
        needAnimation = true;
        justLaunched = true;
        builtVersion = 141;
        startWidth = startHeight = 0;
        savedRes = false;
        viewboardEnabled = false;
        debugMode = false;
        fetchedVersion = 0;
        isBeta = false;
        crossPromoString = kBuiltInCrossPromo;
    }
};

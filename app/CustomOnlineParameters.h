/*
 * Gathers the fixed strings used as keys in a packed game record, with no state and no functions.
 * The values have to match the stored text character for character, while the constant names
 * matter only to the code. Changing a value would stop existing records from being read under that
 * key.
 */
#pragma once

// Key names of the older event backend's packed game record, which partial games are read from.
struct CustomOnlineParameters {
    // These are plain character pointers, so == between two of them compares addresses; compare
    // through std::string or std::string_view instead.
    static constexpr const char* Game_Version = "version";
    static constexpr const char* Game_Tag = "game_tag";
    static constexpr const char* GameData = "challenge_data";
    static constexpr const char* GameConfig_RandomSeed = "random_seed";
    static constexpr const char* GameConfig_PlayerCount = "player_count";
    static constexpr const char* GameConfig_PlayerTime = "player_available_time";
    // Spelling is not uniform: this value mixes underscores with a capital, so keys cannot be
    // derived from a naming rule and must be copied as they are.
    static constexpr const char* GameConfig_StartingPlayer = "starting_player_localId";
    static constexpr const char* GameConfig_BotCount = "bot_count";
    static constexpr const char* GameConfig_AutoLinearTurn = "automatic_linear";
    static constexpr const char* GameConfig_IsRanked = "is_ranked";
    static constexpr const char* GameConfig_State = "game_state";
    static constexpr const char* GameConfig_Custom = "custom_configuration";
    static constexpr const char* GameMeta_Metadata = "metadata";
    static constexpr const char* GameMeta_Metadata_Scores = "scores";
    static constexpr const char* GameMeta_CustomMetadata = "custom_meta";
    static constexpr const char* GameMeta_PlayersAvatars = "players_avatars";
    static constexpr const char* GameMeta_PlayersELOs = "players_elos";
    static constexpr const char* GameMeta_ExpiredPlayers = "expired_ids";
    static constexpr const char* GameMeta_ResultsACKs = "gameResultsACK_ids";
    static constexpr const char* GameMeta_WithdrawnPlayers = "withdrawn_ids";
    static constexpr const char* GameMeta_HasSentScores = "sentScore_ids";
    // Differs from the key above by more than the suffix: "sentScore_ids" has no s after Score,
    // "sentScores" has one.
    static constexpr const char* GameMeta_SentScores = "sentScores";
    static constexpr const char* GameData_Snapsot = "snapshot";
    static constexpr const char* GameData_PlayersLocalIds = "local_ids";
    static constexpr const char* GameData_CauseSerialNumber = "cause_serial_number";
    // Separate from the key above, which lacks the "last_" prefix; swapping the two would compile
    // without complaint.
    static constexpr const char* GameData_LastCauseSerialNumber = "last_cause_serial_number";
    static constexpr const char* GameData_CurrentPlayer_LocalId = "current_player_localId";
    static constexpr const char* GameData_NextPlayer_LocalId = "next_player_localId";
    static constexpr const char* GameData_PlayersTimers = "players_timers";
    // Written in capitals, so a case-sensitive comparison with "bot" fails.
    static constexpr const char* GameData_BotId = "BOT";
};

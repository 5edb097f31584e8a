#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AsynchGameState.h"
#include "platform/Routine.h"

// Lobbies on the backend's lobby service and shared groups: a lobby's shared group (same id) holds one
// entry per member (id → display name), "Owner", "State" and "GameConfig"; the player's data keeps the
// ids of his lobbies in one comma list per state. Identity comes from the live session.
class FwLobbies {
public:
    // Entries written into a lobby's group; a missing value removes its key.
    using DataMap = std::map<std::string, std::optional<std::string>>;
    using Completion = std::function<void()>;
    using ErrorAction = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string& error)>;

    class Lobby {
    public:
        std::string LobbyId;
        std::string ConnectionString;
        std::string Owner;
        int32_t PlayerCount = 0;
        int32_t MaxPlayers = 0;
        std::map<std::string, std::string> Members;  // id → display name; "$" marks a former member
        std::map<std::string, std::string> Data;
        std::vector<std::string> Invites;

        Lobby() = default;
        // From a search's lobby summary ({"LobbyId", "ConnectionString", "CurrentPlayers", "MaxPlayers"}),
        // a creation's answer ({"LobbyId", "ConnectionString"}) or an id alone, each with the group's answer
        // ({"Data", "Members"}) and the state it was filed under.
        Lobby(const nlohmann::json& summary, const nlohmann::json& group, AsynchGameState origin);
        static Lobby FromCreated(const nlohmann::json& created, const nlohmann::json& group,
                                 AsynchGameState origin);
        Lobby(const std::string& id, const nlohmann::json& group, AsynchGameState origin);
        // The id alone: the member count as PlayerCount and 2 seats unless "GameConfig" says otherwise.
        Lobby(const std::string& id, const nlohmann::json& group);

        std::string ToString() const;

    private:
        void ReadGroup(const nlohmann::json& group, bool seatsFromConfig);
        void OverwriteState(AsynchGameState origin);
    };

    static inline std::optional<std::string> nextPlayer;  // nothing sets it
    static inline std::unique_ptr<std::map<std::string, Lobby>> fetchedLobbies;

    static inline const std::string available_name = "available_lobbies";
    static inline const std::string waiting_name = "waiting_lobbies";
    static inline const std::string running_name = "running_lobbies";
    static inline const std::string completed_name = "complete_lobbies";
    static inline const std::string invite_in_name = "invited_lobbies";
    static inline const std::string invite_out_name = "invite_sent_lobbies";

    static std::string StringFromState(AsynchGameState state);
    static AsynchGameState StateFromString(const std::string& name);
    // The player-data key of a state's lobby list; "unknown_lobbies" outside the enumeration.
    static std::string KeyOf(AsynchGameState state);

    static void CreateLobby(int32_t maxPlayers, AsynchGameState state, const std::string& accessPolicy,
                            std::optional<DataMap> data,
                            std::function<void(const std::string& lobbyId)> completion, ErrorAction error);
    static void JoinLobby(const std::string& lobbyId, std::optional<DataMap> data, Completion completion,
                          ErrorAction error);
    static void LeaveLobby(const std::string& lobbyId, std::optional<DataMap> data, Completion completion,
                           ErrorAction error);
    // The lobbies the player may see: his running ones and every open one he may join, filed as the
    // lobby lists show them. Run on a component; a failed search or data read ends with `empty`.
    static platform::Routine FetchLobbies(std::function<void(const std::vector<Lobby>& lobbies)> found,
                                          Completion empty);

    static void CreateSharedGroup(const std::string& groupId, Completion completion);
    static void AddSharedGroupMember(const std::string& groupId, Completion completion);
    static void RemoveSharedGroupMember(const std::string& groupId, const std::string& playerId,
                                        Completion completion);
    static void GetSharedGroupData(const std::string& groupId,
                                   std::function<void(const nlohmann::json& answer)> result,
                                   ErrorAction error);
    static void GetLobbySharedGroupData(
        const nlohmann::json& summary,
        std::function<void(const nlohmann::json& summary, const nlohmann::json& answer)> result,
        ErrorAction error);
    // Present non-empty values are written, missing ones removed, empty ones left alone.
    static void UpdateSharedGroupData(const std::string& groupId, const DataMap& data, Completion completion,
                                      ErrorAction error);
    // Non-empty values are written, missing and empty ones removed.
    static void UpdateLobbySharedGroupData(const nlohmann::json& created, const DataMap& data,
                                           std::function<void(const std::string& lobbyId)> completion,
                                           ErrorAction error);
    static void UpdateUserSharedGroups(const std::string& groupId, AsynchGameState state,
                                       Completion completion, ErrorCallback error);
    static void UpdateAllUserSharedGroups(const std::vector<Lobby>& lobbies, Completion completion,
                                          ErrorCallback error);
    static void RemoveLobby(const std::string& groupId, Completion completion, ErrorCallback error);
    static void RemovePlayerDataLobby(const std::string& key, const std::string& lobbyId, Completion success,
                                      ErrorCallback error);
    static void OnError(const std::string& error);

    // The lobby lists of the player's data, by key: files `id` under `state`'s key and takes it out of the
    // first other lobby list holding it. Only the changed keys are in the result.
    static std::map<std::string, std::string> Filed(const std::map<std::string, std::string>& lists,
                                                    const std::string& id, AsynchGameState state);
    // Takes `id` out of the first lobby list holding it; the changed key only, or nothing.
    static std::map<std::string, std::string> Removed(const std::map<std::string, std::string>& lists,
                                                      const std::string& id);
};

/*
 * Keeps the per-address counts, dropping an entry once both are zero so the map holds only
 * addresses in use.
 */
#include "server/http/PeerTable.h"

namespace server::http {

bool PeerTable::Open(const std::string& address) {
    Peer& peer = peers_[address];
    if (peer.connections >= maxConnections_) {
        // Reached only with a limit of 0: removes the entry that operator[] has just made.
        if (peer.connections == 0) peers_.erase(address);
        return false;
    }
    ++peer.connections;
    ++total_;
    return true;
}

void PeerTable::Close(const std::string& address) {
    auto it = peers_.find(address);
    if (it == peers_.end() || it->second.connections == 0) return;
    --total_;
    // Close and Finish may come in either order; the last one removes the entry.
    if (--it->second.connections == 0 && it->second.workers == 0) peers_.erase(it);
}

bool PeerTable::MayStart(const std::string& address) const {
    auto it = peers_.find(address);
    return it == peers_.end() || it->second.workers < maxWorkers_;
}

void PeerTable::Start(const std::string& address) {
    ++peers_[address].workers;
}

void PeerTable::Finish(const std::string& address) {
    auto it = peers_.find(address);
    if (it == peers_.end() || it->second.workers == 0) return;
    if (--it->second.workers == 0 && it->second.connections == 0) peers_.erase(it);
}

}  // namespace server::http

#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace server::http {

// Connections and busy workers per client address, so that no one address can take every connection
// slot or every worker. Not locked: its owner serialises the calls.
class PeerTable {
public:
    PeerTable(std::size_t maxConnectionsPerAddress, std::size_t maxWorkersPerAddress)
        : maxConnections_(maxConnectionsPerAddress), maxWorkers_(maxWorkersPerAddress) {}

    // False when the address already holds as many connections as it may; the connection is not counted.
    bool Open(const std::string& address);
    void Close(const std::string& address);

    bool MayStart(const std::string& address) const;
    void Start(const std::string& address);
    void Finish(const std::string& address);

    std::size_t Connections() const { return total_; }

private:
    struct Peer {
        std::size_t connections = 0;
        std::size_t workers = 0;
    };
    std::size_t maxConnections_;
    std::size_t maxWorkers_;
    std::size_t total_ = 0;
    std::map<std::string, Peer, std::less<>> peers_;
};

}  // namespace server::http

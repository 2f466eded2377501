#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "protocol/wire/TableRecord.h"

class StandInProcess;

// A game-server client on a plain socket, for what the client's one connection cannot show: several users at once,
// forged records and broken frames. It reads mapped frames as the server sends them; heartbeats are read and skipped
// like any frame that is not asked for. One thread.
class RawPeer {
public:
    struct Frame {
        std::uint16_t mainId = 0;
        std::uint16_t subId = 0;
        std::vector<std::uint8_t> body;
    };

    explicit RawPeer(std::uint16_t port);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    void send(std::uint16_t mainId, std::uint16_t subId, engine::ByteView body = {});
    template <engine::PlainRecord T>
    void send(std::uint16_t mainId, std::uint16_t subId, const T& record) {
        send(mainId, subId, engine::bytesOf(record));
    }
    void sendRaw(engine::ByteView bytes);

    // The next frame with these ids, skipping others; nothing when none came within `limit` or the server closed.
    std::optional<Frame> next(std::uint16_t mainId, std::uint16_t subId,
                              std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The next frame with any of these ids, skipping others.
    std::optional<Frame> nextOf(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& ids,
                                std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Whether the server closes the connection within `limit`, whatever it sends first.
    bool closedByServer(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Every frame that came before the answer to a round trip (101/3, answered by 101/5), which the server sends
    // after all that it had for this peer before it.
    std::vector<Frame> drain();

    // Signs in on the web with the phone number and "zavolo", then on this connection; the user id.
    std::int32_t signIn(const StandInProcess& standIn, const std::string& phone);
    // The balances that the game server's sign-in answer gave, 0 before it.
    std::int64_t scoreAtSignIn() const { return m_scoreAtSignIn; }
    std::int64_t diamondAtSignIn() const { return m_diamondAtSignIn; }

    // Creates a table of blinds 10/20 and a buy-in of 400 for an hour, in the hall or, with a club's id and name, for
    // that club. Its record, or nothing when the server refused it or did not answer.
    std::optional<zavolo::wire::TableRecord> makeTable(const std::string& name, int clubID = -1,
                                                       const std::string& clubName = "");

private:
    std::optional<Frame> read(std::chrono::steady_clock::time_point deadline);

    int m_fd = -1;
    bool m_closed = false;
    std::vector<std::uint8_t> m_pending;
    std::int64_t m_scoreAtSignIn = 0;
    std::int64_t m_diamondAtSignIn = 0;
};

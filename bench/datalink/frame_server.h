#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "numerics/datalink/data_link_server.h"

// A data-link server for the benchmarks: its entries are the frame number, the time the frame was
// sent (nanoseconds of the steady clock) and x, y, z of each marker; each data request gets the
// next frame. It is pumped on its own thread as a host's loop would, and afterRound sees the server
// there after each round.
class FrameServer {
public:
    using Observer = std::function<void(const movalt::datalink::T3DSocketServer&)>;

    FrameServer(const movalt::datalink::DataLinkServerSettings& settings, int markers, Observer afterRound = {})
        : entries_(entryList(markers)),
          server_(settings, [this](auto id, int32_t kind) { answer(id, kind); }),
          afterRound_(std::move(afterRound))
    {
        for (int i = 0; i < 3 * markers; ++i) frame_.push_back(100.0 + i);
        thread_ = std::thread([this] {
            while (!stop_) {
                server_.pump(5);
                if (afterRound_) afterRound_(server_);
            }
        });
    }
    ~FrameServer()
    {
        stop_ = true;
        thread_.join();
    }
    bool ok() const { return server_.IsOk(); }
    uint16_t port() const { return server_.GetPort(); }

    static double nowNs()
    {
        return double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    }

private:
    static std::vector<std::string> entryList(int markers)
    {
        std::vector<std::string> list{"Frame<F>", "Sent<C>"};
        for (int m = 0; m < markers; ++m)
            for (const char* axis : {"<P-X>", "<P-Y>", "<P-Z>"}) list.push_back("M" + std::to_string(m) + axis);
        return list;
    }

    void answer(movalt::datalink::T3DSocketServer::ConnectionId id, int32_t kind)
    {
        if (kind == PK_INFO) {
            server_.StartReplyInfo(id, static_cast<int32_t>(entries_.size()));
            for (const std::string& entry : entries_) server_.SendOneInfo(id, entry);
        } else if (kind == PK_DATA) {
            std::vector<double> values{double(++frames_), nowNs()};
            values.insert(values.end(), frame_.begin(), frame_.end());
            server_.ReplyData(id, values);
        }
    }

    const std::vector<std::string> entries_;
    std::vector<double> frame_;
    movalt::datalink::T3DSocketServer server_;
    Observer afterRound_;
    long frames_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

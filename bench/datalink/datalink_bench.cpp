// Streams frames of 200 markers over loopback from one server to 1 and to 10 clients, each
// client asking for the next frame as soon as it has one, and prints the frames per second of
// each client and the latency from the server's send to the client's receipt.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/datalink/frame_server.h"
#include "numerics/datalink/tcp_client_manager.h"

using namespace movalt::datalink;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kMarkers = 200;
constexpr auto kRun = std::chrono::seconds(2);

struct ClientRun {
    long frames = 0;
    double seconds = 0.0;
    std::vector<double> latenciesUs;
    bool failed = false;
};

// Runs one client on its own thread. The next request goes out only after the previous frame has
// arrived, so the frame rate is bounded by the round trip.
ClientRun runClient(uint16_t port)
{
    ClientRun run;
    TCPClientManager client;
    if (!client.Initialize("127.0.0.1", port, false)) {
        std::fprintf(stderr, "connect: %s\n", client.GetErrorText().c_str());
        run.failed = true;
        return run;
    }
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < kRun) {
        if (!client.GetData(true)) {
            run.failed = true;
            break;
        }
        // The frame's second value carries the server's send time in nanoseconds. It can be
        // subtracted directly because server and clients share one process and one clock; 85,000
        // ns becomes 85 us.
        run.latenciesUs.push_back((FrameServer::nowNs() - client.GetLastValues()[1]) / 1000.0);
        ++run.frames;
    }
    // Measured again instead of taking kRun, since the last request may end after the two seconds
    // are over.
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

// Takes its own copy to sort and picks the nearest rank: with 10 values, p = 0.99 gives 0.99 × 9 +
// 0.5 = 9.41, so index 9, the largest.
double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

void measure(uint16_t port, int clients)
{
    // Sized before the threads start, so each writes its own element without a lock; the results
    // are read only after all have joined.
    std::vector<ClientRun> runs(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) threads.emplace_back([&, c] { runs[size_t(c)] = runClient(port); });
    for (std::thread& thread : threads) thread.join();
    std::vector<double> latencies;
    double slowest = 1e300;
    double total = 0.0;
    for (const ClientRun& run : runs) {
        if (run.failed) std::printf("  a client failed after %ld frames\n", run.frames);
        // A client that never connected has 0 seconds and counts as rate 0, which also makes it
        // the slowest.
        const double rate = run.seconds > 0 ? double(run.frames) / run.seconds : 0.0;
        slowest = std::min(slowest, rate);
        total += rate;
        latencies.insert(latencies.end(), run.latenciesUs.begin(), run.latenciesUs.end());
    }
    std::printf("%2d client(s), %d markers: %8.0f frames/s to the slowest client, %8.0f in all; "
                "latency median %6.1f us, 99th percentile %7.1f us\n",
                clients, kMarkers, slowest, total, percentile(latencies, 0.5), percentile(latencies, 0.99));
}

}  // namespace

int main()
{
    // Port 0 lets the system choose a free port, which the clients then learn from server.port().
    FrameServer server({"127.0.0.1", 0}, kMarkers);
    if (!server.ok()) {
        std::fprintf(stderr, "the server could not start\n");
        return 1;
    }
    measure(server.port(), 1);
    measure(server.port(), 10);
    return 0;
}

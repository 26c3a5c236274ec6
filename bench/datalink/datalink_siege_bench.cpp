// The data-link server under siege on loopback: a client streams frames of 200 markers while 20
// peers flood it with requests whose replies they never read (connecting again whenever they are
// put out) and 600 peers connect and say nothing or half a request (other counts as arguments).
// Every quarter of a second it prints what the server holds for its peers against its bound, the
// process's resident memory, the connections and the frames the client received; at the end the
// client's frames per second and latency before and during the siege, and how long a client
// arriving after the idle peers were put out waited for its first frame.
#include <sys/socket.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/datalink/frame_server.h"
#include "numerics/datalink/packet_codec.h"
#include "numerics/datalink/tcp_client_manager.h"

using namespace movalt::datalink;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kMarkers = 200;
int idlePeers = 600;
int floodingPeers = 20;
constexpr auto kIdleTimeout = std::chrono::seconds(3);
constexpr auto kCalm = std::chrono::seconds(2);
constexpr auto kSiege = std::chrono::seconds(10);

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The server's default bounds, with a short idle time-out and a backlog that lets the whole crowd
// in at once, the harder case for the server.
DataLinkServerSettings siegeSettings()
{
    DataLinkServerSettings settings;
    settings.bindAddress = "127.0.0.1";
    settings.idleTimeout = kIdleTimeout;
    settings.backlog = 1024;
    return settings;
}

// What the server holds, seen on its thread after each round.
struct ServerState {
    std::atomic<size_t> held{0};
    std::atomic<size_t> mostHeld{0};
    std::atomic<size_t> connections{0};

    void record(const T3DSocketServer& server)
    {
        held = server.bufferedBytes();
        mostHeld = std::max<size_t>(mostHeld, held);
        connections = server.connectionCount();
    }
};

movalt::platform::SocketHandle connectTo(uint16_t port)
{
    movalt::platform::SocketResult result = movalt::platform::connectTcp("127.0.0.1", port);
    if (result.socket.valid()) movalt::platform::waitWritable(result.socket, 1000);
    return std::move(result.socket);
}

// Peers that ask for frames as fast as the server takes the requests and never read a reply;
// one that is put out connects again.
void flood(uint16_t port, const std::atomic<bool>& stop, std::atomic<long>& putOut)
{
    std::vector<uint8_t> requests;
    for (int i = 0; i < 512; ++i) {
        const std::vector<uint8_t> request = encodeRequest(PK_DATA);
        requests.insert(requests.end(), request.begin(), request.end());
    }
    std::vector<movalt::platform::SocketHandle> peers(static_cast<size_t>(floodingPeers));
    while (!stop) {
        for (auto& peer : peers) {
            if (!peer.valid()) peer = connectTo(port);
            if (!peer.valid()) continue;
            const movalt::platform::IoResult sent = movalt::platform::sendSome(peer, requests.data(), requests.size());
            if (sent.status == movalt::platform::IoStatus::failed || sent.status == movalt::platform::IoStatus::closed) {
                peer.reset();
                ++putOut;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

struct Frames {
    std::mutex mutex;
    std::vector<std::pair<double, double>> calm, siege;  // (seconds since start, latency in us)
    std::atomic<long> count{0};
    std::atomic<bool> failed{false};
};

void stream(uint16_t port, const std::atomic<bool>& stop, const std::atomic<bool>& underSiege, Frames& frames)
{
    TCPClientManager client;
    if (!client.Initialize("127.0.0.1", port, false)) {
        std::fprintf(stderr, "the streaming client could not connect: %s\n", client.GetErrorText().c_str());
        frames.failed = true;
        return;
    }
    const Clock::time_point start = Clock::now();
    while (!stop) {
        if (!client.GetData(true)) {
            frames.failed = true;
            return;
        }
        const double latency = (FrameServer::nowNs() - client.GetLastValues()[1]) / 1000.0;
        const double at = std::chrono::duration<double>(Clock::now() - start).count();
        std::lock_guard lock(frames.mutex);
        (underSiege ? frames.siege : frames.calm).emplace_back(at, latency);
        ++frames.count;
    }
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

void summarize(const char* when, const std::vector<std::pair<double, double>>& frames)
{
    if (frames.empty()) {
        std::printf("%s: no frames\n", when);
        return;
    }
    std::vector<double> latencies;
    for (const auto& frame : frames) latencies.push_back(frame.second);
    const double seconds = frames.back().first - frames.front().first;
    std::printf("%s: %8.0f frames/s, latency median %7.1f us, 99th percentile %8.1f us, worst %9.1f us\n", when,
                seconds > 0 ? double(frames.size()) / seconds : 0.0, percentile(latencies, 0.5),
                percentile(latencies, 0.99), percentile(latencies, 1.0));
}

}  // namespace

// Arguments: the number of flooding peers and of idle peers.
int main(int argc, char** argv)
{
    if (argc > 1) floodingPeers = std::max(1, std::atoi(argv[1]));
    if (argc > 2) idlePeers = std::max(0, std::atoi(argv[2]));
    // Room for the siege's sockets.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
    setrlimit(RLIMIT_NOFILE, &files);

    const DataLinkServerSettings settings = siegeSettings();
    ServerState state;
    FrameServer server(settings, kMarkers, [&](const T3DSocketServer& pumped) { state.record(pumped); });
    if (!server.ok()) {
        std::fprintf(stderr, "the server could not start\n");
        return 1;
    }
    const auto bound = settings.maxTotalQueuedBytes;
    std::printf("bound on replies held for all peers: %zu MiB; per peer %zu MiB; %zu connections; idle time-out %lld s; "
                "backlog %d\n"
                "siege: %d peers that never read, %d idle peers\n",
                bound >> 20, settings.maxQueuedBytes >> 20, settings.maxConnections,
                static_cast<long long>(kIdleTimeout.count()), settings.backlog, floodingPeers, idlePeers);

    std::atomic<bool> stop{false};
    std::atomic<bool> underSiege{false};
    Frames frames;
    std::thread streaming([&] { stream(server.port(), stop, underSiege, frames); });
    std::this_thread::sleep_for(kCalm);

    const Clock::time_point siegeStart = Clock::now();
    underSiege = true;
    std::atomic<long> putOut{0};
    std::thread flooding([&] { flood(server.port(), stop, putOut); });
    // The idle peers connect all at once, as a crowd would, and the server takes them as fast as
    // they come.
    std::vector<movalt::platform::SocketHandle> idle;
    for (int i = 0; i < idlePeers; ++i) idle.push_back(std::move(movalt::platform::connectTcp("127.0.0.1", server.port()).socket));
    std::thread holding([&] {
        // Half of them start a request and fall silent.
        const std::vector<uint8_t> request = encodeRequest(PK_DATA);
        for (size_t i = 1; i < idle.size(); i += 2) {
            if (!idle[i].valid() || !movalt::platform::waitWritable(idle[i], 1000)) continue;
            movalt::platform::sendSome(idle[i], request.data(), 4);
        }
    });

    std::printf("%6s %12s %10s %12s %14s %10s\n", "time s", "held MiB", "RSS MiB", "connections", "client frames",
                "put out");
    double mostResident = 0.0;
    std::atomic<double> newcomerWait{-1.0};
    std::thread newcomer;
    for (auto elapsed = Clock::duration::zero(); elapsed < kSiege; elapsed = Clock::now() - siegeStart) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const double resident = residentMiB();
        mostResident = std::max(mostResident, resident);
        std::printf("%6.2f %12.1f %10.1f %12zu %14ld %10ld\n", std::chrono::duration<double>(elapsed).count(),
                    double(state.held) / (1024.0 * 1024.0), resident, state.connections.load(), frames.count.load(),
                    putOut.load());
        if (!newcomer.joinable() && elapsed > kIdleTimeout + std::chrono::milliseconds(500)) {
            newcomer = std::thread([&] {
                const Clock::time_point asked = Clock::now();
                TCPClientManager client;
                while (!stop && !client.Initialize("127.0.0.1", server.port(), false, 1000))
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (client.IsConnected() && client.GetData(true))
                    newcomerWait = std::chrono::duration<double>(Clock::now() - asked).count();
            });
        }
    }
    stop = true;
    holding.join();
    flooding.join();
    streaming.join();
    if (newcomer.joinable()) newcomer.join();

    std::printf("\nmost held for the peers: %.1f MiB of a bound of %zu MiB; most resident: %.1f MiB\n",
                double(state.mostHeld) / (1024.0 * 1024.0), bound >> 20, mostResident);
    std::printf("flooding peers put out and back again: %ld\n", putOut.load());
    summarize("the client before the siege", frames.calm);
    summarize("the client during the siege", frames.siege);
    if (frames.failed) std::printf("the streaming client lost its connection\n");
    if (newcomerWait >= 0)
        std::printf("a client arriving %.1f s into the siege had its first frame after %.2f s\n",
                    std::chrono::duration<double>(kIdleTimeout + std::chrono::milliseconds(500)).count(),
                    newcomerWait.load());
    else
        std::printf("a client arriving during the siege was not served\n");
    return frames.failed || newcomerWait < 0 ? 1 : 0;
}

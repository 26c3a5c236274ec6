// End to end on loopback: a server streams a real trial's markers, one frame per request, and
// clients read them through the manager.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/c3d_data.h"
#include "data/tests/c3d_test_support.h"
#include "numerics/datalink/data_link_server.h"
#include "numerics/datalink/tcp_client_manager.h"

namespace movalt::datalink {
namespace {

using data::testing::externalFixtures;
using data::testing::pointAt;

// The frames of a trial as the link carries them: the frame number, then x, y, z of each marker.
struct TrialFrames {
    std::vector<std::string> entries;
    std::vector<std::vector<double>> frames;
    std::vector<std::string> markers;
};

TrialFrames readTrial(const char* name)
{
    TC3DData trial;
    TrialFrames result;
    const std::string path = (externalFixtures() / name).string();
    EXPECT_TRUE(trial.ReadC3DFile(path.c_str(), false, true, true, false)) << trial.GetErrorText();
    result.entries.push_back("Frame<F>");
    for (int32_t m = 0; m < trial.GetNbMarkers(); ++m) {
        char label[256] = {};
        trial.GetMarkerName(label, m);
        result.markers.push_back(label);
        for (const char* axis : {"<P-X>", "<P-Y>", "<P-Z>"}) result.entries.push_back(label + std::string(axis));
    }
    for (int32_t f = 0; f < trial.GetNbFrames(); ++f) {
        std::vector<double> values{double(f + 1)};
        for (int32_t m = 0; m < trial.GetNbMarkers(); ++m)
            for (int32_t k = 0; k < 3; ++k) values.push_back(pointAt(trial, f, m, k));
        result.frames.push_back(std::move(values));
    }
    return result;
}

// A server answering each connection's info request with the trial's entries and each data
// request with that connection's next frame, then a close reply; pumped on its own thread as a
// host's event loop would.
class StreamingServer {
public:
    explicit StreamingServer(const TrialFrames& trial)
        : trial_(trial), server_({"127.0.0.1", 0}, [this](auto id, int32_t kind) { answer(id, kind); })
    {
        EXPECT_TRUE(server_.IsOk()) << server_.GetErrorText() << " " << server_.GetErrorDetail();
        pumping_ = std::thread([this] {
            while (!stop_) server_.pump(5);
        });
    }
    ~StreamingServer()
    {
        stop_ = true;
        pumping_.join();
    }
    uint16_t port() const { return server_.GetPort(); }

private:
    void answer(T3DSocketServer::ConnectionId id, int32_t kind)
    {
        if (kind == PK_INFO) {
            next_[id] = 0;
            server_.StartReplyInfo(id, static_cast<int32_t>(trial_.entries.size()));
            for (const std::string& entry : trial_.entries) server_.SendOneInfo(id, entry);
        } else if (kind == PK_DATA) {
            size_t& next = next_[id];
            if (next < trial_.frames.size()) server_.ReplyData(id, trial_.frames[next++]);
            else server_.SendClose(id);
        }
    }

    const TrialFrames& trial_;
    T3DSocketServer server_;
    std::map<T3DSocketServer::ConnectionId, size_t> next_;
    std::atomic<bool> stop_{false};
    std::thread pumping_;
};

// The items of the manager hold frame f of the trial.
void expectFrame(const TCPClientManager& client, const TrialFrames& trial, size_t f)
{
    const auto* frame = dynamic_cast<const TFrameData*>(client.GetInfoData());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->value, double(f + 1));
    size_t m = 0;
    for (const T3DData* item = frame->next; item; item = item->next, ++m) {
        const auto* marker = dynamic_cast<const TMarkerData*>(item);
        ASSERT_NE(marker, nullptr);
        ASSERT_LT(m, trial.markers.size());
        ASSERT_EQ(marker->x, trial.frames[f][1 + 3 * m]) << "frame " << f << " marker " << m;
        ASSERT_EQ(marker->y, trial.frames[f][2 + 3 * m]);
        ASSERT_EQ(marker->z, trial.frames[f][3 + 3 * m]);
    }
    EXPECT_EQ(m, trial.markers.size());
}

class DataLinkStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FIXTURES();
        trial_ = readTrial("Eb015pi.c3d");
        ASSERT_GT(trial_.frames.size(), 10u);
        ASSERT_GT(trial_.markers.size(), 0u);
    }
    TrialFrames trial_;
};

TEST_F(DataLinkStream, ClientReceivesEveryFrameOfTheTrialThenTheClose)
{
    StreamingServer server(trial_);
    TCPClientManager client;
    ASSERT_TRUE(client.Initialize("127.0.0.1", server.port(), false)) << client.GetErrorText();

    // The first frame comes with the info list, as raw values.
    EXPECT_EQ(client.GetLastValues(), trial_.frames[0]);
    const T3DData* item = client.GetInfoData();
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->get_name(), "Frame");
    for (const std::string& marker : trial_.markers) {
        item = item->next;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->get_name(), marker);
        EXPECT_EQ(item->get_type(), DT_MARKER);
    }
    EXPECT_EQ(item->next, nullptr);

    for (size_t f = 1; f < trial_.frames.size(); ++f) {
        ASSERT_TRUE(client.GetData(true)) << "frame " << f << ": " << client.GetErrorText();
        expectFrame(client, trial_, f);
        if (HasFatalFailure()) return;
    }

    double out[6];
    int dim = 0;
    EDataType type = DT_NONE;
    ASSERT_TRUE(client.GetValues(1, out, dim, type));
    EXPECT_EQ(dim, 3);
    EXPECT_EQ(type, DT_MARKER);
    EXPECT_EQ(out[0], trial_.frames.back()[1]);
    const int items = static_cast<int>(trial_.markers.size()) + 1;
    out[0] = 7.0;
    EXPECT_FALSE(client.GetValues(items, out, dim, type));
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(type, DT_NONE);

    // Past the last frame the server closes, and the client lets go of the link.
    EXPECT_FALSE(client.GetData(true));
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.GetData(true));
}

TEST_F(DataLinkStream, SeveralClientsReadTheirOwnStreamAndOneReconnects)
{
    StreamingServer server(trial_);
    std::vector<std::unique_ptr<TCPClientManager>> clients;
    for (int c = 0; c < 4; ++c) {
        clients.push_back(std::make_unique<TCPClientManager>());
        ASSERT_TRUE(clients.back()->Initialize("", server.port(), false)) << clients.back()->GetErrorText();
    }
    std::vector<size_t> frame(clients.size(), 0);
    for (size_t round = 0; round < 10; ++round) {
        for (size_t c = 0; c < clients.size(); ++c) {
            // Each client advances at its own pace.
            for (size_t step = 0; step <= c; ++step) {
                ASSERT_TRUE(clients[c]->GetData(true)) << clients[c]->GetErrorText();
                expectFrame(*clients[c], trial_, ++frame[c]);
            }
        }
    }

    clients[2]->DisConnect();
    EXPECT_FALSE(clients[2]->GetData(true));
    ASSERT_TRUE(clients[2]->Initialize("127.0.0.1", server.port(), false)) << clients[2]->GetErrorText();
    EXPECT_EQ(clients[2]->GetLastValues(), trial_.frames[0]);
    frame[2] = 0;
    // Initialize while connected starts a new link too.
    ASSERT_TRUE(clients[3]->Initialize("127.0.0.1", server.port(), false)) << clients[3]->GetErrorText();
    frame[3] = 0;
    for (size_t c = 0; c < clients.size(); ++c) {
        ASSERT_TRUE(clients[c]->GetData(true)) << clients[c]->GetErrorText();
        expectFrame(*clients[c], trial_, ++frame[c]);
    }
}

}  // namespace
}  // namespace movalt::datalink

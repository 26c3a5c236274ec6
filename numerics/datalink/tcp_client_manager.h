#pragma once

#include <memory>
#include <string>
#include <vector>

#include "numerics/datalink/data_link_client.h"

namespace movalt::datalink {

// A data-link client with repeats: it fetches the info list and a first frame when it connects,
// then one frame per GetData, and hands out each item's raw values.
class TCPClientManager {
public:
    TCPClientManager() = default;
    TCPClientManager(const TCPClientManager&) = delete;
    TCPClientManager& operator=(const TCPClientManager&) = delete;

    // Drops any earlier connection, connects anew and fetches the info list and a first frame.
    // wait pauses 100 ms after each request of that exchange. Each repeat waits at most a
    // millisecond for the server, so retries bounds the time spent.
    bool Initialize(const std::string& host, int port, bool wait, long retries = 100000);
    bool GetInfo();
    // Requests one frame and waits for it (at most three seconds); decode sorts it into the items.
    // A close reply or a failed request disconnects.
    bool GetData(bool decode);
    // The raw values of item index (dim of them, out must hold six), out zeroed first.
    bool GetValues(int index, double* out, int& dim, EDataType& type) const;
    T3DData* GetInfoData() const { return client_ ? client_->Get3DData(0) : nullptr; }
    void DisConnect();

    bool IsConnected() const { return connected_; }
    const std::string& GetErrorText() const { return errorText_; }
    const std::vector<double>& GetLastValues() const { return values_; }

private:
    std::unique_ptr<T3DSocketClient> client_;
    bool connected_ = false;
    bool wait_ = false;
    long retries_ = 100000;
    std::vector<double> values_;
    std::vector<int> offsets_;
    std::vector<int> dims_;
    std::string errorText_;
};

}  // namespace movalt::datalink

#include "numerics/datalink/tcp_client_manager.h"

#include <algorithm>

#include "platform/ui_services.h"
#include "platform/wait.h"

namespace movalt::datalink {

namespace {

// One repeat's wait for the server: long enough not to spin, short enough to keep the host's
// windows serviced between repeats.
constexpr int kRepeatWaitMs = 1;
// A frame is a single try; the wait is long only for a server that hangs without closing.
constexpr int kDataWaitMs = 3000;

}  // namespace

bool TCPClientManager::Initialize(const std::string& host, int port, bool wait, long retries)
{
    retries_ = std::max(retries, 0L);
    wait_ = wait;
    errorText_.clear();
    // Called while connected, it reconnects rather than keep a connection without client.
    DisConnect();
    client_.reset();
    client_ = std::make_unique<T3DSocketClient>(host, port);
    if (!client_->IsOk()) {
        errorText_ = client_->GetErrorText();
        client_.reset();
        return false;
    }
    connected_ = GetInfo();
    return connected_;
}

bool TCPClientManager::GetInfo()
{
    if (!client_) return false;
    long repeats = 0;
    bool askedInfo = client_->request(PK_INFO, kRepeatWaitMs);
    while (!askedInfo) {
        if (!client_->IsOk()) {
            // A refused connection will not come back with repeats.
            errorText_ = client_->GetErrorText();
            return false;
        }
        platform::ui().pumpMessages();
        askedInfo = client_->request(PK_INFO, kRepeatWaitMs);
        // The limit is checked after the repeat, so even no retries sends the request twice.
        if (++repeats > retries_) {
            errorText_ = "Request Info Time Out";
            return false;
        }
    }
    if (wait_) platform::wait(100);

    int32_t count = 0;
    bool close = false;
    repeats = 0;
    bool received = client_->recieve_info(count, close, kRepeatWaitMs);
    while (!received && client_->IsOk() && repeats < retries_) {
        ++repeats;
        platform::ui().pumpMessages();
        received = client_->recieve_info(count, close, kRepeatWaitMs);
    }
    if (!received) {
        errorText_ = repeats >= retries_ ? "Recieve Info Time Out" : client_->GetErrorText();
        return false;
    }
    values_.clear();
    offsets_.clear();
    dims_.clear();
    if (count == 0) return false;
    values_.assign(static_cast<size_t>(count), 0.0);

    repeats = 0;
    bool requested = client_->request(PK_DATA, kRepeatWaitMs);
    if (wait_) platform::wait(100);
    while (!requested && client_->IsOk() && repeats < retries_) {
        ++repeats;
        requested = client_->request(PK_DATA, kRepeatWaitMs);
    }
    if (!requested) {
        errorText_ = repeats >= retries_ ? "Request Data Time Out" : client_->GetErrorText();
        return false;
    }

    repeats = 0;
    bool data = client_->recieve_data(values_, close, kRepeatWaitMs);
    while (!data && client_->IsOk() && repeats < retries_) {
        ++repeats;
        platform::ui().pumpMessages();
        data = client_->recieve_data(values_, close, kRepeatWaitMs);
    }
    if (!data) {
        values_.clear();
        errorText_ = repeats >= retries_ ? "Recieve Data Time Out" : client_->GetErrorText();
        return false;
    }
    offsets_ = client_->GetOffsets();
    dims_ = client_->GetDims();
    return true;
}

bool TCPClientManager::GetData(bool decode)
{
    if (!client_ || !connected_) return false;
    if (!client_->request(PK_DATA, kDataWaitMs)) {
        errorText_ = client_->GetErrorText();
        DisConnect();
        return false;
    }
    bool close = false;
    const bool received = client_->recieve_data(values_, close, kDataWaitMs);
    if (received && decode) client_->decode_data(values_);
    if (close || !client_->IsOk()) {
        if (!received && !client_->IsOk()) errorText_ = client_->GetErrorText();
        DisConnect();
    }
    return received;
}

bool TCPClientManager::GetValues(int index, double* out, int& dim, EDataType& type) const
{
    type = DT_NONE;
    std::fill(out, out + 6, 0.0);
    if (index < 0 || static_cast<size_t>(index) >= dims_.size() || !client_ || !connected_) return false;
    if (const T3DData* item = client_->Get3DData(index)) type = item->get_type();
    const size_t offset = static_cast<size_t>(offsets_[static_cast<size_t>(index)]);
    const size_t count = static_cast<size_t>(dims_[static_cast<size_t>(index)]);
    // The items only take values that the entries gave, but the check keeps a reply of another
    // shape from reading past the values.
    if (count > 6 || offset + count > values_.size()) return false;
    dim = static_cast<int>(count);
    std::copy_n(values_.begin() + static_cast<ptrdiff_t>(offset), count, out);
    return true;
}

void TCPClientManager::DisConnect()
{
    if (!connected_) return;
    client_.reset();
    connected_ = false;
}

}  // namespace movalt::datalink

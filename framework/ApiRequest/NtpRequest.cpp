#include "framework/ApiRequest/NtpRequest.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/platform/Settings.h"
#include "engine/task/Waits.h"

namespace {

constexpr size_t kPacketSize = 48;

uint32_t TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

int64_t MinTicks() { return NtpRequest::MinDateTime().time_since_epoch().count(); }

/// One request to one server. The worker may outlive the request that started it (a name lookup cannot be
/// interrupted), so everything it touches lives here.
struct Worker {
    std::mutex mutex;
    std::condition_variable finished;
    int socket = -1;
    bool stopped = false;
    bool done = false;
    /// Milliseconds since the Unix epoch, published as one 64-bit store.
    std::atomic<int64_t> ntpDateTime{MinTicks()};

    void Run(const std::string& host, uint16_t port) {
        Request(host, port);
        std::lock_guard lock(mutex);
        if (socket >= 0) ::close(socket);
        socket = -1;
        done = true;
        finished.notify_all();
    }

    void Request(const std::string& host, uint16_t port) {
        std::array<uint8_t, kPacketSize> data{};
        data[0] = 0x1B;

        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) return;
        sockaddr_in address{};
        std::memcpy(&address, found->ai_addr, sizeof(address));
        ::freeaddrinfo(found);

        {
            std::lock_guard lock(mutex);
            if (stopped) return;
            socket = ::socket(AF_INET, SOCK_DGRAM, 0);
            if (socket < 0) return;
        }
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return;
        if (::send(socket, data.data(), data.size(), 0) != static_cast<ssize_t>(data.size())) return;
        const ssize_t got = ::recv(socket, data.data(), data.size(), 0);
        if (got < static_cast<ssize_t>(kPacketSize)) return;

        auto word = [&data](size_t at) {
            return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) | (uint32_t{data[at + 2]} << 8) |
                   uint32_t{data[at + 3]};
        };
        const NtpRequest::DateTime time = NtpRequest::FromTransmitTimestamp(word(40), word(44));
        std::lock_guard lock(mutex);
        if (!stopped) ntpDateTime.store(time.time_since_epoch().count());
    }

    /// Wakes a blocked receive; a late answer is then dropped.
    void Stop() {
        std::lock_guard lock(mutex);
        stopped = true;
        if (socket >= 0) ::shutdown(socket, SHUT_RDWR);
    }
};

}  // namespace

struct NtpRequest::Core {
    std::vector<std::string> NTP_SERVER;
    uint16_t port = 123;
    std::shared_ptr<Worker> worker;
    std::thread thread;
    std::atomic<bool> threadRunning{false};
    int timeout = 3000;
    int retryCount = 0;
    bool closed = false;
    engine::RoutineHandle watch;

    int64_t NtpDateTime() const { return worker ? worker->ntpDateTime.load() : MinTicks(); }

    void StartThread() {
        threadRunning.store(true);
        worker = std::make_shared<Worker>();
        thread = std::thread(
            [w = worker, host = NTP_SERVER[static_cast<size_t>(retryCount)], port = port] { w->Run(host, port); });
    }

    void CloseRequest() {
        if (!worker) return;
        worker->Stop();
        if (thread.joinable()) {
            std::unique_lock lock(worker->mutex);
            // A receive ends at once when its socket shuts down; only a hanging name lookup is left behind.
            const bool ended =
                worker->finished.wait_for(lock, std::chrono::milliseconds(100), [this] { return worker->done; });
            lock.unlock();
            if (ended) {
                thread.join();
            } else {
                thread.detach();
            }
        }
    }
};

namespace {

engine::Routine WaitForRequest(std::shared_ptr<NtpRequest::Core> core,
                               std::function<void(NtpRequest::DateTime)> succeededCallback,
                               std::function<void()> failedCallback) {
    const uint32_t start = TickCount();
    bool timedOut = false;
    while (core->threadRunning.load() && core->NtpDateTime() == MinTicks()) {
        if (core->closed) co_return;
        const uint32_t elapsed = TickCount() - start;
        if (elapsed > static_cast<uint32_t>(core->timeout)) {
            timedOut = true;
            break;
        }
        co_await engine::NextFrame{};
    }
    if (core->closed) co_return;
    const int64_t answer = core->NtpDateTime();
    core->CloseRequest();
    core->threadRunning.store(false);

    if (!timedOut) {
        if (succeededCallback) {
            succeededCallback(NtpRequest::DateTime(std::chrono::milliseconds(answer)));
        }
        co_return;
    }
    if (core->retryCount < static_cast<int>(core->NTP_SERVER.size()) - 1) {
        ++core->retryCount;
        core->StartThread();
        co_await WaitForRequest(core, std::move(succeededCallback), std::move(failedCallback));
        co_return;
    }
    if (failedCallback) failedCallback();
}

std::vector<std::string> SettingsServers() {
    const engine::Settings& settings = engine::Settings::Instance();
    return {settings.Get("ntpServer").value_or("ntp.nict.jp"),
            settings.Get("ntpFallbackServer").value_or("pool.ntp.org")};
}

}  // namespace

NtpRequest::DateTime NtpRequest::MinDateTime() {
    using namespace std::chrono;
    return time_point_cast<milliseconds>(sys_days(year(1) / January / 1));
}

NtpRequest::DateTime NtpRequest::FromTransmitTimestamp(uint32_t seconds, uint32_t fraction) {
    using namespace std::chrono;
    const uint64_t ms = uint64_t{seconds} * 1000u + ((uint64_t{fraction} * 1000u) >> 32);
    return time_point_cast<milliseconds>(sys_days(year(1900) / January / 1)) + milliseconds(static_cast<int64_t>(ms));
}

NtpRequest::NtpRequest() : NtpRequest(SettingsServers()) {}

NtpRequest::NtpRequest(std::vector<std::string> servers, uint16_t port) : core(std::make_shared<Core>()) {
    core->NTP_SERVER = std::move(servers);
    core->port = port;
}

NtpRequest::~NtpRequest() {
    core->closed = true;
    core->CloseRequest();
    core->threadRunning.store(false);
}

bool NtpRequest::IsRequesting() const { return core->threadRunning.load(); }

const std::vector<std::string>& NtpRequest::Servers() const { return core->NTP_SERVER; }

std::optional<engine::RoutineHandle> NtpRequest::GetNetworkTime(engine::Behaviour& behaviour,
                                                                std::function<void(DateTime)> succeededCallback,
                                                                std::function<void()> failedCallback, int timeout) {
    if (core->threadRunning.load()) {
        if (core->watch.IsRunning()) return std::nullopt;
        // The watcher's owner went away mid-request: nothing will ever finish that one, so it is dropped.
        core->CloseRequest();
        core->threadRunning.store(false);
    }
    if (core->NTP_SERVER.empty()) {
        if (failedCallback) failedCallback();
        return std::nullopt;
    }
    core->timeout = timeout;
    core->retryCount = 0;
    core->StartThread();
    core->watch = engine::Routines::Start(
        behaviour, WaitForRequest(core, std::move(succeededCallback), std::move(failedCallback)));
    if (!core->watch.IsRunning() && core->threadRunning.load()) {
        // The owner cannot run routines (inactive): no watcher, so no request either.
        core->CloseRequest();
        core->threadRunning.store(false);
        return std::nullopt;
    }
    return core->watch;
}

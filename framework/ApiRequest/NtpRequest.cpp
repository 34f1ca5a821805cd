#include "framework/ApiRequest/NtpRequest.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Settings.h"
#include "engine/task/Waits.h"

namespace {

constexpr size_t kPacketSize = 48;
/// Seconds from the NTP epoch (1900) to the Unix epoch (1970).
constexpr int64_t kUnixEpochInNtpSeconds = 2208988800;
/// 2026-01-01 in Unix seconds: a 32-bit second count is read as the time nearest this, so answers are right
/// from 1958 to 2094, across the 2036 wrap.
constexpr int64_t kEraPivotUnixSeconds = 1767225600;

uint32_t TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

int64_t MinTicks() { return NtpRequest::MinDateTime().time_since_epoch().count(); }

uint32_t ReadWord(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

void WriteWord(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

/// The transmit timestamp a request carries, which the server hands back as its origin timestamp: the local
/// time in whole seconds and random fraction bits, so that a reply that does not answer this request cannot
/// pass for one.
uint64_t RequestTimestamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    const uint32_t seconds = static_cast<uint32_t>(unixSeconds + kUnixEpochInNtpSeconds);
    const engine::Guid nonce = engine::Guid::NewGuid();
    const uint32_t fraction = ReadWord(nonce.bytes) | 1u;  // never all zero
    return (uint64_t{seconds} << 32) | fraction;
}

std::string AddressText(const addrinfo& address) {
    char text[INET6_ADDRSTRLEN] = "?";
    const void* raw = address.ai_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address.ai_addr)->sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address.ai_addr)->sin_addr);
    ::inet_ntop(address.ai_family, raw, text, sizeof(text));
    return text;
}

/// One request to one server. The worker may outlive the request that started it (a name lookup cannot be
/// interrupted), so everything it touches lives here.
struct Worker {
    std::mutex mutex;
    std::condition_variable finished;
    int socket = -1;
    bool stopped = false;
    bool done = false;
    /// Why the server gave no time, for the log; empty when it simply did not answer.
    std::string failure;
    /// Milliseconds since the Unix epoch, published as one 64-bit store.
    std::atomic<int64_t> ntpDateTime{MinTicks()};

    void Run(const std::string& host, uint16_t port, uint64_t sent) {
        Request(host, port, sent);
        std::lock_guard lock(mutex);
        CloseSocket();
        done = true;
        finished.notify_all();
    }

    void CloseSocket() {
        if (socket >= 0) ::close(socket);
        socket = -1;
    }

    void Fail(std::string why) {
        std::lock_guard lock(mutex);
        if (failure.empty()) failure = std::move(why);
    }

    void Request(const std::string& host, uint16_t port, uint64_t sent) {
        std::array<uint8_t, kPacketSize> request{};
        request[0] = 0x1B;
        WriteWord(&request[40], static_cast<uint32_t>(sent >> 32));
        WriteWord(&request[44], static_cast<uint32_t>(sent));

        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        const int resolved = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
        if (resolved != 0 || !found) {
            Fail("the name " + host + " does not resolve (" + ::gai_strerror(resolved) + ")");
            return;
        }
        std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
        // The addresses in the resolver's order; one that cannot be reached (no IPv6 route, nothing listening)
        // hands over to the next at once.
        for (const addrinfo* address = found; address; address = address->ai_next) {
            if (address->ai_family != AF_INET && address->ai_family != AF_INET6) continue;
            switch (AskAddress(*address, request, sent)) {
                case Outcome::Answered:
                case Outcome::Rejected:
                case Outcome::Stopped:
                    return;
                case Outcome::Unreachable:
                    break;
            }
        }
    }

    enum class Outcome { Answered, Rejected, Stopped, Unreachable };

    Outcome AskAddress(const addrinfo& address, const std::array<uint8_t, kPacketSize>& request, uint64_t sent) {
        int fd = -1;
        {
            std::lock_guard lock(mutex);
            if (stopped) return Outcome::Stopped;
            CloseSocket();
            socket = ::socket(address.ai_family, SOCK_DGRAM, 0);
            fd = socket;
        }
        auto unreachable = [this, &address](int error) {
            if (IsStopped()) return Outcome::Stopped;
            Fail(std::string(std::strerror(error)) + " at " + AddressText(address));
            return Outcome::Unreachable;
        };
        if (fd < 0 || ::connect(fd, address.ai_addr, address.ai_addrlen) != 0 ||
            ::send(fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
            return unreachable(errno);
        }
        // Room for extension fields and a key: only the fixed header is read.
        std::array<uint8_t, 512> reply{};
        while (true) {
            const ssize_t got = ::recv(fd, reply.data(), reply.size(), 0);
            if (got < 0) return unreachable(errno);
            if (IsStopped()) return Outcome::Stopped;
            const NtpRequest::Reply read = NtpRequest::ReadReply(reply.data(), static_cast<size_t>(got), sent);
            if (read.notOurs) continue;  // a stray or forged datagram: the answer may still come
            if (!read.time) {
                Fail(read.error + " from " + AddressText(address));
                return Outcome::Rejected;
            }
            std::lock_guard lock(mutex);
            if (!stopped) ntpDateTime.store(read.time->time_since_epoch().count());
            return Outcome::Answered;
        }
    }

    bool IsStopped() {
        std::lock_guard lock(mutex);
        return stopped;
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
        thread = std::thread([w = worker, host = NTP_SERVER[static_cast<size_t>(retryCount)], port = port,
                              sent = RequestTimestamp()] { w->Run(host, port, sent); });
    }

    /// What the current server's worker gave up on, if anything.
    std::string Failure() const {
        if (!worker) return {};
        std::lock_guard lock(worker->mutex);
        return worker->failure;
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
    if (timedOut) {
        const std::string failure = core->Failure();
        if (!failure.empty()) {
            engine::Log::Warning("NtpRequest: no time from " + core->NTP_SERVER[static_cast<size_t>(core->retryCount)] +
                                 ": " + failure);
        }
    }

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
    // The era is whichever puts the time within 2^31 seconds of the pivot.
    const int64_t pivot = kEraPivotUnixSeconds + kUnixEpochInNtpSeconds;
    const auto offset = static_cast<int32_t>(seconds - static_cast<uint32_t>(pivot));
    const int64_t ntpSeconds = pivot + offset;
    const int64_t ms =
        (ntpSeconds - kUnixEpochInNtpSeconds) * 1000 + static_cast<int64_t>((uint64_t{fraction} * 1000u) >> 32);
    return DateTime(milliseconds(ms));
}

NtpRequest::Reply NtpRequest::ReadReply(const uint8_t* data, size_t size, uint64_t sentTransmitTimestamp) {
    Reply reply;
    if (size < kPacketSize) {
        reply.notOurs = true;
        reply.error = "a reply of " + std::to_string(size) + " bytes";
        return reply;
    }
    const uint64_t origin = (uint64_t{ReadWord(data + 24)} << 32) | ReadWord(data + 28);
    if (origin != sentTransmitTimestamp) {
        reply.notOurs = true;
        reply.error = "a reply whose origin timestamp is not the request's";
        return reply;
    }
    const int leap = data[0] >> 6;
    const int version = (data[0] >> 3) & 7;
    const int mode = data[0] & 7;
    const int stratum = data[1];
    if (mode != 4) {
        reply.error = "a reply in mode " + std::to_string(mode) + ", not a server's";
    } else if (version < 1 || version > 4) {
        reply.error = "a reply of version " + std::to_string(version);
    } else if (stratum == 0) {
        std::string code;
        for (int i = 12; i < 16; ++i) {
            if (std::isprint(data[i])) code += static_cast<char>(data[i]);
        }
        reply.error = "a kiss-of-death (stratum 0, code \"" + code + "\")";
    } else if (leap == 3) {
        reply.error = "an unsynchronised server (leap indicator 3)";
    } else if (stratum > 15) {
        reply.error = "a reply of stratum " + std::to_string(stratum);
    } else if (ReadWord(data + 40) == 0 && ReadWord(data + 44) == 0) {
        reply.error = "a reply without a transmit time";
    } else {
        reply.time = FromTransmitTimestamp(ReadWord(data + 40), ReadWord(data + 44));
    }
    return reply;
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
    if (timeout < 0) {
        // Read as unsigned ticks it would wait for weeks: no request, and the failure at once.
        engine::Log::Error("NtpRequest: the time-out must be 0 ms or more, got " + std::to_string(timeout) +
                           " ms; no request is made");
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

#pragma once

#include "engine/core/Component.h"
#include "engine/task/Routine.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Asks a time server for the time with one SNTP request over UDP (IPv4 or IPv6), on a worker thread, watched
/// once per frame by a routine with a time-out per server; after a time-out the next server is asked once. A
/// server whose reply fails the checks gives no time, as if it were silent, and is named in the log. Exactly one
/// of the callbacks runs, on the main thread.
class NtpRequest {
public:
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
    /// Stands for "no answer yet".
    static DateTime MinDateTime();

    /// Servers from the settings ("ntpServer", "ntpFallbackServer"), else a public server and a public pool.
    NtpRequest();
    /// Servers in the order tried, at the given UDP port.
    explicit NtpRequest(std::vector<std::string> servers, uint16_t port = 123);
    ~NtpRequest();
    NtpRequest(const NtpRequest&) = delete;
    NtpRequest& operator=(const NtpRequest&) = delete;

    /// None while a request is in progress (the running one is left alone); else the watch routine's handle.
    /// A negative time-out is an error: logged, no request, and the failure callback at once.
    std::optional<engine::RoutineHandle> GetNetworkTime(engine::Behaviour& behaviour,
                                                        std::function<void(DateTime)> succeededCallback,
                                                        std::function<void()> failedCallback, int timeout = 3000);

    bool IsRequesting() const;

    /// The time a transmit timestamp names: seconds since the start of an NTP era and a fraction in units of
    /// 2^-32 s, truncated to milliseconds. The era (1900 on, 2036 on, ...) is the one nearest the year the
    /// client was written, so that times after the 2036 wrap read right.
    static DateTime FromTransmitTimestamp(uint32_t seconds, uint32_t fraction);

    /// A server's reply, checked as an SNTP client must: server mode, version 1 to 4, a synchronised server
    /// of stratum 1 to 15 (0 is a kiss-of-death), the request's transmit timestamp as its origin, and a
    /// transmit time.
    struct Reply {
        std::optional<DateTime> time;
        /// Not an answer to this request (too short, or another origin): the real one may still come.
        bool notOurs = false;
        /// Why there is no time.
        std::string error;
    };
    static Reply ReadReply(const uint8_t* data, size_t size, uint64_t sentTransmitTimestamp);

    struct Core;

private:
    std::shared_ptr<Core> core;
};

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

/// Asks a time server for the time with one SNTP request over UDP, on a worker thread, watched once per frame by
/// a routine with a time-out per server; after a time-out the next server is asked once. Exactly one of the
/// callbacks runs, on the main thread.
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
    std::optional<engine::RoutineHandle> GetNetworkTime(engine::Behaviour& behaviour,
                                                        std::function<void(DateTime)> succeededCallback,
                                                        std::function<void()> failedCallback, int timeout = 3000);

    bool IsRequesting() const;
    const std::vector<std::string>& Servers() const;

    /// The time a transmit timestamp names: seconds since 1900-01-01 UTC and a fraction in units of 2^-32 s,
    /// truncated to milliseconds.
    static DateTime FromTransmitTimestamp(uint32_t seconds, uint32_t fraction);

    struct Core;

private:
    std::shared_ptr<Core> core;
};

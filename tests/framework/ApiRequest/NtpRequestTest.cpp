/*
 * Tests a network time client against UDP servers run inside the test on loopback addresses, and
 * once against a real chronyd process. Each fake server answers on its own thread from a function
 * that builds packets, while the test thread runs engine frames until the request calls back.
 * Time-outs pass in real time, so the waits here are real too. Servers for one request share a
 * port and differ by address, which is how a primary and its fallback are set up. Distinct
 * transmit times tell which of them answered.
 */
#include "framework/ApiRequest/NtpRequest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

using namespace std::chrono;

namespace {

// An empty behaviour, needed because a request is started on one.
struct Host : engine::Behaviour {};

using Packet = std::vector<uint8_t>;

NtpRequest::DateTime At(int y, unsigned m, unsigned d, int h, int min, int s, int ms) {
    // The calendar date is taken as UTC, with no time zone applied, which matches what NTP
    // carries.
    return time_point_cast<milliseconds>(sys_days(year(y) / month(m) / day(d))) + hours(h) + minutes(min) + seconds(s) +
           milliseconds(ms);
}

/// The NTP second count (modulo 2^32) of a time.
uint32_t NtpSeconds(NtpRequest::DateTime t) {
    // The constant is the number of seconds from 1900 to 1970. The start of 2024 gives 1704067200
    // + 2208988800 = 3913056000; from 2036 on the sum passes 2^32 and the cast wraps it, as on the
    // wire.
    return static_cast<uint32_t>(duration_cast<seconds>(t.time_since_epoch()).count() + 2208988800LL);
}

void Put(Packet& p, size_t at, uint32_t v) {
    // Writes the most significant byte first: 0x12345678 becomes 12 34 56 78, whatever the byte
    // order of the machine.
    for (int i = 0; i < 4; ++i) p[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

/// A sound server reply to a request: leap 0, version 4, mode 4, stratum 2, the request's transmit timestamp
/// as its origin, and the given transmit time.
Packet GoodReply(const Packet& request, uint32_t seconds, uint32_t fraction) {
    Packet out(48, 0);
    // In bits 00 100 100: leap indicator, version and mode.
    out[0] = 0x24;
    out[1] = 2;
    // The origin field is bytes 24 to 31. A client matches it with what it sent, so a reply
    // without this copy would not be taken as an answer.
    std::copy(request.begin() + 40, request.begin() + 48, out.begin() + 24);
    Put(out, 40, seconds);
    Put(out, 44, fraction);
    return out;
}

/// A UDP time server on a loopback address (IPv4 or IPv6) that answers each request with the packets its
/// answer function makes, after a delay.
class Responder {
public:
    using Answer = std::function<std::vector<Packet>(const Packet& request)>;

    // Port 0 lets the system choose a free port, which Port() then reports. A second server can be
    // given that port on another loopback address. On failure Bound() is false and no thread runs,
    // so tests check it first.
    Responder(const char* address, uint16_t port, Answer answer, int delayMs = 0)
        : answer_(std::move(answer)), delayMs_(delayMs) {
        sockaddr_storage storage{};
        socklen_t size = 0;
        // Colons occur in IPv6 addresses but not in dotted IPv4 ones.
        const bool v6 = std::strchr(address, ':') != nullptr;
        if (v6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
            a->sin6_family = AF_INET6;
            a->sin6_port = htons(port);
            ::inet_pton(AF_INET6, address, &a->sin6_addr);
            size = sizeof(*a);
        } else {
            auto* a = reinterpret_cast<sockaddr_in*>(&storage);
            a->sin_family = AF_INET;
            a->sin_port = htons(port);
            ::inet_pton(AF_INET, address, &a->sin_addr);
            size = sizeof(*a);
        }
        // The address is not used until bind, so a failed socket call is caught by the same check.
        fd_ = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_DGRAM, 0);
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&storage), size) == 0;
        if (!bound_) return;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&storage), &size);
        // Read back after binding, since for port 0 the number is not known before.
        port_ = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port
                         : reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
        // Started last, when the socket and port are set, because the thread uses the members at
        // once.
        thread_ = std::thread([this] { Serve(); });
    }
    /// Answers every request with a sound reply carrying this transmit time; silent when told so.
    Responder(const char* address, uint16_t port, uint32_t seconds, uint32_t fraction, int delayMs = 0,
              bool silent = false)
        : Responder(
              address, port,
              [=](const Packet& request) {
                  // An empty list means nothing is sent, yet the request is still recorded and
                  // counted.
                  return silent ? std::vector<Packet>{} : std::vector<Packet>{GoodReply(request, seconds, fraction)};
              },
              delayMs) {}
    // The order matters: the flag ends the loop, the join waits for the thread, and the socket is
    // closed when nobody polls it any more. The thread may first finish its reply delay.
    ~Responder() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool Bound() const { return bound_; }
    uint16_t Port() const { return port_; }
    int Requests() const { return requests_; }
    Packet LastRequest() const {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // Waiting at most 10 ms at a time lets the loop see the stop flag even when no request
            // arrives.
            if (::poll(&p, 1, 10) <= 0) continue;
            // Larger than the 48 bytes expected, so a request that is slightly too long keeps its
            // real size and fails the size check in the test.
            Packet in(64, 0);
            sockaddr_storage from{};
            socklen_t len = sizeof(from);
            const ssize_t n = ::recvfrom(fd_, in.data(), in.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 0) continue;
            in.resize(static_cast<size_t>(n));
            {
                // The test thread reads this packet while the server runs, so both sides take the
                // lock.
                std::lock_guard lock(mutex_);
                last_ = in;
            }
            // Counted on arrival, before the delay and the size check, so a request answered late
            // or not at all still counts.
            ++requests_;
            // A reply copies bytes 40 to 47 of the request, which a shorter packet does not have.
            if (in.size() < 48) continue;
            // The sleep blocks this thread, so further requests wait in the socket meanwhile.
            std::this_thread::sleep_for(milliseconds(delayMs_));
            for (const Packet& out : answer_(in)) {
                ::sendto(fd_, out.data(), out.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
            }
        }
    }

    Answer answer_;
    int delayMs_;
    int fd_ = -1;
    bool bound_ = false;
    uint16_t port_ = 0;
    // Atomic because the test thread and the server thread both use it without the lock.
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    Packet last_;
    std::thread thread_;
};

class NtpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is global, so TearDown turns it back on for later tests.
        engine::Log::SetStderrEnabled(false);
        host = engine::SceneObject::Create("Clock")->AddComponent<Host>();
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    /// Runs frames on the real clock until a callback came or the limit passed; the elapsed milliseconds.
    int64_t RunUntilAnswered(int callbacks = 1, int limitMs = 5000) {
        const auto start = steady_clock::now();
        // Callbacks are counted over the whole test, so after a second request the caller passes
        // 2. The limit keeps a lost callback from hanging the run.
        while (successes + failures < callbacks && steady_clock::now() - start < milliseconds(limitMs)) {
            test.RunFrame();
            // Gives the server thread and the real clock time to move on; frames alone would spin.
            std::this_thread::sleep_for(milliseconds(2));
        }
        return duration_cast<milliseconds>(steady_clock::now() - start).count();
    }
    /// One request to that server alone, run to its callback.
    void AskOnly(const char* address, uint16_t port, int timeout = 2000) {
        // The request lives until the wait is over, because destroying it early would drop it
        // without a callback.
        NtpRequest request({address}, port);
        Ask(request, timeout);
        RunUntilAnswered();
    }
    std::optional<engine::RoutineHandle> Ask(NtpRequest& request, int timeout) {
        // The result is empty when no request was started. The callbacks write to the fixture,
        // which outlives the requests made in its tests.
        return request.GetNetworkTime(
            *host,
            [this](NtpRequest::DateTime t) {
                ++successes;
                answer = t;
            },
            [this] { ++failures; }, timeout);
    }

    engine::testing::TestEngine test;
    Host* host = nullptr;
    int successes = 0;
    int failures = 0;
    // A start value that no test expects, so an answer that was not delivered shows up as a wrong
    // time.
    NtpRequest::DateTime answer = NtpRequest::MinDateTime();
};

TEST(NtpTimestampTest, SecondsAndFractionsInTheEraNearestNowTruncatedToMilliseconds) {
    struct Case {
        uint32_t seconds;
        uint32_t fraction;
        NtpRequest::DateTime expected;
    };
    // Fractions are in units of 1/2^32 second, so 0x40000000 is 250 ms. Counts with the top bit
    // set belong here to the era from 1900: 0x80000000 is 61505152 seconds before 1970. Those
    // without it have 2^32 added, which puts 0 in February 2036.
    const Case cases[] = {
        {3913056000u, 0x40000000u, At(2024, 1, 1, 0, 0, 0, 250)},
        {3913056000u, 0xFFFFFFFFu, At(2024, 1, 1, 0, 0, 0, 999)},  // the largest fraction adds 999 ms, never 1000
        {0x80000000u, 0, At(1968, 1, 20, 3, 14, 8, 0)},
        {0xFFFFFFFFu, 0, At(2036, 2, 7, 6, 28, 15, 0)},
        // From the 2036 wrap on, the count starts again: the second era.
        {0, 0, At(2036, 2, 7, 6, 28, 16, 0)},
        {1, 0x80000000u, At(2036, 2, 7, 6, 28, 17, 500)},
        {NtpSeconds(At(2090, 6, 1, 12, 0, 0, 0)), 0, At(2090, 6, 1, 12, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NtpRequest::FromTransmitTimestamp(c.seconds, c.fraction), c.expected) << c.seconds;
    }
}

TEST_F(NtpRequestTest, AnAnswerRunsTheSuccessCallbackOnceWithItsTime) {
    Responder server("127.0.0.1", 0, 3913056000u, 0x80000000u);
    ASSERT_TRUE(server.Bound());
    // The same server is listed twice, so one request in total proves that the fallback is not
    // asked after an answer.
    NtpRequest request({"127.0.0.1", "127.0.0.1"}, server.Port());
    ASSERT_TRUE(Ask(request, 2000).has_value());
    EXPECT_TRUE(request.IsRequesting());
    RunUntilAnswered();
    // Extra frames give a wrongly repeated callback the chance to appear before the counts are
    // checked.
    test.RunFrames(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(answer, At(2024, 1, 1, 0, 0, 0, 500));
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_FALSE(request.IsRequesting());

    // A client request carrying a transmit timestamp for the server to hand back.
    const Packet sent = server.LastRequest();
    ASSERT_EQ(sent.size(), 48u);
    // In bits 00 011 011: leap indicator 0, version 3, mode 3, which is a client.
    EXPECT_EQ(sent[0], 0x1B);
    EXPECT_EQ(std::count(sent.begin() + 1, sent.begin() + 40, 0), 39);
    // Eight zero bytes would mean an empty transmit timestamp, and replies could not be matched to
    // this request.
    EXPECT_NE(std::count(sent.begin() + 40, sent.end(), 0), 8);

    ASSERT_TRUE(Ask(request, 2000).has_value()) << "a finished request can be asked again";
    RunUntilAnswered(2);
    EXPECT_EQ(successes, 2);
    EXPECT_NE(server.LastRequest(), sent) << "each request has a transmit timestamp of its own";
}

// Replies an SNTP client must refuse: each fails its server as silence would, and is named in the log.
struct MalformedCase {
    const char* name;
    // Receives a sound reply and changes what the case is about, so a refusal can be put down to
    // that change.
    std::function<void(Packet& reply, const Packet& request)> spoil;
    /// Part of the warning; none for replies that are not taken as answers at all.
    const char* logged;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class NtpMalformedReplyTest : public NtpRequestTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(NtpMalformedReplyTest, GivesNoTime) {
    const MalformedCase& c = GetParam();
    // The server thread calls this function, so it captures the parameter by reference, which
    // stays valid for the whole test.
    Responder server("127.0.0.1", 0, [&c](const Packet& request) {
        Packet reply = GoodReply(request, 3913056000u, 0);
        c.spoil(reply, request);
        return std::vector<Packet>{reply};
    });
    ASSERT_TRUE(server.Bound());
    // There is one server and no fallback, so the short time-out ends in the failure callback.
    AskOnly("127.0.0.1", server.Port(), 150);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(server.Requests(), 1);
    if (c.logged) {
        EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Warning, c.logged)) << "expected in the log: " << c.logged;
    } else {
        // Packets that do not match the request are passed over silently, and the failure comes
        // from the time-out alone.
        EXPECT_FALSE(test.Logs().Contains(engine::LogLevel::Warning, "NtpRequest"));
    }
}

// The first byte holds leap, version and mode: 0x23 is version 4 in mode 3, 0x2C is version 5 in
// mode 4, and 0xE4 is leap 3 with version 4. AnotherOrigin flips one bit in the last origin byte,
// and TooShort is one byte under the 48 of a full packet. The names become part of the test names,
// so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, NtpMalformedReplyTest,
    ::testing::Values(
        MalformedCase{"ClientModeEcho", [](Packet& r, const Packet& q) { r = q; }, nullptr},
        MalformedCase{"ClientModeWithTheRightOrigin", [](Packet& r, const Packet&) { r[0] = 0x23; }, "mode 3"},
        MalformedCase{"BroadcastMode", [](Packet& r, const Packet&) { r[0] = 0x25; }, "mode 5"},
        MalformedCase{"VersionZero", [](Packet& r, const Packet&) { r[0] = 0x04; }, "version 0"},
        MalformedCase{"VersionFive", [](Packet& r, const Packet&) { r[0] = 0x2C; }, "version 5"},
        MalformedCase{"Unsynchronised", [](Packet& r, const Packet&) { r[0] = 0xE4; }, "leap indicator 3"},
        MalformedCase{"KissOfDeath",
                      [](Packet& r, const Packet&) {
                          // This also sets leap 3, yet the expected warning is about stratum 0, so
                          // the kiss-of-death has to be recognised before the leap indicator is
                          // judged.
                          r[0] = 0xE4;
                          r[1] = 0;
                          // For stratum 0 the reference field, bytes 12 to 15, carries a
                          // four-letter code.
                          std::memcpy(&r[12], "RATE", 4);
                      },
                      "kiss-of-death (stratum 0, code \"RATE\")"},
        MalformedCase{"StratumSixteen", [](Packet& r, const Packet&) { r[1] = 16; }, "stratum 16"},
        MalformedCase{"ZeroTransmitTime", [](Packet& r, const Packet&) { std::fill(r.begin() + 40, r.end(), 0); },
                      "without a transmit time"},
        MalformedCase{"AnotherOrigin", [](Packet& r, const Packet&) { r[31] ^= 0x01; }, nullptr},
        MalformedCase{"TooShort", [](Packet& r, const Packet&) { r.resize(47); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NtpRequestTest, AKissOfDeathFailsThatServerAndTheFallbackAnswers) {
    Responder primary("127.0.0.1", 0, [](const Packet& request) {
        Packet reply = GoodReply(request, 3913056000u, 0);
        reply[1] = 0;
        return std::vector<Packet>{reply};
    });
    ASSERT_TRUE(primary.Bound());
    // 60 seconds ahead, so an answer of 00:01:00 can only come from the fallback.
    Responder fallback("127.0.0.2", primary.Port(), 3913056000u + 60, 0);
    ASSERT_TRUE(fallback.Bound());
    NtpRequest request({"127.0.0.1", "127.0.0.2"}, primary.Port());
    Ask(request, 150);
    RunUntilAnswered();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(answer, At(2024, 1, 1, 0, 1, 0, 0));
    EXPECT_EQ(fallback.Requests(), 1);
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Warning, "no time from 127.0.0.1: a kiss-of-death"));
}

TEST_F(NtpRequestTest, AForgedReplyIsPassedOverAndTheGenuineOneThatFollowsIsTaken) {
    Responder server("127.0.0.1", 0, [](const Packet& request) {
        // Had this been taken, the answer would lie in 2036, 100 seconds into the second era.
        Packet forged = GoodReply(request, 100, 0);
        std::fill(forged.begin() + 24, forged.begin() + 32, 0x5A);
        // The forged packet goes first, so the client must keep listening after refusing it,
        // within the same time-out.
        return std::vector<Packet>{forged, GoodReply(request, 3913056000u, 0)};
    });
    ASSERT_TRUE(server.Bound());
    AskOnly("127.0.0.1", server.Port());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(answer, At(2024, 1, 1, 0, 0, 0, 0));
}

TEST_F(NtpRequestTest, ATimeAfterThe2036WrapComesOutRight) {
    const NtpRequest::DateTime later = At(2040, 3, 1, 8, 30, 0, 0);
    // The count wraps to a small number here, so the client has to choose the second era for it.
    Responder server("127.0.0.1", 0, NtpSeconds(later), 0);
    ASSERT_TRUE(server.Bound());
    AskOnly("127.0.0.1", server.Port());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(answer, later);
}

TEST_F(NtpRequestTest, AServerOnTheIpv6LoopbackAnswers) {
    Responder server("::1", 0, 3913056000u, 0);
    // A machine without IPv6 is no failure of the client, so the test is skipped.
    if (!server.Bound()) GTEST_SKIP() << "this machine has no IPv6 loopback (::1)";
    AskOnly("::1", server.Port());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(answer, At(2024, 1, 1, 0, 0, 0, 0));
}

TEST_F(NtpRequestTest, ASecondCallWhileRunningIsRefusedAndLeavesTheFirstAlone) {
    // The 150 ms delay keeps the first request open while the second call is made.
    Responder server("127.0.0.1", 0, 3913056000u, 0, 150);
    ASSERT_TRUE(server.Bound());
    NtpRequest request({"127.0.0.1", "127.0.0.1"}, server.Port());
    ASSERT_TRUE(Ask(request, 2000).has_value());
    // The refusal shows in the empty result and runs no callback. Its 10 ms time-out must not
    // shorten the running request, which would then fail.
    EXPECT_FALSE(Ask(request, 10).has_value());
    RunUntilAnswered();
    test.RunFrames(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(answer, At(2024, 1, 1, 0, 0, 0, 0));
}

TEST_F(NtpRequestTest, ANegativeTimeOutFailsAtOnceWithAClearError) {
    Responder server("127.0.0.1", 0, 3913056000u, 0, 0);
    ASSERT_TRUE(server.Bound());
    NtpRequest request({"127.0.0.1"}, server.Port());
    engine::LogCapture log;
    EXPECT_FALSE(Ask(request, -1).has_value());
    // The failure callback has run before the call returns, as no frame is run here.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(request.IsRequesting());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the time-out must be 0 ms or more, got -1 ms"));
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(NtpRequestTest, SilentServersFailOnceAfterBothTimeOuts) {
    // The seconds value is unused, because the last argument keeps the server silent.
    Responder primary("127.0.0.1", 0, 1, 0, 0, true);
    ASSERT_TRUE(primary.Bound());
    Responder fallback("127.0.0.2", primary.Port(), 1, 0, 0, true);
    ASSERT_TRUE(fallback.Bound());
    NtpRequest request({"127.0.0.1", "127.0.0.2"}, primary.Port());
    Ask(request, 150);
    const int64_t elapsed = RunUntilAnswered();
    test.RunFrames(3);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    // The servers are asked one after the other, 150 ms each, so the failure cannot come before
    // 300 ms.
    EXPECT_GE(elapsed, 300);
    EXPECT_EQ(primary.Requests(), 1);
    EXPECT_EQ(fallback.Requests(), 1);
    EXPECT_FALSE(request.IsRequesting());
}

TEST_F(NtpRequestTest, ALateAnswerIsDroppedAndTheFallbackAnswers) {
    // The reply takes 400 ms against a time-out of 150 ms, so it arrives after the client has
    // moved on.
    Responder primary("127.0.0.1", 0, 3913056000u, 0, 400);
    ASSERT_TRUE(primary.Bound());
    // 200 seconds later than the primary's time, which is 3 minutes and 20 seconds in the expected
    // answer.
    Responder fallback("127.0.0.2", primary.Port(), 3913056000u + 200, 0);
    ASSERT_TRUE(fallback.Bound());
    NtpRequest request({"127.0.0.1", "127.0.0.2"}, primary.Port());
    Ask(request, 150);
    RunUntilAnswered();
    // Waits until the primary has sent its late reply, so that the frames below would deliver it
    // if it were still accepted.
    std::this_thread::sleep_for(milliseconds(400));
    test.RunFrames(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(answer, At(2024, 1, 1, 0, 3, 20, 0));
}

TEST_F(NtpRequestTest, AnUnreachablePrimaryFallsBackAfterItsTimeOut) {
    Responder fallback("127.0.0.2", 0, 3913056000u, 0);
    ASSERT_TRUE(fallback.Bound());
    NtpRequest request({"127.0.0.1", "127.0.0.2"}, fallback.Port());
    Ask(request, 150);
    const int64_t elapsed = RunUntilAnswered();
    EXPECT_EQ(successes, 1);
    EXPECT_GE(elapsed, 150) << "an error is only noticed through the time-out";
}

TEST_F(NtpRequestTest, DroppingTheRequestMidwayRunsNoCallback) {
    Responder server("127.0.0.1", 0, 1, 0, 0, true);
    ASSERT_TRUE(server.Bound());
    {
        // The inner block destroys the request while it waits for a silent server.
        NtpRequest request({"127.0.0.1"}, server.Port());
        Ask(request, 100);
        test.RunFrames(2);
    }
    // Longer than the 100 ms time-out, so a failure callback left behind would have come due by
    // the frames below.
    std::this_thread::sleep_for(milliseconds(150));
    test.RunFrames(3);
    EXPECT_EQ(successes + failures, 0);
}

/// chronyd serving its own clock on a free loopback port, started from a temporary configuration that never
/// lets it touch the system clock (-x); stopped when this goes.
class Chrony {
public:
    // CannotStart lies with the machine and leads to a skipped test, while Silent means chronyd
    // runs without giving time and makes the test fail.
    enum class State { Serving, CannotStart, Silent };

    /// Starts it and waits until it serves; why not, in Why().
    State Start() {
        const std::string binary = Find();
        if (binary.empty()) return Because(State::CannotStart, "chronyd is not installed (scripts/install-deps)");
        // chronyd is told to run as the present user, and its option takes a name, not a number.
        const passwd* user = ::getpwuid(::geteuid());
        if (!user) return Because(State::CannotStart, "the current user has no name to give chronyd");
        const std::string conf = dir_.Dir() + "/chrony.conf";
        const std::string log = dir_.Dir() + "/chronyd.log";
        // A port found free can be taken before chronyd binds it, so that one failure is tried
        // again with a new port.
        for (int attempt = 0; attempt < 3; ++attempt) {
            port_ = FreePort();
            // The local directive lets chronyd serve its own clock without an upstream source, and
            // the last two settings close its command sockets. The unnamed stream is destroyed at
            // the end of the statement, so the file is complete before the fork.
            std::ofstream(conf) << "port " << port_ << "\nbindaddress 127.0.0.1\nallow 127.0.0.1\n"
                                << "local stratum 10\npidfile " << dir_.Dir() << "/chronyd.pid\n"
                                << "bindcmdaddress /\ncmdport 0\n";
            // Emptied on each attempt, so the text searched below is from this run and not an
            // earlier one.
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            pid_ = ::fork();
            // The child only redirects its output and replaces itself. If that fails, _exit ends
            // it without running the parent's cleanup, which would otherwise delete the shared
            // folder.
            if (pid_ == 0) {
                ::dup2(out, STDOUT_FILENO);
                ::dup2(out, STDERR_FILENO);
                // -U: started without root, it runs on what it has, which is all this configuration needs.
                ::execl(binary.c_str(), binary.c_str(), "-x", "-d", "-U", "-u", user->pw_name, "-f", conf.c_str(),
                        static_cast<char*>(nullptr));
                ::_exit(127);
            }
            if (out >= 0) ::close(out);
            if (pid_ < 0) return Because(State::CannotStart, "fork failed");
            if (WaitUntilServing()) return State::Serving;
            // Must be read before Stop, which sets pid_ to -1 in either case and would make a
            // silent process look like an ended one.
            const bool ended = pid_ < 0;
            Stop();
            const std::string text = ReadLog(log);
            if (!ended) return Because(State::Silent, "chronyd runs but gives no time: " + text);
            // A port taken meanwhile: another one; anything else is why chronyd cannot run here.
            if (text.find("Could not bind") == std::string::npos) {
                return Because(State::CannotStart, "chronyd cannot start here: " + text);
            }
        }
        return Because(State::CannotStart, "chronyd found no free loopback port");
    }
    // The process is stopped before dir_ is destroyed, since members go after the destructor body,
    // so its files are there while it runs.
    ~Chrony() { Stop(); }
    uint16_t Port() const { return port_; }
    const std::string& Why() const { return why_; }

private:
    static std::string Find() {
        for (const char* path : {"/usr/sbin/chronyd", "/usr/bin/chronyd", "/sbin/chronyd"}) {
            if (::access(path, X_OK) == 0) return path;
        }
        return {};
    }
    // Binds to port 0, reads the number the system chose and lets it go again. The port is free at
    // that moment but not reserved.
    static uint16_t FreePort() {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        socklen_t len = sizeof(a);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(fd);
        return ntohs(a.sin_port);
    }
    static std::string ReadLog(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// Asks until a sound reply comes (its local clock is a reference only once it has started), the process
    /// ends, or five seconds pass.
    bool WaitUntilServing() {
        // The socket is connected, so it takes packets from this server alone, and a closed port
        // is reported as an error on receive.
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port_);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        bool serving = false;
        const auto until = steady_clock::now() + seconds(5);
        while (!serving && steady_clock::now() < until) {
            int status = 0;
            // WNOHANG makes this a check without waiting. An ended process is reaped here, and
            // pid_ becomes -1 so that Stop does not signal a number the system may have given to
            // another process.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            Packet request(48, 0);
            request[0] = 0x1B;
            // These two halves form the 64-bit value given to ReadReply below, which matches it
            // with the origin in the reply.
            Put(request, 40, 0x12345678u);
            Put(request, 44, 0x9ABCDEF1u);
            ::send(fd, request.data(), request.size(), 0);
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            std::array<uint8_t, 512> reply{};
            const ssize_t n = ::recv(fd, reply.data(), reply.size(), 0);
            if (n < 0) {
                // A refused packet fails at once while chronyd is still starting, so without this
                // pause the loop would spin.
                std::this_thread::sleep_for(milliseconds(50));
                continue;
            }
            // Uses the client's own reading of a reply, so a server that is not yet synchronised
            // does not count as serving.
            serving =
                NtpRequest::ReadReply(reply.data(), static_cast<size_t>(n), 0x123456789ABCDEF1ull).time.has_value();
        }
        ::close(fd);
        return serving;
    }
    void Stop() {
        // Also protects kill: 0 would signal the whole process group, and -1 all processes the
        // user may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        // Allows 100 * 20 ms, two seconds, for an orderly end before the process is killed.
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Stores the reason and passes the state through, so a failing branch can do both in one
    // return.
    State Because(State state, std::string why) {
        why_ = std::move(why);
        return state;
    }

    engine::testing::TempDir dir_{"chrony"};
    std::string why_;
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

TEST_F(NtpRequestTest, ARealServerOnLoopbackGivesTheLocalTimeWithinASecond) {
    Chrony chrony;
    const Chrony::State state = chrony.Start();
    // The ASSERT below then fails just for a chronyd that started but gave no time.
    if (state == Chrony::State::CannotStart) GTEST_SKIP() << chrony.Why();
    ASSERT_EQ(state, Chrony::State::Serving) << chrony.Why();
    AskOnly("127.0.0.1", chrony.Port(), 3000);
    // Read after the answer, so the difference includes the time until the callback was noticed;
    // the one-second limit leaves room for it.
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    ASSERT_EQ(successes, 1);
    EXPECT_LT(std::chrono::abs(answer - now), seconds(1));
}

}  // namespace

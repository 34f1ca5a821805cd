#include "framework/ApiRequest/NtpRequest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

using namespace std::chrono;

namespace {

struct Host : engine::Behaviour {};

NtpRequest::DateTime At(int y, unsigned m, unsigned d, int h, int min, int s, int ms) {
    return time_point_cast<milliseconds>(sys_days(year(y) / month(m) / day(d))) + hours(h) + minutes(min) + seconds(s) +
           milliseconds(ms);
}

/// A UDP time server on a loopback address that answers each request after a delay, or never.
class Responder {
public:
    Responder(const char* address, uint16_t port, uint32_t secondsStamp, uint32_t fraction, int delayMs = 0,
              bool silent = false)
        : stampSeconds_(secondsStamp), stampFraction_(fraction), delayMs_(delayMs), silent_(silent) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &a.sin_addr);
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
        socklen_t len = sizeof(a);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~Responder() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    bool Bound() const { return bound_; }
    uint16_t Port() const { return port_; }
    int Requests() const { return requests_; }
    bool LastRequestWellFormed() const { return wellFormed_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            std::array<uint8_t, 64> in{};
            sockaddr_in from{};
            socklen_t len = sizeof(from);
            const ssize_t n = ::recvfrom(fd_, in.data(), in.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
            ++requests_;
            bool zeros = true;
            for (size_t i = 1; i < 48; ++i) zeros = zeros && in[i] == 0;
            wellFormed_ = n == 48 && in[0] == 0x1B && zeros;
            if (silent_) continue;
            std::this_thread::sleep_for(milliseconds(delayMs_));
            std::array<uint8_t, 48> out{};
            out[0] = 0x1C;
            auto put = [&out](size_t at, uint32_t v) {
                for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
            };
            put(40, stampSeconds_);
            put(44, stampFraction_);
            ::sendto(fd_, out.data(), out.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
        }
    }

    int fd_ = -1;
    bool bound_ = false;
    uint16_t port_ = 0;
    uint32_t stampSeconds_;
    uint32_t stampFraction_;
    int delayMs_;
    bool silent_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::atomic<bool> wellFormed_{false};
    std::thread thread_;
};

class NtpRequestTest : public ::testing::Test {
protected:
    void SetUp() override { host = engine::SceneObject::Create("Clock")->AddComponent<Host>(); }

    /// Runs frames on the real clock until a callback came or the limit passed; the elapsed milliseconds.
    int64_t RunUntilAnswered(int callbacks = 1, int limitMs = 5000) {
        const auto start = steady_clock::now();
        while (successes + failures < callbacks && steady_clock::now() - start < milliseconds(limitMs)) {
            test.RunFrame();
            std::this_thread::sleep_for(milliseconds(2));
        }
        return duration_cast<milliseconds>(steady_clock::now() - start).count();
    }
    std::optional<engine::RoutineHandle> Ask(NtpRequest& request, int timeout) {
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
    NtpRequest::DateTime answer = NtpRequest::MinDateTime();
};

TEST(NtpTimestampTest, SecondsAndFractionsSince1900TruncatedToMilliseconds) {
    struct Case {
        uint32_t seconds;
        uint32_t fraction;
        NtpRequest::DateTime expected;
    };
    const Case cases[] = {
        {1, 0x80000000u, At(1900, 1, 1, 0, 0, 1, 500)},
        {0, 0xFFFFFFFFu, At(1900, 1, 1, 0, 0, 0, 999)},
        {0, 0, At(1900, 1, 1, 0, 0, 0, 0)},
        {3913056000u, 0x40000000u, At(2024, 1, 1, 0, 0, 0, 250)},
        {0xFFFFFFFFu, 0, At(2036, 2, 7, 6, 28, 15, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(NtpRequest::FromTransmitTimestamp(c.seconds, c.fraction), c.expected);
}

TEST_F(NtpRequestTest, AnAnswerRunsTheSuccessCallbackOnceWithItsTime) {
    Responder server("127.0.0.1", 0, 3913056000u, 0x80000000u);
    ASSERT_TRUE(server.Bound());
    NtpRequest request({"127.0.0.1", "127.0.0.1"}, server.Port());
    ASSERT_TRUE(Ask(request, 2000).has_value());
    EXPECT_TRUE(request.IsRequesting());
    RunUntilAnswered();
    test.RunFrames(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(answer, At(2024, 1, 1, 0, 0, 0, 500));
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_TRUE(server.LastRequestWellFormed());
    EXPECT_FALSE(request.IsRequesting());

    ASSERT_TRUE(Ask(request, 2000).has_value()) << "a finished request can be asked again";
    RunUntilAnswered(2);
    EXPECT_EQ(successes, 2);
}

TEST_F(NtpRequestTest, ASecondCallWhileRunningIsRefusedAndLeavesTheFirstAlone) {
    Responder server("127.0.0.1", 0, 3913056000u, 0, 150);
    ASSERT_TRUE(server.Bound());
    NtpRequest request({"127.0.0.1", "127.0.0.1"}, server.Port());
    ASSERT_TRUE(Ask(request, 2000).has_value());
    EXPECT_FALSE(Ask(request, 10).has_value());
    RunUntilAnswered();
    test.RunFrames(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(answer, At(2024, 1, 1, 0, 0, 0, 0));
}

TEST_F(NtpRequestTest, SilentServersFailOnceAfterBothTimeOuts) {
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
    EXPECT_GE(elapsed, 300);
    EXPECT_EQ(primary.Requests(), 1);
    EXPECT_EQ(fallback.Requests(), 1);
    EXPECT_FALSE(request.IsRequesting());
}

TEST_F(NtpRequestTest, ALateAnswerIsDroppedAndTheFallbackAnswers) {
    Responder primary("127.0.0.1", 0, 100, 0, 400);
    ASSERT_TRUE(primary.Bound());
    Responder fallback("127.0.0.2", primary.Port(), 200, 0);
    ASSERT_TRUE(fallback.Bound());
    NtpRequest request({"127.0.0.1", "127.0.0.2"}, primary.Port());
    Ask(request, 150);
    RunUntilAnswered();
    std::this_thread::sleep_for(milliseconds(400));
    test.RunFrames(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(answer, At(1900, 1, 1, 0, 3, 20, 0));
}

TEST_F(NtpRequestTest, AnUnreachablePrimaryFallsBackAfterItsTimeOut) {
    Responder fallback("127.0.0.2", 0, 200, 0);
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
        NtpRequest request({"127.0.0.1"}, server.Port());
        Ask(request, 100);
        test.RunFrames(2);
    }
    std::this_thread::sleep_for(milliseconds(150));
    test.RunFrames(3);
    EXPECT_EQ(successes + failures, 0);
}

}  // namespace

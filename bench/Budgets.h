#pragma once

// The budgets of the benchmarks: each names a figure a run measures and the limit it must keep. Every bench run ends
// with a table of them: the figure, its budget, the median over the run's repetitions and whether it was met.
#include <functional>
#include <optional>
#include <string>

namespace bench {

/// What the run measured, by benchmark name with its arguments ("BM_X" or "BM_X/40/20").
class Results {
public:
    virtual ~Results() = default;
    /// The median time of one iteration in microseconds: the real (or manual) time of benchmarks timed that way,
    /// the CPU time of the others. Nothing when the benchmark did not run or failed.
    virtual std::optional<double> Microseconds(const std::string& benchmark) const = 0;
    /// The median of one of its counters.
    virtual std::optional<double> Counter(const std::string& benchmark, const std::string& counter) const = 0;
};

struct Budget {
    std::string figure;  // what is measured, as the table shows it
    std::string unit;
    double limit = 0;
    /// The figure must reach the limit (a speed-up) rather than stay at or under it.
    bool atLeast = false;
    std::function<std::optional<double>(const Results&)> measure;
};

/// Adds budgets to the table; returns true, so that a bench file can keep its budgets in a constant beside its
/// benchmarks.
bool AddBudgets(std::initializer_list<Budget> budgets);

/// A benchmark's median time, in `unit` ("us" or "ms"), at most `limit`.
Budget TimeAtMost(const std::string& figure, const std::string& benchmark, double limit, const std::string& unit);
/// One of a benchmark's counters at most `limit`.
Budget CounterAtMost(const std::string& figure, const std::string& benchmark, const std::string& counter, double limit,
                     const std::string& unit);

}  // namespace bench

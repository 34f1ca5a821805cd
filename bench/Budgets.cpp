// The benchmarks' own main: google benchmark's run, then the table of budgets.
#include "Budgets.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace bench {
namespace {

// The list is a function-local static, built on the first call, so another file's namespace-scope
// constant can add budgets before main, whatever order the files initialise in.
std::vector<Budget>& Registered() {
    static std::vector<Budget> budgets;
    return budgets;
}

// Only the function name and arguments form the key, as in "BM_X/40/20". Repetition and timing
// suffixes stay out, so all repetitions of a benchmark share one entry.
std::string NameOf(const benchmark::BenchmarkReporter::Run& run) {
    const auto& n = run.run_name;
    return n.args.empty() ? n.function_name : n.function_name + "/" + n.args;
}

// Sorts its own copy. The input must not be empty, which Figure checks first. With 9, 1, 4, 2 the
// sorted middle pair is 2 and 4, giving 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

/// The console's report, with every run kept for the budgets.
class TableReporter final : public benchmark::ConsoleReporter, public Results {
public:
    TableReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A benchmark with no successful run gets no entry, so its budget measures nothing and
            // PrintTable leaves the row out.
            if (run.error_occurred) continue;
            Kept& kept = kept_[NameOf(run)];
            if (run.run_type == Run::RT_Aggregate) {
                // Other aggregates, such as the mean, are dropped here so that they never count as
                // repetitions in runs.
                if (run.aggregate_name == "median") kept.median = run;
            } else {
                kept.runs.push_back(run);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::optional<double> Microseconds(const std::string& benchmark) const override {
        return Figure(benchmark, [](const Run& run) {
            // The adjusted times are per iteration in the run's own unit. Dividing by units per
            // second gives seconds: 1.5 ms / 1e3 * 1e6 = 1500 microseconds.
            const double t = run.run_name.time_type.empty() ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            return t / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
        });
    }

    std::optional<double> Counter(const std::string& benchmark, const std::string& counter) const override {
        auto it = kept_.find(benchmark);
        if (it == kept_.end()) return std::nullopt;
        const Run& any = it->second.median ? *it->second.median : it->second.runs.front();
        // Checked before Figure runs, because at() throws for a counter name the run does not
        // have.
        if (!any.counters.count(counter)) return std::nullopt;
        return Figure(benchmark, [&](const Run& run) { return run.counters.at(counter).value; });
    }

    void PrintTable() const {
        std::vector<const Budget*> rows;
        std::vector<std::optional<double>> values;
        for (const Budget& b : Registered()) {
            // Budgets whose benchmark was filtered out give no value and no row; rows and values
            // grow together, so index i matches in both.
            if (auto v = b.measure(*this)) {
                rows.push_back(&b);
                values.push_back(v);
            }
        }
        if (rows.empty()) return;
        size_t width = 6;
        for (const Budget* b : rows) width = std::max(width, b->figure.size());
        std::printf("\n%-*s  %14s  %12s  %s\n", static_cast<int>(width), "figure", "budget", "median", "verdict");
        for (size_t i = 0; i < rows.size(); ++i) {
            const Budget& b = *rows[i];
            const double v = *values[i];
            // Compares the unrounded values: 2.004 against a limit of 2 is "over" although the
            // table shows 2.00.
            const bool met = b.atLeast ? v >= b.limit : v <= b.limit;
            const std::string budget = (b.atLeast ? ">= " : "<= ") + Number(b.limit) + " " + b.unit;
            std::printf("%-*s  %14s  %12s  %s\n", static_cast<int>(width), b.figure.c_str(), budget.c_str(),
                        (Number(v) + " " + b.unit).c_str(), met ? "met" : (b.atLeast ? "short" : "over"));
        }
        std::fflush(stdout);
    }

private:
    struct Kept {
        std::optional<Run> median;  // the aggregate, when the benchmark repeats and reports it
        std::vector<Run> runs;
    };

    template <class Of>
    std::optional<double> Figure(const std::string& benchmark, Of of) const {
        auto it = kept_.find(benchmark);
        if (it == kept_.end()) return std::nullopt;
        // The library's own median comes first, since a benchmark reporting aggregates only leaves
        // runs empty. Otherwise the median is worked out from the single runs.
        if (it->second.median) return of(*it->second.median);
        if (it->second.runs.empty()) return std::nullopt;
        std::vector<double> v;
        for (const Run& run : it->second.runs) v.push_back(of(run));
        return Median(v);
    }

    // Keeps about three significant digits: 1.234 prints as 1.23, 12.34 as 12.3 and 123.4 as 123.
    static std::string Number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : "%.2f", v);
        return text;
    }

    std::map<std::string, Kept> kept_;
};

}  // namespace

bool AddBudgets(std::initializer_list<Budget> budgets) {
    Registered().insert(Registered().end(), budgets.begin(), budgets.end());
    return true;
}

Budget TimeAtMost(const std::string& figure, const std::string& benchmark, double limit, const std::string& unit) {
    const double scale = unit == "ms" ? 1e-3 : 1.0;
    // The lambda captures copies because it is called from PrintTable, long after the arguments
    // are gone. Any unit but "ms" is taken as microseconds.
    return {figure, unit, limit, false, [=](const Results& r) -> std::optional<double> {
                auto us = r.Microseconds(benchmark);
                if (!us) return std::nullopt;
                return *us * scale;
            }};
}

Budget CounterAtMost(const std::string& figure, const std::string& benchmark, const std::string& counter, double limit,
                     const std::string& unit) {
    // The unit is only a label here; the limit must be in the counter's own scale.
    return {figure, unit, limit, false, [=](const Results& r) { return r.Counter(benchmark, counter); }};
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left is a mistyped argument and
    // ends the program before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, which fills the reporter. Verdicts do not change the exit status.
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}

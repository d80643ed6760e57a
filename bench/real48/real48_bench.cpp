// Real48 beside its hardware and C library counterparts, in one run:
// dependent chains of + * /; write_real in the default form against
// snprintf("%.10E") and read_real against strtod, each as the whole
// operation a program calls (on the console's streams bound to memory)
// and as its text conversion alone. The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <unistd.h>

#include "console/binding.h"
#include "console/number_syntax.h"
#include "console/real48.h"
#include "console/real_format.h"
#include "console/real_input.h"
#include "console/real_output.h"

namespace {

using console::Real48;

constexpr int chain = 1000;

// Each step depends on the one before; every batch starts again from
// `start`, so the values stay in range whatever the rounding does.
template <typename T, typename TwoSteps>
void chain_of(benchmark::State& state, T start, TwoSteps two_steps) {
    T x = start;
    for (auto _ : state) {
        x = start + x * T(0);  // a fresh start that still waits for the chain before
        for (int i = 0; i < chain; i += 2) x = two_steps(x);
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(state.iterations() * chain);
}

template <typename T>
void multiply_chain(benchmark::State& state, T start, T up, T down) {
    chain_of(state, start, [=](T x) { return x * up * down; });
}

template <typename T>
void divide_chain(benchmark::State& state, T start, T up, T down) {
    chain_of(state, start, [=](T x) { return x / up / down; });
}

template <typename T>
void add_chain(benchmark::State& state, T start, T up, T down) {
    chain_of(state, start, [=](T x) { return x + up - down; });
}

Real48 real(const char* text) {
    bool valid = false;
    return console::detail::parse_real(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text), valid);
}

void Real48Add(benchmark::State& s) { add_chain(s, real("1.5"), real("0.3333"), real("0.33331")); }
void DoubleAdd(benchmark::State& s) { add_chain(s, 1.5, 0.3333, 0.33331); }
void Real48Multiply(benchmark::State& s) { multiply_chain(s, real("1.5"), real("1.0001"), real("0.99991")); }
void DoubleMultiply(benchmark::State& s) { multiply_chain(s, 1.5, 1.0001, 0.99991); }
void Real48Divide(benchmark::State& s) { divide_chain(s, real("1.5"), real("1.0001"), real("0.99991")); }
void DoubleDivide(benchmark::State& s) { divide_chain(s, 1.5, 1.0001, 0.99991); }

// The programs' own worked inputs.
const char* const items[] = {"1", "-3", "2.5", "2.675", "99.995", "1E38", "0.125"};
constexpr int item_count = sizeof items / sizeof items[0];

Real48 real_values[item_count];
double double_values[item_count];

// The text conversion of write_real alone.
void Real48Format(benchmark::State& state) {
    std::uint8_t text[console::detail::real_text_capacity];
    for (auto _ : state)
        for (const Real48 x : real_values) {
            benchmark::DoNotOptimize(console::detail::format_real(x, 17, -1, text));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * item_count);
}

// The whole operation, its output taken by memory.
void Real48Write(benchmark::State& state) {
    for (auto _ : state)
        for (const Real48 x : real_values) {
            console::write_real(x);
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void SnprintfWrite(benchmark::State& state) {
    char text[64];
    for (auto _ : state)
        for (const double x : double_values) {
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.10E", x));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * item_count);
}

std::size_t lengths[item_count];

// The text conversion of read_real alone.
void Real48Parse(benchmark::State& state) {
    bool valid = false;
    for (auto _ : state)
        for (int i = 0; i < item_count; ++i)
            benchmark::DoNotOptimize(
                console::detail::parse_real(reinterpret_cast<const std::uint8_t*>(items[i]), lengths[i], valid));
    state.SetItemsProcessed(state.iterations() * item_count);
}

// The whole operation, its input a line of all the items from memory, again
// and again.
void Real48Read(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < item_count; ++i) benchmark::DoNotOptimize(console::read_real());
    state.SetItemsProcessed(state.iterations() * item_count);
}

void StrtodRead(benchmark::State& state) {
    for (auto _ : state)
        for (const char* item : items) benchmark::DoNotOptimize(std::strtod(item, nullptr));
    state.SetItemsProcessed(state.iterations() * item_count);
}

BENCHMARK(Real48Add);
BENCHMARK(DoubleAdd);
BENCHMARK(Real48Multiply);
BENCHMARK(DoubleMultiply);
BENCHMARK(Real48Divide);
BENCHMARK(DoubleDivide);
BENCHMARK(Real48Format);
BENCHMARK(Real48Write);
BENCHMARK(SnprintfWrite);
BENCHMARK(Real48Parse);
BENCHMARK(Real48Read);
BENCHMARK(StrtodRead);

// Keeps each benchmark's time per item for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    RatioReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The median of a benchmark's repetitions, which comes after them,
        // when it is repeated; else its one run.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration ? run.iterations > 0 : run.aggregate_name == "median")
                seconds_[run.run_name.str()] = run.GetAdjustedRealTime();
    }

    void print_ratios() const {
        struct Pair {
            const char* real;
            const char* counterpart;
            const char* target;
        };
        const Pair pairs[] = {{"Real48Add", "DoubleAdd", ""},
                              {"Real48Multiply", "DoubleMultiply", "at most 4"},
                              {"Real48Divide", "DoubleDivide", "at most 4"},
                              {"Real48Format", "SnprintfWrite", ""},
                              {"Real48Write", "SnprintfWrite", "at most 0.2"},
                              {"Real48Parse", "StrtodRead", ""},
                              {"Real48Read", "StrtodRead", "at most 0.5"}};
        std::printf("\nRatios (Real48 time / counterpart time):\n");
        for (const Pair& pair : pairs) {
            const auto real = seconds_.find(pair.real), other = seconds_.find(pair.counterpart);
            if (real == seconds_.end() || other == seconds_.end() || other->second <= 0) continue;
            std::printf("  %-15s / %-15s %6.2f   %s\n", pair.real, pair.counterpart, real->second / other->second,
                        pair.target);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

// The console's ends in memory: output is dropped, and every input line is
// all the items, each after a blank, then CR LF.
std::string input_line;

void drop_output(const std::uint8_t*, std::size_t) {}

std::size_t read_items_line(std::uint8_t* buffer, std::size_t, std::size_t) {
    std::memcpy(buffer, input_line.data(), input_line.size());
    return input_line.size();
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 0; i < item_count; ++i) {
        lengths[i] = std::strlen(items[i]);
        real_values[i] = real(items[i]);
        double_values[i] = std::strtod(items[i], nullptr);
        input_line = input_line + " " + items[i];
    }
    input_line += "\r\n";
    console::bind_console({drop_output, read_items_line});
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
}

// Decimal parse, add, multiply and format. Each benchmark counts the heap
// allocations made while it runs (through the counting operator new of AllocationCounter.h)
// and fails when there is any: these run for every number in every message.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/NumberFormat.h"
#include "bench/AllocationCounter.h"

namespace {

using Quorvane::Core::Decimal;

// Runs body over the loop and reports an error if it allocated.
template <typename F>
void Measure(benchmark::State& state, F body) {
  const std::uint64_t before = AllocationCounter::allocations.load();
  for (auto _ : state) body();
  const std::uint64_t made = AllocationCounter::allocations.load() - before;
  if (made != 0) state.SkipWithError(("allocated " + std::to_string(made) + " times").c_str());
}

const char* const kTexts[] = {"12.50", "-3", "1999.99", "0.0015", "1e3", "79228162514264.337593543950335"};

void BM_DecimalParse(benchmark::State& state) {
  Measure(state, [] {
    for (const char* t : kTexts) benchmark::DoNotOptimize(Decimal::Parse(t));
  });
  state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_DecimalParse);

void BM_DecimalAdd(benchmark::State& state) {
  Decimal a = Decimal::Parse("1999.99"), b = Decimal::Parse("0.125"), c = Decimal::Parse("-12.5");
  Measure(state, [&] {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(a + b);  // rescale
    benchmark::DoNotOptimize(a - c);  // same sign path
    benchmark::DoNotOptimize(b + c);
  });
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_DecimalAdd);

void BM_DecimalMultiply(benchmark::State& state) {
  Decimal a = Decimal::Parse("1999.99"), b = Decimal::Parse("0.05"),
          big = Decimal::Parse("7.9228162514264337593543950335");
  Measure(state, [&] {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(a * b);      // fits
    benchmark::DoNotOptimize(big * big);  // rounded down from 192 bits
  });
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DecimalMultiply);

void BM_DecimalFormat(benchmark::State& state) {
  Decimal a = Decimal::Parse("1999.995"), b = Decimal::Parse("-0.125");
  Measure(state, [&] {
    benchmark::DoNotOptimize(a);
    std::string s1 = Quorvane::Core::Format(a, "0.##");
    std::string s2 = Quorvane::Core::Format(b, "+0.00;-0.00");
    std::string s3 = a.ToString();
    benchmark::DoNotOptimize(s1.data());
    benchmark::DoNotOptimize(s2.data());
    benchmark::DoNotOptimize(s3.data());
  });
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_DecimalFormat);

void BM_DoubleFormat(benchmark::State& state) {
  double v = 2.675;
  Measure(state, [&] {
    benchmark::DoNotOptimize(v);
    std::string s1 = Quorvane::Core::Format(v, "0.00");
    std::string s2 = Quorvane::Core::ToText(v);
    benchmark::DoNotOptimize(s1.data());
    benchmark::DoNotOptimize(s2.data());
  });
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DoubleFormat);

}  // namespace

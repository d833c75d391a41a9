// Speed of a year's search (the reports of 365 days, each matched against the text) and of a
// year's calendar export, on the delivered data.
//   find_bench [google benchmark flags]
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "records/record_reader.h"
#include "report/day_report.h"
#include "report/ics.h"
#include "report/search.h"

namespace {

using namespace svyatolist;

const DataFolder kFolder(SVYATOLIST_SOURCE_DIR);

void BM_FindYear(benchmark::State& state) {
    RecordReader reader;
    const std::string needle = FoldForSearch("учителя");
    const std::int32_t first = JulianDayNumber(2025, 1, 1);
    const std::int32_t last = JulianDayNumber(2025, 12, 31);
    std::int64_t found = 0;
    for (auto _ : state) {
        for (std::int32_t jdn = first; jdn <= last; ++jdn) {
            const DayReport r = BuildDayReport(DateFromJulianDayNumber(jdn), kFolder, reader);
            found += MatchingLines(r, needle).empty() ? 0 : 1;
        }
    }
    state.counters["days_found"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["days_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (last - first + 1), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FindYear)->Unit(benchmark::kMillisecond);

void BM_CalendarYear(benchmark::State& state) {
    RecordReader reader;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        CalendarWriter writer(out, SectionSet::All(), "20250101T000000Z");
        for (std::int32_t jdn = JulianDayNumber(2025, 1, 1); jdn <= JulianDayNumber(2025, 12, 31);
             ++jdn) {
            writer.Add(BuildDayReport(DateFromJulianDayNumber(jdn), kFolder, reader));
        }
        writer.Finish();
        bytes = out.str().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CalendarYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

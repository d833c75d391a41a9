// Speed of the record lookup and of the day report, with the peak memory of the process.
//   lookup_bench [google benchmark flags]
// Reports lookups per second on the delivered files, MB/s of a scan through a 100 MB file
// (no match, so every byte is read), and day reports per second over the delivered data.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "records/record_reader.h"
#include "report/day_report.h"
#include "report/keys.h"

namespace {

using namespace svyatolist;

const std::string kRoot = SVYATOLIST_SOURCE_DIR;

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_LookupDeliveredFile(benchmark::State& state, const char* file, int count) {
    RecordReader reader;
    const std::string path = kRoot + "/" + file;
    std::int32_t day = 0;
    std::int64_t found = 0;
    for (auto _ : state) {
        const DateTriple date = DateFromJulianDayNumber(2460311 + day++ % 366);
        std::string text;
        const std::string key = count == 3 ? LunarKey(day % 30 + 1) : DayKey(date);
        found += LookupRecord(reader, path, key, count, " ", text) ? 1 : 0;
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}
BENCHMARK_CAPTURE(BM_LookupDeliveredFile, dates, "data/dates.dat", 5);
BENCHMARK_CAPTURE(BM_LookupDeliveredFile, church, "data/church.dat", 5);
BENCHMARK_CAPTURE(BM_LookupDeliveredFile, names, "data/names.dat", 5);
BENCHMARK_CAPTURE(BM_LookupDeliveredFile, moon, "data/moon.dat", 3);

// A 100 MB record file of Windows-1251 lines, written once.
const std::string& LargeFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() /
                               ("svy_bench_" + std::to_string(::getpid()) + ".dat"))
                                  .string();
        std::ofstream out(p, std::ios::binary);
        out << "title\r\n";
        const std::string line =
            "01.02 \xcf\xf0\xe0\xe7\xe4\xed\xe8\xea \xe8 \xf2\xe5\xea\xf1\xf2 "
            "of a record line, long enough to look like real data@\r\n";
        for (std::size_t written = 0; written < 100u * 1024 * 1024; written += line.size()) {
            out << line;
        }
        return p;
    }();
    return path;
}

void BM_ScanLargeFile(benchmark::State& state) {
    const std::string& path = LargeFile();
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    RecordReader reader;
    for (auto _ : state) {
        reader.Open(path);
        benchmark::DoNotOptimize(reader.FindRecord("31.12", 5));
        reader.Close();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}
BENCHMARK(BM_ScanLargeFile)->Unit(benchmark::kMillisecond);

// A last-week key is not ASCII, so the encoding of the whole file is settled first.
void BM_ScanLargeFileNonAsciiKey(benchmark::State& state) {
    const std::string& path = LargeFile();
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    RecordReader reader;
    for (auto _ : state) {
        reader.Open(path);
        benchmark::DoNotOptimize(reader.FindRecord("п.7.12", 6));
        reader.Close();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}
BENCHMARK(BM_ScanLargeFileNonAsciiKey)->Unit(benchmark::kMillisecond);

void BM_DayReport(benchmark::State& state) {
    const DataFolder folder(kRoot);
    RecordReader reader;
    std::int32_t day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            BuildDayReport(DateFromJulianDayNumber(2460311 + day++ % 1461), folder, reader));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}
BENCHMARK(BM_DayReport)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(LargeFile().c_str());
    return 0;
}

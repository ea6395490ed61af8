// The cost of a durable write, against the floor any durable write pays on the same disk:
// one write and fsync of a plain file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

fs::path makeTempDir() {
  // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern then holds the
  // real directory name.
  std::string pattern = "/tmp/supplyrun-bench-XXXXXX";
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

void durableSetInt(benchmark::State& state) {
  const fs::path dir = makeTempDir();
  {
    // The store lives in this inner block so that it goes out of scope before remove_all deletes
    // its directory.
    auto store = engine::KeyValueStore::open(dir);
    int n = 0;
    // Each pass stores a new value, so no write repeats the one before.
    for (auto _ : state) store->setInt("Cash", ++n);
  }
  fs::remove_all(dir);
}

void inMemorySetInt(benchmark::State& state) {
  auto store = engine::KeyValueStore::inMemory();
  int n = 0;
  for (auto _ : state) store->setInt("Cash", ++n);
}

void writeAndFsync(benchmark::State& state) {
  const fs::path dir = makeTempDir();
  const int fd = ::open((dir / "plain").c_str(), O_WRONLY | O_CREAT, 0644);
  int n = 0;
  for (auto _ : state) {
    ++n;
    // Offset 0 overwrites the same bytes on each pass, so the file stays one int long however many
    // passes run.
    benchmark::DoNotOptimize(pwrite(fd, &n, sizeof n, 0));
    fsync(fd);
  }
  close(fd);
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(durableSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(writeAndFsync)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(inMemorySetInt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

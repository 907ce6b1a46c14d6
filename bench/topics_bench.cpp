// The topic library's costs: loading the longest reference list the store
// allows (real shipped topics, read, fitted and stored) and one scrolling key
// in the text viewing window (a full redraw of the 13 lines).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "advisor/advisor.h"
#include "bench_advisor.h"
#include "topics/render_window.h"
#include "topics/topic_loader.h"

namespace {

struct Bench : vnt::bench::BenchAdvisor {
  Bench() {
    a.run.stateCode = "CA";
    a.run.stateName = "CALIFORNIA";
    a.run.commandCode = "INDX";
    a.profile.employeeCount = "12";
    a.profile.entity = "Corporation";
  }
};

// The largest shipped topics, back to back until the store is full.
const char* const kLongList =
    "\\248\\239\\249\\231\\230\\226\\253\\251\\266\\254\\265\\261\\122\\117\\235\\241\\250\\234\\225\\246\\247\\258\\259\\262";

void BM_LoadLongestList(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    vnt::loadReferenceList(b.a, kLongList);
    vnt::finishDocument(b.a);
    benchmark::DoNotOptimize(b.a.doc.lastLine);
  }
  state.counters["lines"] = b.a.doc.lastLine;
}
BENCHMARK(BM_LoadLongestList)->Unit(benchmark::kMillisecond);

void BM_ScrollOneLine(benchmark::State& state) {
  Bench b;
  vnt::loadReferenceList(b.a, kLongList);
  vnt::finishDocument(b.a);
  b.a.doc.scrollLimit = b.a.doc.lastLine + 1;
  b.a.doc.windowTop = 14;
  b.a.doc.windowBottom = 26;
  for (auto _ : state) {
    if (b.a.doc.windowBottom >= b.a.doc.scrollLimit) {
      b.a.doc.windowTop = 14;
      b.a.doc.windowBottom = 26;
    }
    ++b.a.doc.windowTop;
    ++b.a.doc.windowBottom;
    vnt::renderWindow(b.a);
  }
}
BENCHMARK(BM_ScrollOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The start-up checklist's cost: writing its lines from a profile and
// formatting them (the largest checklist the rules give), and the whole
// placing into the document line store that START and the way back from a
// followed reference do.
#include <benchmark/benchmark.h>

#include "platform/scripted/scripted_backend.h"
#include "profile/checklist_builder.h"
#include "profile/startup_checklist.h"
#include "advisor/advisor.h"

namespace {

vnt::BusinessProfile largest() {
  vnt::BusinessProfile p;
  p.companyName = "PACIFIC WIDGETS INCORPORATED";
  p.alreadyStarted = "N";
  p.employeeCount = "500";
  p.soleOwner = "N";
  p.entity = "Corporation";
  p.closelyHeld = "Y";
  p.grossClass = "Over $10 Mil.";
  p.franchise = "Y";
  p.exporter = "Y";
  p.hasInventory = "Y";
  p.pensionPlan = "Y";
  p.businessType = "Mail order";
  p.completionMark = "Y";
  p.businessCategory = 4;
  return p;
}

void BM_WriteAndFormatChecklist(benchmark::State& state) {
  const vnt::BusinessProfile p = largest();
  int lines = 0;
  for (auto _ : state) {
    const vnt::Checklist c = vnt::writeChecklist(p, "CALIFORNIA", "CA");
    const std::vector<std::string> formatted = vnt::formatChecklist(c);
    benchmark::DoNotOptimize(formatted.data());
    lines = c.endMarkerLine + 1;
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_WriteAndFormatChecklist)->Unit(benchmark::kMicrosecond);

void BM_PlaceChecklistInStore(benchmark::State& state) {
  vnt::Platform platform;
  vnt::ScriptedBackend backend{platform.screen, vnt::KeyScript::parse(""), vnt::DateTime{}};
  platform.display = &backend;
  platform.keyboard = &backend;
  platform.clock = &backend;
  platform.tone = &backend;
  vnt::Advisor a{platform};
  a.profile = largest();
  a.run.stateName = "CALIFORNIA";
  a.run.stateCode = "CA";
  for (auto _ : state) {
    vnt::placeStartupChecklist(a);
    benchmark::DoNotOptimize(a.doc.lastLine);
  }
  state.counters["lines"] = a.doc.lastLine;
}
BENCHMARK(BM_PlaceChecklistInStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

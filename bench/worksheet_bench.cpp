// The worksheet editor's costs on the largest worksheet the store allows
// (the shipped business plan instructions, then entry lines up to line
// 1550): one key in the edit field, one scrolling key of the edit loop, a
// deletion and its undo at the start line (every line below moves, and the
// memory status measures the stores), and the save of the whole worksheet.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "advisor/advisor.h"
#include "bench_advisor.h"
#include "documents/worksheet_edit_loop.h"
#include "documents/worksheet_editor.h"
#include "documents/worksheet_file.h"
#include "topics/render_window.h"
#include "topics/topic_loader.h"

namespace {

struct Bench : vnt::bench::BenchAdvisor {
  vnt::EditorState editor;
  Bench() {
    a.run.colorMode = "Y";
    a.run.commandCode = "PLAN";
    a.run.dataPath = "C:\\VNT\\";
    a.run.dataDrive = "C:";
    a.run.stateName = "TEXAS";
    a.profile.companyName = "ACME TOOLS";
    vnt::DocumentState& d = a.doc;
    vnt::loadTopicFile(a, "F223.VNT");
    vnt::loadTopicFile(a, "F213.VNT");
    d.documentStart = d.lastLine;
    // Every worksheet line a filled-in entry line of 71 columns.
    for (int k = d.lastLine + 1; k <= vnt::worksheetLineLimit; ++k)
      a.document.set(k, "\x10" + std::string(18, ' ') + "Answer " + std::to_string(k) + std::string(40, '_'));
    d.lastLine = d.documentEnd = vnt::worksheetLineLimit;
    d.scrollLimit = d.lastLine + 1;
    a.run.documentKind = "EDIT";
    vnt::finishDocument(a);
    d.windowTop = d.documentStart + 1;
    d.windowBottom = d.windowTop + 12;
  }
};

// A typed character in insert mode (the rest of the line moves) and the
// field's redisplay.
void BM_EditFieldKey(benchmark::State& state) {
  Bench b;
  b.editor.insertMode = "I";
  vnt::EditField f(b.a.document[b.a.doc.documentEnd]);
  for (auto _ : state) {
    if (f.c >= 75) f.c = 24;
    vnt::applyFieldKey(f, "x", b.editor);
    b.a.colorC(1, 7);
    b.a.at(16, 6, f.w.substr(1));
    benchmark::DoNotOptimize(f.w.data());
  }
  state.counters["lines"] = b.a.doc.documentEnd;
}
BENCHMARK(BM_EditFieldKey)->Unit(benchmark::kNanosecond);

// Down in the edit loop: the window redrawn with its indicators.
void BM_ScrollKey(benchmark::State& state) {
  Bench b;
  vnt::DocumentState& d = b.a.doc;
  for (auto _ : state) {
    if (d.windowBottom >= d.scrollLimit) {
      d.windowTop = d.documentStart + 1;
      d.windowBottom = d.windowTop + 12;
    }
    ++d.windowTop;
    ++d.windowBottom;
    vnt::renderWindow(b.a);
    vnt::showModeIndicator(b.a, b.editor);
  }
}
BENCHMARK(BM_ScrollKey)->Unit(benchmark::kMicrosecond);

// "-" on the worksheet's first line and F2 Y: each moves every line below,
// and each shows the memory status (two edit keys per iteration).
void BM_DeleteAndUndoAtStart(benchmark::State& state) {
  Bench b;
  vnt::DocumentState& d = b.a.doc;
  const int start = vnt::worksheetStart(d);
  for (auto _ : state) {
    vnt::deleteEntryLine(b.a.document, d, start, b.editor.undo);
    vnt::showMemoryStatus(b.a);
    vnt::undoLast(b.a.document, d, b.editor.undo);
    vnt::showMemoryStatus(b.a);
  }
  state.counters["lines"] = d.documentEnd;
}
BENCHMARK(BM_DeleteAndUndoAtStart)->Unit(benchmark::kMicrosecond);

// The save: the file's bytes alone, and the whole save (message box, bytes,
// temporary file, fsync, rename).
void BM_WorksheetBytes(benchmark::State& state) {
  Bench b;
  std::size_t size = 0;
  for (auto _ : state) {
    std::string bytes = vnt::worksheetFileBytes(b.a);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WorksheetBytes)->Unit(benchmark::kMicrosecond);

void BM_SaveLargestWorksheet(benchmark::State& state) {
  Bench b;
  for (auto _ : state) benchmark::DoNotOptimize(vnt::saveWorksheet(b.a));
}
BENCHMARK(BM_SaveLargestWorksheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The search behind idealBytes: dynamic programming over the cells of each row
// in order, with the terminal's state (colours as set, reverse video, cursor
// column) as the state; erases jump over runs of blanks. States far above the
// best one are dropped, which loses nothing: any state can be reached from
// the best for less than that margin (a CUP and a full SGR).
#include "ideal_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace vnt::bench {
namespace {

using test::VtModel;
constexpr long kAny = -100;  // a blank's foreground: any colour will do
constexpr long kDefaultFg = -1, kDefaultBg = -2;
constexpr int kCols = 80, kRows = 25;
constexpr std::size_t kMargin = 64;

std::size_t digits(long n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }
std::size_t stepLength(int n) { return n == 1 ? 3 : 3 + digits(n); }
std::size_t chaLength(int col) { return col == 1 ? 3 : 3 + digits(col); }
std::size_t cupLength(int row, int col) {
  if (row == 1 && col == 1) return 3;
  return 3 + digits(row) + (col == 1 ? 0 : 1 + digits(col));
}
std::size_t moveLength(int cursorCol, int row, int col) {
  if (cursorCol == col) return 0;
  if (cursorCol < 0) return cupLength(row, col);  // not on this row
  return std::min(chaLength(col), stepLength(cursorCol < col ? col - cursorCol : cursorCol - col));
}

// A colour as one value whichever field sets it: 0-15 for the 16 colours,
// 0x1000000|rgb for exact ones, or the terminal's defaults.
long colourOf(long code, bool background) {
  if (code == -1) return background ? kDefaultBg : kDefaultFg;
  if (code >= 30 && code <= 37) return code - 30;
  if (code >= 90 && code <= 97) return code - 90 + 8;
  if (code >= 40 && code <= 47) return code - 40;
  if (code >= 100 && code <= 107) return code - 100 + 8;
  return code;
}

// Length of the SGR field that sets the colour.
std::size_t fieldLength(long colour, bool background) {
  if (colour == kDefaultFg || colour == kDefaultBg) return 2;
  if (colour < 16) return background && colour >= 8 ? 3 : 2;
  const long rgb = colour & 0xFFFFFF;
  const long r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // Entries of the 256-colour table that are exactly this colour.
  const long steps[6] = {0, 95, 135, 175, 215, 255};
  auto step = [&](long v) {
    for (int i = 0; i < 6; ++i)
      if (steps[i] == v) return i;
    return -1;
  };
  std::size_t best = 5 + digits(r) + digits(g) + digits(b) + 2;  // 38;2;r;g;b
  if (step(r) >= 0 && step(g) >= 0 && step(b) >= 0)
    best = std::min<std::size_t>(best, 5 + digits(16 + 36 * step(r) + 6 * step(g) + step(b)));
  if (r == g && g == b && r >= 8 && (r - 8) % 10 == 0 && r <= 238) best = std::min<std::size_t>(best, 5 + 3);
  return best;
}

struct Face {
  std::string glyph;
  long fg = kAny, bg = kDefaultBg;
  bool blank() const { return glyph == " "; }
  bool same(const Face& o) const { return glyph == o.glyph && bg == o.bg && (blank() || fg == o.fg); }
};

std::vector<Face> facesOf(const VtModel& vt) {
  std::vector<Face> faces;
  faces.reserve(kRows * kCols);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const VtModel::Cell& cell = vt.at(r, c);
      Face f;
      f.glyph = cell.glyph == "\xC2\xA0" ? " " : cell.glyph;
      f.bg = colourOf(cell.bg, true);
      f.fg = f.blank() ? kAny : colourOf(cell.fg, false);
      faces.push_back(std::move(f));
    }
  return faces;
}

struct Sgr {
  long fg, bg;
  bool reverse;
};

struct Outcome {
  Sgr after;
  std::size_t cost;
};

// The ways to make cells show `fg` (kAny: whatever) on `bg`, each with what
// it leaves set and what it costs.
void outcomes(const Sgr& s, long fg, long bg, bool forErase, std::vector<Outcome>& out) {
  out.clear();
  auto length = [](std::size_t fields, std::size_t chars) { return fields == 0 ? 0 : 3 + chars + fields - 1; };
  {
    std::size_t n = 0, chars = 0;
    if (s.reverse) ++n, chars += 2;
    if (fg != kAny && s.fg != fg) ++n, chars += fieldLength(fg, false);
    if (s.bg != bg) ++n, chars += fieldLength(bg, true);
    out.push_back({{fg == kAny ? s.fg : fg, bg, false}, length(n, chars)});
  }
  if (!forErase) {
    std::size_t n = 0, chars = 0;
    if (!s.reverse) ++n, chars += 1;
    if (s.fg != bg) ++n, chars += fieldLength(bg, false);
    if (fg != kAny && s.bg != fg) ++n, chars += fieldLength(fg, true);
    out.push_back({{bg, fg == kAny ? s.bg : fg, true}, length(n, chars)});
  }
  {
    std::size_t n = 1, chars = 1;
    if (fg != kAny) ++n, chars += fieldLength(fg, false);
    ++n, chars += fieldLength(bg, true);
    out.push_back({{fg == kAny ? kDefaultFg : fg, bg, false}, length(n, chars)});
  }
}

struct State {
  Sgr sgr;
  int cursorCol;  // -1: not on this row; kUnmoved: still where the frame found it
};
constexpr int kUnmoved = -2;

// States of one point of the search, keyed by their packed form.
class Layer {
 public:
  void relax(const State& s, std::size_t cost) {
    const std::uint64_t key = pack(s);
    auto [it, inserted] = states_.try_emplace(key, Entry{s, cost});
    if (!inserted && cost < it->second.cost) it->second = Entry{s, cost};
    best_ = std::min(best_, cost);
  }
  template <typename F>
  void each(F f) const {
    for (const auto& [key, e] : states_)
      if (e.cost <= best_ + kMargin) f(e.state, e.cost);
  }
  std::size_t best() const { return best_; }
  void clear() {
    states_.clear();
    best_ = std::numeric_limits<std::size_t>::max() / 2;
  }

 private:
  struct Entry {
    State state;
    std::size_t cost;
  };
  static std::uint64_t pack(const State& s) {
    auto h = [](long v) { return static_cast<std::uint64_t>(v) & 0x3FFFFFF; };
    return (h(s.sgr.fg) << 38) ^ (h(s.sgr.bg) << 10) ^ (static_cast<std::uint64_t>(s.sgr.reverse) << 8) ^
           static_cast<std::uint64_t>(s.cursorCol + 1);
  }
  std::unordered_map<std::uint64_t, Entry> states_;
  std::size_t best_ = std::numeric_limits<std::size_t>::max() / 2;
};

// From `start`, whose cursor is at (cursorRow, startCol) until it moves.
std::size_t search(const std::vector<Face>& target, const std::vector<Face>& shown, const Sgr& start,
                   int cursorRow, int startCol, std::size_t startCost) {
  std::array<Layer, kCols + 1> layers;
  Layer entry;
  entry.relax({start, kUnmoved}, startCost);
  std::vector<Outcome> ways;
  for (int row = 1; row <= kRows; ++row) {
    for (Layer& l : layers) l.clear();
    entry.each([&](const State& s, std::size_t cost) {
      int col = -1;
      if (s.cursorCol == kUnmoved) col = row == cursorRow ? startCol : kUnmoved;
      layers[0].relax({s.sgr, col}, cost);
    });
    const std::size_t base = static_cast<std::size_t>((row - 1) * kCols);
    auto changed = [&](int col) { return !target[base + col - 1].same(shown[base + col - 1]); };
    for (int c = 0; c < kCols; ++c) {
      const int col = c + 1;
      const Face& t = target[base + c];
      const bool isChanged = changed(col);
      // The run of blanks of this background from here and the ends of its
      // changed stretches.
      std::vector<int> eraseEnds;
      int runEnd = col;
      if (t.blank()) {
        while (runEnd < kCols && target[base + runEnd].blank() && target[base + runEnd].bg == t.bg) ++runEnd;
        for (int e = col; e <= runEnd; ++e)
          if (changed(e) && (e == runEnd || !changed(e + 1))) eraseEnds.push_back(e);
      }
      layers[c].each([&](const State& s, std::size_t cost) {
        if (!isChanged) layers[c + 1].relax(s, cost);
        // Writing the glyph (an unchanged one only to carry on from here).
        if (isChanged || s.cursorCol == col) {
          const std::size_t move = moveLength(s.cursorCol, row, col);
          outcomes(s.sgr, t.fg, t.bg, false, ways);
          for (const Outcome& w : ways)
            layers[c + 1].relax({w.after, col < kCols ? col + 1 : -1}, cost + move + w.cost + t.glyph.size());
        }
        if (isChanged && t.blank()) {
          const std::size_t move = moveLength(s.cursorCol, row, col);
          outcomes(s.sgr, kAny, t.bg, true, ways);
          for (const Outcome& w : ways) {
            if (w.after.reverse) continue;
            for (int e : eraseEnds) layers[e].relax({w.after, col}, cost + move + w.cost + stepLength(e - col + 1));
            if (runEnd == kCols) layers[kCols].relax({w.after, col}, cost + move + w.cost + 3);
          }
        }
      });
    }
    entry.clear();
    layers[kCols].each([&](const State& s, std::size_t cost) {
      entry.relax({s.sgr, s.cursorCol == kUnmoved ? kUnmoved : -1}, cost);
    });
  }
  return entry.best();
}

}  // namespace

std::size_t idealBytes(const VtModel& from, const VtModel& to) {
  const std::vector<Face> target = facesOf(to);
  const std::vector<Face> shown = facesOf(from);
  const Sgr sgr{colourOf(from.setFg(), false), colourOf(from.setBg(), true), from.reverse()};
  std::size_t best = search(target, shown, sgr, from.cursorRow(), from.cursorCol(), 0);
  // Or a clear, in any background the blanks of the new picture have.
  std::unordered_map<long, int> blankBg;
  for (const Face& f : target)
    if (f.blank()) ++blankBg[f.bg];
  std::vector<Outcome> ways;
  for (const auto& [bg, count] : blankBg) {
    outcomes(sgr, kAny, bg, true, ways);
    std::vector<Face> cleared(target.size(), Face{" ", kAny, bg});
    for (const Outcome& w : ways) {
      if (w.after.reverse) continue;
      // The clear leaves the cursor where it was.
      best = std::min(best, search(target, cleared, w.after, from.cursorRow(), from.cursorCol(), w.cost + 4));
    }
  }
  // The cursor: shown or hidden, and where it is left.
  if (to.cursorVisible() != from.cursorVisible()) best += 6;
  if (to.cursorVisible() && (best > 0 || to.cursorRow() != from.cursorRow() || to.cursorCol() != from.cursorCol()))
    best += cupLength(to.cursorRow(), to.cursorCol());
  return best;
}

}  // namespace vnt::bench

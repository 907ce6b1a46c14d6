// The editor's rules on a small worksheet in a line store: where "+" may
// insert, what "-" and an edit leave in the undo slot and how F2 puts the
// line back, the keys of the edit field, and the memory status figure.
#include <gtest/gtest.h>

#include "documents/worksheet_editor.h"
#include "platform/services.h"

namespace vnt {
namespace {

const std::string wall(71, '\xDB');

// Instructions on lines 1-19, the worksheet on lines S = 20 to L = 40
// (entry lines on the even ones), then the blank end line and the wall, as
// the worksheet command leaves them.
struct Sheet {
  LineStore store{1650};
  DocumentState d;
  explicit Sheet(int last = 40) {
    for (int k = 1; k < 20; ++k) store.set(k, "instruction " + std::to_string(k));
    store.set(3, "\x10 an instruction line that starts with the marker");
    for (int k = 20; k <= last; ++k)
      store.set(k, (k % 2 == 0 ? std::string("\x10") : std::string("Q")) + " line " + std::to_string(k));
    d.documentStart = 19;
    d.documentEnd = d.lastLine = last;
    d.scrollLimit = last + 1;
    store.set(last + 1, std::string(71, ' '));
    for (int k = last + 2; k <= last + 13; ++k) store.set(k, wall);
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    for (int k = 1; k <= 1650; ++k) v.push_back(store[k]);
    return v;
  }
  // The blank end line and twelve wall lines follow L, and nothing after.
  void expectEndAfter(int last) const {
    EXPECT_EQ(d.documentEnd, last);
    EXPECT_EQ(d.scrollLimit, last + 1);
    EXPECT_EQ(store[last + 1], std::string(71, ' '));
    for (int k = last + 2; k <= last + 13; ++k) EXPECT_EQ(store[k], wall) << k;
  }
};

TEST(InsertLine, OnlyBetweenTheStartLineAndTheLastTwoLines) {
  struct Case {
    int current;
    InsertOutcome outcome;
  } cases[] = {
      {5, InsertOutcome::notHere},   {19, InsertOutcome::notHere}, {20, InsertOutcome::notHere},
      {21, InsertOutcome::inserted}, {37, InsertOutcome::inserted}, {38, InsertOutcome::notHere},
      {39, InsertOutcome::notHere},  {40, InsertOutcome::notHere},  {45, InsertOutcome::notHere},
  };
  for (const auto& c : cases) {
    Sheet s;
    UndoSlot undo;
    EXPECT_EQ(insertEntryLine(s.store, s.d, c.current, undo), c.outcome) << c.current;
    s.expectEndAfter(c.outcome == InsertOutcome::inserted ? 41 : 40);
  }
}

TEST(InsertLine, ANewEntryLineAfterTheCurrentOneAndTheWallKeepsItsLength) {
  Sheet s;
  UndoSlot undo{13, 22, "before"};
  ASSERT_EQ(insertEntryLine(s.store, s.d, 25, undo), InsertOutcome::inserted);
  EXPECT_EQ(s.store[25], "Q line 25");
  EXPECT_EQ(s.store[26], "\x10" + std::string(18, ' ') + std::string(52, '_'));
  EXPECT_EQ(s.store[26].size(), 71u);
  EXPECT_EQ(s.store[27], "\x10 line 26");
  EXPECT_EQ(s.store[41], "\x10 line 40");
  s.expectEndAfter(41);
  EXPECT_EQ(s.d.lastLine, 41);
  // An insertion forgets the edit's undo.
  EXPECT_FALSE(undo.stored());
  EXPECT_EQ(undo.kind, 0);
}

TEST(InsertLine, TheStoreLimitRefusesTheLine) {
  for (int last : {1549, 1550}) {
    Sheet s(last);
    UndoSlot undo;
    const InsertOutcome expected = last == 1550 ? InsertOutcome::storeFull : InsertOutcome::inserted;
    EXPECT_EQ(insertEntryLine(s.store, s.d, 1000, undo), expected) << last;
    s.expectEndAfter(1550);
  }
}

TEST(DeleteAndUndo, ADeletedLineComesBackAtTheSameLineNumber) {
  Sheet s;
  const auto before = s.lines();
  UndoSlot undo;
  ASSERT_TRUE(isEditableLine(s.store, s.d, 30));
  deleteEntryLine(s.store, s.d, 30, undo);
  EXPECT_EQ(s.store[30], "Q line 31");
  EXPECT_EQ(s.store[39], "\x10 line 40");
  s.expectEndAfter(39);
  EXPECT_EQ(undo.kind, -1);
  EXPECT_EQ(undo.index, 30);
  EXPECT_EQ(undo.line, "\x10 line 30");

  ASSERT_TRUE(undoLast(s.store, s.d, undo));
  EXPECT_EQ(s.store[30], "\x10 line 30");
  s.expectEndAfter(40);
  EXPECT_FALSE(undo.stored());
  EXPECT_EQ(s.lines(), before);
}

TEST(DeleteAndUndo, AnEditIsUndoneInPlaceAndAnEmptySlotDoesNothing) {
  Sheet s;
  UndoSlot undo;
  EXPECT_FALSE(undoLast(s.store, s.d, undo));
  storeEditedLine(s.store, 24, "\x10 changed", undo);
  EXPECT_EQ(s.store[24], "\x10 changed");
  EXPECT_EQ(undo.kind, 13);
  ASSERT_TRUE(undoLast(s.store, s.d, undo));
  EXPECT_EQ(s.store[24], "\x10 line 24");
  s.expectEndAfter(40);
  EXPECT_FALSE(undoLast(s.store, s.d, undo));
  // Lines 1-6 are never worksheet lines: such an index holds no undo.
  UndoSlot low{13, 6, "x"};
  EXPECT_FALSE(undoLast(s.store, s.d, low));
}

TEST(EditableLines, OnlyEntryLinesOfTheWorksheet) {
  Sheet s;
  EXPECT_FALSE(isEditableLine(s.store, s.d, 3));   // marker, but an instruction line
  EXPECT_TRUE(isEditableLine(s.store, s.d, 20));   // the start line
  EXPECT_FALSE(isEditableLine(s.store, s.d, 21));  // not an entry line
  EXPECT_TRUE(isEditableLine(s.store, s.d, 40));
  EXPECT_FALSE(isEditableLine(s.store, s.d, 42));  // the wall
}

// --- the edit field

struct FieldRun {
  std::string line;
  std::vector<std::string> keys;
  std::string mode;  // the insert mode before the keys
  std::string w;     // W after them
  int c;
};

std::string ext(int scan) { return key::extended(scan); }

TEST(EditField, KeysOfTheOneLineField) {
  const std::string digits = "\x10" "234567890abcdefghijklmnopqrstuvwxyz";  // characters 1-36
  auto fit = [](std::string s) {
    s.resize(71, ' ');
    return s;
  };
  const std::string full = "\x10" + std::string(70, 'x');
  const FieldRun runs[] = {
      // The cursor starts on character 20; overwrite replaces it.
      {digits, {"Z"}, "O", fit("\x10" "234567890abcdefghiZklmnopqrstuvwxyz"), 25},
      // Home goes to character 11; nothing moves it further left.
      {digits, {ext(key::scanHome), ext(key::scanLeft), "Z"}, "O", fit("\x10" "234567890Zbcdefghijklmnopqrstuvwxyz"), 16},
      // Characters 1-10 never change, Backspace at the first column included.
      {digits, {ext(key::scanHome), "\b", "\b", ext(key::scanDel)}, "O",
       fit("\x10" "234567890bcdefghijklmnopqrstuvwxyz"), 15},
      // Backspace blanks the character to the left without closing the gap.
      {digits, {"\b"}, "O", fit("\x10" "234567890abcdefgh jklmnopqrstuvwxyz"), 23},
      // Del closes the gap and pads the end with a blank.
      {digits, {ext(key::scanDel)}, "O", fit("\x10" "234567890abcdefghiklmnopqrstuvwxyz"), 24},
      // Insert mode pushes the rest right; a full line loses its 71st character.
      {digits, {"Z"}, "I", fit("\x10" "234567890abcdefghiZjklmnopqrstuvwxyz"), 25},
      {full, {"Z"}, "I", "\x10" + std::string(18, 'x') + "Z" + std::string(51, 'x'), 25},
      // The double quote is refused; other non-characters are ignored.
      {digits, {"\"", ext(key::scanF3), "\x01", "\x7f"}, "O", fit(digits), 24},
      // Tab moves 8 columns while the cursor is left of column 68.
      {digits, {"\t", "\t", "\t", "\t", "\t", "\t", "\t"}, "O", fit(digits), 72},
      {digits, {ext(key::scanEnd), "\t", "Z", "Y"}, "O", fit(digits).substr(0, 70) + "Y", 75},
      // A reference tail beyond column 71 is dropped from the work copy.
      {std::string(71, 'a') + "\\258", {}, "O", std::string(71, 'a'), 24},
  };
  for (const auto& r : runs) {
    EditorState editor;
    editor.insertMode = r.mode;
    EditField f(r.line);
    for (const auto& k : r.keys) applyFieldKey(f, k, editor);
    EXPECT_EQ(f.w, r.w) << r.line << " / " << r.keys.size() << " keys";
    EXPECT_EQ(f.w.size(), 71u);
    EXPECT_EQ(f.c, r.c) << r.line;
  }
}

TEST(EditField, InsToggleEnterAndEsc) {
  EditorState editor;
  EditField f("\x10 x");
  EXPECT_EQ(applyFieldKey(f, ext(key::scanIns), editor), FieldKey::modeToggled);
  EXPECT_EQ(editor.insertMode, "I");
  applyFieldKey(f, ext(key::scanIns), editor);
  EXPECT_EQ(editor.insertMode, "O");
  EXPECT_EQ(applyFieldKey(f, "\r", editor), FieldKey::accept);
  EXPECT_EQ(applyFieldKey(f, "\x1b", editor), FieldKey::cancel);
  EXPECT_EQ(applyFieldKey(f, "\"", editor), FieldKey::ignored);
}

// --- the memory status

TEST(MemoryStatusFigure, ThresholdsAndTheSixPerCentRule) {
  struct Case {
    long free;
    int lines;
    bool shown, low;
    long figure;
    bool saveNow;
  } cases[] = {
      {30001, 100, false, false, 0, false},  {30000, 100, true, false, 30000, false},
      {3000, 100, true, false, 3000, false}, {2999, 100, true, true, 2999, false},
      {500, 100, true, true, 500, false},    {499, 100, true, true, 499, true},
      {-20, 100, true, true, -20, true},     {10000, 1530, true, false, 10000, false},
      {10000, 1531, true, false, 600, false}, {8334, 1540, true, false, 500, false},
      {8325, 1540, true, false, 500, false},  // 499.5 rounds to the even 500
      {8324, 1540, true, false, 499, true},
  };
  for (const auto& c : cases) {
    const MemoryStatus s = memoryStatus(c.free, c.lines);
    EXPECT_EQ(s.shown, c.shown) << c.free << "/" << c.lines;
    if (!c.shown) continue;
    EXPECT_EQ(s.low, c.low) << c.free;
    EXPECT_EQ(s.figure, c.figure) << c.free << "/" << c.lines;
    EXPECT_EQ(s.saveNow, c.saveNow) << c.free << "/" << c.lines;
  }
  EXPECT_EQ(memoryStatusText(memoryStatus(2500, 10)), "WORKSHEET MEMORY SPACE:   2500  bytes left" + std::string(23, ' '));
  EXPECT_EQ(memoryStatusText(memoryStatus(400, 10)), "WORKSHEET MEMORY SPACE:   400  bytes left--SAVE FILE ON DISK NOW!");
}

}  // namespace
}  // namespace vnt

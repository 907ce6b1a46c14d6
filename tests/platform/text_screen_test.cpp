// TextScreen: the text-mode drawing rules the programs place their screens
// by: colours wrap like attribute bits, LOCATE clamps, PRINT is cut at column 80
// and never scrolls, CLS fills in the current colour.
#include "platform/text_screen.h"

#include <gtest/gtest.h>

namespace vnt {
namespace {

TEST(TextScreen, ColourNumbersWrapLikeTheAttributeBits) {
  struct Case {
    int fg, bg, wantFg, wantBg;
  };
  const Case cases[] = {
      {7, 0, 7, 0},    {15, 7, 15, 7},   {31, 1, 31, 1},  // 16-31: blinking
      {32, 8, 0, 0},   {33, 9, 1, 1},    {14, 15, 14, 7},  // background 8-15 shows as 0-7
      {-1, -1, 31, 7},
  };
  for (const Case& c : cases) {
    TextScreen s;
    s.color(c.fg, c.bg);
    EXPECT_EQ(s.fg(), c.wantFg) << c.fg << "," << c.bg;
    EXPECT_EQ(s.bg(), c.wantBg) << c.fg << "," << c.bg;
  }
  TextScreen s;
  s.color(3, 5);
  s.colorFg(12);
  EXPECT_EQ(s.fg(), 12);
  EXPECT_EQ(s.bg(), 5) << "COLOR f keeps the background";
}

TEST(TextScreen, LocateClampsToTheScreen) {
  struct Case {
    int row, col, wantRow, wantCol;
  };
  const Case cases[] = {{1, 1, 1, 1}, {25, 80, 25, 80}, {0, 0, 1, 1}, {26, 81, 25, 80}, {-5, 100, 1, 80}, {12, 40, 12, 40}};
  for (const Case& c : cases) {
    TextScreen s;
    s.locate(c.row, c.col);
    EXPECT_EQ(s.cursorRow(), c.wantRow);
    EXPECT_EQ(s.cursorCol(), c.wantCol);
  }
}

TEST(TextScreen, PrintWritesInTheCurrentColourAndAdvances) {
  TextScreen s;
  s.color(16 + 14, 1);
  s.printAt(3, 5, "Hi");
  EXPECT_EQ(s.at(3, 5), (Cell{'H', 30, 1}));
  EXPECT_EQ(s.at(3, 6), (Cell{'i', 30, 1}));
  EXPECT_EQ(s.at(3, 7), (Cell{' ', 7, 0}));
  EXPECT_EQ(s.cursorRow(), 3);
  EXPECT_EQ(s.cursorCol(), 7);
  s.print("!");
  EXPECT_EQ(s.at(3, 7).ch, '!');
}

TEST(TextScreen, PrintKeepsControlBytesAsGlyphs) {
  TextScreen s;
  s.printAt(1, 1, std::string("\r\n\x07\x10", 4) + std::string(1, '\0'));
  EXPECT_EQ(s.rowText(1).substr(0, 6), std::string("\r\n\x07\x10\0 ", 6));
  EXPECT_EQ(s.cursorCol(), 6);
}

TEST(TextScreen, PrintIsCutAtColumn80) {
  TextScreen s;
  s.printAt(5, 1, "row five");
  s.printAt(4, 78, "ABCDE");
  EXPECT_EQ(s.rowText(4).substr(77), "ABC");
  EXPECT_EQ(s.rowText(5).substr(0, 9), "row five ") << "nothing wraps onto the next row";
  EXPECT_EQ(s.cursorRow(), 4);
  EXPECT_EQ(s.cursorCol(), 80);
  s.print("more");
  EXPECT_EQ(s.rowText(4).substr(77), "ABC") << "a later PRINT on the same row is dropped too";
  s.newLine();
  s.print("next");
  EXPECT_EQ(s.rowText(5).substr(0, 4), "next");
}

TEST(TextScreen, PrintNeverScrollsOrWritesBelowRow25) {
  TextScreen s;
  s.printAt(24, 1, std::string(80, 'a'));
  s.printAt(25, 79, "xyz-dropped");
  EXPECT_EQ(s.rowText(24), std::string(80, 'a')) << "nothing scrolled up";
  EXPECT_EQ(s.rowText(25).substr(78), "xy");
  EXPECT_EQ(s.rowText(1), std::string(80, ' '));
  EXPECT_EQ(s.cursorRow(), 25);
  EXPECT_EQ(s.cursorCol(), 80);
  s.print("more");
  EXPECT_EQ(s.rowText(25).substr(78), "xy") << "the last cell is not overwritten by later text";
  s.locate(25, 80);
  s.print("Z");
  EXPECT_EQ(s.at(25, 80).ch, 'Z') << "LOCATE makes it writable again";
  s.printAt(25, 1, std::string(80, 'b'));  // a full last row: exactly fills it
  EXPECT_EQ(s.rowText(25), std::string(80, 'b'));
  EXPECT_EQ(s.rowText(24), std::string(80, 'a'));
}

TEST(TextScreen, NewLineGoesToColumnOneOfTheNextRowButNotPastRow25) {
  TextScreen s;
  s.printAt(10, 30, "x");
  s.newLine();
  EXPECT_EQ(s.cursorRow(), 11);
  EXPECT_EQ(s.cursorCol(), 1);
  s.locate(25, 40);
  s.newLine();
  EXPECT_EQ(s.cursorRow(), 25);
  EXPECT_EQ(s.cursorCol(), 1);
  s.printAt(25, 80, "q");
  s.newLine();
  s.print("r");
  EXPECT_EQ(s.at(25, 1).ch, 'r') << "a line end after the last cell writes on";
}

TEST(TextScreen, ClearFillsBlanksInTheCurrentColourAndHomesTheCursor) {
  TextScreen s;
  s.printAt(12, 40, "text");
  s.color(16 + 2, 4);
  s.clear();
  for (int r = 1; r <= screenRows; ++r)
    for (int c = 1; c <= screenCols; ++c) ASSERT_EQ(s.at(r, c), (Cell{' ', 18, 4}));
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorCol(), 1);
  EXPECT_EQ(s.fg(), 18) << "the colour stays current";
}

TEST(TextScreen, FreshScreenIsBlankGreyOnBlackWithTheCursorHome) {
  TextScreen s;
  EXPECT_EQ(s.at(1, 1), (Cell{' ', 7, 0}));
  EXPECT_EQ(s.at(25, 80), (Cell{' ', 7, 0}));
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_TRUE(s.cursorVisible());
}

}  // namespace
}  // namespace vnt

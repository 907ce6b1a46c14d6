// The screen primitives: key filter and scrolling keys, background colours and
// textures, the status row and key bar, and the one-line input field.
#include "advisor/primitives.h"

#include <gtest/gtest.h>

#include "platform/basic_text.h"
#include "support/test_advisor.h"

namespace vnt {
namespace {

using test::TestAdvisor;

TEST(FilterKey, PassesTheFieldCharactersAndBlanksTheRest) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a", "A"},    {"z", "Z"},    {"Q", "Q"},    {"#", "#"},    {"^", "^"},
      {"0", "0"},    {"9", "9"},    {"!", "!"},    {"`", "`"},    {"\b", "\b"},
      {"\r", "\r"},  {"\x1b", "\x1b"},
      // a typed space, a double quote or an underscore arrive as a space
      {" ", " "},    {"\"", " "},   {"_", " "},    {"{", " "},    {"~", " "},
      {"\t", " "},   {"\x82", " "}, {std::string(1, '\0'), " "},
      {"", ""},
      // an extended key is nothing a field can take
      {key::extended(key::scanUp), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(filterKey(c.in), c.out) << "key code " << (c.in.empty() ? -1 : int(c.in[0]));
}

TEST(ScrollStep, MapsKeypadDigitsAndCursorKeys) {
  const struct {
    std::string key;
    std::optional<int> step;
  } cases[] = {
      {"8", -1}, {"2", 1}, {"9", -12}, {"3", 12}, {"7", 55}, {"1", 49},
      {key::extended(key::scanUp), -1},   {key::extended(key::scanDown), 1},
      {key::extended(key::scanPgUp), -12}, {key::extended(key::scanPgDn), 12},
      {key::extended(key::scanHome), 55},  {key::extended(key::scanEnd), 49},
      {"5", std::nullopt}, {"4", std::nullopt}, {"H", std::nullopt}, {"", std::nullopt},
      {key::extended(key::scanF1), std::nullopt}, {key::extended(key::scanLeft), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(scrollStep(c.key), c.step) << c.key.size() << ":" << c.key.back();
}

TEST(WindowColor, FollowsTheBackgroundTable) {
  const int expected[16] = {7, 4, 4, 0, 1, 1, 1, 1, 1, 4, 1, 4, 1, 4, 1, 4};
  for (int bg = 0; bg < 16; ++bg) EXPECT_EQ(windowColorFor(bg), expected[bg]) << "background " << bg;
}

TEST(ScreenSetting, EachNumberHasALeadingBlank) {
  EXPECT_EQ(formatScreenSetting(9, 1), " 9/ 1");
  EXPECT_EQ(formatScreenSetting(0, 0), " 0/ 0");
  EXPECT_EQ(formatScreenSetting(15, 2), " 15/ 2");
}

// ---------------------------------------------------------------- paintScreen

TEST(PaintScreen, TextureMovesOnlyOnAColourStepThatBringsTheCountToOneModEight) {
  const struct {
    int countBefore;
    bool colourStep;
    int countAfter;
    int textureAfter;
  } cases[] = {
      {-1, true, 0, 0},  // count 0
      {0, true, 1, 1},   // count 1, a colour step
      {0, false, 1, 0},  // count 1, a menu re-entry
      {1, true, 2, 0},   {8, true, 9, 1},  {16, true, 17, 1}, {15, true, 16, 0},
      {56, true, 57, 1},
      {64, true, 0, 1},  // 65 is 1 mod 8 and then wraps to 0
  };
  for (const auto& c : cases) {
    TestAdvisor t;
    t.advisor.run.backgroundColor = 9;
    t.advisor.run.repaintCount = c.countBefore;
    paintScreen(t.advisor, c.colourStep);
    EXPECT_EQ(t.advisor.run.repaintCount, c.countAfter) << "from " << c.countBefore;
    EXPECT_EQ(t.advisor.run.textureIndex, c.textureAfter) << "from " << c.countBefore;
  }
}

TEST(PaintScreen, ReEntriesShiftTheCountSoTheTextureChangesLater) {
  TestAdvisor t;
  RunState& r = t.advisor.run;
  r.backgroundColor = 9;
  paintScreen(t.advisor, false);  // start: count 0
  paintScreen(t.advisor, false);  // a menu re-entry takes count 1
  paintScreen(t.advisor, true);   // the colour step lands on 2: no change
  EXPECT_EQ(r.textureIndex, 0);
  for (int i = 0; i < 6; ++i) paintScreen(t.advisor, false);  // up to 8
  paintScreen(t.advisor, true);                               // 9
  EXPECT_EQ(r.textureIndex, 1);
}

TEST(PaintScreen, TextureWrapsAfterTheThirdShade) {
  TestAdvisor t;
  t.advisor.run.textureIndex = 2;
  t.advisor.run.repaintCount = 0;
  paintScreen(t.advisor, true);
  EXPECT_EQ(t.advisor.run.textureIndex, 0);
}

TEST(PaintScreen, BackgroundColourPicksFillAndWindowColour) {
  const struct {
    int background, texture;
    int fill, backgroundAfter, window;
    std::string setting;
  } cases[] = {
      {1, 0, ' ', 1, 4, " 1/ 0"},
      {8, 2, ' ', 8, 1, " 8/ 2"},      // 8 is still plain
      {9, 0, 0xB0, 9, 4, " 9/ 0"},     // 9 is the first textured colour
      {12, 2, 0xB2, 12, 1, " 12/ 2"},
      {16, 1, ' ', 0, 7, " 0/ 1"},     // 16 wraps to 0
      {3, 7, ' ', 3, 0, " 3/ 0"},      // a damaged texture number falls back to 0
  };
  for (const auto& c : cases) {
    TestAdvisor t;
    RunState& r = t.advisor.run;
    r.backgroundColor = c.background;
    r.textureIndex = c.texture;
    r.repaintCount = 10;  // no texture step
    paintScreen(t.advisor, false);
    EXPECT_EQ(r.fillChar, c.fill) << "background " << c.background;
    EXPECT_EQ(r.backgroundColor, c.backgroundAfter) << "background " << c.background;
    EXPECT_EQ(r.windowColor, c.window) << "background " << c.background;
    EXPECT_EQ(r.screenSetting, c.setting) << "background " << c.background;
    EXPECT_EQ(t.cell(1, 1).ch, c.fill) << "background " << c.background;
    EXPECT_EQ(t.cell(1, 1).bg, c.backgroundAfter & 7) << "background " << c.background;
    EXPECT_EQ(t.cell(1, 80).ch, ' ') << "column 80 is not painted";
  }
}

TEST(PaintScreen, MonochromeStoresZeroSettingAndPlainBackground) {
  TestAdvisor t;
  RunState& r = t.advisor.run;
  r.colorMode = "N";
  r.backgroundColor = 12;
  r.textureIndex = 2;
  paintScreen(t.advisor, true);
  EXPECT_EQ(r.screenSetting, "0/0");
  EXPECT_EQ(r.backgroundColor, 0);
  EXPECT_EQ(r.fillChar, ' ');
  EXPECT_EQ(t.cell(12, 40), (Cell{' ', 7, 0}));
}

TEST(PaintScreen, DrawsTheTitleFrame) {
  TestAdvisor t;
  t.advisor.run.backgroundColor = 1;  // window colour 4
  paintScreen(t.advisor, false);
  EXPECT_EQ(t.text(2, 3, 3), "\xDA\xC4\xC4");
  EXPECT_EQ(t.text(2, 77, 1), "\xBF");
  EXPECT_EQ(t.text(5, 3, 1), "\xC0");
  EXPECT_EQ(t.text(5, 77, 1), "\xD9");
  EXPECT_EQ(t.text(3, 6, 19), "THE VENTORA v. 99.4");
  EXPECT_EQ(t.cell(3, 6), (Cell{'T', 15, 4}));
  EXPECT_EQ(t.cell(4, 3), (Cell{0xB3, 7, 4}));
  EXPECT_EQ(t.cell(6, 2), (Cell{' ', 3, 0}));  // shadow
}

TEST(StepBackground, AddsOneToTheColourAndRepaints) {
  TestAdvisor t;
  t.advisor.run.backgroundColor = 15;
  stepBackground(t.advisor);
  EXPECT_EQ(t.advisor.run.backgroundColor, 0);
  EXPECT_EQ(t.advisor.run.windowColor, 7);
}

// --------------------------------------------------------- status row, key bar

TEST(StatusRow, StateMarkerIsReplacedAndWhatFollowsIsDropped) {
  const struct {
    std::string line, shown;
  } cases[] = {
      {"Laws of @STATE and more text", "Laws of TEXAS"},
      {"@STATE", "TEXAS"},
      {"Plain status line", "Plain status line"},
      {"", ""},
  };
  for (const auto& c : cases) {
    TestAdvisor t;
    t.advisor.itemStatus[3] = c.line;
    drawStatusAndKeys(t.advisor, 3);
    EXPECT_EQ(t.text(24, 1, 79), fitWidth(c.shown, 79)) << c.line;
    EXPECT_EQ(t.cell(24, 1).bg, 7);
  }
}

std::string keyBar(TestAdvisor& t) {
  drawStatusAndKeys(t.advisor, 1);
  return t.text(25, 1, 80);
}

TEST(KeyBar, ReconfigureIsOfferedOnlyWhenDataIsNotOnDriveC) {
  const struct {
    std::string dataPath;
    bool offered;
  } cases[] = {{"", true}, {"D:\\VNT\\", true}, {"C:\\VNT\\", false}};
  for (const auto& c : cases) {
    TestAdvisor t;
    t.advisor.run.dataPath = c.dataPath;
    EXPECT_EQ(keyBar(t).find("F4-RECONFIG") != std::string::npos, c.offered) << c.dataPath;
  }
}

TEST(KeyBar, ColourKeyNamesTheOtherMode) {
  TestAdvisor t;
  EXPECT_EQ(keyBar(t), fitWidth("       F1-HELP   F4-RECONFIG   F5-TURN COLOR OFF  F6-DOS WINDOW   F10-QUIT  ", 80));
  EXPECT_EQ(t.cell(25, 8), (Cell{'F', 11, 1}));
  EXPECT_EQ(t.cell(25, 10), (Cell{'-', 14, 1}));
  t.advisor.run.colorMode = "N";
  t.advisor.run.dataPath = "C:\\VNT\\";
  EXPECT_EQ(keyBar(t), fitWidth("       F1-HELP   F5-TURN COLOR ON  F6-DOS WINDOW   F10-QUIT  ", 80));
}

// ---------------------------------------------------------------- readField

TEST(ReadField, TypingRules) {
  const struct {
    const char* keys;
    int width;
    std::optional<std::string> result;
  } cases[] = {
      {"abc<ENTER>", 10, "ABC"},
      {"<ENTER><BS>x<ENTER>", 10, "X"},          // Enter and Backspace on an empty field are ignored
      {"abcdefg<ENTER>", 5, "ABCDE"},             // beyond the width is dropped
      {"abcdefg<ENTER>", 0, "ABCDE"},             // width 0 means 5
      {"ab<BS>c<ENTER>", 10, "AC"},
      {"a<BS><ENTER>b<ENTER>", 10, "B"},           // erasing the only character empties the field
      {"a<SPACE>\"_b<ENTER>", 10, "A   B"},
      {"a<UP><F1>b<ENTER>", 10, "AB"},            // extended keys type nothing
      {"<ESC>", 10, std::nullopt},
      {"abc<ESC>", 10, std::nullopt},
  };
  for (const auto& c : cases) {
    TestAdvisor t(c.keys);
    EXPECT_EQ(readField(t.advisor, 12, 20, c.width), c.result) << c.keys;
  }
}

TEST(ReadField, KeyBufferHoldsAtMostSeventyCharacters) {
  TestAdvisor t(std::string(75, 'x') + "<ENTER>");
  auto r = readField(t.advisor, 3, 2, 78);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->size(), 70u);
}

TEST(ReadField, DrawsTheBlinkingMarkerAndRedrawsTheEmptiedField) {
  TestAdvisor t("ab<BS><BS>c<ENTER>");
  readField(t.advisor, 12, 20, 4);
  const auto& seen = t.keyboard.seenAtWait;
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].at(12, 19), (Cell{0x10, 16, 7}));
  EXPECT_EQ(seen[0].at(12, 20), (Cell{' ', 0, 7}));
  EXPECT_EQ(TestAdvisor::text(seen[2], 12, 20, 4), "AB  ");
  EXPECT_EQ(TestAdvisor::text(seen[3], 12, 20, 4), "A   ");
  EXPECT_EQ(TestAdvisor::text(seen[4], 12, 19, 5), "\x10    ");
  EXPECT_EQ(t.text(12, 20, 4), "C   ");
}

// ------------------------------------------------------------ windows, boxes

TEST(DialogWindow, TitleByModeAndEraseRestoresTheBackground) {
  const struct {
    DialogMode mode;
    const char* title;
    Cell first;
  } cases[] = {
      {DialogMode::plain, "   DIALOG WINDOW   ", {' ', 15, 1}},
      {DialogMode::help, "    HELP  WINDOW   ", {' ', 14, 4}},
      {DialogMode::configuration, "CONFIGURATION DATA:", {'C', 15, 1}},
  };
  for (const auto& c : cases) {
    TestAdvisor t;
    t.advisor.run.backgroundColor = 9;
    paintScreen(t.advisor, false);
    drawDialogWindow(t.advisor, c.mode);
    EXPECT_EQ(t.text(8, 51, 19), c.title);
    EXPECT_EQ(t.cell(8, 51), c.first);
    EXPECT_EQ(t.text(8, 45, 1), "\xD5");
    EXPECT_EQ(t.text(19, 75, 1), "\xBE");
    EXPECT_EQ(t.cell(12, 60), (Cell{' ', 0, 7}));
    eraseDialogWindow(t.advisor);
    for (int row = 8; row <= 20; ++row)
      EXPECT_EQ(t.text(row, 44, 32), std::string(32, '\xB0')) << "row " << row;
  }
}

TEST(DialogWindow, ShowsStoreLinesCutToTheTextArea) {
  TestAdvisor t;
  drawDialogWindow(t.advisor, DialogMode::plain);
  t.advisor.document.set(1, "short");
  t.advisor.document.set(2, std::string(71, 'x'));
  showDialogLines(t.advisor, 2);
  EXPECT_EQ(t.text(9, 46, 5), "short");
  EXPECT_EQ(t.text(10, 46, 30), std::string(29, 'x') + "\xB3");
}

TEST(LargeWindow, TitleNamesTheChecklistForTheStartCommand) {
  TestAdvisor t;
  drawLargeWindow(t.advisor);
  EXPECT_EQ(t.text(8, 29, 23), "  TEXT VIEWING WINDOW  ");
  t.advisor.run.commandCode = "STAR";
  drawLargeWindow(t.advisor);
  EXPECT_EQ(t.text(8, 29, 23), "   STARTUP CHECKLIST   ");
  EXPECT_EQ(t.text(22, 4, 1), "\xD4");
  EXPECT_EQ(t.text(22, 76, 1), "\xBE");
}

TEST(DoubleBox, IsThirtyThreeWideAndYellowOnlyInColour) {
  TestAdvisor t;
  t.advisor.color(15, 4);
  drawDoubleBox(t.advisor, 11, 13, 4, true);
  EXPECT_EQ(t.text(11, 13, 33), "\xC9" + std::string(31, '\xCD') + "\xBB");
  EXPECT_EQ(t.text(16, 13, 33), "\xC8" + std::string(31, '\xCD') + "\xBC");
  EXPECT_EQ(t.cell(12, 13), (Cell{0xBA, 14, 0}));
  TestAdvisor mono;
  mono.advisor.run.colorMode = "N";
  mono.advisor.color(15, 4);
  drawDoubleBox(mono.advisor, 11, 13, 1, true);
  EXPECT_EQ(mono.cell(12, 13), (Cell{0xBA, 15, 4}));
}

}  // namespace
}  // namespace vnt

// The window's drawing of document lines: markers, bullets, links, tree lines,
// the checklist hint, and clamping at both ends.
#include <gtest/gtest.h>

#include "topics/render_window.h"
#include "topics/topic_fixture.h"

namespace vnt::test {
namespace {

// Shows `lines` from store line 1 on in rows 9.. and returns the fixture.
// kind: the document kind ("CHEK" for the checklist itself).
void show(TopicFixture& f, const std::vector<std::string>& lines, const std::string& code,
          const std::string& kind = "") {
  f.a.run.commandCode = code;
  f.a.run.documentKind = kind;
  for (std::size_t i = 0; i < lines.size(); ++i) f.a.document.set(static_cast<int>(i) + 1, lines[i]);
  f.a.doc.windowTop = 1;
  f.a.doc.windowBottom = 13;
  f.a.doc.scrollLimit = 40;
  renderWindow(f.a);
}

TEST(RenderWindow, LineConventionsOfDocumentCommands) {
  TopicFixture f;
  show(f, {"   . File the form", ". File the form", "A. B", "\x10Total", "@QPress Enter",
           "x <!CA-LINK-AB visible", std::string(80, 'z')},
       "PLAN");
  EXPECT_EQ(f.t.text(9, 5, 18), "   \xFE File the form");
  EXPECT_EQ(f.t.text(10, 5, 15), ". File the form");
  EXPECT_EQ(f.t.text(11, 5, 4), "A. B");
  EXPECT_EQ(f.t.text(12, 5, 6), " Total");
  EXPECT_EQ(f.t.text(13, 5, 13), "  Press Enter");
  EXPECT_EQ(f.t.text(14, 5, 22), "x" + std::string(14, ' ') + "visible");
  EXPECT_EQ(f.t.text(15, 5, 72), std::string(71, 'z') + " ");
}

TEST(RenderWindow, TopicCommandsIndentAndShow65Characters) {
  TopicFixture f;
  show(f, {std::string(80, 'z')}, "FICA");
  EXPECT_EQ(f.t.text(9, 5, 71), "   " + std::string(65, 'z') + "   ");
}

TEST(RenderWindow, LinksGetThePointerThePromptAndTheirColours) {
  TopicFixture f;
  const std::string link = std::string("  see \xE4" "Business names\xE8");
  show(f, {link, "plain", link, link}, "FICA");
  EXPECT_EQ(f.a.doc.activeLink, 1);
  // The pointer stands in column 8, the label one column after its bracket.
  EXPECT_EQ(f.t.text(9, 5, 26), "   \x10 see  Business names  ");
  EXPECT_EQ(f.t.text(25, 9, 36), "Hit <Enter> for more information on ");
  EXPECT_EQ(f.t.text(25, 45, 17), " \x10 Business names");
  // First link white on red, the second yellow on black, the third on blue.
  EXPECT_EQ(f.t.cell(9, 15).fg, 15);
  EXPECT_EQ(f.t.cell(9, 15).bg, 4);
  EXPECT_EQ(f.t.cell(11, 15).fg, 14);
  EXPECT_EQ(f.t.cell(11, 15).bg, 0);
  EXPECT_EQ(f.t.cell(12, 15).bg, 1);
}

TEST(RenderWindow, TheChecklistShowsNoLinksButTheMoreHint) {
  TopicFixture f;
  std::vector<std::string> lines(13, "");
  lines[2] = std::string("see \xE4" "Business names\xE8");
  lines[5] = std::string(71, ' ') + "\\209";  // the current line (windowBottom - 7)
  for (const char* code : {"STAR", "DATA"}) {
    TopicFixture g;
    show(g, lines, code, "CHEK");
    EXPECT_EQ(g.a.doc.activeLink, 0) << code;
    EXPECT_EQ(g.t.text(11, 5, 20), std::string("see \xE4" "Business names\xE8")) << code;
    EXPECT_EQ(g.t.text(14, 5, 10), "  MORE?  \x10") << code;
    EXPECT_EQ(g.t.text(18, 6, 8), "<ENTER> ") << code;
  }
}

TEST(RenderWindow, ATopicOpenedFromAChecklistLineIsDrawnAsATopic) {
  // The command is still the checklist's; the store holds a topic.
  std::vector<std::string> lines(13, "");
  lines[2] = std::string("  see \xE4" "Business names\xE8");
  lines[5] = std::string(71, ' ') + "\\209";
  for (const char* code : {"STAR", "DATA"}) {
    TopicFixture f;
    show(f, lines, code);
    EXPECT_EQ(f.a.doc.activeLink, 3) << code;
    EXPECT_EQ(f.t.text(11, 5, 26), "   \x10 see  Business names  ") << code;
    EXPECT_EQ(f.t.text(25, 45, 17), " \x10 Business names") << code;
    EXPECT_EQ(f.t.text(14, 5, 10), std::string(10, ' ')) << code << ": no MORE? box";
    EXPECT_EQ(f.t.text(18, 5, 10), std::string(10, ' ')) << code;
  }
}

TEST(RenderWindow, TreeLinesInColour) {
  TopicFixture f;
  show(f, {"\xB3 Sole owner", "\xC3\xC4\xC4 Corporation", "no box here"}, "PLAN");
  EXPECT_EQ(f.t.cell(9, 5).bg, 1);
  EXPECT_EQ(f.t.cell(9, 8).fg, 15);   // bright text between the ends
  EXPECT_EQ(f.t.cell(10, 9).fg, 7);   // grey where the line holds a "─"
  EXPECT_EQ(f.t.cell(11, 5).bg, 7);
}

TEST(RenderWindow, ClampsWithABeepAtEitherEnd) {
  TopicFixture f;
  show(f, {"a"}, "FICA");
  f.a.doc.windowTop = -3;
  f.a.doc.windowBottom = 9;
  renderWindow(f.a);
  EXPECT_EQ(f.a.doc.windowTop, 1);
  f.a.doc.windowTop = 60;
  f.a.doc.windowBottom = 72;
  renderWindow(f.a);
  EXPECT_EQ(f.a.doc.windowTop, 40);
  ASSERT_EQ(f.t.backend.tones().size(), 2u);
  EXPECT_EQ(f.t.backend.tones()[0].hz, 450);
  EXPECT_EQ(f.t.backend.tones()[1].hz, 550);
}

}  // namespace
}  // namespace vnt::test

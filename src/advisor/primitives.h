// The drawing routines every screen of the advisor is made of: background,
// title frame, status row and key bar, dialog window, large text window,
// message box, double box, the one-line input field and the scrolling keys.
#pragma once
#include <optional>
#include <string>

namespace vnt {

struct Advisor;

enum class DialogMode { plain, help, configuration };

void paintScreen(Advisor& a, bool colourStep);
void stepBackground(Advisor& a);  // next colour + full repaint (the menu re-entry follows)
void drawTitleFrame(Advisor& a);
void drawEscBar(Advisor& a);
void drawStatusAndKeys(Advisor& a, int itemNumber);
void drawDialogWindow(Advisor& a, DialogMode mode);
void clearDialogText(Advisor& a);
void eraseDialogWindow(Advisor& a);
void showDialogLines(Advisor& a, int n);
void drawLargeWindow(Advisor& a);
// Rows 8-23, columns 1-39 in the background fill: takes away the menu box
// (and the interview's revenue hint box) beside the dialog window.
void paintLeftBackground(Advisor& a);
void drawMessageBox(Advisor& a);
// The last column inside the message box (its text area is columns 14-65).
inline constexpr int messageBoxLastColumn = 65;
void drawDoubleBox(Advisor& a, int top, int left, int innerRows, bool yellow = false);

// The one-line input field. Returns the text typed, or std::nullopt for Esc.
std::optional<std::string> readField(Advisor& a, int row, int col, int width);
// The character as the input field accepts it ("" stays "").
std::string filterKey(const std::string& key);
// Scrolling step for a key: -1, +1, -12, +12, 55 (top), 49 (end); nullopt for
// any other key.
std::optional<int> scrollStep(const std::string& key);

// windowColor for a background colour.
int windowColorFor(int backgroundColor);
// " 9/ 1" form of the screen setting.
std::string formatScreenSetting(int backgroundColor, int textureIndex);

}  // namespace vnt

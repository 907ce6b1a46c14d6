// MenuReturn: how the main menu comes back after a command. Every command
// of every part returns one, so it stands below all of them.
#pragma once

namespace vnt {

// How the menu comes back after a command. The menu itself arranges which
// item is highlighted afterwards; a command leaves MenuState alone.
enum class MenuReturn {
  none,    // nothing was drawn over the menu: keep waiting for a key
  keep,    // full repaint (and store reset), same menu and item (text window closed, colour step)
  reset,   // full repaint, menu 1, the same position number wrapped into its nine items
           // (after another program, F4, F6)
  dialog,  // no repaint: dialog window cleared and erased, menu box redrawn around the item
};

}  // namespace vnt

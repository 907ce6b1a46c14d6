// The settings every program reads from its environment, as --help lists
// them; the README's settings table and the manual pages list the same.
#pragma once

namespace vnt {

// Lines ending in '\n', ready to follow a program's usage text.
const char* settingsHelp();

}  // namespace vnt

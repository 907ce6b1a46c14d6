// The central error handler. Every risky operation sets run.stepCode, and a
// failure (a DosError) is handed here with its error code. handleError shows
// the message the step code calls for and then either returns, which means
// "continue at the operation's resume point", or ends the program by throwing
// ProgramEnd.
#pragma once

namespace vnt {

struct Advisor;

namespace step {
inline constexpr int none = 0, driveTest = 30, configCandidate = 55, printLine = 2060,
                     saveOpen = 3177, saveWrite = 3190, categoryFile = 4117,
                     profileWrite = 4150, topicOpen = 9205, installOpen = 14910,
                     installMkdir = 14925, installWrite = 14930, restart = 14995,
                     configRead = 30210, configWrite = 30975, profileRead = 31410,
                     helpRead = 32735;
}

// Handles a failure with the current run.stepCode. Returns to resume; throws
// ProgramEnd for the fatal end. run.stepCode is 0 afterwards.
void handleError(Advisor& a, int errorCode);

// The fatal end: clears the screen, shows "Non-recoverable error" (when no
// message was shown yet) and throws ProgramEnd.
[[noreturn]] void fatalEnd(Advisor& a, int errorCode);

}  // namespace vnt

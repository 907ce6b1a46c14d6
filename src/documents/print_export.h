// Printing a document page by page and saving it as a plain text file.
#pragma once
#include <string>

namespace vnt {

struct Advisor;

// The line as the printer gets it, or nullopt-like empty + false for a
// screen-only line. topicDocument: the cut rule of topic printouts.
bool convertForPrint(const std::string& line, bool topicDocument, std::string& out);
// The line as a saved text file holds it (false: not written).
bool convertForSave(const std::string& line, bool checklist, std::string& out);

// Generated documents (worksheets, checklist, profile, manual) print from
// documentStart + 1 without the disclaimer; everything else is a topic
// printout.
bool isGeneratedPrintout(const std::string& commandCode);

void printDocument(Advisor& a);
void saveDocumentAsText(Advisor& a);
// How a written text is encoded: code page 437 with CR LF (the program's own
// files, and exports by default) or UTF-8 with LF (exports, VENTORA_TEXT=utf8).
enum class TextEncoding { cp437, utf8 };

// Writes lines documentStart + 1 to documentEnd to the file (replacing it in
// one step); failures are reported by the error handler.
// Writes the bytes as the file in one step (a temporary file renamed over
// it); a failure is reported by the error handler and leaves the old file
// whole. True when the file was written.
bool writeFileReplacing(Advisor& a, const std::string& fileName, const std::string& bytes);
void writeTextFile(Advisor& a, const std::string& fileName, TextEncoding encoding = TextEncoding::cp437);

}  // namespace vnt

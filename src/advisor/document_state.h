// DocumentState: what the document line store holds and how the text viewing
// window shows it (window position, return fields for followed references).
#pragma once
#include <string>

namespace vnt {

struct DocumentState {
  int lastLine = 0;
  int documentStart = 10;
  int documentEnd = 0;
  int windowTop = 5;
  int windowBottom = 17;
  int scrollLimit = 0;
  std::string followMode;  // "", "ON" (reference tail), "XREF" (in-text link)
  int returnLine = 0;
  int pendingReturnLine = 0;
  int linkReturnBottom = 0;
  int activeLink = 0;
  // The reference list the document was built from ("" for a generated
  // document), and the one held for the way back from an in-text link.
  std::string sourceList;
  std::string linkReturnList;

  // Leaving a document to the menu: a later document never opens at a stale
  // position.
  void clearReturns() {
    returnLine = pendingReturnLine = linkReturnBottom = 0;
    followMode.clear();
    linkReturnList.clear();
  }
};

// Store limits of the document line store.
inline constexpr int storeTextLimit = 1550;
inline constexpr int storeWallLimit = 1501;

}  // namespace vnt

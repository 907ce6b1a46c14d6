// The file names a text export may not take: the advisor's own data files and
// the shipped program files, whose copy in the data directory would be read
// in place of the real one.
#pragma once
#include <string_view>

namespace vnt {

// name: a completed DOS file name ("C:\VNT\FIRMINFO.VNT", "A:F122.VNT");
// only the last part counts, in any case, trailing dots and blanks dropped.
// configFileName: the run's configuration file name (CFIG.994).
bool isReservedFileName(std::string_view name, std::string_view configFileName);

}  // namespace vnt

// Entry point of taxmod8 and taxmod9: one source, built once per tax year
// (VENTORA_TAX_YEAR picks the year table). It answers --help and --version,
// runs the batch calculator, and otherwise runs the interactive module with
// the advisor's command tail (C=, D=, S= keys).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host_session.h"
#include "platform/host/settings_help.h"
#include "taxmod/batch.h"
#include "taxmod/program/tax_module.h"
#include "taxmod/year_table.h"

namespace {

const vnt::tax::YearTable& deliverableTable() {
#if VENTORA_TAX_YEAR == 1998
  return vnt::tax::yearTable1998();
#elif VENTORA_TAX_YEAR == 1999
  return vnt::tax::yearTable1999();
#else
#error "VENTORA_TAX_YEAR must be 1998 or 1999"
#endif
}

void usage(std::ostream& os, std::string_view program, int year) {
  os << "Usage: " << program << " [C=Y|N] [D=CODE] [S=STATE NAME]\n"
     << "       " << program << " --batch FILE | --help | --version\n"
     << "  Federal income, corporate and estate tax calculations for tax year " << year << ".\n"
     << "  C=, D=, S=    colour (Y) or monochrome (N) screens, the two-letter state\n"
     << "                code and, last, the state name (as the advisor passes them)\n"
     << "  --batch FILE  read cases from the CSV file FILE (- for standard input) and\n"
     << "                write the computed figures as CSV to standard output\n"
     << "  --help        show this text\n"
     << "  --version     show the program version\n"
     << vnt::settingsHelp() << "See the " << program << "(1) manual page.\n";
}

int runBatch(const std::string& path, const vnt::tax::YearTable& table) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) {
      std::cerr << table.programName << ": cannot read " << path << "\n";
      return 2;
    }
    in = &file;
  }
  vnt::tax::BatchCalculator calc(table);
  std::string out, line;
  std::vector<std::string> messages;
  auto flush = [&] {
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    out.clear();
    for (const std::string& m : messages) std::cerr << m << '\n';
    messages.clear();
  };
  while (std::getline(*in, line)) {
    calc.addLine(line, out, messages);
    if (out.size() > (1u << 16) || !messages.empty()) flush();
  }
  calc.finish(out, messages);
  flush();
  std::cout.flush();
  return calc.anyRefused() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const vnt::tax::YearTable& table = deliverableTable();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty()) {
    if (args[0] == "--help" || args[0] == "-h") {
      usage(std::cout, table.programName, table.taxYear);
      return 0;
    }
    if (args[0] == "--version") {
      std::cout << table.programName << " (VENTORA) " << VENTORA_VERSION << "\n";
      return 0;
    }
    if (args[0] == "--batch") {
      if (args.size() != 2) {
        usage(std::cerr, table.programName, table.taxYear);
        return 2;
      }
      return runBatch(args[1], table);
    }
  }
  // The command tail's keys (C=, D=, S=) are words; a dash before the state
  // name starts an option, and no other option is known.
  for (const std::string& arg : args) {
    if (arg.rfind("S=", 0) == 0) break;
    if (arg.size() > 1 && arg[0] == '-') {
      std::cerr << table.programName << ": unknown option '" << arg << "'\n";
      usage(std::cerr, table.programName, table.taxYear);
      return 2;
    }
  }
  // Any other command tail is the advisor's (C=, D=, S= keys) for the screens.
  return vnt::runInHostSession(argc, argv, std::string(table.programName), [&table](vnt::Platform& platform) {
    vnt::tax::runTaxModule(platform, table);
    return 0;
  });
}

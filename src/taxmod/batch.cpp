// The batch flow: the header row names the columns, every later row is read,
// computed and written, and a row that cannot be computed is reported on its
// own while the others go on. The entry dialogs the computation would open
// are answered from the row.
#include "taxmod/batch.h"

#include <charconv>

#include "taxmod/batch_number.h"
#include "taxmod/batch_row.h"
#include "taxmod/corporate_tax.h"
#include "taxmod/estate_tax.h"
#include "taxmod/income_tax.h"

namespace vnt::tax {
namespace {

constexpr std::string_view header =
    "id,kind,i019,i048,i096,i097,i098,i099,i100,i101,i102,i103,i104,i105,i106,i107,i108,"
    "i109,i110,i111,i112,i113,i114,i115,i116,i117,i118,i119,i120,i121,tmt,amt_base,"
    "tax,i178,i179,i180,trust,tax_no_trust,tax_with_trust";

constexpr int individualFields = 30;  // i019 to amt_base
constexpr int coupleFields = 6;       // i178 to tax_with_trust

// The record is the row as given: nothing is missing that a dialog could add,
// except a pension answer the IRA deduction cannot do without.
class RowDialogs final : public EntryDialogs {
 public:
  RowDialogs(const BatchRow& row, int pensionColumn) : row_(row), pensionColumn_(pensionColumn) {}
  void askExemptions(TaxRecord&) override {}
  void clearDialogArea() override {}
  void askAgeAndBlindness(TaxRecord& r) override { r.ageBlindAsked = true; }
  void askMedicalInsurance(TaxRecord&) override {}
  void askPensionParticipation(TaxRecord& r) override {
    if (row_.pensionGiven == pensionNobody) {
      // Keogh or SEP deductions made the computation ask again. Without a
      // spouse every answer gives the same figures (the only participant can
      // be the taxpayer), so the answer is the one the deductions imply; on a
      // joint return it decides whose phase-out applies and cannot be guessed.
      if (!r.joint()) {
        r.item(47) = pensionTaxpayer;
        return;
      }
      throw RowRefused(pensionColumn_,
                       "-1 (nobody participates) does not stand with Keogh or SEP deductions "
                       "(i021) on a joint return: answer 1, 2 or 3");
    }
    throw RowRefused(pensionColumn_,
                     "pension plan participation is needed for IRA contributions: -1 nobody, "
                     "1 taxpayer, 2 spouse only, 3 both");
  }
  void askOtherInvestmentIncome(TaxRecord&) override {}

 private:
  const BatchRow& row_;
  int pensionColumn_;
};

void appendNumber(std::string& out, long long v) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void appendEmpty(std::string& out, int count) { out.append(static_cast<std::size_t>(count), ','); }

std::string rowLabel(int line, const std::string& id) {
  std::string s = "row " + std::to_string(line);
  if (!id.empty()) s += " (id " + csvField(id) + ")";
  return s;
}

}  // namespace

struct BatchCalculator::Header {
  std::vector<Column> columns;
  int pensionColumn = -1;
  BatchRow row;  // reused from row to row
};

BatchCalculator::BatchCalculator(const YearTable& table) : table_(table) {}

BatchCalculator::~BatchCalculator() { delete header_; }

std::string_view BatchCalculator::outputHeader() { return header; }

void BatchCalculator::startOutput(std::string& out) {
  if (outputStarted_) return;
  outputStarted_ = true;
  out.append(header);
  out.push_back('\n');
}

void BatchCalculator::addLine(std::string_view line, std::string& out,
                              std::vector<std::string>& messages) {
  startOutput(out);
  ++lineNumber_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!csv_.open() && trimBlanks(line).empty()) return;
  switch (csv_.addLine(line, lineNumber_)) {
    case CsvRecords::State::needMore: return;
    case CsvRecords::State::malformed:
      refused_ = true;
      messages.push_back("row " + std::to_string(lineNumber_) + ": malformed row: " +
                         csv_.problem());
      if (!header_ && !headerBad_) {
        headerBad_ = true;
        messages.push_back("no rows computed: the header row cannot be read");
      }
      return;
    case CsvRecords::State::complete: break;
  }
  if (!header_ && !headerBad_) {
    takeHeader(messages);
    return;
  }
  takeRow(out, messages);
}

void BatchCalculator::takeHeader(std::vector<std::string>& messages) {
  auto h = std::make_unique<Header>();
  bool bad = false;
  for (std::size_t j = 0; j < csv_.fieldCount(); ++j) {
    Column c;
    std::string why;
    const std::string label = "row " + std::to_string(csv_.startLine()) + ", column " +
                              std::to_string(j + 1) + " (" +
                              std::string(trimBlanks(csv_.fields()[j])) + "): ";
    if (!columnByName(csv_.fields()[j], c, why)) {
      messages.push_back(label + why);
      bad = true;
      continue;
    }
    for (const Column& seen : h->columns)
      if (seen.name == c.name) {
        messages.push_back(label + "the column is named twice");
        bad = true;
      }
    h->columns.push_back(c);
  }
  if (bad) {
    refused_ = true;
    headerBad_ = true;
    messages.push_back("no rows computed: the header must name only known columns, each once");
    return;
  }
  h->pensionColumn = columnOfItem(h->columns, 47);
  header_ = h.release();
}

void BatchCalculator::takeRow(std::string& out, std::vector<std::string>& messages) {
  if (headerBad_) {
    refused_ = true;
    return;
  }
  const int line = csv_.startLine();
  const std::vector<Column>& columns = header_->columns;
  if (csv_.fieldCount() != columns.size()) {
    refused_ = true;
    messages.push_back("row " + std::to_string(line) + ": malformed row: " +
                       std::to_string(csv_.fieldCount()) + " fields, the header has " +
                       std::to_string(columns.size()));
    return;
  }
  BatchRow& row = header_->row;
  std::string& o = row_;
  o.clear();
  try {
    readRow(columns, csv_.fields(), table_, row);
    switch (row.kind) {
      case RowKind::individual: {
        RowDialogs dialogs(row, header_->pensionColumn);
        computeIncomeTax(row.record, table_, dialogs);
        const TaxRecord& r = row.record;
        o.append(csvField(row.id)).append(",individual,");
        appendNumber(o, r.item(19));
        o.push_back(',');
        appendNumber(o, r.item(48));
        for (int item = 96; item <= 121; ++item) {
          o.push_back(',');
          appendNumber(o, r.item(item));
        }
        o.push_back(',');
        appendNumber(o, dollars(r.figures.tentativeMinimumTax));
        o.push_back(',');
        appendNumber(o, dollars(r.figures.amtBase));
        appendEmpty(o, 1 + coupleFields);
        break;
      }
      case RowKind::corporate: {
        o.append(csvField(row.id)).append(",corporate");
        appendEmpty(o, individualFields + 1);
        appendNumber(o, corporateTax(row.corporateIncome, row.personalService));
        appendEmpty(o, coupleFields);
        break;
      }
      case RowKind::estate: {
        o.append(csvField(row.id)).append(",estate");
        appendEmpty(o, individualFields + 1);
        if (row.estateMode == 1) {
          appendNumber(o, dollars(estateTax(row.record.item(175), table_.taxYear, table_)));
          appendEmpty(o, coupleFields);
        } else {
          const EstateProjection p =
              projectEstates(row.record, row.firstDeath, row.secondDeath, table_);
          for (Amount v : {row.record.item(178), row.record.item(179), row.record.item(180),
                           p.trustAmount, p.taxNoTrust, p.taxWithTrust}) {
            o.push_back(',');
            appendNumber(o, v);
          }
        }
        break;
      }
    }
  } catch (const RowRefused& e) {
    refused_ = true;
    std::string text = rowLabel(line, row.id);
    if (e.column() >= 0)
      text += ", column " + std::to_string(e.column() + 1) + " (" + columns[e.column()].name + ")";
    messages.push_back(text + ": " + e.what());
    return;
  } catch (const TaxExecutionError& e) {
    refused_ = true;
    messages.push_back(rowLabel(line, row.id) + ": execution error (" + e.what() +
                       "): row refused");
    return;
  }
  o.push_back('\n');
  out.append(o);
  ++computed_;
}

void BatchCalculator::finish(std::string& out, std::vector<std::string>& messages) {
  startOutput(out);
  if (csv_.open()) {
    refused_ = true;
    messages.push_back("row " + std::to_string(csv_.startLine()) +
                       ": malformed row: a quoted field is not closed");
    csv_.reset();
  }
  if (!header_ && !headerBad_) {
    refused_ = true;
    messages.push_back("row 1: the header row is missing");
  }
}

BatchResult runBatch(std::string_view input, const YearTable& table) {
  BatchCalculator calc(table);
  BatchResult result;
  while (!input.empty()) {
    const std::size_t nl = input.find('\n');
    const std::string_view line = input.substr(0, nl);
    calc.addLine(line, result.output, result.messages);
    if (nl == std::string_view::npos) break;
    input.remove_prefix(nl + 1);
  }
  calc.finish(result.output, result.messages);
  result.exitStatus = calc.anyRefused() ? 1 : 0;
  return result;
}

}  // namespace vnt::tax

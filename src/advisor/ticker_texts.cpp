// The ticker's built-in message blocks and the table of the minutes that show
// them. Quotations are from public-domain works and speeches, with their
// sources; the two tax notes give 1998-99 federal figures.
#include "advisor/ticker_texts.h"

#include <array>

namespace vnt::texts {
namespace {

using Block = std::vector<std::string>;

// Each block is a few short lines; the ticker joins them with blanks and
// scrolls them across row 1, so a line break here is only a blank there.
const std::array<Block, 17> kQuotations = {{
    // 1
    {"\"In this world nothing can be said to be certain,",
     "except death and taxes.\"",
     "-- Benjamin Franklin, letter to Jean-Baptiste Le Roy, 1789"},
    // 2
    {"\"Taxes are what we pay for civilized society.\"",
     "-- Justice Oliver Wendell Holmes, Jr., dissenting, U.S. Supreme Court, 1927"},
    // 3
    {"\"...the power to tax involves the power to destroy...\"",
     "-- Chief Justice John Marshall, McCulloch v. Maryland, 1819"},
    // 4
    {"\"The art of taxation consists in so plucking the goose",
     "as to obtain the largest possible amount of feathers",
     "with the smallest possible amount of hissing.\"",
     "-- attributed to Jean-Baptiste Colbert, finance minister of Louis XIV"},
    // 5
    {"\"To tax and to please, no more than to love and to be wise,",
     "is not given to men.\"",
     "-- Edmund Burke, speech on American taxation, 1774"},
    // 6
    {"\"There is no art which one government sooner learns of another",
     "than that of draining money from the pockets of the people.\"",
     "-- Adam Smith, The Wealth of Nations, 1776"},
    // 7
    {"\"Beware of little expenses; a small leak will sink a great ship.\"",
     "-- Benjamin Franklin, The Way to Wealth, 1758"},
    // 8
    {"\"The first thing we do, let's kill all the lawyers.\"",
     "-- Dick the Butcher in Shakespeare's Henry VI, Part 2"},
    // 9
    {"LAWYER, n. One skilled in circumvention of the law.",
     "-- Ambrose Bierce, The Devil's Dictionary, 1911"},
    // 10
    {"\"Discourage litigation. Persuade your neighbors to compromise",
     "whenever you can. Point out to them how the nominal winner",
     "is often a real loser -- in fees, expenses, and waste of time.\"",
     "-- Abraham Lincoln, notes for a law lecture, about 1850"},
    // 11
    {"\"October. This is one of the peculiarly dangerous months",
     "to speculate in stocks in. The others are July, January,",
     "September, April, November, May, March, June, December,",
     "August, and February.\"",
     "-- Mark Twain, Pudd'nhead Wilson, 1894"},
    // 12
    {"\"Annual income twenty pounds, annual expenditure nineteen",
     "nineteen and six, result happiness. Annual income twenty pounds,",
     "annual expenditure twenty pounds ought and six, result misery.\"",
     "-- Mr. Micawber in Charles Dickens' David Copperfield, 1850"},
    // 13
    {"\"No man's life, liberty, or property are safe",
     "while the Legislature is in session.\"",
     "-- Gideon J. Tucker, Surrogate of New York, 1866"},
    // 14
    {"\"Never spend your money before you have it.\"",
     "-- Thomas Jefferson, canons for practical life, 1825"},
    // 15
    {"\"People of the same trade seldom meet together, even for",
     "merriment and diversion, but the conversation ends in a",
     "conspiracy against the public, or in some contrivance",
     "to raise prices.\"",
     "-- Adam Smith, The Wealth of Nations, 1776"},
    // 16
    {"\"It could probably be shown by facts and figures that there",
     "is no distinctly native American criminal class except Congress.\"",
     "-- Mark Twain, Following the Equator, 1897"},
    // 17
    {"\"There are few ways in which a man can be more innocently",
     "employed than in getting money.\"",
     "-- Samuel Johnson, in Boswell's Life of Johnson"},
}};

const std::array<Block, 2> kTaxNotes = {{
    // 1: the 1999 figure from the Social Security Administration's notice
    // of October 1998; 1998 was the year before.
    {"POP QUIZ: Up to what amount of 1999 wages is social security tax due?",
     "ANSWER: $72,600 (it was $68,400 in 1998).",
     "The 6.2% social security tax stops there;",
     "the 1.45% Medicare tax has no wage limit."},
    // 2: the IRS put off its cut to 31 cents until April 1, 1999.
    {"POP QUIZ: What is the IRS standard mileage rate for business driving?",
     "ANSWER: 32.5 cents a mile for 1998 and for 1999 miles driven",
     "before April 1; 31 cents a mile from April 1, 1999."},
}};

const std::array<Block, 10> kMaxims = {{
    {"THE FIRST LAW OF BUSINESS SURVIVAL:",
     "\"Cash, not profit, pays the bills -- watch your cash every week.\""},
    {"THE SECOND LAW OF BUSINESS SURVIVAL:",
     "\"Never sign a contract, lease or guarantee you have not read and understood.\""},
    {"THE THIRD LAW OF BUSINESS SURVIVAL:",
     "\"Keep your business money and your personal money in separate accounts.\""},
    {"THE FOURTH LAW OF BUSINESS SURVIVAL:",
     "\"Pay over the taxes you withhold on time, for they are held in trust and never yours to spend.\""},
    {"THE FIFTH LAW OF BUSINESS SURVIVAL:",
     "\"Know your customers better than your competitors do.\""},
    {"THE SIXTH LAW OF BUSINESS SURVIVAL:",
     "\"Get every important promise in writing.\""},
    {"THE SEVENTH LAW OF BUSINESS SURVIVAL:",
     "\"Start with more capital than you think you need, because everything costs more and takes longer.\""},
    {"THE EIGHTH LAW OF BUSINESS SURVIVAL:",
     "\"A sale is not finished until the money is collected.\""},
    {"THE NINTH LAW OF BUSINESS SURVIVAL:",
     "\"Hire carefully and check references, because a bad hire costs more than an empty desk.\""},
    {"THE TENTH LAW OF BUSINESS SURVIVAL:",
     "\"Good advice costs money, but bad advice costs more.\""},
}};

// The minutes of the hour at which each block is shown; a minute not listed
// shows nothing.
struct Showing {
  std::vector<int> minutes;
  const Block* block;
};

const std::vector<Showing> kSchedule = {
    {{3, 56}, &kQuotations[0]},
    {{5, 45}, &kQuotations[1]},
    {{6}, &kQuotations[2]},
    {{13}, &kQuotations[3]},
    {{14}, &kQuotations[4]},
    {{15}, &kQuotations[5]},
    {{16, 21, 43, 49, 51, 55, 58}, &kQuotations[6]},
    {{17}, &kQuotations[7]},
    {{18}, &kQuotations[8]},
    {{19}, &kTaxNotes[0]},
    {{22}, &kQuotations[9]},
    {{23}, &kQuotations[10]},
    {{24}, &kQuotations[11]},
    {{25}, &kQuotations[12]},
    {{26}, &kQuotations[13]},
    {{27}, &kQuotations[14]},
    {{28, 52, 53}, &kQuotations[15]},
    {{30}, &kTaxNotes[1]},
    {{31}, &kMaxims[0]},
    {{32}, &kMaxims[1]},
    {{33}, &kMaxims[2]},
    {{34}, &kMaxims[3]},
    {{35}, &kMaxims[4]},
    {{36}, &kMaxims[5]},
    {{37}, &kMaxims[6]},
    {{38}, &kMaxims[7]},
    {{39}, &kMaxims[8]},
    {{40}, &kMaxims[9]},
    {{42}, &kQuotations[16]},
};

const Block kNothing;

}  // namespace

const std::vector<std::string>& tickerBlock(int minute) {
  // Built on first use from the schedule, so each minute is one look-up.
  static const std::array<const Block*, 60> byMinute = [] {
    std::array<const Block*, 60> table{};
    table.fill(&kNothing);
    for (const Showing& s : kSchedule)
      for (int m : s.minutes) table[static_cast<std::size_t>(m)] = s.block;
    return table;
  }();
  if (minute < 0 || minute >= 60) return kNothing;
  return *byMinute[static_cast<std::size_t>(minute)];
}

}  // namespace vnt::texts

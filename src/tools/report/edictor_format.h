// The report as a wordlist that EDICTOR and LingPy open: one row per word
// (none for a missing word), the words of a pair in one cognate set when the
// second pass judges them related, with their second-pass alignment; a word
// judged not related is aligned with nothing but its own letters.
#pragma once
#include <string>

#include "tools/report/cognates.h"
#include "tools/report/report_record.h"

namespace varlune {

// Columns ID, DOCULECT (each list's label), CONCEPT, FORM, TOKENS (the
// letters, spaced), COGID, ALIGNMENT, RELATEDNESS. CONCEPT is the concept
// name of the experts' file where it gives one, else the pair number. In
// ALIGNMENT a gap is "-" and so a letter "-" is written "\-"; in TOKENS it is
// "-" as any other letter. `judgements` may be null.
void appendEdictor(std::string& out, const ReportData& report,
                   const ExpertJudgements* judgements);

}  // namespace varlune

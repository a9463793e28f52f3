// The report as a wordlist that EDICTOR and LingPy open: one row per word,
// the words of a pair in one cognate set when the second pass judges them
// related, with their second-pass alignment.
#pragma once
#include <string>

#include "tools/report/cognates.h"
#include "tools/report/report_record.h"

namespace varlune {

// Columns ID, DOCULECT, CONCEPT, FORM, TOKENS, COGID, ALIGNMENT,
// RELATEDNESS, after "#" lines naming the files, the minimum match and the
// pass. CONCEPT is the concept name of the experts' file where it gives
// one, else the pair number. `judgements` may be null.
void appendEdictor(std::string& out, const ReportData& report,
                   const ExpertJudgements* judgements);

}  // namespace varlune

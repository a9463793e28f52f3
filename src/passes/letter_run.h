// A prepared run of two lists given as their letters (wordlists/letter_list.h):
// one code per given letter, learnt into the run's alphabet in list order,
// the tables at the size they need. Everything after the preparation (the
// passes, the alignment, the browser) reads the run as any other.
#pragma once
#include "passes/prepared_run.h"
#include "text/stop.h"
#include "wordlists/letter_list.h"

namespace varlune {

// The run's file names are the names its stops give, which the caller may
// set first. Stops with 203 when the lists hold more different letters than
// a table can take.
bool prepareRunFromLetterLists(LetterList firstList, LetterList secondList, PreparedRun& run,
                               Stop& stop);

}  // namespace varlune

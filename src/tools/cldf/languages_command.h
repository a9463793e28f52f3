// The languages of a dataset as a table: ID, name, Glottocode, the number of
// forms and the number of concepts with a form.
#pragma once
#include <string>

#include "cldf/dataset.h"

namespace varlune {

// TSV with a header line; a form counts when its Form is not empty.
std::string languagesTable(const Dataset& dataset);

}  // namespace varlune

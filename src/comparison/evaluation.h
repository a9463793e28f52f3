// Models measured against a dataset's expert cognate sets, over every two of
// its languages: per model, pairwise precision, recall and F1 at the model's
// rule, the ROC AUC of its score pooled over all word pairs and its mean
// over the language pairs, how well the language distances it gives
// (models/language_distance.h) correlate with the experts' (1 - cognate /
// judged), and
// the share of word pairs it judges related between languages whose experts
// share under 2% cognates. Where the dataset marks borrowings (a Loan column
// that marks some form), the same
// figures with the word pairs that hold one left out before judging, so
// that nothing is learnt from them either.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "comparison/language_pair.h"
#include "comparison/language_pair_threads.h"
#include "models/measures.h"
#include "models/model.h"

namespace varlune {

// Language pairs whose experts' cognates are fewer than this share of their
// judged meanings count as unrelated.
constexpr double unrelatedCognateShare = 0.02;

// One model's figures over all language pairs; NaN where there is nothing
// to measure.
struct ModelFigures {
  std::string model;         // its name, with " without loans" for those rows
  AgreementCounts counts;    // word pairs with a known judgement
  double precision = 0;
  double recall = 0;
  double f1 = 0;
  double rocAuc = 0;         // pooled over every judged word pair
  double meanRocAuc = 0;     // over the language pairs that have both kinds
  double pearson = 0;        // language distances against the experts'
  double spearman = 0;
  double unrelatedRelatedShare = 0;
};

// One language pair under one model.
struct ModelPairFigures {
  int related = 0;            // word pairs judged related
  double distance = 0;        // the model's (models/language_distance.h); NaN
                              // without a meaning
  double languagePValue = 0;  // the model's p for the two languages, or NaN
  double languagePValueWithoutLoans = 0;  // the same without borrowings, or NaN
  double rocAuc = 0;          // over this pair's judged word pairs, or NaN
};

struct LanguagePairFigures {
  std::uint32_t first = 0;   // dataset language indices
  std::uint32_t second = 0;
  int sharedMeanings = 0;
  int judgedMeanings = 0;    // both forms judged by the experts
  int cognatePairs = 0;      // ... and in one cognate set
  double expertDistance = 0; // 1 - cognate / judged; NaN without a judgement
  std::vector<ModelPairFigures> models;  // per model, in the order asked
  std::string error;         // not empty: the pair could not be judged
};

struct Evaluation {
  // One row per model, then (when the dataset marks borrowings) one per
  // model without the borrowed word pairs.
  std::vector<ModelFigures> models;
  std::vector<LanguagePairFigures> pairs;  // with borrowings, in table order
};

// REQUIRES: `judged` made by judgeLanguagePairs over `languages` with
// `models`; `withoutLoans` the same without borrowings, or empty.
Evaluation evaluationOf(const std::vector<ComparedLanguage>& languages,
                        const std::vector<ModelSettings>& models,
                        const std::vector<JudgedLanguagePair>& judged,
                        const std::vector<JudgedLanguagePair>& withoutLoans);

// Every language of the dataset judged on `threadCount` threads by each
// model and measured.
Evaluation evaluateModels(const Dataset& dataset, FormColumn column,
                          const std::vector<ModelSettings>& models, int threadCount);

}  // namespace varlune

/*
 * Measures models' judgements of word pairs against expert cognate judgements. Each language pair
 * under each model is reduced to one tally, and two views are computed from such tallies: a row
 * per model over the language pairs, and a row per language pair with each model's figures. What
 * cannot be measured travels as NaN, so it has to be filtered out before a sum or a correlation. A
 * second judging without borrowed word pairs, when there is one, adds further model rows and one
 * more p-value to the pair rows.
 */
#include "comparison/evaluation.h"

#include <cmath>
#include <limits>

namespace varlune {

namespace {

constexpr double notAvailable = std::numeric_limits<double>::quiet_NaN();

// What the figures of one language pair count, under one model, over the
// word pairs taken.
struct PairTally {
  // Counts word pairs with or without an expert judgement, as related does; judged and cognate
  // cover just those the experts decided. So related may exceed judged.
  int shared = 0;
  int judged = 0;
  int cognate = 0;
  int related = 0;
  double distance = notAvailable;  // the model's distance of the languages
  AgreementCounts counts;
  std::vector<RankedCase> ranked;  // the judged word pairs by score
};

// A pair with an error, or without verdicts for this model, gives zero counts and a NaN distance,
// which the callers then pass over or report as not available.
PairTally tallyOf(const JudgedLanguagePair& pair, std::size_t model) {
  PairTally tally;
  if (!pair.error.empty() || model >= pair.verdicts.size()) return tally;
  const std::vector<WordPairVerdict>& verdicts = pair.verdicts[model].pairs;
  if (!verdicts.empty()) tally.distance = pair.verdicts[model].languageDistance;
  // Expert entries and verdicts belong together by position; the loop ends with the shorter list.
  for (std::size_t k = 0; k < pair.words.experts.size() && k < verdicts.size(); ++k) {
    const ExpertPair& expert = pair.words.experts[k];
    ++tally.shared;
    tally.related += verdicts[k].related;
    // The pair has already been counted in shared and related; without an expert answer it can't
    // be scored as right or wrong.
    if (expert.verdict == CognateVerdict::unknown) continue;
    const bool cognate = expert.verdict == CognateVerdict::yes;
    ++tally.judged;
    tally.cognate += cognate;
    countAgreement(tally.counts, verdicts[k].related, cognate);
    tally.ranked.push_back({verdicts[k].score, cognate});
  }
  return tally;
}

// An empty whole gives NaN rather than 0, which would read as a measured share of nothing.
double shareOf(int part, int whole) {
  return whole > 0 ? static_cast<double>(part) / whole : notAvailable;
}

// With 3 cognates among 12 judged meanings this is 1 - 0.25 = 0.75.
double expertDistanceOf(const PairTally& tally) {
  return tally.judged > 0 ? 1 - shareOf(tally.cognate, tally.judged) : notAvailable;
}

// Precision, recall and F1 come from agreement counts summed over the language pairs, so a pair
// with many judged words weighs more. The mean ROC AUC instead gives each language pair that has
// one the same weight.
ModelFigures figuresOf(const std::string& name, const std::vector<JudgedLanguagePair>& judged,
                       std::size_t model) {
  ModelFigures figures;
  figures.model = name;
  std::vector<RankedCase> pooled;
  std::vector<double> modelDistances;
  std::vector<double> expertDistances;
  double aucSum = 0;
  int aucPairs = 0;
  int unrelatedShared = 0;
  int unrelatedRelated = 0;
  for (const JudgedLanguagePair& pair : judged) {
    PairTally tally = tallyOf(pair, model);
    addAgreement(figures.counts, tally.counts);
    pooled.insert(pooled.end(), tally.ranked.begin(), tally.ranked.end());
    const double pairAuc = rocAucOf(tally.ranked);
    // One NaN would turn the whole sum into NaN. A pair passed over here still has its cases in
    // the pooled ranking.
    if (!std::isnan(pairAuc)) {
      aucSum += pairAuc;
      ++aucPairs;
    }
    const double expert = expertDistanceOf(tally);
    const double distance = tally.distance;
    // Both lists grow together or not at all, so that equal positions in them stay the same
    // language pair for the correlations.
    if (!std::isnan(expert) && !std::isnan(distance)) {
      expertDistances.push_back(expert);
      modelDistances.push_back(distance);
    }
    // The comparison is strict: 1 cognate in 50 judged is exactly the limit and doesn't count as
    // unrelated, while 1 in 51 does. The sums then take all shared word pairs of such languages,
    // not just the judged ones.
    if (tally.judged > 0 && shareOf(tally.cognate, tally.judged) < unrelatedCognateShare) {
      unrelatedShared += tally.shared;
      unrelatedRelated += tally.related;
    }
  }
  figures.precision = precisionOf(figures.counts);
  figures.recall = recallOf(figures.counts);
  figures.f1 = f1Of(figures.counts);
  figures.rocAuc = rocAucOf(pooled);
  figures.meanRocAuc = aucPairs > 0 ? aucSum / aucPairs : notAvailable;
  figures.pearson = pearsonOf(modelDistances, expertDistances);
  figures.spearman = spearmanOf(modelDistances, expertDistances);
  figures.unrelatedRelatedShare = shareOf(unrelatedRelated, unrelatedShared);
  return figures;
}

// NaN when the pair has no verdict for this model, since a p-value of 0 would look like the
// strongest evidence.
double languagePValueOf(const JudgedLanguagePair& pair, std::size_t model) {
  return model < pair.verdicts.size() ? pair.verdicts[model].languagePValue : notAvailable;
}

LanguagePairFigures pairFiguresOf(const std::vector<ComparedLanguage>& languages,
                                  const JudgedLanguagePair& pair,
                                  const JudgedLanguagePair* withoutLoans, std::size_t models) {
  LanguagePairFigures figures;
  figures.first = languages[pair.first].language;
  figures.second = languages[pair.second].language;
  figures.error = pair.error;
  for (std::size_t model = 0; model < models; ++model) {
    PairTally tally = tallyOf(pair, model);
    // These figures don't depend on which model is asked, so they are taken once. The shared
    // meanings come from the word list itself and are filled in even for a pair with an error,
    // whose judged count is 0 and expert distance NaN.
    if (model == 0) {
      figures.sharedMeanings = static_cast<int>(pair.words.concepts.size());
      figures.judgedMeanings = tally.judged;
      figures.cognatePairs = tally.cognate;
      figures.expertDistance = expertDistanceOf(tally);
    }
    ModelPairFigures modelFigures;
    modelFigures.related = tally.related;
    modelFigures.distance = tally.distance;
    modelFigures.languagePValue = languagePValueOf(pair, model);
    modelFigures.languagePValueWithoutLoans =
        withoutLoans != nullptr ? languagePValueOf(*withoutLoans, model) : notAvailable;
    modelFigures.rocAuc = rocAucOf(tally.ranked);
    figures.models.push_back(modelFigures);
  }
  return figures;
}

}  // namespace

// Rows without loans follow all the plain rows in the same model order: with two models, rows 0
// and 1 are plain and rows 2 and 3 without loans.
Evaluation evaluationOf(const std::vector<ComparedLanguage>& languages,
                        const std::vector<ModelSettings>& models,
                        const std::vector<JudgedLanguagePair>& judged,
                        const std::vector<JudgedLanguagePair>& withoutLoans) {
  Evaluation evaluation;
  for (std::size_t model = 0; model < models.size(); ++model)
    evaluation.models.push_back(figuresOf(modelLabel(models[model]), judged, model));
  if (!withoutLoans.empty()) {
    for (std::size_t model = 0; model < models.size(); ++model) {
      evaluation.models.push_back(
          figuresOf(modelLabel(models[model]) + " without loans", withoutLoans, model));
    }
  }
  for (std::size_t pair = 0; pair < judged.size(); ++pair) {
    // The two judgings are matched by position, so both must list the language pairs in the same
    // order.
    const JudgedLanguagePair* without = pair < withoutLoans.size() ? &withoutLoans[pair] : nullptr;
    evaluation.pairs.push_back(pairFiguresOf(languages, judged[pair], without, models.size()));
  }
  return evaluation;
}

Evaluation evaluateModels(const Dataset& dataset, FormColumn column,
                          const std::vector<ModelSettings>& models, int threadCount) {
  std::vector<ComparedLanguage> languages;
  languages.reserve(dataset.languages.size());
  // One entry per dataset language in dataset order, so a position in this list is also the
  // language's index in the dataset.
  for (std::uint32_t language = 0; language < dataset.languages.size(); ++language)
    languages.push_back(comparedLanguageOf(dataset, language, column));
  const std::vector<JudgedLanguagePair> judged =
      judgeLanguagePairs(dataset, languages, models, threadCount);
  std::vector<JudgedLanguagePair> withoutLoans;
  // The pairs are judged again rather than filtered afterwards. When no form is marked the list
  // stays empty, which leaves out the extra rows and makes the p-values without loans NaN.
  if (marksBorrowings(dataset))
    withoutLoans = judgeLanguagePairs(dataset, languages, models, threadCount, true);
  return evaluationOf(languages, models, judged, withoutLoans);
}

}  // namespace varlune

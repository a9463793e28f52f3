/*
 * Compares two languages of a dataset over the meanings they share and counts the verdicts. Each
 * language is prepared once by matrixLanguagesOf, which also learns the letters of its words into
 * an alphabet common to all the languages, the book. For the program model compareLanguagePair
 * then assembles a pair's run from those known words; where that cannot be done, and for the other
 * models, it builds the run from the dataset. The MatrixPairWork passed in is scratch space
 * overwritten from pair to pair, so calls running at the same time each need their own.
 */
#include "tools/cldf/matrix_pair.h"

#include <cmath>
#include <utility>

#include "comparison/language_pair.h"
#include "text/lines.h"
#include "tools/cldf/lists_command.h"
#include "wordlists/builder.h"
#include "wordlists/letter_list.h"

namespace varlune {

namespace {

// Under program a pair's verdict is one of the sentence's three cases.
void countVerdict(LanguagePairCounts& counts, int relatedness) {
  switch (verdictKindOf(relatedness)) {
    case VerdictKind::related: ++counts.related; break;
    case VerdictKind::notRelated: ++counts.notRelated; break;
    case VerdictKind::unsure: ++counts.unsure; break;
  }
}

// Under another model a pair is related by the model's rule, or not.
void countModelVerdicts(LanguagePairCounts& counts, const LanguagePairVerdicts& verdicts) {
  // These models have no middle case, so `unsure` stays 0.
  for (const WordPairVerdict& verdict : verdicts.pairs)
    ++(verdict.related ? counts.related : counts.notRelated);
}

void countExperts(LanguagePairCounts& counts, const Dataset& dataset,
                  const MatrixLanguage& first, const MatrixLanguage& second,
                  const std::vector<std::uint32_t>& concepts) {
  for (std::uint32_t meaning : concepts) {
    const CognateVerdict verdict = cognateVerdict(dataset, first.words, second.words, meaning);
    // A meaning the experts leave open counts neither for nor against. Of 5 shared meanings with 1
    // unknown and 2 cognate, judgedMeanings becomes 4 and cognatePairs 2.
    if (verdict == CognateVerdict::unknown) continue;
    ++counts.judgedMeanings;
    if (verdict == CognateVerdict::yes) ++counts.cognatePairs;
  }
}

ListLines listLinesOf(const MatrixLanguage& language,
                      const std::vector<std::uint32_t>& concepts) {
  ListLines lines;
  lines.fileName = language.listFileName;
  lines.title = language.listTitle;
  lines.words.reserve(concepts.size());
  // One line per concept in the order given, so two languages listed over the same concepts have
  // the same meaning on the same line.
  for (std::uint32_t meaning : concepts)
    lines.words.push_back(listWordLine(language.words.words[meaning]));
  return lines;
}

ComparedLanguage comparedOf(const MatrixLanguage& language) {
  return {language.words.language, language.column, language.words};
}

std::string stopText(const Stop& stop) {
  return "error " + std::to_string(stop.errorNumber) + " at " + stop.place;
}

bool isFileLine(std::string_view line) { return lineContentLength(line) == line.size(); }

// Each word built as a list of its own line alone would build it (the
// same title, so the same encoding), its letters learnt into the book.
void knowWords(MatrixLanguage& language, const std::shared_ptr<Alphabet>& book) {
  // Filled aside and moved into the language only at the end. An early return thus leaves the
  // language without known words, and prepareKnownRun declines every pair it is in.
  KnownWords known;
  known.book = book;
  const std::string& title = language.name;
  if (!isValidUtf8(title) || !isFileLine(title)) return;
  const std::vector<std::string>& words = language.words.words;
  known.letterStarts.reserve(words.size() + 1);
  known.textStarts.reserve(words.size() + 1);
  // Word c owns the entries from starts[c] up to starts[c + 1], hence one start more than there
  // are words. Words of 2, 0 and 3 letters give the letter starts 0, 2, 2, 5.
  known.letterStarts.push_back(0);
  known.textStarts.push_back(0);
  std::vector<std::string> line(1);
  WordList one;
  ListLetters letters;
  Stop stop;
  for (const std::string& word : words) {
    if (!word.empty()) {
      line[0] = listWordLine(word);
      // One word that fails gives up the whole language, since a pair may ask for any of its
      // meanings. The encoding must be UTF-8 because decodeKnownList marks every list it makes so.
      if (!isValidUtf8(line[0]) ||
          !buildWordList(language.id, title, line, one, stop) ||
          one.encoding != TextEncoding::utf8 || !learnListLetters(*book, one, letters))
        return;
      known.codes.insert(known.codes.end(), letters.codes.begin(), letters.codes.end());
      // An empty letterBytes means that every letter takes one byte. The ones are written out here
      // so that the array stays in step with `codes`, which must already have grown: the resize
      // goes by its size.
      if (letters.letterBytes.empty())
        known.letterBytes.resize(known.codes.size(), 1);
      else
        known.letterBytes.insert(known.letterBytes.end(), letters.letterBytes.begin(),
                                 letters.letterBytes.end());
      known.text += wordAt(one, 1);
      known.title = one.title;
    }
    // Done for an empty word too, which then owns an empty range; otherwise the starts would no
    // longer be indexed by meaning.
    known.letterStarts.push_back(static_cast<std::uint32_t>(known.codes.size()));
    known.textStarts.push_back(static_cast<std::uint32_t>(known.text.size()));
  }
  known.known = true;
  language.known = std::move(known);
}

// Each word's segments built as a list of that word alone would build them
// (comparison/language_pair.h), one segment one letter, learnt into the book.
void knowSegments(const Dataset& dataset, MatrixLanguage& language,
                  const std::shared_ptr<Alphabet>& book) {
  KnownWords known;
  known.book = book;
  // Makes decodeKnownList hand over the byte lengths even when all are 1, whereas for written
  // words it leaves them out in that case.
  known.keepsLetterBytes = true;
  const std::vector<std::string>& words = language.words.words;
  known.letterStarts.reserve(words.size() + 1);
  known.textStarts.reserve(words.size() + 1);
  known.letterStarts.push_back(0);
  known.textStarts.push_back(0);
  std::vector<WordOfLetters> word(1);
  LetterList one;
  ListLetters letters;
  Stop stop;
  for (std::size_t c = 0; c < words.size(); ++c) {
    if (!words[c].empty()) {
      // chosenForm is read only for a word that is there, as the cast needs an index that is not
      // negative.
      const Form& form = dataset.forms[static_cast<std::size_t>(language.words.chosenForm[c])];
      word[0] = soundSegments(form.segments);
      if (!buildLetterList(language.id, language.name, word, one, stop) ||
          one.list.encoding != TextEncoding::utf8 || !learnLetterListCodes(*book, one, letters))
        return;
      known.codes.insert(known.codes.end(), letters.codes.begin(), letters.codes.end());
      // Copied as they come, without the fill of knowWords, so this relies on one length for each
      // code.
      known.letterBytes.insert(known.letterBytes.end(), letters.letterBytes.begin(),
                               letters.letterBytes.end());
      known.text += wordAt(one.list, 1);
      known.title = one.list.title;
    }
    known.letterStarts.push_back(static_cast<std::uint32_t>(known.codes.size()));
    known.textStarts.push_back(static_cast<std::uint32_t>(known.text.size()));
  }
  known.known = true;
  language.known = std::move(known);
}

// The list of one language of the pair, its letters given codes in the
// run's alphabet as they are first met, as learning the list's letters
// would give them. False when the alphabet would need more codes than a
// table takes.
bool decodeKnownList(const MatrixLanguage& language, const std::vector<std::uint32_t>& concepts,
                     MatrixPairWork& work, WordList& list, ListLetters& letters) {
  const KnownWords& known = language.known;
  const Alphabet& book = *known.book;
  Alphabet& alphabet = work.run.alphabet;
  list.title = known.title;
  list.words.clear();
  list.block.clear();
  list.encoding = TextEncoding::utf8;
  letters.codes.clear();
  // Starts with the 0 of the first word; each word then adds its end, which is the next one's
  // start.
  letters.wordStarts.assign(1, 0);
  letters.letterBytes.clear();
  bool longLetter = false;
  for (std::uint32_t meaning : concepts) {
    for (std::uint32_t k = known.letterStarts[meaning]; k < known.letterStarts[meaning + 1]; ++k) {
      Letter code = known.codes[k];
      // Codes below firstExtraLetter are the same in the book and in the run. The others are
      // numbered by first meeting, so they are translated: if the run's next free code is n, the
      // book's extra letters 7, 2, 7 become n, n + 1, n.
      if (code >= firstExtraLetter) {
        Letter& runCode = work.runCodes[code - firstExtraLetter];
        if (runCode == unknownLetter) {
          if (letterCodeCount(alphabet) >= maxLetterCodes) return false;
          // The count is read before the spelling is added, so that the new code is the place the
          // spelling is about to take.
          runCode = static_cast<Letter>(letterCodeCount(alphabet));
          alphabet.extraSpellings.push_back(book.extraSpellings[code - firstExtraLetter]);
          // Noted so that prepareKnownRun can clear just the entries this pair has set.
          work.met.push_back(code - firstExtraLetter);
        }
        code = runCode;
      }
      letters.codes.push_back(code);
      longLetter = longLetter || known.letterBytes[k] != 1;
    }
    letters.wordStarts.push_back(static_cast<std::uint32_t>(letters.codes.size()));
    appendWord(list, std::string_view(known.text).substr(
                         known.textStarts[meaning],
                         known.textStarts[meaning + 1] - known.textStarts[meaning]));
  }
  // Left empty when every letter is one byte long, the same convention that knowWords reads from
  // learnListLetters.
  if (longLetter || known.keepsLetterBytes)
    for (std::uint32_t meaning : concepts)
      letters.letterBytes.insert(letters.letterBytes.end(),
                                 known.letterBytes.begin() + known.letterStarts[meaning],
                                 known.letterBytes.begin() + known.letterStarts[meaning + 1]);
  return true;
}

// The run of the pair from its languages' known words, as building and
// preparing its lists would make it; false where it cannot be made so (the
// caller builds the lists instead).
bool prepareKnownRun(const MatrixLanguage& first, const MatrixLanguage& second,
                     const std::vector<std::uint32_t>& concepts, MatrixPairWork& work) {
  // Both languages must have learnt into the same book, because runCodes is indexed by the book's
  // letters and serves both lists.
  if (!first.known.known || !second.known.known || first.known.book != second.known.book ||
      concepts.size() > static_cast<std::size_t>(maxWordCount))
    return false;
  PreparedRun& run = work.run;
  run.firstFileName = first.id;
  run.secondFileName = second.id;
  // The run still holds the previous pair's alphabet; its letters must go before new codes are
  // given, or the numbering would depend on which pairs came earlier.
  run.alphabet.extraSpellings.clear();
  run.alphabet.extraCodes.clear();
  run.lettersLearnt[0] = false;
  run.lettersLearnt[1] = false;
  // Only entries added by the resize get unknownLetter. The older ones hold it already, since each
  // call clears what it set.
  work.runCodes.resize(first.known.book->extraSpellings.size(), unknownLetter);
  // The second list goes on with the codes of the first, so a letter found in both languages has
  // one code. If the first fails, the second is not tried.
  const bool decoded =
      decodeKnownList(first, concepts, work, run.firstList, run.firstLetters) &&
      decodeKnownList(second, concepts, work, run.secondList, run.secondLetters);
  // Comes before the test for failure, so that even an abandoned pair leaves the translation clear
  // for the next. Going through `met` costs only the letters of this pair, not the whole book.
  for (std::uint32_t letter : work.met) work.runCodes[letter] = unknownLetter;
  work.met.clear();
  Stop stop;
  if (!decoded || !obtainRunTables(run, stop)) return false;
  return true;
}

// The passes of a prepared run and every pair's relatedness over the
// chosen pass's table.
void relatednessOfRun(const MatrixSettings& settings, MatrixPairWork& work,
                      std::vector<int>& relatedness) {
  // The matrix shares its language pairs out among threads already, so each
  // pair's passes take one thread. The tables are only aligned over, so
  // only the cells an alignment can read are scored.
  PreparedRun& run = work.run;
  PassOptions options;
  options.threads = 1;
  options.work = &work.passes;
  options.readableScoresOnly = !settings.scoreEveryCell;
  computeFirstPassWith(run, options);
  // The second pass builds on the first, which therefore runs whichever pass is chosen; with pass
  // 1 the judging reads the first pass's table.
  if (settings.passNumber == 2) computeSecondPassWith(run, settings.minimumMatch, options);
  options.records = &work.records;
  judgeEveryPair(run, settings.passNumber, settings.minimumMatch, options);
  // Copied out, because the records belong to the scratch space and the next pair overwrites them.
  relatedness.assign(work.records.relatedness.begin(), work.records.relatedness.end());
}

}  // namespace

MatrixLanguage matrixLanguageOf(const Dataset& dataset, std::uint32_t language,
                                FormColumn column) {
  MatrixLanguage chosen;
  chosen.id = dataset.languages[language].id;
  // A language without a name goes by its ID, so the title under which its words are built is not
  // left empty for want of a name.
  chosen.name = dataset.languages[language].name.empty() ? chosen.id : dataset.languages[language].name;
  chosen.listFileName = fileNameOfId(chosen.id) + ".txt";
  chosen.listTitle = listTitle(dataset.languages[language]);
  chosen.column = column;
  chosen.words = chooseLanguageWords(dataset, language, column);
  return chosen;
}

std::vector<MatrixLanguage> matrixLanguagesOf(const Dataset& dataset,
                                              const std::vector<std::uint32_t>& chosen,
                                              FormColumn column) {
  std::vector<MatrixLanguage> languages;
  languages.reserve(chosen.size());
  // One book for all the languages, held by each language's known words, so it lives as long as
  // any of them. It grows only in this loop; comparing pairs just reads it.
  const auto book = std::make_shared<Alphabet>();
  for (std::uint32_t language : chosen) {
    languages.push_back(matrixLanguageOf(dataset, language, column));
    // Segments are learnt as given, one letter each, while a written word is split into letters by
    // the list builder. The two ways must follow the column, or the known words would differ from
    // the lists built for the same pair.
    if (column == FormColumn::segments)
      knowSegments(dataset, languages.back(), book);
    else
      knowWords(languages.back(), book);
  }
  return languages;
}

SharedLists sharedListsOf(const MatrixLanguage& first, const MatrixLanguage& second) {
  SharedLists lists;
  // One list of concepts for both languages, which is what puts the two words for a meaning on the
  // same line number.
  lists.concepts = pairedConcepts(first.words, second.words, ConceptSelection::shared);
  lists.first = listLinesOf(first, lists.concepts);
  lists.second = listLinesOf(second, lists.concepts);
  return lists;
}

ModelSettings modelSettingsOf(const MatrixSettings& settings) {
  ModelSettings model;
  model.model = settings.model;
  model.passNumber = settings.passNumber;
  model.minimumMatch = settings.minimumMatch;
  model.permutations = settings.permutations;
  model.seed = settings.seed;
  model.alpha = settings.alpha;
  // The matrix already spreads its pairs over threads, so a single pair is given one.
  model.threads = 1;
  return model;
}

PairComparison compareLanguagePair(const Dataset& dataset, const MatrixLanguage& first,
                                   const MatrixLanguage& second,
                                   const MatrixSettings& settings, MatrixPairWork& work) {
  PairComparison comparison;
  LanguagePairWords words;
  words.concepts = pairedConcepts(first.words, second.words, ConceptSelection::shared);
  comparison.counts.sharedMeanings = static_cast<std::uint16_t>(words.concepts.size());
  countExperts(comparison.counts, dataset, first, second, words.concepts);
  // No shared meaning means nothing to align: the counts stay 0, with no error and no relatedness.
  // This also keeps empty lists away from the steps below.
  if (words.concepts.empty()) return comparison;
  const bool program = settings.model == ModelKind::program;
  // Known words are tried for the program model only. When they are refused, the run may be half
  // filled, and prepareLanguagePairRun then prepares the same one afresh from the dataset.
  if (!program || !prepareKnownRun(first, second, words.concepts, work)) {
    Stop stop;
    if (!prepareLanguagePairRun(dataset, comparedOf(first), comparedOf(second), words, work.run,
                                stop)) {
      // The shared meanings and the experts' counts are already in the result and stay there; only
      // the model's verdicts are lacking.
      comparison.error = stopText(stop);
      return comparison;
    }
  }
  if (program) {
    relatednessOfRun(settings, work, comparison.relatedness);
    for (int value : comparison.relatedness) countVerdict(comparison.counts, value);
    return comparison;
  }
  const ModelSettings model = modelSettingsOf(settings);
  judgeWordPairs(work.run, model, work.model, work.verdicts);
  countModelVerdicts(comparison.counts, work.verdicts);
  // NaN stands for a value the test did not give. It is left out here, so that the optional stays
  // empty instead of carrying NaN into the table.
  if (isCalibrated(model.model) && !std::isnan(work.verdicts.languagePValue))
    comparison.languagePValue = work.verdicts.languagePValue;
  if (isCalibrated(model.model) && !std::isnan(work.verdicts.languageDistance))
    comparison.modelDistance = work.verdicts.languageDistance;
  // Filled only for models whose score is itself a relatedness; for others the list stays empty,
  // as their scores are on another scale. The cast drops any fraction.
  if (pairScoreOf(model.model) == PairScore::relatedness) {
    comparison.relatedness.reserve(work.model.scores.size());
    for (double relatedness : work.model.scores)
      comparison.relatedness.push_back(static_cast<int>(relatedness));
  }
  return comparison;
}

}  // namespace varlune

// The largest lists a run takes (tests/e2e/scale_lists.h) as files, written
// once into a scratch directory that goes when the benchmark ends: related
// words of 1 to 80 letters, and the worst case, words of 80 random letters
// of "abcd".
#pragma once
#include <string>

#include "e2e/scale_lists.h"
#include "support/temp_files.h"

namespace varlune::bench {

enum ListKind { relatedLists = 0, randomLists = 1 };

struct ListFiles {
  testing::TempDirectory directory;
  std::string first[2];
  std::string second[2];

  ListFiles() {
    const testing::RelatedListTexts related = testing::relatedListTexts();
    const testing::RelatedListTexts random = testing::randomListTexts();
    first[relatedLists] = directory.write("related-1.txt", related.first);
    second[relatedLists] = directory.write("related-2.txt", related.second);
    first[randomLists] = directory.write("random-1.txt", random.first);
    second[randomLists] = directory.write("random-2.txt", random.second);
  }
};

inline const ListFiles& listFiles() {
  static const ListFiles files;
  return files;
}

}  // namespace varlune::bench

// What letters sound like, and how alike the general scores take sounds to
// be: the orderings a historical linguist expects.
#include "models/sound_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varlune {
namespace {

double alike(const std::string& a, const std::string& b) {
  return soundSimilarity(soundOf(a), soundOf(b), a == b);
}

TEST(SoundClasses, LettersAreReadByTheirMainLetterAndMarks) {
  const Sound tsh = soundOf("tʃ");
  EXPECT_EQ(tsh.kind, SoundKind::consonant);
  EXPECT_EQ(tsh.manner, Manner::affricate);
  EXPECT_EQ(tsh.place, Place::postalveolar);
  EXPECT_FALSE(tsh.voiced);
  EXPECT_TRUE(soundOf("dʒ").voiced);
  EXPECT_EQ(soundOf("pf").place, Place::labiodental);
  EXPECT_TRUE(soundOf("kʷ").rounded);
  EXPECT_TRUE(soundOf("pʰ").secondary);
  EXPECT_TRUE(soundOf("tˀ").secondary);
  const Sound longNasal = soundOf("ãː");  // composed ã, then the length mark
  EXPECT_EQ(longNasal.kind, SoundKind::vowel);
  EXPECT_TRUE(longNasal.nasalized);
  EXPECT_TRUE(longNasal.lengthened);
  EXPECT_TRUE(soundOf("a\xCC\x83").nasalized);  // a and a combining tilde
  const Sound diphthong = soundOf("ai");
  EXPECT_EQ(diphthong.kind, SoundKind::vowel);
  EXPECT_EQ(diphthong.height, 6);  // its first vowel
  EXPECT_EQ(soundOf("ó").height, soundOf("o").height);  // a tone mark is no sound
  EXPECT_EQ(soundOf("K").place, Place::velar);           // plain capitals as their letters
  for (const char* unknown : {".", "⁵⁵", "1", "ʰ", ""})
    EXPECT_EQ(soundOf(unknown).kind, SoundKind::unknown) << unknown;
}

TEST(SoundClasses, AlikeSoundsScoreHigherThanUnlikeOnes) {
  EXPECT_DOUBLE_EQ(alike("k", "k"), 10);
  EXPECT_GT(alike("p", "b"), alike("p", "f"));   // voice before manner
  EXPECT_GT(alike("p", "f"), alike("p", "k"));   // Grimm's p : f before another place
  EXPECT_GT(alike("k", "h"), alike("k", "m"));   // k : h, a frequent change
  EXPECT_GT(alike("r", "l"), alike("r", "t"));
  EXPECT_GT(alike("t", "ts"), alike("t", "k"));
  EXPECT_LE(alike("a", "a"), 5);                 // vowels weigh half
  EXPECT_GT(alike("a", "a"), alike("a", "u"));
  EXPECT_GT(alike("a", "e"), 0);
  EXPECT_DOUBLE_EQ(alike("j", "i"), 3);          // a glide and its vowel
  EXPECT_DOUBLE_EQ(alike("w", "u"), 3);
  EXPECT_LT(alike("a", "k"), 0);
  EXPECT_DOUBLE_EQ(alike(".", "."), 5);          // unknown: alike only to itself
  EXPECT_DOUBLE_EQ(alike(".", "a"), -5);
  EXPECT_GE(alike("ʔ", "w"), -5);
}

}  // namespace
}  // namespace varlune

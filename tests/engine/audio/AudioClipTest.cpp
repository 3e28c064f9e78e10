/*
 * Renders sound clips and checks how they come out, mostly by writing them to wav files and
 * letting the sox command line tool measure them, so that lengths, levels and pitch are judged by
 * an outside reader. Sox is run through popen and its printed text parsed back into numbers, which
 * means the tool has to be on the path of the machine running the tests. Where single samples
 * matter, the clip's own float samples are read in memory instead. The remaining tests feed in
 * small recipes, whole or broken, and check the resulting clip or the error text.
 */
#include <cstdio>
#include <map>
#include <string>

#include <gmock/gmock.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesis.h"
#include "engine/content/Document.h"
#include "engine/content/Node.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

// What sox reads off a file or a stretch of it: "Length (seconds)", "Maximum amplitude", "Rough frequency"
// and the like, with the spaces inside the names made single.
std::map<std::string, double> SoxStat(const std::filesystem::path& wav, std::string_view trim = {}) {
  // The stat effect prints its report on the error stream, so 2>&1 is needed for the pipe to see
  // it, and -n discards the audio itself. An empty trim measures the whole file.
  const std::string command = fmt::format("sox '{}' -n {} stat 2>&1", wav.string(), trim);
  std::map<std::string, double> stat;
  FILE* pipe = popen(command.c_str(), "r");
  // With no pipe the map stays empty, and a caller's at() then throws instead of reading a made-up
  // zero.
  if (!pipe) return stat;
  char line[256];
  while (fgets(line, sizeof line, pipe)) {
    const std::string_view text = line;
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name;
    // Sox pads some names to line up its columns: "Rough   frequency" is split into two words and
    // joined again with one space, which is the key the tests look up.
    for (std::string_view word : Words(text.substr(0, colon)))
      name += (name.empty() ? "" : " ") + std::string(word);
    // Lines whose right-hand side is not a number are dropped, so a warning containing a colon
    // adds no entry.
    if (const auto value = ParseFloat(Trim(text.substr(colon + 1)))) stat[name] = *value;
  }
  pclose(pipe);
  return stat;
}

// The first and the last sample as sox reads them.
std::pair<double, double> SoxEnds(const std::filesystem::path& wav) {
  // The dat format prints the audio as text, one line per sample, which lets the same line loop as
  // in SoxStat read it.
  const std::string command = fmt::format("sox '{}' -t dat - 2>/dev/null", wav.string());
  FILE* pipe = popen(command.c_str(), "r");
  double first = 0, last = 0;
  bool seenFirst = false;
  char line[256];
  while (pipe && fgets(line, sizeof line, pipe)) {
    // The format opens with header lines marked by a semicolon, giving rate and channels.
    if (line[0] == ';') continue;
    const auto words = Words(line);
    if (words.size() < 2) continue;
    // The first column is the time and the second the value of the first channel, hence index 1.
    const double value = ParseFloat(words[1]).value_or(0);
    // Only the first data line sets first, while last is overwritten on each one; a file of a
    // single sample gives the same value twice.
    if (!seenFirst) first = value, seenFirst = true;
    last = value;
  }
  if (pipe) pclose(pipe);
  return {first, last};
}

class AudioClipTest : public Testing::RunTest {
 protected:
  // Names the file after the last part of the path, so "Audio/Click" is written to Click.wav in
  // the save folder. A failed write is recorded but does not stop the test, as EXPECT_TRUE lets it
  // run on.
  std::filesystem::path Render(std::string_view path) {
    const Asset<AudioClip> clip = LoadAsset<AudioClip>(path);
    const auto file = saveFolder.Path() / fmt::format("{}.wav", Split(path, '/').back());
    EXPECT_TRUE(clip->WriteWav(file));
    return file;
  }
};

TEST_F(AudioClipTest, GameSoundsHaveTheirLengthsAndStayBelowFullScale) {
  struct Case {
    std::string_view path;
    double length;
    double lowestPeak, highestPeak;
  };
  for (const Case& sound : {Case{"Audio/RifleShot", 0.45, 0.8, 0.95},
                            Case{"Audio/ZombieGrowl", 1.2, 0.7, 0.85}, Case{"Audio/Click", 0.04, 0.2, 0.3},
                            Case{"Audio/PickUp", 0.6, 0.6, 0.75}, Case{"Audio/MenuLoop", 4.8, 0.7, 0.85}}) {
    SCOPED_TRACE(sound.path);
    const auto stat = SoxStat(Render(sound.path));
    ASSERT_TRUE(stat.contains("Length (seconds)"));
    EXPECT_NEAR(stat.at("Length (seconds)"), sound.length, 0.001);
    // The wave may swing further down than up, so both sides are compared: a maximum of 0.7 and a
    // minimum of -0.82 give a peak of 0.82.
    const double peak = std::max(stat.at("Maximum amplitude"), -stat.at("Minimum amplitude"));
    EXPECT_GE(peak, sound.lowestPeak);
    EXPECT_LE(peak, sound.highestPeak);
  }
}

TEST_F(AudioClipTest, RifleShotIsABrightCrackOverALowBody) {
  const auto file = Render("Audio/RifleShot");
  // Trim takes a start and a length, not an end: the crack is the first 10 ms, the body runs from
  // 0.05 to 0.20 s, and the tail, with no length given, from 0.35 s to the end at 0.45 s.
  const auto crack = SoxStat(file, "trim 0 0.01");
  const auto body = SoxStat(file, "trim 0.05 0.15");
  const auto tail = SoxStat(file, "trim 0.35");
  EXPECT_GT(crack.at("Rough frequency"), 3000);
  EXPECT_LT(body.at("Rough frequency"), 1000);
  // It dies away.
  EXPECT_LT(tail.at("RMS amplitude"), body.at("RMS amplitude") / 4);
}

TEST_F(AudioClipTest, ZombieGrowlWaversInPitchAndSinks) {
  const auto file = Render("Audio/ZombieGrowl");
  std::vector<double> pitches;
  // Eight windows of 0.1 s lie end to end from 0.1 to 0.9 s, leaving out the onset and the last
  // 0.3 s of the 1.2 s clip.
  for (int part = 0; part < 8; ++part) {
    pitches.push_back(SoxStat(file, fmt::format("trim {} 0.1", 0.1 + part * 0.1)).at("Rough frequency"));
  }
  const auto [lowest, highest] = std::minmax_element(pitches.begin(), pitches.end());
  // The spread is measured against the lowest pitch: with a lowest of 200 Hz, the highest must lie
  // above 220 Hz.
  EXPECT_GT(*highest - *lowest, *lowest * 0.1) << "the pitch hardly moves";
  EXPECT_LT(*highest, 1500) << "a growl is low";
}

TEST_F(AudioClipTest, ChimeIsHighAndClickIsShortAndQuiet) {
  EXPECT_GT(SoxStat(Render("Audio/PickUp"), "trim 0 0.2").at("Rough frequency"), 800);
  const auto click = SoxStat(Render("Audio/Click"));
  EXPECT_LT(click.at("RMS amplitude"), 0.1);
}

TEST_F(AudioClipTest, LoopsJoinWithoutAClick) {
  // At 97 Hz, 0.37 s holds 35.89 cycles, so the saw does not come back to its starting point of
  // its own accord and the join is really put to the test.
  AddFile("Audio/Drone.xml",
          R"(<Sound loop="true" length="0.37"><Tone wave="saw" frequency="97" lowPass="800" />
                                  <Noise lowPass="300" gain="0.5" /></Sound>)");
  for (std::string_view path : {"Audio/MenuLoop", "Audio/Drone"}) {
    SCOPED_TRACE(path);
    const Asset<AudioClip> clip = LoadAsset<AudioClip>(path);
    EXPECT_TRUE(clip->IsLoop());
    const auto file = Render(path);
    // The largest step between neighbouring samples inside the loop is what the join must not exceed.
    float largestStep = 0;
    const auto samples = clip->Samples();
    for (size_t i = 1; i < samples.size(); ++i)
      largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    const auto [first, last] = SoxEnds(file);
    // The ends come from the file by way of sox's printed text while largestStep comes from
    // memory, so a small margin absorbs the rounding between them.
    EXPECT_LE(std::abs(first - last), largestStep + 1e-4);
    EXPECT_GT(std::abs(first) + std::abs(last), 0) << "a loop that meets at silence proves nothing";
  }
}

TEST_F(AudioClipTest, ASoundThatEndsFadesToSilence) {
  const Asset<AudioClip> clip = LoadAsset<AudioClip>("Audio/ZombieGrowl");
  const auto [first, last] = SoxEnds(Render("Audio/ZombieGrowl"));
  // Compared exactly: the final sample has to be zero itself, not merely quiet.
  EXPECT_EQ(last, 0);
  EXPECT_FALSE(clip->IsLoop());
}

// Music is made beside the loading: its length is known at once, and its samples are those the recipe makes
// when it is made in place.
TEST_F(AudioClipTest, MusicMadeApartHasItsLengthAtOnceAndTheSamplesOfItsRecipe) {
  const Node recipe = LoadDocument("Audio/MenuLoop");
  const std::vector<float> inPlace = Synthesis::Render(Synthesis::Parse(recipe));
  const std::shared_ptr<AudioClip> clip = AudioClip::Read(recipe);
  // The count is asked for before Samples(), so it has to be right without the samples having been
  // requested.
  EXPECT_EQ(clip->SampleCount(), static_cast<int>(inPlace.size()));
  EXPECT_GT(clip->Length(), 4);
  const std::span<const float> samples = clip->Samples();
  // Asked only after Samples() has returned, by which time the clip must be finished.
  EXPECT_TRUE(clip->IsReady());
  // The form with four iterators also fails on differing lengths. Floats are compared for
  // equality, so rendering one recipe twice has to give identical samples.
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), inPlace.begin(), inPlace.end()));
  // One left before its samples are made waits for them.
  AudioClip::Read(recipe).reset();
}

TEST_F(AudioClipTest, BrokenRecipesNameTheirFileAndLine) {
  struct Case {
    std::string_view recipe;
    std::string_view problem;
  };
  for (const Case& broken : {
           Case{"<Sound>\n<Tone frequency=\"440\" colour=\"red\" /></Sound>",
                "Bad.xml:2: colour: unknown in a <Tone>"},
           Case{"<Sound loop=\"true\">\n<Tone frequency=\"440\" /></Sound>",
                "Bad.xml:1: a loop needs a length"},
           Case{"<Sound length=\"1\" tempo=\"120\">\n<Pattern notes=\"C4 H2\" /></Sound>", "Bad.xml:2:"},
           Case{"<Sound length=\"1\">\n<Pattern notes=\"C4\" /></Sound>",
                "Bad.xml:2: a <Pattern> needs the sound's tempo"},
           Case{"<Sound length=\"1\">\n<Tone /></Sound>", "Bad.xml:2:"},
           Case{"<Sound length=\"1\">\n<Tone wave=\"pulse\" frequency=\"1\" /></Sound>", "Bad.xml:2:"},
           Case{"<Sound length=\"1\" peak=\"2\"><Tone frequency=\"1\" /></Sound>", "Bad.xml:1:"},
           Case{"<Sound length=\"1\" />", "Bad.xml:1: a sound needs at least one"},
           Case{"<Sound length=\"1\">\n<Chord /></Sound>", "Bad.xml:2: a sound is made of"},
           Case{"<Music />", "Bad.xml:1: a sound recipe begins with <Sound>"},
       }) {
    SCOPED_TRACE(broken.recipe);
    AddFile("Audio/Bad.xml", std::string(broken.recipe));
    try {
      // Each pass rewrites the same Bad.xml and expects a different problem, so Load has to read
      // the file anew each time. The failure below is reached only when nothing was thrown.
      AudioClip::Load("Audio/Bad");
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(broken.problem));
    }
  }
}

TEST_F(AudioClipTest, ASoundThatIsNotThereIsSilence) {
  const Asset<AudioClip> clip = LoadAsset<AudioClip>("Audio/NoSuchSound");
  // A missing sound still yields a clip, empty but carrying the name asked for; the ASSERT stops
  // the test before a null one is dereferenced.
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->SampleCount(), 0);
  EXPECT_EQ(clip->Name(), "Audio/NoSuchSound");
}

TEST_F(AudioClipTest, PatternsRepeatToFillTheirSoundAtTheTempo) {
  // Two beats at 120 a minute are a second; a note every half beat strikes four times.
  AddFile("Audio/Beat.xml", R"(<Sound tempo="120" beats="2"><Pattern wave="sine" notes="A4 ." step="0.25"
                                 attack="0.001" release="0.01" gate="0.5" /></Sound>)");
  const Asset<AudioClip> clip = LoadAsset<AudioClip>("Audio/Beat");
  // A step of 0.25 beats lasts 0.125 s, so the note and the rest take 0.25 s together and fit four
  // times into the second.
  EXPECT_NEAR(clip->Length(), 1, 1e-4);
  int strikes = 0;
  bool wasSounding = false;
  const auto samples = clip->Samples();
  // A sine crosses zero twice in each cycle, so single samples would look silent in mid-note; the
  // loudest of each block of 64 is judged instead.
  for (size_t i = 0; i < samples.size(); i += 64) {
    float loudest = 0;
    for (size_t k = i; k < std::min(samples.size(), i + 64); ++k)
      loudest = std::max(loudest, std::abs(samples[k]));
    const bool sounding = loudest > 0.05f;
    // Counts only the change from quiet to sounding, so a note spanning many blocks is one strike.
    // Starting from false lets a note at the very beginning count too.
    if (sounding && !wasSounding) ++strikes;
    wasSounding = sounding;
  }
  EXPECT_EQ(strikes, 4);
}

}  // namespace
}  // namespace Engine

// Replays a fuzz target without libFuzzer: every file of the corpus folder
// given on the command line, then a fixed number of seeded random inputs and
// mutations of the corpus files. Any crash or sanitizer report fails the run,
// and so does a corpus file the target turns away (returns -1, as it does for
// inputs it skips): a seed that reaches nothing tests nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  std::vector<std::vector<uint8_t>> corpus;
  int skippedSeeds = 0;
  if (argc > 1 && std::filesystem::is_directory(argv[1])) {
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
      std::ifstream in(entry.path(), std::ios::binary);
      corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (LLVMFuzzerTestOneInput(corpus.back().data(), corpus.back().size()) == -1) {
        std::fprintf(stderr, "replay: the target skips the seed %s\n", entry.path().c_str());
        ++skippedSeeds;
      }
    }
  }

  std::mt19937 random(12345);
  std::vector<uint8_t> buffer;
  int skipped = 0;
  for (int round = 0; round < 2000; ++round) {
    if (!corpus.empty() && round % 2 == 0) {
      buffer = corpus[random() % corpus.size()];
      const int flips = 1 + static_cast<int>(random() % 8);
      for (int i = 0; i < flips && !buffer.empty(); ++i)
        buffer[random() % buffer.size()] = static_cast<uint8_t>(random());
      if (!buffer.empty() && random() % 4 == 0) buffer.resize(random() % buffer.size());
    } else {
      buffer.resize(random() % 512);
      for (auto& byte : buffer) byte = static_cast<uint8_t>(random());
    }
    if (LLVMFuzzerTestOneInput(buffer.data(), buffer.size()) == -1) ++skipped;
  }
  std::printf("replayed %zu corpus files and 2000 generated inputs, %d of them skipped by the target\n",
              corpus.size(), skipped);
  return skippedSeeds == 0 ? 0 : 1;
}

// Fast parser target.
// The WAV reader: the header walk, then every frame read, skipped and read again, and
// the samples fed to the analysis as a file source would feed them.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "music/spectrum_analyzer.h"
#include "music/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvex::music;
  WavOpenResult opened = WavReader::Open(
      std::make_unique<std::istringstream>(std::string(reinterpret_cast<const char*>(data), size)));
  if (opened.error != WavError::kNone) return 0;
  WavReader& reader = *opened.reader;
  const int channels = reader.Format().channels;
  constexpr std::size_t kChunk = 37;  // frames, not a power of two on purpose
  std::vector<float> samples(kChunk * static_cast<std::size_t>(channels));
  SpectrumAnalyzer analyzer;
  for (int pass = 0; pass < 2; ++pass) {
    for (int reads = 0; reads < 64; ++reads) {
      const std::size_t frames = reader.ReadFrames(samples.data(), kChunk);
      if (frames == 0) break;
      analyzer.TakePacket({samples.data(), frames, channels});
      reader.SkipFrames(reads % 3);
    }
    analyzer.Analyse();
    if (!reader.Rewind()) break;
  }
  return 0;
}

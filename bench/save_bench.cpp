// Writing the game's save data (every key of the save table): the save
// system's Write (typed document, serialization, crash-safe file write,
// Base64 backup into the key-value store) against nlohmann dumping the same
// document and writing it, once with the same crash-safe write and once with
// a plain one. The byte sizes of both formats are reported as counters. The
// write is mostly the disk's flush, so the serialisation alone (our
// serializer's text or CBOR-like bytes of the same dictionary, against
// nlohmann's dump of the same document) is measured on its own as well.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/serial/file_bytes.h"
#include "engine/serial/serializer.h"
#include "engine/world/application.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "game/core/korvo.h"
#include "game/device/app_system.h"
#include "game/save/save_system.h"
#include "tests/support/game_save_data.h"

namespace {

using namespace korvo;
using namespace korvo::game;

/// The game's real save data: every key of the save table, two currencies.
SerialDictionary GameSaveData() { return korvo::testing::GameSaveData(2); }

/// The score record as the score system will persist it.
struct SavedScores {
  double FinalScore = 0;
  double BestScore = 0;
  static constexpr std::string_view kSerialName = "SavedScores";
  static constexpr auto SerialFields() {
    return std::tuple{SerialMember{"FinalScore", &SavedScores::FinalScore},
                      SerialMember{"BestScore", &SavedScores::BestScore}};
  }
};

struct BenchDirectory {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("korvo_save_bench_" + std::to_string(::getpid()));
  BenchDirectory() { std::filesystem::create_directories(path); }
  ~BenchDirectory() { std::filesystem::remove_all(path); }
};

void BM_SaveWrite_Korvo(benchmark::State& state) {
  const auto format = static_cast<SaveFormat>(state.range(0));
  BenchDirectory directory;
  World world;
  world.App().SetPersistentDataPath(directory.path.string());
  Log::SetStderrEnabled(false);
  GameObject* object = GameObject::Create("AppSystem");
  object->SetActive(false);
  AppSystem* app = object->AddComponent<AppSystem>();
  app->appSettings = std::make_shared<AppSettings>();
  app->appSettings->SetSaveFormat(format);
  object->SetActive(true);
  SaveSystem* save = Korvo::GetSystem<SaveSystem>();
  for (const auto& [key, value] : GameSaveData()) {
    if (value.IsInt()) save->Set<int32_t>(key, value.AsInt());
    if (value.IsBool()) save->Set<bool>(key, value.AsBool());
    if (value.IsDouble()) save->Set<double>(key, value.AsDouble());
    if (value.IsRecord()) save->Set(key, SavedScores{});
    if (value.IsList()) {
      std::vector<std::string> history;
      for (const SerialValue& item : value.Items()) history.push_back(item.Text());
      save->Set(key, history);
    }
  }
  if (save->SaveData() != GameSaveData()) state.SkipWithError("the save data differs from the baseline's");
  for (auto _ : state) save->Write();
  Log::SetStderrEnabled(true);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(directory.path / "Save.dat"));
}
BENCHMARK(BM_SaveWrite_Korvo)
    ->Arg(static_cast<int>(SaveFormat::JSON))
    ->Arg(static_cast<int>(SaveFormat::Binary));

/// nlohmann's own document of the same data, as the serializer lays it out.
nlohmann::ordered_json SameDocument() {
  const std::vector<uint8_t> bytes = Serialize(GameSaveData(), SerialFormat::Json);
  return nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
}

void BM_SaveWrite_Baseline(benchmark::State& state) {
  const bool binary = state.range(0) == static_cast<int>(SaveFormat::Binary);
  BenchDirectory directory;
  const auto document = SameDocument();
  const auto path = directory.path / "Save.dat";
  std::vector<uint8_t> bytes;
  std::string error;
  for (auto _ : state) {
    bytes.clear();
    if (binary) {
      nlohmann::ordered_json::to_cbor(document, bytes);
    } else {
      const std::string text = document.dump(2);
      bytes.assign(text.begin(), text.end());
    }
    WriteFileAtomically(path, bytes, error);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveWrite_Baseline)
    ->Arg(static_cast<int>(SaveFormat::JSON))
    ->Arg(static_cast<int>(SaveFormat::Binary));

/// The same without the crash-safety (no temporary file, no flush to disk).
void BM_SaveWrite_BaselinePlainWrite(benchmark::State& state) {
  const bool binary = state.range(0) == static_cast<int>(SaveFormat::Binary);
  BenchDirectory directory;
  const auto document = SameDocument();
  const std::string path = (directory.path / "Save.dat").string();
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    bytes.clear();
    if (binary) {
      nlohmann::ordered_json::to_cbor(document, bytes);
    } else {
      const std::string text = document.dump(2);
      bytes.assign(text.begin(), text.end());
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveWrite_BaselinePlainWrite)
    ->Arg(static_cast<int>(SaveFormat::JSON))
    ->Arg(static_cast<int>(SaveFormat::Binary));

/// Serialisation alone: the same dictionary into the same reused buffer.
void BM_SaveSerialize_Korvo(benchmark::State& state) {
  const auto format =
      state.range(0) == static_cast<int>(SaveFormat::Binary) ? SerialFormat::Binary : SerialFormat::Json;
  const SerialDictionary data = GameSaveData();
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    bytes.clear();
    SerializeInto(data, format, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveSerialize_Korvo)
    ->Arg(static_cast<int>(SaveFormat::JSON))
    ->Arg(static_cast<int>(SaveFormat::Binary));

void BM_SaveSerialize_Baseline(benchmark::State& state) {
  const bool binary = state.range(0) == static_cast<int>(SaveFormat::Binary);
  const auto document = SameDocument();
  std::vector<uint8_t> bytes;
  std::string text;
  for (auto _ : state) {
    bytes.clear();
    if (binary) {
      nlohmann::ordered_json::to_cbor(document, bytes);
    } else {
      text = document.dump(2);
      bytes.assign(text.begin(), text.end());
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveSerialize_Baseline)
    ->Arg(static_cast<int>(SaveFormat::JSON))
    ->Arg(static_cast<int>(SaveFormat::Binary));

}  // namespace

// Runs the real player (korvo) on real data directories while the bot plays:
//
//   player_process_driver crash KORVO ROUNDS SEED  ROUNDS times: start the player on the previous
//                                                  round's directory, kill it (SIGKILL) at a random
//                                                  moment, and check what it left
//   player_process_driver fault KORVO CASE         one broken data directory: readonly, uncreatable,
//                                                  absent, full (no file can grow) or blocked
//                                                  (only Save.dat cannot be written)
//
// The last completed save is known from the save system's own log line
// "Saved Save.dat (N bytes, checksum X)", written after the rename: the file a
// kill leaves must be a complete document and either that very save or one
// whose write had finished when the kill cut the log line off; progress
// (games started and won, highest level) never goes back.
// Exit 0 when every check holds; each failure is printed.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/key_value_store.h"
#include "engine/serial/base64.h"
#include "engine/serial/file_bytes.h"
#include "engine/serial/serializer.h"
#include "game/device/app_settings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFile = "Save.dat";
constexpr const char* kStoreFile = "KeyValueStore.json";
constexpr const char* kBackupKey = "Korvo_BACKUP";
constexpr uid_t kNobody = 65534;
// Every regular-file write is refused beyond this size: a disk with no room left.
constexpr rlim_t kFullDiskBytes = 0;

int failures = 0;

__attribute__((format(printf, 1, 2))) void Fail(const char* format, ...) {
  std::printf("FAIL: ");
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
  std::printf("\n");
  ++failures;
}

// ---- starting the player ----------------------------------------------------

struct Launch {
  std::vector<std::string> arguments;
  int outputFd = -1;   // standard output and error
  int summaryFd = -1;  // becomes descriptor 3, for "--summary /dev/fd/3"
  bool unprivileged = false;
  bool fullDisk = false;
};

pid_t Start(const std::string& korvo, const Launch& launch) {
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::dup2(launch.outputFd, STDOUT_FILENO);
  ::dup2(launch.outputFd, STDERR_FILENO);
  if (launch.summaryFd >= 0) ::dup2(launch.summaryFd, 3);
  // Reopening a pipe through /dev/fd checks its owner, so the summary pipe goes with the user.
  if (launch.unprivileged) ::fchown(3, kNobody, kNobody);
  if (launch.fullDisk) {
    // Ignored, SIGXFSZ turns into EFBIG from write(): what a full disk looks like to the writer.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kFullDiskBytes, kFullDiskBytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  if (launch.unprivileged && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                              ::setresuid(kNobody, kNobody, kNobody) != 0))
    ::_exit(126);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(korvo.c_str()));
  for (const std::string& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(korvo.c_str(), argv.data());
  ::_exit(127);
}

/// The exit status, or 128 + the signal that ended it.
int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return text;
    text.append(buffer, static_cast<size_t>(count));
  }
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

/// Pause and resume every `gap()` frames, as a player switching apps now and then.
template <class Gap>
void WriteScript(const fs::path& path, int64_t lastFrame, Gap gap) {
  std::ofstream script(path);
  for (int64_t frame = gap(); frame < lastFrame; frame += gap())
    script << frame << " pause\n" << frame + 1 << " resume\n";
}

std::vector<std::string> PlayArguments(const fs::path& dataDir, const fs::path& script) {
  return {"--headless", "--no-render", "--data-dir",    dataDir.string(), "--autoplay",
          "win",        "--script",    script.string(), "--log-level",    "Info"};
}

// ---- save documents ---------------------------------------------------------

struct Progress {
  int32_t started = 0, won = 0, highest = 0;
  bool NotBelow(const Progress& other) const {
    return started >= other.started && won >= other.won && highest >= other.highest;
  }
};

struct Document {
  bool ok = false;
  std::string error;
  std::set<std::string> keys;
  Progress progress;
};

Document ReadDocument(std::span<const uint8_t> bytes) {
  Document document;
  const korvo::SerialFormat format = korvo::game::ToSerialFormat(korvo::game::AppSettings().SaveFormat());
  korvo::SerialReadResult result = korvo::Deserialize(bytes, format);
  if (!result.ok) {
    document.error = result.error;
    return document;
  }
  for (const auto& [key, value] : result.values) document.keys.insert(key);
  const auto integer = [&](const char* key, int32_t& out) {
    auto it = result.values.find(key);
    if (it == result.values.end() || !it->second.IsInt()) {
      document.error = std::string("no integer '") + key + "'";
      return false;
    }
    out = it->second.AsInt();
    return true;
  };
  document.ok = integer("Korvo.Game.GamesStarted", document.progress.started) &&
                integer("Korvo.Game.GamesWon", document.progress.won) &&
                integer("Korvo.Level.HighestLevelNumber", document.progress.highest);
  return document;
}

std::string Describe(const Progress& progress) {
  return "started " + std::to_string(progress.started) + ", won " + std::to_string(progress.won) +
         ", highest level " + std::to_string(progress.highest);
}

/// The checksum of the last "Saved Save.dat" line in the log, if any.
std::optional<uint32_t> LastSavedChecksum(const std::string& log) {
  std::optional<uint32_t> checksum;
  const std::string mark = "Saved Save.dat (";
  for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    const size_t value = log.find("checksum ", at);
    const size_t end = log.find('\n', at);
    if (value != std::string::npos && value < end)
      checksum = static_cast<uint32_t>(std::strtoul(log.c_str() + value + 9, nullptr, 16));
  }
  return checksum;
}

/// True when a write's temporary file (one changed at or after `since`, if given) lies in the directory.
bool HasLeftovers(const fs::path& dataDir, std::optional<fs::file_time_type> since = std::nullopt) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dataDir, error))
    if (entry.path().extension() == ".tmp" && (!since || entry.last_write_time(error) >= *since)) return true;
  return false;
}

// A start that reads anything but the file it was left, or any sanitizer report.
constexpr const char* kForbiddenInPlay[] = {
    "Writing error", "Reading error",        "Backup reading error",    "key-value store backup",
    "is damaged",    "could not be written", "ERROR: AddressSanitizer", "runtime error:"};

fs::path Scratch(const std::string& name) {
  const fs::path path =
      fs::temp_directory_path() / ("korvo_player_" + name + "_" + std::to_string(::getpid()));
  std::error_code error;
  fs::remove_all(path, error);
  fs::create_directories(path);
  return path;
}

// ---- crash rounds -----------------------------------------------------------

// Levels of six objects each: a round lasts a few seconds, and the shipped
// piles take a sanitized player longer than that to clear, so the kills
// would never fall after a won level's save.
fs::path WriteQuickLevels(const fs::path& folder) {
  fs::create_directories(folder);
  const char* kinds[] = {"RedHeart", "YellowStar", "BlueDrop", "GreenCube", "OrangeBall", "PinkPill"};
  for (int position = 0; position < 30; ++position) {
    nlohmann::json items = nlohmann::json::array();
    for (int k = 0; k < 2; ++k)
      items.push_back({{"kind", kinds[(position + k) % std::size(kinds)]}, {"count", 3}, {"goal", true}});
    const nlohmann::json level = {{"id", std::to_string(position)}, {"duration", 60}, {"items", items}};
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d.json", position);
    std::ofstream(folder / name) << level.dump();
  }
  return folder;
}

/// How long a launch of the player with `arguments` takes to end, its output
/// dropped; a launch that fails is reported as `what`. Its data directory goes afterwards.
int LaunchMilliseconds(const std::string& korvo, const std::vector<std::string>& arguments,
                       const fs::path& dataDir, const char* what) {
  const int output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const auto started = std::chrono::steady_clock::now();
  if (const int status = Wait(Start(korvo, {arguments, output})); status != 0)
    Fail("%s ended with status %d", what, status);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  ::close(output);
  fs::remove_all(dataDir);
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

/// How long a launch of the player takes to start and end without playing, on a scratch directory.
int StartMilliseconds(const std::string& korvo, const fs::path& scratch) {
  const fs::path dataDir = scratch / "start";
  fs::create_directories(dataDir);
  return LaunchMilliseconds(korvo,
                            {"--headless", "--no-render", "--data-dir", dataDir.string(), "--frames", "1"},
                            dataDir, "the timed start");
}

/// How long a played launch takes to start, win its first level and end, on a
/// fresh data directory: the kills must reach past a won level's save however
/// slow the build or the machine's load make the play.
int FirstWinMilliseconds(const std::string& korvo, const fs::path& dataDir, const fs::path& script,
                         const fs::path& levels) {
  std::vector<std::string> arguments = PlayArguments(dataDir, script);
  arguments.insert(arguments.end(), {"--levels-dir", levels.string(), "--levels", "1"});
  return LaunchMilliseconds(korvo, arguments, dataDir, "the timed first win");
}

int Crash(const std::string& korvo, int rounds, uint32_t seed) {
  std::printf("crash: %d rounds, seed %u\n", rounds, seed);
  const fs::path scratch = Scratch("crash_" + std::to_string(seed));
  const fs::path dataDir = scratch / "data";
  const fs::path script = scratch / "pauses.txt";
  const fs::path log = scratch / "round.log";
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> gap(20, 45);
  constexpr int64_t kLastFrame = 30000;  // a bound on a player the driver lost
  WriteScript(script, kLastFrame, [&] { return gap(random); });
  const fs::path levels = WriteQuickLevels(scratch / "levels");
  std::vector<std::string> arguments = PlayArguments(dataDir, script);
  arguments.insert(arguments.end(), {"--levels-dir", levels.string()});
  // Kills land from early in the start to about three seconds of play, and
  // past the first won level's save on a slow or loaded machine; both
  // depend on the build and the machine, so they are timed.
  const int startMs = StartMilliseconds(korvo, scratch);
  const int firstWinMs = FirstWinMilliseconds(korvo, scratch / "first-win", script, levels);
  std::printf("crash: the player starts in %d ms and wins its first level in %d ms here\n", startMs,
              firstWinMs);
  std::uniform_int_distribution<int> killAfterMs(startMs / 4,
                                                 std::max(startMs + 3250, firstWinMs + firstWinMs / 4));
  for (const char* extra : {"--frames", "30000", "--log"}) arguments.emplace_back(extra);
  arguments.push_back(log.string());

  std::optional<uint32_t> expected;  // checksum of the last completed save
  std::set<std::string> completeKeys;
  Progress last;
  int completedRounds = 0, inFlight = 0, midWrite = 0;
  for (int round = 0; round < rounds && failures < 5; ++round) {
    fs::remove(log);
    const int output =
        ::open((scratch / "round.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const fs::file_time_type launched = fs::file_time_type::clock::now();
    const pid_t player = Start(korvo, {arguments, output});
    ::close(output);
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
    ::kill(player, SIGKILL);
    if (const int status = Wait(player); status != 128 + SIGKILL) {
      Fail("round %d: the player ended by itself (status %d) before the kill:\n%s", round, status,
           ReadText(scratch / "round.out").c_str());
      continue;
    }
    const std::string text = ReadText(log) + ReadText(scratch / "round.out");
    for (const char* forbidden : kForbiddenInPlay)
      if (text.find(forbidden) != std::string::npos)
        Fail("round %d: the log holds \"%s\":\n%s", round, forbidden, text.c_str());
    if (expected && text.find("First run...") != std::string::npos)
      Fail("round %d: the player started as a first run although a save was complete", round);

    if (HasLeftovers(dataDir, launched)) ++midWrite;
    const fs::path file = dataDir / kSaveFile;
    const std::optional<uint32_t> logged = LastSavedChecksum(text);
    if (logged) {
      expected = logged;
      ++completedRounds;
    }
    std::error_code missing;
    if (!fs::exists(file, missing)) {
      if (expected) Fail("round %d: Save.dat is gone after a completed save", round);
      continue;
    }
    const std::vector<uint8_t> bytes = ReadBytes(file);
    const Document document = ReadDocument(bytes);
    if (!document.ok) {
      Fail("round %d: Save.dat (%zu bytes) is not a complete document: %s", round, bytes.size(),
           document.error.c_str());
      continue;
    }
    if (completeKeys.empty()) completeKeys = document.keys;
    for (const std::string& key : completeKeys)
      if (!document.keys.contains(key)) Fail("round %d: Save.dat lacks '%s'", round, key.c_str());
    if (!document.progress.NotBelow(last))
      Fail("round %d: progress went back from %s to %s", round, Describe(last).c_str(),
           Describe(document.progress).c_str());
    const uint32_t checksum = korvo::BytesChecksum(bytes);
    // Otherwise a write finished after the last line the kill let through: complete and not older.
    if (expected && checksum != *expected) ++inFlight;
    expected = checksum;
    last = document.progress;
  }
  std::printf(
      "crash: %d rounds, %d failures; a save completed in %d rounds, %d kills left a write's temporary "
      "file, %d fell between a rename and its log line; final %s\n",
      rounds, failures, completedRounds, midWrite, inFlight, Describe(last).c_str());
  if (failures == 0 && last.won == 0) Fail("the bot never won a level that was saved");
  fs::remove_all(scratch);
  return failures == 0 ? 0 : 1;
}

// ---- faults -----------------------------------------------------------------

struct Played {
  int status = -1;
  std::string log;
  nlohmann::json summary;
};

constexpr int kLevels = 2;

/// Plays kLevels levels with a pause every 40 frames; the summary comes back through a pipe.
Played Play(const std::string& korvo, const fs::path& dataDir, const fs::path& scratch, Launch launch) {
  const fs::path script = scratch / "pauses.txt";
  WriteScript(script, 6000, [] { return 40; });
  ::chmod(scratch.c_str(), 0755);
  ::chmod(script.c_str(), 0644);
  launch.arguments = PlayArguments(dataDir, script);
  for (const char* extra : {"--levels", "2", "--summary", "/dev/fd/3"}) launch.arguments.emplace_back(extra);
  int output[2], summary[2];
  if (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(summary, O_CLOEXEC) != 0) return {};
  launch.outputFd = output[1];
  launch.summaryFd = summary[1];
  const pid_t player = Start(korvo, launch);
  ::close(output[1]);
  ::close(summary[1]);
  Played played;
  played.log = ReadAll(output[0]);
  const std::string summaryText = ReadAll(summary[0]);
  ::close(output[0]);
  ::close(summary[0]);
  played.status = Wait(player);
  played.summary = nlohmann::json::parse(summaryText, nullptr, false);
  return played;
}

int Won(const Played& played) {
  return played.summary.is_object() ? played.summary.value("gamesWon", -1) : -1;
}

/// A normal session: the directory then holds a save with one won level.
bool Seed(const std::string& korvo, const fs::path& dataDir, const fs::path& scratch, Progress& progress) {
  const Played played = Play(korvo, dataDir, scratch, {});
  const Document document = ReadDocument(ReadBytes(dataDir / kSaveFile));
  if (played.status != 0 || !document.ok) {
    Fail("the preparing session failed (status %d, %s):\n%s", played.status, document.error.c_str(),
         played.log.c_str());
    return false;
  }
  progress = document.progress;
  return true;
}

void Expect(const Played& played, const char* text, const char* why) {
  if (played.log.find(text) == std::string::npos) Fail("%s: the log lacks \"%s\"", why, text);
}

void Refuse(const Played& played, const char* text, const char* why) {
  if (played.log.find(text) != std::string::npos) Fail("%s: the log holds \"%s\"", why, text);
}

/// Play went on to the end and nothing played twice: every level won in this session counts once.
void ExpectPlayWentOn(const Played& played, const Progress& before) {
  if (played.status != 0) Fail("the player ended with status %d", played.status);
  if (Won(played) != before.won + kLevels)
    Fail("games won: %d after %d before and %d levels won now (progress was undone)", Won(played), before.won,
         kLevels);
  for (const char* report : {"ERROR: AddressSanitizer", "runtime error:"})
    Refuse(played, report, "sanitizer");
  if (failures > 0) std::printf("log of the session:\n%s\n", played.log.c_str());
}

/// What shows that the backup was set when no file could take it: a resume after the failed pause
/// write reads it back from the store in memory and the session keeps its progress.
void ExpectBackupInMemory(const Played& played) {
  Expect(played, "Save data is read from the key-value store backup 'Korvo_BACKUP'", "backup in memory");
  Expect(played, "Key-value store could not be written", "store file");
}

void ExpectUnchanged(const fs::path& path, const std::vector<uint8_t>& before) {
  if (ReadBytes(path) != before) Fail("%s changed although it could not be written", path.c_str());
}

/// The bytes of the backup in the key-value file.
std::optional<std::vector<uint8_t>> BackupOnDisk(const fs::path& dataDir) {
  korvo::SerialDictionary store;
  std::string error;
  if (!korvo::ReadKeyValueFile(ReadBytes(dataDir / kStoreFile), store, error)) {
    Fail("the key-value file: %s", error.c_str());
    return std::nullopt;
  }
  const auto backup = store.find(kBackupKey);
  if (backup == store.end() || !backup->second.IsString()) return std::nullopt;
  return korvo::Base64Decode(backup->second.Text());
}

int Fault(const std::string& korvo, const std::string& which) {
  const fs::path scratch = Scratch("fault_" + which);
  fs::path dataDir = scratch / "data";
  Progress before;
  if (which == "absent") {
    dataDir = scratch / "not" / "yet" / "there";
    const Played played = Play(korvo, dataDir, scratch, {});
    ExpectPlayWentOn(played, before);
    Refuse(played, "Writing error", "a directory that can be made");
    const std::vector<uint8_t> file = ReadBytes(dataDir / kSaveFile);
    const Document document = ReadDocument(file);
    if (!document.ok) Fail("Save.dat in the new directory: %s", document.error.c_str());
    const auto decoded = BackupOnDisk(dataDir);
    if (!decoded || *decoded != file) Fail("the backup is not the bytes of Save.dat");
  } else if (which == "uncreatable") {
    const fs::path blocker = scratch / "a-file";
    std::ofstream(blocker) << "not a directory\n";
    dataDir = blocker / "Korvo";
    const Played played = Play(korvo, dataDir, scratch, {});
    ExpectPlayWentOn(played, before);
    Expect(played, "could not be created", "data directory");
    Expect(played, "Writing error: cannot create", "save file");
    Expect(played, "Not a directory", "save file");
    ExpectBackupInMemory(played);
    if (ReadText(blocker) != "not a directory\n") Fail("the file in the way was changed");
  } else if (which == "readonly" || which == "full") {
    if (!Seed(korvo, dataDir, scratch, before)) return 1;
    const std::vector<uint8_t> file = ReadBytes(dataDir / kSaveFile);
    const std::vector<uint8_t> store = ReadBytes(dataDir / kStoreFile);
    Launch launch;
    if (which == "readonly") {
      // Root writes through any mode: the player then runs as nobody.
      launch.unprivileged = ::geteuid() == 0;
      for (const auto& entry : fs::directory_iterator(dataDir)) ::chmod(entry.path().c_str(), 0444);
      ::chmod((dataDir / "DirectPath").c_str(), 0555);
      ::chmod(dataDir.c_str(), 0555);
      if (!launch.unprivileged && ::access(dataDir.c_str(), W_OK) == 0) {
        Fail("the read-only directory is still writable for this user: nothing would be tested");
        return 1;
      }
    } else {
      launch.fullDisk = true;
    }
    const Played played = Play(korvo, dataDir, scratch, launch);
    if (played.status == 126) Fail("the player could not be started as user %u", kNobody);
    ExpectPlayWentOn(played, before);
    Expect(played, "Writing error: cannot ", "save file");
    Expect(played, which == "readonly" ? "Permission denied" : "File too large", "save file");
    ExpectBackupInMemory(played);
    ExpectUnchanged(dataDir / kSaveFile, file);
    ExpectUnchanged(dataDir / kStoreFile, store);
    if (HasLeftovers(dataDir)) Fail("a failed write left its temporary file behind");
    ::chmod(dataDir.c_str(), 0755);
  } else if (which == "blocked") {
    // A directory where the temporary file must go: only Save.dat cannot be written.
    if (!Seed(korvo, dataDir, scratch, before)) return 1;
    const std::vector<uint8_t> file = ReadBytes(dataDir / kSaveFile);
    fs::create_directory(dataDir / "Save.dat.tmp");
    const Played played = Play(korvo, dataDir, scratch, {});
    ExpectPlayWentOn(played, before);
    Expect(played, "Writing error: cannot create", "save file");
    Expect(played, "Is a directory", "save file");
    Refuse(played, "Key-value store could not be written", "store file");
    ExpectUnchanged(dataDir / kSaveFile, file);
    const auto decoded = BackupOnDisk(dataDir);
    const Document document = decoded ? ReadDocument(*decoded) : Document{};
    if (!document.ok || document.progress.won != before.won + kLevels)
      Fail("the backup on disk does not hold the session's progress (%s)", document.error.c_str());

    // The next start must take the newer backup over the older file, blocked or not.
    Progress afterFirst = before;
    afterFirst.won += kLevels;
    const Played next = Play(korvo, dataDir, scratch, {});
    ExpectPlayWentOn(next, afterFirst);
    Expect(next, "Save data is read from the key-value store backup 'Korvo_BACKUP'", "next start");
    fs::remove(dataDir / "Save.dat.tmp");
    Progress afterSecond = afterFirst;
    afterSecond.won += kLevels;
    const Played unblocked = Play(korvo, dataDir, scratch, {});
    ExpectPlayWentOn(unblocked, afterSecond);
    Refuse(unblocked, "Writing error", "unblocked");
    const Document written = ReadDocument(ReadBytes(dataDir / kSaveFile));
    if (!written.ok || written.progress.won != afterSecond.won + kLevels)
      Fail("once writable, Save.dat must hold every session's progress (%s)", written.error.c_str());
  } else {
    std::fprintf(stderr, "unknown fault '%s'\n", which.c_str());
    return 2;
  }
  std::printf("fault %s: %d failures\n", which.c_str(), failures);
  if (failures == 0) fs::remove_all(scratch);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 3 ? argv[1] : "";
  // The player's own defaults for a machine without a display or a sound card.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (mode == "crash" && argc > 4)
    return Crash(argv[2], std::atoi(argv[3]), static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)));
  if (mode == "fault") return Fault(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: player_process_driver crash KORVO ROUNDS SEED | fault KORVO "
               "readonly|uncreatable|absent|full|blocked\n");
  return 2;
}

// korvo: the player. Parses the options, builds the world and runs it.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/currency_test/currency_test_scene.h"
#include "content/demo/demo_scene.h"
#include "content/items/items_preview.h"
#include "content/items/kinds_sheet.h"
#include "content/korvo/korvo_game.h"
#include "content/korvo/level_files.h"
#include "content/korvo/level_recipes.h"
#include "content/ui_test_screen/ui_test_screen.h"
#include "content/windows_test/windows_test_scene.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/open_url.h"
#include "engine/player/player.h"
#include "engine/player/player_script.h"
#include "engine/render/quality_settings.h"
#include "engine/world/application.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"
#include "game/core/events/event_manager.h"
#include "game/core/events/event_trace_file.h"
#include "tools/autoplay/autoplay_bot.h"
#include "tools/flow_trace_describer.h"
#include "tools/run_summary.h"

namespace {
// Members are destroyed in reverse order of declaration, so the trace must stay declared after the
// world it was opened on.
struct Run {
  korvo::World world;
  korvo::game::EventTraceFile trace;  // closed before the world ends
  // Empty when no summary was asked for. It is a copy, because the closing callback may read it
  // after main's own string is gone.
  std::string summaryPath;
};

/// A finite number from min to max; CLI11's own range lets NaN through and says nothing of empty values.
CLI::Validator FiniteRange(double min, double max) {
  // The same text ends the error message and serves as the option's type in the help; 1e9, for
  // instance, reads as 1000000000.
  const std::string range = fmt::format("a number from {:.15g} to {:.15g}", min, max);
  return CLI::Validator(
      [min, max, range](const std::string& text) -> std::string {
        // strtod sets errno on a range error but does not clear it on success, so a leftover
        // ERANGE would refuse a good number.
        errno = 0;
        char* end = nullptr;
        const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
        // The whole text must be the number: for "12x" strtod stops at the x, short of the end.
        // "1e400" fails by ERANGE, while "nan" and "inf" parse without error and are caught by the
        // isfinite test. The empty test comes first because end is still null then.
        if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value) ||
            value < min || value > max)
          return "'" + korvo::ScriptExcerpt(text) + "' is not " + range;
        // For CLI11 an empty result means the value is accepted.
        return {};
      },
      range);
}

// Main takes an empty path to mean that the option was not given, so an explicit empty value has
// to be refused here rather than silently ignored.
CLI::Validator NotEmpty() {
  return CLI::Validator(
      [](const std::string& text) { return text.empty() ? std::string("must not be empty") : ""; },
      "NONEMPTY");
}

/// Prints why a run's --trace or --log file stopped being written; true when one did.
bool ReportOutputErrors(const korvo::game::EventTraceFile& trace) {
  // Both outputs are checked before returning, so a run that lost its trace and its log reports
  // both.
  bool failed = false;
  if (!trace.WriteError().empty()) {
    std::fprintf(stderr, "korvo: --trace: %s\n", trace.WriteError().c_str());
    failed = true;
  }
  // The message goes to stderr because the log file is the very thing that failed.
  if (const std::string error = korvo::Log::FileSinkError(); !error.empty()) {
    std::fprintf(stderr, "korvo: --log: %s\n", error.c_str());
    failed = true;
  }
  return failed;
}

}  // namespace

// Checks run from cheap to costly: the options alone, then level files, log and script, then what
// needs a world, and last the data folder's lock and the player. Wrong options or input files end
// with 2, a data folder in use or a player that does not start with 1.
int main(int argc, char** argv) {
  // A file-size limit (a full quota) fails writes with EFBIG, which every writer reports, instead of ending
  // the run.
  korvo::IgnoreFileSizeLimitSignal();
  CLI::App cli{"Korvo: a casual 3D puzzle game and its engine", "korvo"};
  korvo::PlayerOptions options;
  std::string scenePath = korvo::content::kBootScenePath;
  cli.add_flag("--headless", options.headless, "Run without a window (offscreen video, dummy audio)");
  cli.add_flag("--no-render", options.noRender, "Headless without drawing, for long runs")
      ->needs("--headless");
  cli.add_option("--frames", options.frames, "Stop after N frames (0 to 1e9; 0: no limit)")
      ->check(FiniteRange(0, 1e9));
  cli.add_option("--fixed-dt", options.fixedDt,
                 "Deterministic mode: every frame lasts S seconds, 0 to 1 (0: the wall clock; headless runs "
                 "default to 1/60)")
      ->check(FiniteRange(0, 1));
  cli.add_option("--seconds", options.seconds, "Stop after S seconds of game time (0 to 1e7; 0: no limit)")
      ->check(FiniteRange(0, 1e7));
  // FiniteRange compares as double, and 2^53 is the bound up to which a double holds every whole
  // number exactly.
  cli.add_option("--seed", options.seed, "Seed of the random generator (0 to 2^53)")
      ->check(FiniteRange(0, 9007199254740992.0));
  cli.add_option("--data-dir", options.dataDir,
                 "Persistent data directory (default: $XDG_DATA_HOME/Korvo, else $HOME/.local/share/Korvo)")
      ->check(NotEmpty());
  bool waitForDataDir = false;
  cli.add_flag("--wait-for-data-dir", waitForDataDir,
               "When another running game uses the data directory, wait for it instead of exiting with 1");
  cli.add_option("--screenshot", options.screenshotPath, "Write the last frame as PNG to FILE at exit");
  cli.add_option("--scene", scenePath,
                 "Start from this build-list scene instead of the game (e.g. Scenes/Demo.scene)");
  // Each of these stays empty when its option is absent, which is how the code after parsing tells
  // whether to act on it.
  std::string scriptPath, tracePath, logPath, summaryPath;
  korvo::LogType logLevel = korvo::LogType::Exception;
  cli.add_option(
         "--script", scriptPath,
         fmt::format("Timed input and commands, one 'FRAME COMMAND ARGS' per line (lines up to {} bytes, "
                     "files up to {} bytes)",
                     korvo::kScriptMaxLineBytes, korvo::kScriptMaxFileBytes))
      ->check(NotEmpty());
  cli.add_option("--trace", tracePath, "Write every event sent on the bus to FILE, one JSON object per line");
  cli.add_option("--log", logPath, "Also write the log to FILE");
  cli.add_option("--summary", summaryPath, "At exit, write a JSON summary of the run to FILE");
  // The transformer swaps the name for its enum value before conversion, in any letter case, and
  // refuses unknown names. "Info" and "Log" select the same level.
  cli.add_option("--log-level", logLevel,
                 "Lowest severity logged: Error, Assert, Warning, Log or Exception (all)")
      ->transform(CLI::CheckedTransformer(
          std::map<std::string, korvo::LogType>{{"Error", korvo::LogType::Error},
                                                {"Assert", korvo::LogType::Assert},
                                                {"Warning", korvo::LogType::Warning},
                                                {"Log", korvo::LogType::Log},
                                                {"Info", korvo::LogType::Log},  // the older name
                                                {"Exception", korvo::LogType::Exception}},
          CLI::ignore_case));
  std::string autoplay;
  // Stays 0 without --levels. The option's range starts at 1, so a 0 passed to the bot always
  // means that no count was given.
  int levels = 0;
  std::vector<std::string> strategies;
  // One list feeds both the help text and the membership check, so a strategy added to the bot
  // appears in both.
  for (std::string_view name : korvo::game::AutoplayBot::StrategyNames()) strategies.emplace_back(name);
  cli.add_option("--autoplay", autoplay,
                 "Let the bot play through the real input path: " + CLI::detail::join(strategies, ", "))
      ->check(CLI::IsMember(strategies));
  cli.add_option("--levels", levels, "With --autoplay: quit once N levels have ended (1 to 1e6)")
      ->check(FiniteRange(1, 1e6))
      ->needs("--autoplay");
  // The options below write straight into this object, and the levels folder is added after its
  // check, so it is complete only when the game's scenes are registered.
  korvo::content::GameSettings gameSettings;
  cli.add_option("--privacy-url", gameSettings.privacyPolicyUrl,
                 "Address the settings pop-up's privacy-policy button opens (http or https)")
      ->check(CLI::Validator(
          [](const std::string& url) {
            return korvo::IsOpenableUrl(url) ? std::string() : "not an http(s) address";
          },
          "URL"));
  cli.add_flag("--finger-cursor", gameSettings.fingerCursor,
               "Show a finger that follows the pointer (for recordings)");
  cli.add_flag(
      "--dev", gameSettings.developmentRun,
      "Development run without the advertisement SDK (rewarded ads answer through the editor callback)");
  // This range is only the fixed outer limit. How many levels there really are depends on
  // --levels-dir, which may come later on the command line, so that check waits until parsing is
  // done.
  cli.add_option("--start-level", gameSettings.startLevel,
                 "Start from level position N (0 is the warm-up level, up to the last position of the levels "
                 "played) instead of the saved one")
      ->check(FiniteRange(0, korvo::content::kMostLevelPosition));
  std::string levelsDir;
  cli.add_option(
         "--levels-dir", levelsDir,
         "Play the level files of DIR (checked as --validate-levels does) instead of the shipped ones")
      ->check(NotEmpty());
  std::string validateLevels;
  // The value may be left out, so the string alone cannot show whether the option was used; the
  // code below asks count() for that and reads an empty string as the default folder.
  cli.add_option(
         "--validate-levels", validateLevels,
         "Check the level files of DIR (default: the shipped levels) by the game's rules, print every "
         "error, exit 0 or 2")
      ->expected(0, 1)
      ->default_str(korvo::content::DefaultLevelFolder().string());
  std::string quality;
  cli.add_option("--quality", quality,
                 "Draw at this quality level (Low, Medium or High) whatever the device");
  cli.add_option("--width", options.window.width, "Window width in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--height", options.window.height, "Window height in pixels")->check(CLI::Range(64, 8192));
  // CallForHelp is itself a ParseError, so its handler has to come first, or --help would end as a
  // usage error.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return cli.exit(help);
  } catch (const CLI::ParseError& error) {
    // Printed here instead of through cli.exit, which would return CLI11's own code for each kind
    // of error; the player uses 2 for them all.
    std::fprintf(stderr, "korvo: %s\n\n%s", error.what(), cli.help().c_str());
    return 2;
  }

  // Ends before the log, the world or the data folder's lock is touched, so levels can be checked
  // while a game is running.
  if (cli.count("--validate-levels") > 0) {
    const std::string folder =
        validateLevels.empty() ? korvo::content::DefaultLevelFolder().string() : validateLevels;
    const korvo::content::LevelFolder found = korvo::content::ReadLevelFolder(folder);
    for (const std::string& error : found.errors) std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("%zu level(s) valid, %zu error(s) in %s\n", found.recipes.size(), found.errors.size(),
                folder.c_str());
    // One error is enough for 2, however many other levels were valid.
    return found.errors.empty() ? 0 : 2;
  }
  // A folder with any error is refused as a whole, and the setting is filled in only after the
  // check has passed.
  if (!levelsDir.empty()) {
    const korvo::content::LevelFolder found = korvo::content::ReadLevelFolder(levelsDir);
    for (const std::string& error : found.errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (!found.errors.empty()) {
      std::fprintf(stderr, "korvo: --levels-dir: '%s' has %zu error(s)\n", levelsDir.c_str(),
                   found.errors.size());
      return 2;
    }
    gameSettings.levelsFolder = levelsDir;
  }
  // Counts the levels in the same folder the game will play from. Positions start at 0, so with 30
  // levels 29 is accepted and 30 is refused. The cast to size_t relies on the option's range
  // having kept out negative numbers.
  if (gameSettings.startLevel) {
    const std::filesystem::path folder =
        levelsDir.empty() ? korvo::content::DefaultLevelFolder() : std::filesystem::path(levelsDir);
    const size_t count = korvo::content::PlayableLevelCount(folder);
    if (static_cast<size_t>(*gameSettings.startLevel) >= count) {
      std::fprintf(stderr, "korvo: --start-level: %d is past the last level position %zu\n",
                   *gameSettings.startLevel, count - 1);
      return 2;
    }
  }
  if (options.dataDir.empty() && korvo::Application::DefaultDataPath("Korvo").empty()) {
    std::fprintf(stderr,
                 "korvo: neither HOME nor XDG_DATA_HOME is set: give the data directory with --data-dir\n");
    return 2;
  }
  // The filter is touched only when the option was given; otherwise the log keeps the level it
  // already has.
  if (!cli.get_option("--log-level")->empty()) korvo::Log::SetFilter(logLevel, /*lock=*/true);
  // Added before the world is made, so that messages logged while it is built reach the file too.
  if (!logPath.empty() && !korvo::Log::AddFileSink(logPath)) {
    std::fprintf(stderr, "korvo: --log: '%s' cannot be written\n", logPath.c_str());
    return 2;
  }
  // Parsed before the world exists, so a bad script ends the run early; the commands wait here
  // until the script runner can take them.
  korvo::ParsedScript script;
  if (!scriptPath.empty()) {
    script = korvo::LoadPlayerScript(scriptPath);
    if (!script.error.empty()) {
      std::fprintf(stderr, "%s\n", script.error.c_str());
      return 2;
    }
  }

  if (options.noRender && !options.screenshotPath.empty()) {
    std::fprintf(stderr, "korvo: --screenshot needs rendering; drop --no-render\n\n%s", cli.help().c_str());
    return 2;
  }
  // Headless runs are for tests and tools: deterministic unless told otherwise.
  if (options.headless && cli.get_option("--fixed-dt")->empty()) options.fixedDt = 1.0 / 60.0;

  // What the run owns outlives main() in a browser, where the page calls the
  // frames after main has returned; on the desktop it ends with the run.
  auto run = std::make_unique<Run>();
  korvo::World& world = run->world;
  // The level names come from a module of the world, so this option cannot be checked by the
  // parser like the others. FindLevel answers a negative index for an unknown name.
  if (!quality.empty()) {
    auto& qualityLevels = world.Module<korvo::QualitySettings>();
    if (qualityLevels.FindLevel(quality) < 0) {
      std::fprintf(stderr, "korvo: --quality: no level is named '%s'; the levels are %s\n\n%s",
                   quality.c_str(), CLI::detail::join(qualityLevels.Names(), ", ").c_str(),
                   cli.help().c_str());
      return 2;
    }
    qualityLevels.forcedLevel = quality;
  }
  // Opened before scenes are registered or the player starts, so the trace covers events from the
  // boot onwards.
  if (!tracePath.empty()) {
    std::string error;
    if (!run->trace.Open(world, tracePath, error)) {
      std::fprintf(stderr, "korvo: --trace: %s\n", error.c_str());
      return 2;
    }
    world.Module<korvo::game::EventManager>().SetTraceDescriber(korvo::game::DescribeFlowData);
  }
  // The commands are moved out, so script must not be read after this.
  if (!scriptPath.empty()) world.Module<korvo::ScriptRunner>().Load(std::move(script.commands), ".");
  // Every scene is registered whichever one will start, since the check of --scene below looks in
  // the build list that these calls fill.
  korvo::content::RegisterKorvoGame(world.Scenes(), gameSettings);
  korvo::content::RegisterDemoScene(world.Scenes());
  korvo::content::RegisterCurrencyTest(world.Scenes());
  korvo::content::RegisterUiTestScreen(world.Scenes());
  korvo::content::RegisterWindowsTest(world.Scenes());
  korvo::content::RegisterItemsPreview(world.Scenes());
  korvo::content::RegisterKindsSheet(world.Scenes());
  if (!world.Scenes().IsInBuildList(scenePath)) {
    // One indented line for each scene, in build-list order.
    std::string known;
    for (int i = 0; i < world.Scenes().BuildListSize(); ++i)
      known += "  " + world.Scenes().BuildListPath(i) + "\n";
    std::fprintf(stderr, "korvo: --scene: '%s' is not in the build list; it holds:\n%s\n%s",
                 scenePath.c_str(), known.c_str(), cli.help().c_str());
    return 2;
  }
  // The strategy gets the run's own seed, so --seed governs the bot's choices as well.
  if (!autoplay.empty())
    world.Module<korvo::game::AutoplayBot>().Start(
        korvo::game::AutoplayBot::MakeStrategy(autoplay, options.seed), levels);
  auto& player = world.Module<korvo::Player>();
  // Comes before the data path is read for the lock, because the options carry --data-dir.
  player.Configure(options);
  // One running game per data directory: two would overwrite each other's files.
  korvo::DataFolderLock dataLock;
  {
    std::string error;
    const std::filesystem::path folder = world.App().PersistentDataPath();
    // Has to precede the wait: its callback polls for a quit signal, and returning false there
    // ends the waiting.
    korvo::InstallQuitSignalHandlers();
    const bool locked = waitForDataDir ? dataLock.Acquire(
                                             folder, [] { return !korvo::QuitSignalReceived(); }, error)
                                       : dataLock.TryAcquire(folder, error);
    // Only a folder held by another game stops the run; other failures to lock fall through to the
    // warning below.
    if (!locked && dataLock.InUse()) {
      std::fprintf(stderr, "korvo: %s%s\n", error.c_str(),
                   waitForDataDir ? "" : " (--wait-for-data-dir waits for it)");
      return 1;
    }
    // A folder that cannot be written cannot be spoilt by a second game either: play on without the lock.
    if (!locked) korvo::Log::Warning("The data folder is not locked: {}", error);
  }
  if (!player.Start()) return 1;
  world.Scenes().LoadScene(scenePath);
  run->summaryPath = summaryPath;
  // release() gives up the pointer without destroying the run, so the world and player references
  // stay valid during the call. The raw pointer also keeps the lambda copyable, which a captured
  // unique_ptr would not. When no exit code comes back, main returns 0.
  return player
      .RunThen([owned = run.release()](int exitCode) {
        // Takes ownership back, so the world and the trace end with this callback, after the
        // reports below. It must therefore run only once.
        const std::unique_ptr<Run> finished(owned);
        // A run that lost part of its output counts as failed, even if the game itself ended well.
        if (ReportOutputErrors(finished->trace)) exitCode = 1;
        if (!finished->summaryPath.empty()) {
          std::string error;
          if (!korvo::game::WriteRunSummary(finished->summaryPath, error)) {
            korvo::Log::Error("{}", error);
            exitCode = 1;
          }
        }
        return exitCode;
      })
      .value_or(0);
}

// korvo: the player. Parses the options, builds the world and runs it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/currency_test/currency_test_scene.h"
#include "content/demo/demo_scene.h"
#include "content/items/items_preview.h"
#include "content/korvo/korvo_game.h"
#include "content/korvo/level_files.h"
#include "content/ui_test_screen/ui_test_screen.h"
#include "content/windows_test/windows_test_scene.h"
#include "engine/core/log.h"
#include "engine/platform/open_url.h"
#include "engine/player/player.h"
#include "engine/player/player_script.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"
#include "game/core/events/event_manager.h"
#include "game/core/events/event_trace_file.h"
#include "tools/autoplay/autoplay_bot.h"
#include "tools/flow_trace_describer.h"
#include "tools/run_summary.h"

int main(int argc, char** argv) {
  CLI::App cli{"Korvo: a casual 3D puzzle game and its engine", "korvo"};
  korvo::PlayerOptions options;
  std::string scenePath = korvo::content::kBootScenePath;
  cli.add_flag("--headless", options.headless, "Run without a window (offscreen video, dummy audio)");
  cli.add_flag("--no-render", options.noRender, "Headless without drawing, for long runs")
      ->needs("--headless");
  cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--fixed-dt", options.fixedDt,
                 "Deterministic mode: every frame lasts S seconds (headless runs default to 1/60)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", options.seed, "Seed of the random generator");
  cli.add_option("--data-dir", options.dataDir, "Persistent data directory");
  cli.add_option("--screenshot", options.screenshotPath, "Write the last frame as PNG to FILE at exit");
  cli.add_option("--scene", scenePath,
                 "Start from this build-list scene instead of the game (e.g. Scenes/Demo.scene)");
  std::string scriptPath, tracePath, logPath, summaryPath;
  korvo::LogType logLevel = korvo::LogType::Exception;
  cli.add_option("--script", scriptPath, "Timed input and commands, one 'FRAME COMMAND ARGS' per line");
  cli.add_option("--trace", tracePath, "Write every event sent on the bus to FILE, one JSON object per line");
  cli.add_option("--log", logPath, "Also write the log to FILE");
  cli.add_option("--summary", summaryPath, "At exit, write a JSON summary of the run to FILE");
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
  int levels = 0;
  std::vector<std::string> strategies;
  for (std::string_view name : korvo::game::AutoplayBot::StrategyNames()) strategies.emplace_back(name);
  cli.add_option("--autoplay", autoplay,
                 "Let the bot play through the real input path: " + CLI::detail::join(strategies, ", "))
      ->check(CLI::IsMember(strategies));
  cli.add_option("--levels", levels, "With --autoplay: quit once N levels have ended")
      ->check(CLI::PositiveNumber)
      ->needs("--autoplay");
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
  cli.add_option("--start-level", gameSettings.startLevel,
                 "Start from level position N (0 is the warm-up level) instead of the saved one")
      ->check(CLI::NonNegativeNumber);
  std::string validateLevels;
  cli.add_option("--validate-levels", validateLevels,
                 "Check the level files of DIR (default: content/levels), print every error, exit 0 or 2")
      ->expected(0, 1)
      ->default_str(korvo::content::DefaultLevelFolder().string());
  cli.add_option("--width", options.window.width, "Window width in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--height", options.window.height, "Window height in pixels")->check(CLI::Range(64, 8192));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return cli.exit(help);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "korvo: %s\n\n%s", error.what(), cli.help().c_str());
    return 2;
  }

  if (cli.count("--validate-levels") > 0) {
    const std::string folder =
        validateLevels.empty() ? korvo::content::DefaultLevelFolder().string() : validateLevels;
    const korvo::content::LevelFolder found = korvo::content::ReadLevelFolder(folder);
    for (const std::string& error : found.errors) std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("%zu level(s) valid, %zu error(s) in %s\n", found.recipes.size(), found.errors.size(),
                folder.c_str());
    return found.errors.empty() ? 0 : 2;
  }
  if (!cli.get_option("--log-level")->empty()) korvo::Log::SetFilter(logLevel, /*lock=*/true);
  if (!logPath.empty() && !korvo::Log::AddFileSink(logPath)) {
    std::fprintf(stderr, "korvo: --log: '%s' cannot be written\n", logPath.c_str());
    return 2;
  }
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

  korvo::World world;
  korvo::game::EventTraceFile trace;
  if (!tracePath.empty()) {
    std::string error;
    if (!trace.Open(world, tracePath, error)) {
      std::fprintf(stderr, "korvo: --trace: %s\n", error.c_str());
      return 2;
    }
    world.Module<korvo::game::EventManager>().SetTraceDescriber(korvo::game::DescribeFlowData);
  }
  if (!scriptPath.empty()) world.Module<korvo::ScriptRunner>().Load(std::move(script.commands), ".");
  korvo::content::RegisterKorvoGame(world.Scenes(), gameSettings);
  korvo::content::RegisterDemoScene(world.Scenes());
  korvo::content::RegisterCurrencyTest(world.Scenes());
  korvo::content::RegisterUiTestScreen(world.Scenes());
  korvo::content::RegisterWindowsTest(world.Scenes());
  korvo::content::RegisterItemsPreview(world.Scenes());
  if (!world.Scenes().IsInBuildList(scenePath)) {
    std::string known;
    for (int i = 0; i < world.Scenes().BuildListSize(); ++i)
      known += "  " + world.Scenes().BuildListPath(i) + "\n";
    std::fprintf(stderr, "korvo: --scene: '%s' is not in the build list; it holds:\n%s\n%s",
                 scenePath.c_str(), known.c_str(), cli.help().c_str());
    return 2;
  }
  if (!autoplay.empty())
    world.Module<korvo::game::AutoplayBot>().Start(korvo::game::AutoplayBot::MakeStrategy(autoplay), levels);
  auto& player = world.Module<korvo::Player>();
  player.Configure(options);
  if (!player.Start()) return 1;
  world.Scenes().LoadScene(scenePath);
  int exitCode = player.Run();
  if (!summaryPath.empty()) {
    std::string error;
    if (!korvo::game::WriteRunSummary(summaryPath, error)) {
      korvo::Log::Error("{}", error);
      exitCode = 1;
    }
  }
  return exitCode;
}

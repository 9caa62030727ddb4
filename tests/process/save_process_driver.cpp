// Runs the save system in real processes on one data directory:
//
//   save_process_driver restart HELPER   a program run saves on pause; the next run loads it
//   save_process_driver kill N           N times: kill (SIGKILL) a saving process at a
//                                        random moment; the next process must read a
//                                        complete save, from the file or the backup
//
// The kill rounds fork children instead of starting the program, so that a
// round costs a few milliseconds rather than a sanitized program start.
// Exit 0 when every check holds; each failure is printed.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/process/progress_run.h"

extern char** environ;

namespace {

struct Output {
  int status = -1;
  std::string text;
};

/// Runs the helper to its end and collects its standard output.
Output Run(const std::string& helper, const std::vector<std::string>& arguments) {
  std::string command = "'" + helper + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " 2>&1";
  Output output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output.text += buffer;
  const int status = ::pclose(pipe);
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

struct Child {
  pid_t pid = -1;
  int output = -1;  // the child's standard output
};

/// Forks a child that runs one mode of the save run.
Child Fork(const char* mode, const std::string& directory) {
  int channel[2];
  if (::pipe(channel) != 0) return {};
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(channel[0]);
    ::dup2(channel[1], STDOUT_FILENO);
    ::close(channel[1]);
    const int status = korvo::testing::RunSaveProcess(mode, directory.c_str(), "binary", 0);
    std::fflush(stdout);
    ::_exit(status);
  }
  ::close(channel[1]);
  return {pid, channel[0]};
}

/// Reads the child's output up to the end of the first line (or of all output).
std::string ReadLine(int fd) {
  std::string line;
  char byte = 0;
  while (::read(fd, &byte, 1) == 1 && byte != '\n') line += byte;
  return line;
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int GenerationOf(const std::string& text) {
  const size_t at = text.find("generation=");
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 11);
}

std::filesystem::path FreshDirectory(const char* name) {
  auto path = std::filesystem::temp_directory_path() /
              (std::string("korvo_process_") + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

int Restart(const std::string& helper) {
  int failures = 0;
  for (const char* format : {"json", "binary"}) {
    const auto directory = FreshDirectory(format);
    const Output first = Run(helper, {"write", directory.string(), format, "41"});
    if (first.status != 0) {
      std::printf("FAIL [%s]: the saving run ended with %d:\n%s\n", format, first.status, first.text.c_str());
      ++failures;
    }
    const Output second = Run(helper, {"read", directory.string(), format});
    if (second.status != 0 || GenerationOf(second.text) != 41) {
      std::printf("FAIL [%s]: the next run did not load what the first saved on pause:\n%s\n", format,
                  second.text.c_str());
      ++failures;
    }
    std::filesystem::remove_all(directory);
  }
  if (failures == 0) std::printf("restart: both formats load what the previous run saved on pause\n");
  return failures == 0 ? 0 : 1;
}

int Kill(int rounds) {
  const auto directory = FreshDirectory("kill");
  const std::string dir = directory.string();
  int failures = 0;
  Child seed = Fork("write", dir);
  ::close(seed.output);
  if (Wait(seed.pid) != 0) {
    std::printf("FAIL: the first save could not be made\n");
    return 1;
  }
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delayMicroseconds(0, 12000);
  int lastGeneration = 0;
  int advanced = 0;
  for (int round = 0; round < rounds; ++round) {
    Child saving = Fork("churn", dir);
    ReadLine(saving.output);  // "saving": it has loaded and now saves in a loop
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(saving.pid, SIGKILL);
    Wait(saving.pid);
    ::close(saving.output);

    Child reading = Fork("read", dir);
    const std::string report = ReadLine(reading.output);
    ::close(reading.output);
    const int status = Wait(reading.pid);
    const int generation = GenerationOf(report);
    if (status != 0 || generation < lastGeneration) {
      std::printf(
          "FAIL round %d: after a kill the next start read an incomplete or older save (last %d): %s\n",
          round, lastGeneration, report.c_str());
      if (++failures >= 5) break;
      continue;
    }
    if (generation > lastGeneration) ++advanced;
    lastGeneration = generation;
  }
  std::filesystem::remove_all(directory);
  std::printf("kill: %d rounds, %d failures, the save advanced in %d rounds (last generation %d)\n", rounds,
              failures, advanced, lastGeneration);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "restart") return Restart(argv[2]);
  if (mode == "kill") return Kill(std::atoi(argv[2]));
  std::fprintf(stderr, "usage: save_process_driver restart HELPER | kill ROUNDS\n");
  return 2;
}

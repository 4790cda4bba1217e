#pragma once
// Runs the real game binary as a player's script or CI would, with its output (stdout and stderr) and exit
// code.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tc::test {

struct RunResult {
  int exitCode = -1;   // -1 when the process did not exit normally
  std::string output;  // stdout and stderr
};

inline std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline RunResult Titancity(const std::vector<std::string>& args) {
  std::string command = ShellQuote(TC_TITANCITY_BINARY);
  for (const auto& a : args) command += " " + ShellQuote(a);
  command += " 2>&1";
  RunResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tc::test

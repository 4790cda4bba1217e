#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace tc {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  LogLevel stderrLevel = LogLevel::Info;
};

// Built on first use, so logging also works during static initialisation.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
  LogState& state = State();
  // Printing must come before the move into line, which empties text.
  if (level >= state.stderrLevel) {
    std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
  }
  const LogLine line{level, std::move(text)};
  // Copy: a sink may remove itself while we deliver.
  const auto sinks = state.sinks;
  for (const auto& entry : sinks) entry.sink(line);
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  // Ids are not reused, so an old id cannot remove a newer sink.
  const int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

LogCapture::LogCapture() {
  // The sink holds this, so the capture must stay at one address.
  id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// Counts matching lines, not occurrences: "a a" adds 1 for "a".
int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace tc

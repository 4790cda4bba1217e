/*
 * Keeps one process-wide state for the frame-rate target, focus, the keep-awake wish and the
 * reachability override, and answers the static Application and Screen calls from it. Quit, focus
 * and pause events are passed on to the current engine when there is one. Reachability comes from
 * the override if one is set, and otherwise from the kernel's route tables, read afresh on every
 * call.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"

// POSIX leaves this declaration to the program; OpenURL passes it on so the opener inherits the
// game's environment, such as which display to use.
extern char** environ;

namespace tc {
namespace {

struct AppState {
  Application::OpenUrlHandler openUrlHandler = nullptr;
  std::optional<NetworkReachability> reachabilityOverride;
  // True once the environment variable has been consulted or code has set the override, so the
  // variable is read at most once and cannot replace a value set by code.
  bool overrideFromEnvironmentRead = false;
  bool focused = true;
  int targetFrameRate = 60;
  bool neverSleep = false;
};

// Built on first use, so static initialisers in other files may call in here in any order.
AppState& App() {
  static AppState state;
  return state;
}

std::string ReadFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool IsAllowedAddress(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://", "market://"}) {
    if (url.substr(0, scheme.size()) == scheme) return url.size() > scheme.size();
  }
  return false;
}

}  // namespace

void Application::Quit() {
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void Application::SetOpenUrlHandler(OpenUrlHandler handler) { App().openUrlHandler = handler; }

bool Application::OpenURL(std::string_view url) {
  // Both checks come before the handler, so a handler sees only addresses that would also have
  // gone to the opener.
  if (!IsAllowedAddress(url) || url.find_first_of("\n\r") != std::string_view::npos) {
    Log::Warning("not opening '", url, "': only http, https and market addresses are opened");
    return false;
  }
  if (App().openUrlHandler) {
    App().openUrlHandler(url);
    return true;
  }
  // Argument vector, no shell: the address cannot turn into a command.
  const std::string address(url);
  // A writable array, because the argument vector takes char* and not const char*.
  char opener[] = "xdg-open";
  char* argv[] = {opener, const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("could not open '", url, "': no xdg-open on this system");
    return false;
  }
  // Reap it in the background; the opener returns quickly either way.
  (void)waitpid(pid, nullptr, WNOHANG);
  return true;
}

// Leaves out untouched when it returns false; "auto" clears it, which means asking the machine.
bool Application::ParseNetworkSetting(std::string_view text, std::optional<NetworkReachability>& out) {
  if (text == "online") {
    out = NetworkReachability::ReachableViaLocalAreaNetwork;
  } else if (text == "offline") {
    out = NetworkReachability::NotReachable;
  } else if (text == "auto") {
    out.reset();
  } else {
    return false;
  }
  return true;
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> value) {
  App().reachabilityOverride = value;
  // Also set for nullopt, so after that call the machine is checked even if TITANCITY_NETWORK says
  // offline.
  App().overrideFromEnvironmentRead = true;
}

bool NetworkProbe::HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
  std::istringstream v4{std::string(ipv4Routes)};
  std::string line;
  std::getline(v4, line);  // header
  while (std::getline(v4, line)) {
    std::istringstream fields(line);
    std::string iface, destination;
    fields >> iface >> destination;
    if (destination == "00000000" && iface != "lo") return true;
  }
  std::istringstream v6{std::string(ipv6Routes)};
  while (std::getline(v6, line)) {
    std::istringstream fields(line);
    std::string dest, destLen, rest;
    fields >> dest >> destLen;
    std::string iface;
    while (fields >> rest) iface = rest;
    // A default route is the zero address with prefix length 00; the interface is the row's last
    // field, hence the loop that keeps overwriting it.
    if (dest == std::string(32, '0') && destLen == "00" && iface != "lo" && !iface.empty()) return true;
  }
  return false;
}

NetworkReachability Application::internetReachability() {
  AppState& app = App();
  if (!app.overrideFromEnvironmentRead) {
    // Set before parsing, so a bad value is warned about once and not on every query.
    app.overrideFromEnvironmentRead = true;
    if (const char* env = std::getenv("TITANCITY_NETWORK")) {
      if (!ParseNetworkSetting(env, app.reachabilityOverride)) {
        Log::Warning("TITANCITY_NETWORK must be online, offline or auto, not '", env, "'");
      }
    }
  }
  if (app.reachabilityOverride) return *app.reachabilityOverride;
  return NetworkProbe::HasDefaultRoute(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"))
             ? NetworkReachability::ReachableViaLocalAreaNetwork
             : NetworkReachability::NotReachable;
}

void Application::NotifyFocus(bool hasFocus) {
  // Stored before the broadcast, so a behaviour that asks isFocused() in its handler gets the new
  // value.
  App().focused = hasFocus;
  if (Engine::HasCurrent()) Engine::Current().BroadcastApplicationFocus(hasFocus);
}

void Application::NotifyPause(bool paused) {
  // The broadcast comes before the flush, so preferences that behaviours write while pausing are
  // in the store when it is flushed.
  if (Engine::HasCurrent()) Engine::Current().BroadcastApplicationPause(paused);
  // A phone may kill a backgrounded game without warning: everything written so far goes to the file now.
  if (paused) PlayerPrefs::Current().Flush();
}

bool Application::isFocused() { return App().focused; }

int Application::targetFrameRate() { return App().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { App().targetFrameRate = fps; }

int SystemInfo::systemMemorySize() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count can exceed a 32-bit long: 4194304 pages of
  // 4096 bytes give 16384 MB.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void Screen::SetNeverSleep(bool neverSleep) { App().neverSleep = neverSleep; }
bool Screen::neverSleep() { return App().neverSleep; }

}  // namespace tc

#pragma once
// Application services: quitting, opening an address in the system's browser or store, network
// reachability, focus and pause events, the frame-rate target.
//
// Reachability is a real check of the machine's network state (an interface that is up with a default
// route), unless a setting overrides it: `--network online|offline|auto` on the command line or the
// TITANCITY_NETWORK environment variable, for tests and for players who want to play offline.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  static void Quit();

  // Opens an http(s) or market address with the desktop's opener (no shell involved). Refuses other
  // schemes. While SetOpenUrlHandler is set (headless runs, tests), the handler gets the address instead.
  static bool OpenURL(std::string_view url);
  using OpenUrlHandler = void (*)(std::string_view url);
  static void SetOpenUrlHandler(OpenUrlHandler handler);

  static NetworkReachability internetReachability();
  // nullopt: check the machine; otherwise report this.
  static void SetReachabilityOverride(std::optional<NetworkReachability> value);
  // Reads "online", "offline" or "auto"; false for anything else.
  static bool ParseNetworkSetting(std::string_view text, std::optional<NetworkReachability>& out);

  // Focus and pause events from the window; each is broadcast to the active behaviours. Going to the
  // background also flushes the save store.
  static void NotifyFocus(bool hasFocus);
  static void NotifyPause(bool paused);
  static bool isFocused();

  static int targetFrameRate();  // frames per second; 60 by default
  static void SetTargetFrameRate(int fps);
};

// The machine's state as reachability sees it; split out so tests can feed it file contents.
struct NetworkProbe {
  // True when /proc/net/route (IPv4) or /proc/net/ipv6_route text holds a default route on an interface
  // other than loopback.
  static bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);
};

class SystemInfo {
 public:
  static int systemMemorySize();  // MB of physical memory
};

class Screen {
 public:
  // Keep the screen awake while playing; the window applies it.
  static void SetNeverSleep(bool neverSleep);
  static bool neverSleep();
};

}  // namespace tc

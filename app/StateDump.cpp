/*
 * Collects a snapshot of the running scene as one JSON document and puts it on disk through a
 * temporary file. BuildStateJson reads the current Engine, static game state and the tagged
 * player, and takes its vehicle list from VehiclesJson. WriteStateDump opens the temporary file
 * first, builds the text only once that has worked, and renames last.
 */
#include "app/StateDump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuotedText.h"
#include "engine/math/Quat.h"
#include "game/core/GameControl.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/DriveVehicle.h"

namespace tc {

namespace {

// The enum's numeric value indexes the table, so the names must stay in enumerator order: 2 gives
// "AI", while 5 or a negative value, huge once cast to size_t, gives "?".
const char* StatusName(VehicleStatus s) {
  static const char* const kNames[] = {"EmptyOff", "EmptyOn", "AI", "Player", "ChasePlayer"};
  const auto i = static_cast<size_t>(s);
  return i < std::size(kNames) ? kNames[i] : "?";
}

// Every live car and bike, parked ones too, in the scene's order.
nlohmann::json VehiclesJson() {
  // Made an array up front so that a scene without vehicles yields [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const AIVehicle* v : Engine::Current().FindObjectsOfType<AIVehicle>()) {
    const Vector3 p = v->transform()->position();
    const StatusInGame* health = v->status.Get();
    list.push_back({{"name", v->gameObject()->name()},
                    {"status", StatusName(v->vehicleStatus)},
                    {"position", {p.x, p.y, p.z}},
                    {"hp", health ? health->hp : 0.0f},
                    {"stuckSeconds", v->stuckSeconds}});
  }
  return list;
}

}  // namespace

std::string BuildStateJson() {
  nlohmann::json state;
  Engine& engine = Engine::Current();
  state["scene"] = engine.activeScene().name();
  state["frame"] = Time::frameCount();
  state["time"] = Time::timeAsDouble();
  state["control"] = GameControl::startControlMode == ControlMode::touch ? "touch" : "simple";
  nlohmann::json globals = nlohmann::json::object();
  GlobalConstant::ForEachField(
      [&](std::string_view name, auto& value) { globals[std::string(name)] = value; });
  state["globals"] = std::move(globals);
  // The keys "player", "vehicle" and "traffic" are left out, not set to null, when their object is
  // absent; "vehicle" also needs a player who is driving.
  if (GameObject* player = GameObject::FindWithTag(kTagPlayer)) {
    const Vector3 p = player->transform()->position();
    state["player"] = {{"position", {p.x, p.y, p.z}},
                       {"yaw", Quat::EulerAngles(player->transform()->rotation()).y}};
    const auto* drive = player->GetComponent<DriveVehicle>();
    if (const GameObject* vehicle = drive ? drive->DrivenVehicle() : nullptr) {
      const Vector3 v = vehicle->transform()->position();
      state["vehicle"] = {{"name", vehicle->name()},
                          {"position", {v.x, v.y, v.z}},
                          {"speed", DriveVehicle::SpeedOf(*vehicle)}};
    }
  }
  if (const AIContoller* traffic = AIContoller::manager.Get()) {
    state["traffic"] = {{"currentHumans", traffic->currentHumans},
                        {"currentVehicles", traffic->currentVehicles},
                        {"currentCahseVehicles", traffic->currentCahseVehicles}};
  }
  state["vehicles"] = VehiclesJson();
  return state.dump(2) + "\n";
}

bool WriteStateDump(const std::string& path, std::string& error) {
  // Sits beside the target, so the rename stays within one directory.
  const std::string temp = path + ".tmp";
  const std::string failed = "cannot write state dump " + QuotedPath(path) + ": ";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = failed + std::strerror(errno);
      return false;
    }
    out << BuildStateJson();
    // Flushing here brings out buffered write errors while they can still be reported.
    if (!out.flush()) {
      // errno is read before the remove, which could overwrite it.
      error = failed + std::strerror(errno);
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = failed + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace tc

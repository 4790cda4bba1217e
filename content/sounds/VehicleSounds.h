#pragma once
// Cars and bikes: engine loops the vehicle pitches with its engine speed, the boost, the horn, crashes,
// doors, the tyres, the wind and the gearbox.
#include <memory>

namespace tc {

class AudioClip;

class VehicleSounds {
 public:
  // A four-cylinder engine at a middling speed, one second looping cleanly. The car plays it at pitch
  // 0.6 at idle up to about 1.9 near the rev limit.
  static std::shared_ptr<AudioClip> EngineLoop();
  // A buzzier two-cylinder bike engine, looping.
  static std::shared_ptr<AudioClip> BikeLoop();
  // The boost's hiss and roar, looping.
  static std::shared_ptr<AudioClip> NitroLoop();
  static std::shared_ptr<AudioClip> Horn();
  static std::shared_ptr<AudioClip> Crash();
  static std::shared_ptr<AudioClip> DoorOpen();
  static std::shared_ptr<AudioClip> DoorClose();
  // Rubber squealing on tarmac while a wheel skids, looping.
  static std::shared_ptr<AudioClip> TyreScreechLoop();
  // Tyres rolling over grit and dirt, looping.
  static std::shared_ptr<AudioClip> TyreRollLoop();
  // The air rushing past at speed, looping; the car raises its volume with speed.
  static std::shared_ptr<AudioClip> WindLoop();
  // The clunk of a gear change.
  static std::shared_ptr<AudioClip> GearShift();
};

}  // namespace tc

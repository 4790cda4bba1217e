#pragma once
// The attenuation and Doppler rules every backend follows, so that the headless backend hears what a
// device would. A device backend maps them onto the device's own distance model where it matches
// (clamped inverse distance, clamped linear distance) and computes the rest itself.
#include "engine/audio/AudioBackend.h"
#include "engine/math/MathTypes.h"

namespace tc {

inline constexpr float kSpeedOfSound = 343.3f;  // m/s

// Gain factor 0..1 of a positioned voice at distance (m) from the listener.
float DistanceAttenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode);

// Playback-rate factor from the motion of source and listener (m, m/s) along the line between them.
// Speeds along that line count up to half the speed of sound, so a teleport reads as a bounded jump in
// pitch (between 1/3 and 3) rather than a division by zero.
float DopplerFactor(const Vector3& sourcePosition, const Vector3& sourceVelocity,
                    const Vector3& listenerPosition, const Vector3& listenerVelocity, float dopplerLevel);

// Gain factor and playback-rate factor of a voice with these 3D parameters, blended by spatialBlend.
float SpatialGain(const VoiceSpatial& spatial, const Vector3& sourcePosition,
                  const Vector3& listenerPosition);
float SpatialPitch(const VoiceSpatial& spatial, const Vector3& sourcePosition, const Vector3& sourceVelocity,
                   const ListenerPose& listener);

}  // namespace tc

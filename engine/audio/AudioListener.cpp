/*
 * Hands volume calls and the listener's coming and going to the AudioSystem; OnDisable does
 * nothing when there is no system to leave.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace tc {

float AudioListener::volume() { return AudioSystem::Get().masterVolume(); }

void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetMasterVolume(volume); }

void AudioListener::OnEnable() { AudioSystem::Get().AddListener(this); }

void AudioListener::OnDisable() {
  if (AudioSystem* system = AudioSystem::Find()) system->RemoveListener(this);
}

}  // namespace tc

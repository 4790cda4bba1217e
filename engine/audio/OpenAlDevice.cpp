/*
 * Opens an OpenAL device, real output or loopback, gives it a context and reads its limits once
 * into fields. Both factories create the object first and fill it step by step, so a failure at
 * any point just returns null: dropping the last pointer runs the destructor, which undoes
 * whatever was already opened. Later calls work from the stored handles, and rendering goes
 * through a function pointer that only the loopback factory sets.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

namespace tc {

std::shared_ptr<OpenAlDevice> OpenAlDevice::OpenOutput(const std::string& name, std::string& error) {
  auto device = std::make_shared<OpenAlDevice>(Key{});
  device->device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!device->device_) {
    error = name.empty() ? "no default sound output" : "no sound output named '" + name + "'";
    return nullptr;
  }
  if (!device->Start(nullptr, error)) return nullptr;
  return device;
}

std::shared_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate, std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "this OpenAL has no loopback devices";
    return nullptr;
  }
  // Looked up at run time with a null device, because none is open yet. All three pointers are
  // checked together before the first is called.
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto device = std::make_shared<OpenAlDevice>(Key{});
  device->render_ =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !supported || !device->render_) {
    error = "this OpenAL lacks the loopback functions";
    return nullptr;
  }
  device->device_ = open(nullptr);
  if (!device->device_) {
    error = "the loopback device could not be opened";
    return nullptr;
  }
  device->loopback_ = true;
  // Asked before the context is made, so the error can name the rate; Start would only report an
  // ALC error code.
  if (!supported(device->device_, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    error = "the loopback device cannot render stereo floats at " + std::to_string(sampleRate) + " Hz";
    return nullptr;
  }
  // Exactly what was asked for: no head-related filtering and no limiter reshaping the levels tests read.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  if (!device->Start(attributes, error)) return nullptr;
  return device;
}

// Null attributes leave the format to the device. The context has to be current before the al*
// calls below, since they act on the current context. On failure context_ may already be set; the
// destructor frees it.
bool OpenAlDevice::Start(const ALCint* attributes, std::string& error) {
  context_ = alcCreateContext(device_, attributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    error = "the sound output refused a context (ALC error " + std::to_string(alcGetError(device_)) + ")";
    return false;
  }
  const ALCchar* deviceName = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
  if (!deviceName) deviceName = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  name_ = deviceName ? deviceName : "?";
  // Read back rather than taken from the request, as the device may run at a rate of its own.
  ALCint value = 0;
  alcGetIntegerv(device_, ALC_FREQUENCY, 1, &value);
  sampleRate_ = value;
  // Zero is what remains if a query writes nothing: 255 mono and 1 stereo give a limit of 256,
  // while 0 and 0 give 16.
  ALCint mono = 0, stereo = 0;
  alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &mono);
  alcGetIntegerv(device_, ALC_STEREO_SOURCES, 1, &stereo);
  // The split into mono and stereo sources is a hint; the sum is the context's limit. Old drivers report
  // nothing: assume the 16 every OpenAL offers.
  sourceLimit_ = std::max(16, mono + stereo);
  floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  canQueryConnection_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;

  // The backend works out attenuation and Doppler itself (AudioMath), so OpenAL only pans and mixes.
  alDistanceModel(AL_NONE);
  alDopplerFactor(0);
  return true;
}

// The order matters: a context is released from being current before it is destroyed, and a device
// is closed only after its context is gone. Another device's current context is left alone.
OpenAlDevice::~OpenAlDevice() {
  if (context_) {
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

void OpenAlDevice::MakeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

bool OpenAlDevice::connected() const {
  if (!canQueryConnection_) return true;
  // Starts as true, so a query that writes nothing counts as connected.
  ALCint value = ALC_TRUE;
  alcGetIntegerv(device_, ALC_CONNECTED, 1, &value);
  return value != ALC_FALSE;
}

void OpenAlDevice::Render(float* out, int frames) const {
  // On a real output render_ is null, and out is left untouched.
  if (!render_ || frames <= 0) return;
  render_(device_, out, frames);
}

}  // namespace tc

#pragma once
// One OpenAL device with its context. Either the system's sound output, which plays in real time on its
// own thread, or a loopback device that plays nothing by itself and renders stereo samples only when asked
// (offline rendering and tests, where the device clock must follow the game's frames exactly).
//
// Shared: the backend owns it, the clip buffers made on it hold it weakly and free nothing once it is gone.
#include <AL/alc.h>

#include <memory>
#include <string>

namespace tc {

class OpenAlDevice {
  struct Key {};

 public:
  // The system's output, by name (empty: the default one). Null when it cannot be opened; error says why.
  static std::shared_ptr<OpenAlDevice> OpenOutput(const std::string& name, std::string& error);
  // A loopback device rendering interleaved stereo floats at sampleRate (Hz).
  static std::shared_ptr<OpenAlDevice> OpenLoopback(int sampleRate, std::string& error);

  explicit OpenAlDevice(Key) {}
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  // AL calls go to the current context; several devices may be open at once (tests), so every entry point
  // of the backend makes its own current first.
  void MakeCurrent() const;

  const std::string& name() const { return name_; }
  bool loopback() const { return loopback_; }
  int sampleRate() const { return sampleRate_; }    // Hz
  int sourceLimit() const { return sourceLimit_; }  // AL sources the context can have at once
  bool floatBuffers() const { return floatBuffers_; }
  // False once the output went away (a headset unplugged); the device then plays nothing.
  bool connected() const;

  // Loopback only: renders frames stereo frames, interleaved left/right, into out.
  void Render(float* out, int frames) const;

 private:
  bool Start(const ALCint* attributes, std::string& error);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::string name_;
  bool loopback_ = false;
  int sampleRate_ = 0;  // Hz
  int sourceLimit_ = 0;
  bool floatBuffers_ = false;
  bool canQueryConnection_ = false;
  void (*render_)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
};

}  // namespace tc

#pragma once
// A clip's samples uploaded to an OpenAL device: the buffer its voices play. It lives in the clip's
// backend handle, so a clip is uploaded once however many voices play it. It holds its device weakly: a
// clip may outlive the backend (catalogues live for the whole program), and then has nothing to free.
#include <memory>
#include <string>

namespace tc {

class AudioClip;
class OpenAlDevice;

class OpenAlClipBuffer {
  struct Key {};

 public:
  // Float samples where the device takes them, 16-bit otherwise. Null when the device refuses the data;
  // error says why.
  static std::shared_ptr<OpenAlClipBuffer> Upload(const std::shared_ptr<OpenAlDevice>& device,
                                                  const AudioClip& clip, std::string& error);

  OpenAlClipBuffer(Key, std::weak_ptr<OpenAlDevice> device, unsigned name);
  ~OpenAlClipBuffer();
  OpenAlClipBuffer(const OpenAlClipBuffer&) = delete;
  OpenAlClipBuffer& operator=(const OpenAlClipBuffer&) = delete;

  unsigned name() const { return name_; }  // the AL buffer; 0 once released
  bool IsOn(const std::shared_ptr<OpenAlDevice>& device) const;
  // Frees the AL buffer now, while the device is still there.
  void Release();

 private:
  std::weak_ptr<OpenAlDevice> device_;
  unsigned name_;
};

}  // namespace tc

#pragma once
// Where the music renderer's sound comes from. A capture hands over what it has
// collected since the last drain as packets of interleaved 32-bit float samples; it
// never waits for sound. Implementations: the monitor of the sound server's default
// playback device (pulse_capture.h), a WAV file and a test tone played in real time
// (wav_capture.h, tone_capture.h).
//
// Threads: Drain, Open and Close may be called from different threads; the renderer
// keeps them apart with its capture lock. Status may be read from any thread.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quorvex::music {

// The one device the renderer listens to: the default playback device, by loopback.
inline constexpr char kDefaultLoopbackDeviceName[] = "Default Loopback Device";

struct CaptureDevice {
  std::string name;
  bool loopback = false;
};

// One packet: `frames` frames of `channels` interleaved samples. `samples` is null for
// a packet that announces frames but carries no data.
struct AudioPacket {
  const float* samples = nullptr;
  std::size_t frames = 0;
  int channels = 0;
};

using PacketSink = std::function<void(const AudioPacket&)>;

enum class DrainResult {
  kDrained,    // every waiting packet went to the sink (possibly none)
  kNoCapture,  // nothing is open: no samples
  kBroken,     // a packet had frames but no data, or reading failed; the caller closes
};

// What the music page shows about the sound it listens to.
enum class CaptureStatus {
  kClosed,            // not opened, or closed after a broken packet
  kConnecting,        // waiting for the sound server's first answer
  kNoSoundServer,     // no sound server answers; retried in the background
  kNoPlaybackDevice,  // the sound server has no default playback device
  kCapturing,
  kFinished,    // a file source played to its end (silence follows)
  kUnreadable,  // a file source could not be read
};

class AudioCapture {
 public:
  virtual ~AudioCapture() = default;

  // Opens the capture on device 0, the default playback device, closing what was open.
  // Returns at once; a sound server's answer may arrive later (see Status).
  virtual void Open() = 0;
  // Stops and releases the capture; Open starts it again.
  virtual void Close() = 0;
  // Hands every packet collected since the last call to `sink`, in order, without
  // waiting for more.
  virtual DrainResult Drain(const PacketSink& sink) = 0;

  CaptureStatus Status() const { return status_.load(); }
  // The device list: device 0 named kDefaultLoopbackDeviceName while there is one.
  virtual std::vector<CaptureDevice> Devices() const = 0;

  // Called on every change of Status, on whichever thread made it (for a sound server,
  // its own thread, holding the capture lock). The listener must not call back into
  // the capture or the renderer that owns it: it posts the status on.
  void SetStatusListener(std::function<void(CaptureStatus)> listener);

 protected:
  void SetStatus(CaptureStatus status);

 private:
  std::atomic<CaptureStatus> status_{CaptureStatus::kClosed};
  std::mutex listener_mutex_;
  std::function<void(CaptureStatus)> listener_;
};

}  // namespace quorvex::music

#include "music/pulse_capture.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <array>
#include <optional>

#include "app/shared_library.h"
#include "music/sample_conversion.h"

namespace quorvex::music {

namespace {

// The sound server's client library, opened when a capture is first wanted (see
// SharedLibrary for why).
struct PulseLibrary {
  PulseLibrary() : library("libpulse.so.0") {
    complete =
        library.Resolve("pa_context_connect", context_connect) &&
        library.Resolve("pa_context_disconnect", context_disconnect) &&
        library.Resolve("pa_context_get_server_info", context_get_server_info) &&
        library.Resolve("pa_context_get_sink_info_by_name", context_get_sink_info_by_name) &&
        library.Resolve("pa_context_get_state", context_get_state) &&
        library.Resolve("pa_context_new", context_new) &&
        library.Resolve("pa_context_set_state_callback", context_set_state_callback) &&
        library.Resolve("pa_context_set_subscribe_callback", context_set_subscribe_callback) &&
        library.Resolve("pa_context_subscribe", context_subscribe) &&
        library.Resolve("pa_context_unref", context_unref) &&
        library.Resolve("pa_frame_size", frame_size) &&
        library.Resolve("pa_gettimeofday", gettimeofday) &&
        library.Resolve("pa_operation_unref", operation_unref) &&
        library.Resolve("pa_sample_spec_valid", sample_spec_valid) &&
        library.Resolve("pa_stream_connect_record", stream_connect_record) &&
        library.Resolve("pa_stream_disconnect", stream_disconnect) &&
        library.Resolve("pa_stream_drop", stream_drop) &&
        library.Resolve("pa_stream_get_sample_spec", stream_get_sample_spec) &&
        library.Resolve("pa_stream_get_state", stream_get_state) &&
        library.Resolve("pa_stream_new", stream_new) &&
        library.Resolve("pa_stream_peek", stream_peek) &&
        library.Resolve("pa_stream_set_state_callback", stream_set_state_callback) &&
        library.Resolve("pa_stream_unref", stream_unref) &&
        library.Resolve("pa_threaded_mainloop_free", threaded_mainloop_free) &&
        library.Resolve("pa_threaded_mainloop_get_api", threaded_mainloop_get_api) &&
        library.Resolve("pa_threaded_mainloop_lock", threaded_mainloop_lock) &&
        library.Resolve("pa_threaded_mainloop_new", threaded_mainloop_new) &&
        library.Resolve("pa_threaded_mainloop_start", threaded_mainloop_start) &&
        library.Resolve("pa_threaded_mainloop_stop", threaded_mainloop_stop) &&
        library.Resolve("pa_threaded_mainloop_unlock", threaded_mainloop_unlock) &&
        library.Resolve("pa_timeval_add", timeval_add) &&
        library.Resolve("pa_usec_to_bytes", usec_to_bytes);
  }
  SharedLibrary library;
  decltype(&::pa_context_connect) context_connect = nullptr;
  decltype(&::pa_context_disconnect) context_disconnect = nullptr;
  decltype(&::pa_context_get_server_info) context_get_server_info = nullptr;
  decltype(&::pa_context_get_sink_info_by_name) context_get_sink_info_by_name = nullptr;
  decltype(&::pa_context_get_state) context_get_state = nullptr;
  decltype(&::pa_context_new) context_new = nullptr;
  decltype(&::pa_context_set_state_callback) context_set_state_callback = nullptr;
  decltype(&::pa_context_set_subscribe_callback) context_set_subscribe_callback = nullptr;
  decltype(&::pa_context_subscribe) context_subscribe = nullptr;
  decltype(&::pa_context_unref) context_unref = nullptr;
  decltype(&::pa_frame_size) frame_size = nullptr;
  decltype(&::pa_gettimeofday) gettimeofday = nullptr;
  decltype(&::pa_operation_unref) operation_unref = nullptr;
  decltype(&::pa_sample_spec_valid) sample_spec_valid = nullptr;
  decltype(&::pa_stream_connect_record) stream_connect_record = nullptr;
  decltype(&::pa_stream_disconnect) stream_disconnect = nullptr;
  decltype(&::pa_stream_drop) stream_drop = nullptr;
  decltype(&::pa_stream_get_sample_spec) stream_get_sample_spec = nullptr;
  decltype(&::pa_stream_get_state) stream_get_state = nullptr;
  decltype(&::pa_stream_new) stream_new = nullptr;
  decltype(&::pa_stream_peek) stream_peek = nullptr;
  decltype(&::pa_stream_set_state_callback) stream_set_state_callback = nullptr;
  decltype(&::pa_stream_unref) stream_unref = nullptr;
  decltype(&::pa_threaded_mainloop_free) threaded_mainloop_free = nullptr;
  decltype(&::pa_threaded_mainloop_get_api) threaded_mainloop_get_api = nullptr;
  decltype(&::pa_threaded_mainloop_lock) threaded_mainloop_lock = nullptr;
  decltype(&::pa_threaded_mainloop_new) threaded_mainloop_new = nullptr;
  decltype(&::pa_threaded_mainloop_start) threaded_mainloop_start = nullptr;
  decltype(&::pa_threaded_mainloop_stop) threaded_mainloop_stop = nullptr;
  decltype(&::pa_threaded_mainloop_unlock) threaded_mainloop_unlock = nullptr;
  decltype(&::pa_timeval_add) timeval_add = nullptr;
  decltype(&::pa_usec_to_bytes) usec_to_bytes = nullptr;
  bool complete = false;
};

const PulseLibrary& Pulse() {
  static const PulseLibrary pulse;
  return pulse;
}

constexpr char kStreamName[] = "Music lighting";
// Packets of about 10 ms, so that each 15 ms frame sees fresh sound.
constexpr pa_usec_t kFragmentUsec = 10'000;

struct PulseEncoding {
  pa_sample_format_t format;
  SampleEncoding encoding;
};

constexpr std::array<PulseEncoding, 5> kPulseEncodings = {{
    {PA_SAMPLE_FLOAT32LE, SampleEncoding::kFloat32},
    {PA_SAMPLE_S16LE, SampleEncoding::kSigned16},
    {PA_SAMPLE_S24LE, SampleEncoding::kSigned24},
    {PA_SAMPLE_S32LE, SampleEncoding::kSigned32},
    {PA_SAMPLE_U8, SampleEncoding::kUnsigned8},
}};

std::optional<SampleEncoding> EncodingOf(pa_sample_format_t format) {
  for (const PulseEncoding& e : kPulseEncodings) {
    if (e.format == format) return e.encoding;
  }
  return std::nullopt;
}

void Unref(pa_operation* operation) {
  if (operation != nullptr) Pulse().operation_unref(operation);
}

}  // namespace

// Every member is touched only on the client library's thread (in its callbacks) or
// with its lock held.
struct PulseLoopbackCapture::Connection {
  Connection(PulseLoopbackCapture& owner, Options options)
      : owner(owner), options(std::move(options)) {}

  PulseLoopbackCapture& owner;
  Options options;
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  pa_time_event* retry = nullptr;
  bool wanted = false;       // Open was called: keep a capture open and follow the device
  bool ever_wanted = false;  // Open was called at least once: follow device changes
  std::string sink;          // the device whose monitor is captured
  SampleEncoding encoding = SampleEncoding::kFloat32;
  int channels = 0;
  std::size_t frame_bytes = 0;
  std::vector<std::uint8_t> partial;  // the start of a frame split across packets
  std::vector<float> floats;

  void SetStatus(CaptureStatus status) { owner.SetStatus(status); }

  // ---- Connection to the sound server.
  void Connect() {
    context =
        Pulse().context_new(Pulse().threaded_mainloop_get_api(loop), options.client_name.c_str());
    if (context == nullptr) {
      SetStatus(CaptureStatus::kNoSoundServer);
      ScheduleRetry();
      return;
    }
    Pulse().context_set_state_callback(context, &Connection::OnContextState, this);
    Pulse().context_set_subscribe_callback(context, &Connection::OnSubscription, this);
    const char* server = options.server.empty() ? nullptr : options.server.c_str();
    if (Pulse().context_connect(context, server, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
      SetStatus(CaptureStatus::kNoSoundServer);
      ScheduleRetry();
    }
  }

  void DropContext() {
    DropStream();
    if (context == nullptr) return;
    Pulse().context_set_state_callback(context, nullptr, nullptr);
    Pulse().context_set_subscribe_callback(context, nullptr, nullptr);
    Pulse().context_disconnect(context);
    Pulse().context_unref(context);
    context = nullptr;
  }

  void ScheduleRetry() {
    if (retry != nullptr) return;
    timeval when{};
    Pulse().gettimeofday(&when);
    Pulse().timeval_add(&when, static_cast<pa_usec_t>(options.retry.count()) * PA_USEC_PER_MSEC);
    pa_mainloop_api* api = Pulse().threaded_mainloop_get_api(loop);
    retry = api->time_new(api, &when, &Connection::OnRetry, this);
  }

  static void OnRetry(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* data) {
    auto* self = static_cast<Connection*>(data);
    api->time_free(event);
    self->retry = nullptr;
    // The failed context is released here, outside its own callbacks.
    self->DropContext();
    self->Connect();
  }

  static void OnContextState(pa_context* context, void* data) {
    auto* self = static_cast<Connection*>(data);
    switch (Pulse().context_get_state(context)) {
      case PA_CONTEXT_READY:
        Unref(Pulse().context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
        if (self->wanted) self->RequestDefaultDevice(true);
        break;
      case PA_CONTEXT_FAILED:
      case PA_CONTEXT_TERMINATED:
        self->DropStream();
        self->sink.clear();
        self->SetStatus(CaptureStatus::kNoSoundServer);
        self->ScheduleRetry();
        break;
      default:
        break;
    }
  }

  // ---- Following the default playback device.
  static void OnSubscription(pa_context*, pa_subscription_event_type_t type, uint32_t, void* data) {
    auto* self = static_cast<Connection*>(data);
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER && kind == PA_SUBSCRIPTION_EVENT_CHANGE &&
        self->ever_wanted) {
      self->RequestDefaultDevice(false);
    }
  }

  // Asks which device is the default; `reopen` opens the capture again even when it
  // is the one already captured.
  void RequestDefaultDevice(bool reopen) {
    if (context == nullptr || Pulse().context_get_state(context) != PA_CONTEXT_READY) return;
    Unref(Pulse().context_get_server_info(
        context, reopen ? &Connection::OnServerInfoReopen : &Connection::OnServerInfoChanged,
        this));
  }

  static void OnServerInfoReopen(pa_context*, const pa_server_info* info, void* data) {
    static_cast<Connection*>(data)->TakeDefaultDevice(info, true);
  }
  static void OnServerInfoChanged(pa_context*, const pa_server_info* info, void* data) {
    static_cast<Connection*>(data)->TakeDefaultDevice(info, false);
  }

  void TakeDefaultDevice(const pa_server_info* info, bool reopen) {
    const std::string name =
        info != nullptr && info->default_sink_name != nullptr ? info->default_sink_name : "";
    if (name.empty()) {
      DropStream();
      sink.clear();
      SetStatus(CaptureStatus::kNoPlaybackDevice);
      return;
    }
    // A server change that leaves the default device alone (another setting changed)
    // keeps the capture.
    if (!reopen && name == sink && stream != nullptr) return;
    sink = name;
    wanted = true;
    Unref(Pulse().context_get_sink_info_by_name(context, name.c_str(), &Connection::OnSinkInfo,
                                                this));
  }

  static void OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* self = static_cast<Connection*>(data);
    if (eol < 0) {
      // The device went away between the two questions; its removal changes the
      // default again and brings us back here.
      self->DropStream();
      self->SetStatus(CaptureStatus::kNoPlaybackDevice);
      return;
    }
    if (info == nullptr || info->name == nullptr || self->sink != info->name) return;
    self->OpenStream(*info);
  }

  // ---- The capture stream.
  void OpenStream(const pa_sink_info& device) {
    DropStream();
    pa_sample_spec asked{};
    asked.format = PA_SAMPLE_FLOAT32LE;
    asked.rate = device.sample_spec.rate;
    asked.channels = device.sample_spec.channels;
    const bool map_fits = device.channel_map.channels == asked.channels;
    if (!Pulse().sample_spec_valid(&asked) || device.monitor_source_name == nullptr) {
      SetStatus(CaptureStatus::kNoPlaybackDevice);
      return;
    }
    stream =
        Pulse().stream_new(context, kStreamName, &asked, map_fits ? &device.channel_map : nullptr);
    if (stream == nullptr) {
      SetStatus(CaptureStatus::kClosed);
      return;
    }
    Pulse().stream_set_state_callback(stream, &Connection::OnStreamState, this);
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<uint32_t>(-1);
    attributes.fragsize = static_cast<uint32_t>(Pulse().usec_to_bytes(kFragmentUsec, &asked));
    // Not moved elsewhere (a microphone) when the device goes; not keeping an idle
    // device awake.
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE | PA_STREAM_DONT_INHIBIT_AUTO_SUSPEND);
    if (Pulse().stream_connect_record(stream, device.monitor_source_name, &attributes, flags) < 0) {
      DropStream();
      SetStatus(CaptureStatus::kClosed);
    }
  }

  static void OnStreamState(pa_stream* stream, void* data) {
    auto* self = static_cast<Connection*>(data);
    if (stream != self->stream) return;
    switch (Pulse().stream_get_state(stream)) {
      case PA_STREAM_READY: {
        const pa_sample_spec* format = Pulse().stream_get_sample_spec(stream);
        const std::optional<SampleEncoding> encoding = EncodingOf(format->format);
        if (!encoding) {
          self->DropStream();
          self->SetStatus(CaptureStatus::kClosed);
          return;
        }
        self->encoding = *encoding;
        self->channels = format->channels;
        self->frame_bytes = Pulse().frame_size(format);
        self->partial.clear();
        self->SetStatus(CaptureStatus::kCapturing);
        break;
      }
      case PA_STREAM_FAILED:
      case PA_STREAM_TERMINATED:
        self->DropStream();
        self->SetStatus(CaptureStatus::kClosed);
        break;
      default:
        break;
    }
  }

  void DropStream() {
    if (stream == nullptr) return;
    Pulse().stream_set_state_callback(stream, nullptr, nullptr);
    Pulse().stream_disconnect(stream);
    Pulse().stream_unref(stream);
    stream = nullptr;
  }

  // ---- Draining (called with the lock held).
  DrainResult Drain(const PacketSink& sink_of_packets) {
    if (stream == nullptr || Pulse().stream_get_state(stream) != PA_STREAM_READY) {
      return DrainResult::kNoCapture;
    }
    for (;;) {
      const void* data = nullptr;
      std::size_t bytes = 0;
      if (Pulse().stream_peek(stream, &data, &bytes) < 0) return DrainResult::kBroken;
      if (bytes == 0) return DrainResult::kDrained;
      if (data == nullptr) {
        // A hole: frames the server never had for us, which sound as silence.
        DeliverSilence(bytes, sink_of_packets);
      } else {
        DeliverSamples(static_cast<const std::uint8_t*>(data), bytes, sink_of_packets);
      }
      Pulse().stream_drop(stream);
    }
  }

  void DeliverSilence(std::size_t bytes, const PacketSink& sink_of_packets) {
    partial.clear();
    const std::size_t frames = bytes / frame_bytes;
    if (frames == 0) return;
    floats.assign(frames * static_cast<std::size_t>(channels), 0.0f);
    sink_of_packets(AudioPacket{floats.data(), frames, channels});
  }

  void DeliverSamples(const std::uint8_t* data, std::size_t bytes,
                      const PacketSink& sink_of_packets) {
    // A frame split across packets (the server does not do this, but nothing promises
    // it) is finished with the start of this one.
    if (!partial.empty()) {
      partial.insert(partial.end(), data, data + bytes);
      data = partial.data();
      bytes = partial.size();
    }
    const std::size_t frames = bytes / frame_bytes;
    if (frames > 0) {
      const std::size_t samples = frames * static_cast<std::size_t>(channels);
      floats.resize(samples);
      ConvertSamples(encoding, data, samples, floats.data());
      sink_of_packets(AudioPacket{floats.data(), frames, channels});
    }
    std::vector<std::uint8_t> rest(data + frames * frame_bytes, data + bytes);
    partial = std::move(rest);
  }
};

PulseLoopbackCapture::PulseLoopbackCapture() : PulseLoopbackCapture(Options{}) {}

PulseLoopbackCapture::PulseLoopbackCapture(Options options)
    : connection_(std::make_unique<Connection>(*this, std::move(options))) {}

PulseLoopbackCapture::~PulseLoopbackCapture() {
  Connection& c = *connection_;
  if (c.loop == nullptr) return;
  // Stopping joins the library's thread; after it no callback runs.
  Pulse().threaded_mainloop_stop(c.loop);
  if (c.retry != nullptr) {
    pa_mainloop_api* api = Pulse().threaded_mainloop_get_api(c.loop);
    api->time_free(c.retry);
    c.retry = nullptr;
  }
  c.DropContext();
  Pulse().threaded_mainloop_free(c.loop);
}

void PulseLoopbackCapture::Open() {
  Connection& c = *connection_;
  if (c.loop == nullptr) {
    if (!Pulse().complete) {
      SetStatus(CaptureStatus::kNoSoundServer);
      return;
    }
    c.loop = Pulse().threaded_mainloop_new();
    if (c.loop == nullptr || Pulse().threaded_mainloop_start(c.loop) < 0) {
      if (c.loop != nullptr) Pulse().threaded_mainloop_free(c.loop);
      c.loop = nullptr;
      SetStatus(CaptureStatus::kNoSoundServer);
      return;
    }
  }
  Pulse().threaded_mainloop_lock(c.loop);
  c.wanted = true;
  c.ever_wanted = true;
  if (c.context == nullptr) {
    if (c.retry == nullptr) {
      SetStatus(CaptureStatus::kConnecting);
      c.Connect();
    }
  } else if (Pulse().context_get_state(c.context) == PA_CONTEXT_READY) {
    c.RequestDefaultDevice(true);
  }
  Pulse().threaded_mainloop_unlock(c.loop);
}

void PulseLoopbackCapture::Close() {
  Connection& c = *connection_;
  if (c.loop == nullptr) return;
  Pulse().threaded_mainloop_lock(c.loop);
  c.wanted = false;
  c.DropStream();
  SetStatus(CaptureStatus::kClosed);
  Pulse().threaded_mainloop_unlock(c.loop);
}

DrainResult PulseLoopbackCapture::Drain(const PacketSink& sink) {
  Connection& c = *connection_;
  if (c.loop == nullptr) return DrainResult::kNoCapture;
  Pulse().threaded_mainloop_lock(c.loop);
  const DrainResult result = c.Drain(sink);
  Pulse().threaded_mainloop_unlock(c.loop);
  return result;
}

std::vector<CaptureDevice> PulseLoopbackCapture::Devices() const {
  if (MonitoredDevice().empty()) return {};
  return {{kDefaultLoopbackDeviceName, true}};
}

std::string PulseLoopbackCapture::MonitoredDevice() const {
  Connection& c = *connection_;
  if (c.loop == nullptr) return {};
  Pulse().threaded_mainloop_lock(c.loop);
  std::string sink = c.stream != nullptr ? c.sink : std::string();
  Pulse().threaded_mainloop_unlock(c.loop);
  return sink;
}

}  // namespace quorvex::music

#include "wpe/browser_frame_source.h"

#include <glib.h>
#include <wayland-server.h>
#include <wpe/fdo.h>

#include <algorithm>
#include <cstring>

#include "include/wrapper/cef_helpers.h"
#include "wpe/ui_thread.h"

namespace nembra::engine {
namespace {

constexpr int kMaxFramesPerSecond = 60;

// A source that only waits for its ready time: microsecond precision, unlike a timeout.
gboolean dispatchWhenReady(GSource*, GSourceFunc callback, gpointer data) { return callback(data); }
GSourceFuncs readyTimeFuncs = {nullptr, nullptr, dispatchWhenReady, nullptr, nullptr, nullptr};

}  // namespace

int64_t FrameSource::frameInterval(int framesPerSecond) {
  return G_USEC_PER_SEC / std::clamp(framesPerSecond, 1, kMaxFramesPerSecond);
}

int FrameSource::repackedStride(int width, int stride) { return stride == width * 4 ? 0 : width * 4; }

// One source for the view's life, armed by its ready time: nothing is made or attached per frame.
FrameSource::FrameSource(FrameSink* sink, int framesPerSecond, int width, int height)
    : sink_(sink), interval_(frameInterval(framesPerSecond)) {
  static const wpe_view_backend_exportable_fdo_client client = {nullptr, nullptr, onExported, nullptr, nullptr};
  exportable_ = wpe_view_backend_exportable_fdo_create(&client, this, width, height);
  acknowledgement_ = g_source_new(&readyTimeFuncs, sizeof(GSource));
  g_source_set_ready_time(acknowledgement_, -1);
  g_source_set_callback(acknowledgement_, onAcknowledgeDue, this, nullptr);
  g_source_attach(acknowledgement_, uiContext());
}

FrameSource::~FrameSource() {
  g_source_destroy(acknowledgement_);
  g_source_unref(acknowledgement_);
}

wpe_view_backend* FrameSource::backend() const { return wpe_view_backend_exportable_fdo_get_view_backend(exportable_); }

void FrameSource::destroyBackend(void* source) {
  CEF_REQUIRE_UI_THREAD();
  auto* self = static_cast<FrameSource*>(source);
  wpe_view_backend_exportable_fdo_destroy(self->exportable_);
  delete self;
}

void FrameSource::detach() {
  sink_ = nullptr;
  cancelAcknowledgement();
}

void FrameSource::reset() {
  cancelAcknowledgement();
  lastAcknowledged_ = 0;
}

void FrameSource::onExported(void* source, wpe_fdo_shm_exported_buffer* buffer) {
  CEF_REQUIRE_UI_THREAD();
  static_cast<FrameSource*>(source)->present(buffer);
}

// The buffer is released before this returns: a buffer held across loop iterations could
// belong to a web process that dies meanwhile, and releasing that one crashes.
void FrameSource::present(wpe_fdo_shm_exported_buffer* buffer) {
  if (sink_) {
    wl_shm_buffer* shm = wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer);
    wl_shm_buffer_begin_access(shm);
    const auto* pixels = static_cast<const uint8_t*>(wl_shm_buffer_get_data(shm));
    const int width = wl_shm_buffer_get_width(shm);
    const int height = wl_shm_buffer_get_height(shm);
    const int stride = wl_shm_buffer_get_stride(shm);
    if (const int packed = repackedStride(width, stride)) {
      // Consumers take rows of exactly width * 4 bytes; a padded buffer costs one copy.
      repacked_.resize(static_cast<size_t>(packed) * height);
      for (int row = 0; row < height; ++row)
        memcpy(&repacked_[static_cast<size_t>(row) * packed], pixels + static_cast<size_t>(row) * stride, packed);
      pixels = repacked_.data();
    }
    sink_->paintFrame(pixels, width, height);
    wl_shm_buffer_end_access(shm);
  }
  wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(exportable_, buffer);
  if (sink_) scheduleAcknowledgement();
}

void FrameSource::scheduleAcknowledgement() {
  if (g_source_get_ready_time(acknowledgement_) >= 0) return;
  const int64_t due = lastAcknowledged_ ? lastAcknowledged_ + interval_ : g_get_monotonic_time();
  g_source_set_ready_time(acknowledgement_, due);
}

int FrameSource::onAcknowledgeDue(void* source) {
  CEF_REQUIRE_UI_THREAD();
  auto* self = static_cast<FrameSource*>(source);
  const int64_t now = g_get_monotonic_time();
  const int64_t due = g_source_get_ready_time(self->acknowledgement_);
  // Count from the due time while on schedule, so that wake-up latency does not lower the
  // rate; from now when the consumer kept the frame longer than one interval.
  self->lastAcknowledged_ = now - due < self->interval_ ? due : now;
  g_source_set_ready_time(self->acknowledgement_, -1);
  wpe_view_backend_exportable_fdo_dispatch_frame_complete(self->exportable_);
  return G_SOURCE_CONTINUE;
}

void FrameSource::cancelAcknowledgement() { g_source_set_ready_time(acknowledgement_, -1); }

}  // namespace nembra::engine

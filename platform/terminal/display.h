#pragma once
// Where the video buffer is shown. The screens call Present only at frame
// boundaries (a key poll, a timed wait, before a child program, at exit).

#include <vector>

#include "platform/vga/video_buffer.h"

namespace lexorva {

class Display {
 public:
  virtual ~Display() = default;
  virtual void Present(const VideoBuffer& screen) = 0;
};

class NullDisplay final : public Display {
 public:
  void Present(const VideoBuffer&) override {}
};

// Test double: keeps a copy of every frame presented.
class RecordingDisplay final : public Display {
 public:
  void Present(const VideoBuffer& screen) override { frames.push_back(screen); }
  std::vector<VideoBuffer> frames;
};

}  // namespace lexorva

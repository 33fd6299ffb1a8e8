#include "platform/speaker.h"

#include <algorithm>
#include <cmath>

namespace glossomat {

namespace {

// Peak sample value at full volume: loud enough, with headroom for the host's mixing.
constexpr double PeakAmplitude = 8000.0;
// Note starts and ends ramp over this long, so that cutting a wave does not click.
constexpr double EdgeSeconds = 0.0005;
// Frequencies below this are rests, as on the speaker's timer.
constexpr double LowestFrequency = 37.0;

// Time the square wave (high for the first half of each period) is high between phase 0
// and x, in periods.
double highTime(double x) {
  const double whole = std::floor(x);
  return whole * 0.5 + std::min(x - whole, 0.5);
}

// The square wave averaged over one sample from phase p with phase step dp: averaging
// instead of point sampling keeps high notes from turning into noise.
double squareSample(double p, double dp) {
  return 2.0 * (highTime(p + dp) - highTime(p)) / dp - 1.0;
}

}  // namespace

Speaker::Speaker(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

double Speaker::place(double start, double frequency, double seconds) {
  const double earliest = end();
  if (!(start > earliest) || !std::isfinite(start)) start = earliest;
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return start;
  if (!(frequency >= LowestFrequency) || !std::isfinite(frequency)) frequency = 0.0;
  if (start > earliest) queue_.push_back({0.0, start * sampleRate_});
  queue_.push_back({frequency, (start + seconds) * sampleRate_});
  return start;
}

void Speaker::enqueue(double frequency, double seconds) {
  place(end(), frequency, seconds);
}

double Speaker::end() const {
  const double now = position();
  return queue_.empty() ? now : std::max(now, queue_.back().endSample / sampleRate_);
}

double Speaker::queuedSeconds() const {
  return end() - position();
}

void Speaker::clear() {
  queue_.clear();
}

void Speaker::setVolume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
}

void Speaker::render(std::int16_t* out, std::size_t n) {
  const double edgeStep = 1.0 / std::max(1.0, EdgeSeconds * sampleRate_);
  const double amplitude = PeakAmplitude * volume_ / 100.0;
  for (std::size_t i = 0; i < n; ++i, ++rendered_) {
    // Tone edges are the timeline's positions rounded to whole samples, so long sequences
    // keep their timing to the sample.
    const auto sample = static_cast<double>(rendered_);
    while (!queue_.empty() && sample >= std::round(queue_.front().endSample)) queue_.pop_front();
    const Tone* tone = queue_.empty() ? nullptr : &queue_.front();

    if (tone && tone->frequency > 0.0) {
      if (tone->frequency != lastFrequency_) {
        lastFrequency_ = tone->frequency;
        phase_ = 0.0;
      }
      level_ = std::min(1.0, level_ + edgeStep);
    } else {
      // A rest or the end of the sound: the last wave fades out instead of stopping dead.
      level_ = std::max(0.0, level_ - edgeStep);
    }

    double value = 0.0;
    if (level_ > 0.0 && lastFrequency_ > 0.0) {
      const double dp = lastFrequency_ / sampleRate_;
      value = squareSample(phase_, dp) * level_ * amplitude;
      phase_ += dp;
      phase_ -= std::floor(phase_);
    }
    out[i] = static_cast<std::int16_t>(std::lround(value));
  }
}

}  // namespace glossomat

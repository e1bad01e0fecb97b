#pragma once
#include <chrono>

#include "engine/core/services.h"

namespace host {

class SystemClock final : public engine::Clock {
public:
    double wallSeconds() const override {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    }
};

// Starts at a given wall time and moves only with the frames the driver runs.
class VirtualClock final : public engine::Clock {
public:
    explicit VirtualClock(double start) : start_(start) {}
    double wallSeconds() const override { return start_ + double(elapsedMicros_) / 1e6; }
    void advance(long long micros) { elapsedMicros_ += micros; }

private:
    double start_;
    long long elapsedMicros_ = 0;
};

}  // namespace host

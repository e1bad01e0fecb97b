/*
 * Counts finished jobs and shows the count, either as a bar that overwrites itself or as one line
 * for each built job. The public methods take one mutex, so worker threads may call them at the
 * same time, while draw() relies on its caller holding it. drawn_ records that the cursor stands
 * on a bar, which message() wipes and close() ends with a newline.
 */
#include "core/progress.h"

namespace assets {

namespace {
constexpr int barWidth = 30;
constexpr auto redrawEvery = std::chrono::milliseconds(50);  // a terminal need not see every job
}  // namespace

Progress::Progress(std::FILE* stream, bool terminal, size_t total)
    : stream_(stream), terminal_(terminal), total_(total) {}

void Progress::draw(const std::string& name) {
    // With 5 of 20 done, 5 * 30 / 20 gives 7 marks and 23 dots; a total of 0 draws a full bar
    // instead of dividing by zero.
    size_t filled = total_ ? done_ * barWidth / total_ : barWidth;
    std::string bar(filled, '#');
    bar.resize(barWidth, '.');
    std::fprintf(stream_, "\r\033[K[%s] %zu/%zu %s", bar.c_str(), done_, total_, name.c_str());
    std::fflush(stream_);
    drawn_ = true;
    lastDraw_ = std::chrono::steady_clock::now();
}

void Progress::started(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (terminal_ && std::chrono::steady_clock::now() - lastDraw_ > redrawEvery) draw(name);
}

void Progress::finished(const std::string& name, bool built) {
    std::lock_guard lock(mutex_);
    ++done_;
    if (built) ++built_;
    if (terminal_) {
        // The last job is drawn whatever the interval, so the bar ends full.
        if (done_ == total_ || std::chrono::steady_clock::now() - lastDraw_ > redrawEvery) draw(name);
    } else if (built) {
        std::fprintf(stream_, "[%zu/%zu] %s\n", done_, total_, name.c_str());
    }
}

void Progress::message(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (drawn_) std::fprintf(stream_, "\r\033[K");
    std::fprintf(stream_, "%s\n", line.c_str());
    drawn_ = false;
}

void Progress::close() {
    std::lock_guard lock(mutex_);
    if (drawn_) std::fprintf(stream_, "\n");
    drawn_ = false;
}

}  // namespace assets

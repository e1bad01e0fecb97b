/*
 * Walks every track of a standard MIDI file once, collecting tempo changes, the bar length, the
 * last note's end and the place of each end-of-track event. From these it works out the loop
 * point, first in ticks and then in seconds. The tracks are then written out again with their
 * events untouched and only the end event moved. Tempo, bar length and last note are shared by all
 * tracks, so nothing can be converted or written until the last track has been read.
 */
#include "music/midi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace assets {

namespace {

struct Reader {
    const std::string& s;
    size_t at, end;
    unsigned byte() {
        if (at >= end) throw std::runtime_error("the MIDI file ends early");
        return static_cast<unsigned char>(s[at++]);
    }
    // Seven bits a byte, highest first, with the top bit set on all but the last: 0x83 0x60 gives
    // 3 * 128 + 96 = 480.
    unsigned long quantity() {  // variable-length quantity
        unsigned long v = 0;
        for (int i = 0; i < 4; ++i) {
            unsigned b = byte();
            v = (v << 7) | (b & 0x7f);
            if (b < 0x80) return v;
        }
        throw std::runtime_error("a MIDI length is too long");
    }
};

unsigned long big(const std::string& s, size_t at, int bytes) {
    unsigned long v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(s.at(at + size_t(i)));
    return v;
}

void putBig(std::string& s, unsigned long v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xff);
}

// The inverse of Reader::quantity: the low seven bits go last and higher groups are put in front,
// so 480 becomes 0x83 0x60 and 0 still yields one byte.
void putQuantity(std::string& s, unsigned long v) {
    std::string bytes(1, char(v & 0x7f));
    while (v >>= 7) bytes.insert(bytes.begin(), char(0x80 | (v & 0x7f)));
    s += bytes;
}

struct Track {
    size_t start, end;          // the track's data
    size_t endEventAt = 0;      // where the delta of the end-of-track event begins
    unsigned long endTick = 0;  // the tick of the end-of-track event
    unsigned long endDelta = 0;
};

}  // namespace

MidiTiming extendMidi(const std::string& midi, double tailSeconds, std::string& extended) {
    if (midi.size() < 14 || midi.compare(0, 4, "MThd") != 0) throw std::runtime_error("not a MIDI file");
    unsigned long tracks = big(midi, 10, 2), division = big(midi, 12, 2);
    if (division & 0x8000) throw std::runtime_error("MIDI time in frames is not supported");
    std::map<unsigned long, double> tempo{{0, 500000}};  // tick -> microseconds per quarter note
    // A 4/4 bar, used until a time signature is read.
    unsigned long lastOff = 0, barTicks = division * 4;
    std::vector<Track> list;
    size_t at = 8 + big(midi, 4, 4);
    for (unsigned long t = 0; t < tracks; ++t) {
        if (at + 8 > midi.size() || midi.compare(at, 4, "MTrk") != 0)
            throw std::runtime_error("a MIDI track is missing");
        Track track{at + 8, at + 8 + big(midi, at + 4, 4)};
        // Bounded by the file as well as by the stated length, so a truncated track throws instead
        // of being read past its end.
        Reader r{midi, track.start, std::min(track.end, midi.size())};
        unsigned long tick = 0;
        unsigned status = 0;
        while (r.at < r.end) {
            // Taken before the delta, so that the rewrite can cut off the old end event together
            // with its delta.
            size_t eventAt = r.at;
            unsigned long delta = r.quantity();
            tick += delta;
            unsigned b = r.byte();
            if (b == 0xff) {
                unsigned type = r.byte();
                unsigned long length = r.quantity();
                size_t data = r.at;
                r.at += length;
                // The map keeps changes in tick order whichever track they come from; one at tick
                // 0 replaces the default.
                if (type == 0x51 && length == 3) tempo[tick] = double(big(midi, data, 3));
                if (type == 0x58 && length >= 2)  // time signature: numerator, power of two of the denominator
                    barTicks = big(midi, data, 1) * division * 4 / (1ul << big(midi, data + 1, 1));
                if (type == 0x2f) track.endEventAt = eventAt, track.endTick = tick, track.endDelta = delta;
            } else if (b == 0xf0 || b == 0xf7) {
                r.at += r.quantity();
            } else {
                if (b & 0x80)
                    status = b;
                else
                    --r.at;  // running status
                unsigned kind = status & 0xf0;
                unsigned first = r.byte();
                unsigned second = (kind == 0xc0 || kind == 0xd0) ? 0 : r.byte();
                // A note-on with velocity 0 is a note-off too.
                if (kind == 0x80 || (kind == 0x90 && second == 0)) lastOff = std::max(lastOff, tick);
                (void)first;
            }
        }
        // Track data starts after the headers, so 0 can only mean that no end event was seen.
        if (track.endEventAt == 0) throw std::runtime_error("a MIDI track has no end");
        list.push_back(track);
        at = track.end;
    }
    // Adds up the stretches between tempo changes. At 480 ticks a quarter, 500000 up to tick 960
    // and 250000 after it, tick 1440 lies at 1.0 + 0.25 = 1.25 s.
    auto seconds = [&](unsigned long tick) {
        double s = 0;
        for (auto it = tempo.begin(); it != tempo.end(); ++it) {
            auto next = std::next(it);
            unsigned long until = next == tempo.end() || next->first > tick ? tick : next->first;
            if (until > it->first) s += double(until - it->first) / double(division) * it->second / 1e6;
            if (until == tick) break;
        }
        return s;
    };
    // With bars of 1440 ticks, 3000 rounds up to 4320, while 2880 is already a bar line and stays.
    unsigned long loopTick = (lastOff + barTicks - 1) / barTicks * barTicks;
    MidiTiming timing{seconds(loopTick)};
    auto tailTicks =
        static_cast<unsigned long>(std::ceil(tailSeconds * 1e6 / tempo.rbegin()->second * double(division)));
    extended = midi.substr(0, 8 + big(midi, 4, 4));
    for (const Track& track : list) {
        std::string data = midi.substr(track.start, track.endEventAt - track.start);
        unsigned long target = std::max(track.endTick, loopTick) + tailTicks;
        // The delta counts from the last kept event, so the old one is lengthened by the shift:
        // end tick 1900 with delta 0 and target 5760 give 3860.
        putQuantity(data, track.endDelta + (target - track.endTick));
        data += "\xff\x2f";
        // Appended as a char, since a string literal would stop at the zero.
        data += '\0';
        extended += "MTrk";
        putBig(extended, data.size(), 4);
        extended += data;
    }
    return timing;
}

}  // namespace assets

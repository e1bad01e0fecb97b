#include "planners.h"

namespace assets {

void planTexts(const Project&, Plan&);       // texts/strings.cpp
void planCopies(const Project&, Plan&);      // copies/copies.cpp
void planPictures(const Project&, Plan&);    // art/pictures.cpp
void planMusic(const Project&, Plan&);       // music/music.cpp
void planSpeech(const Project&, Plan&);      // speech/speech.cpp
void planStrokes(const Project&, Plan&);     // strokes/strokes.cpp
void planSounds(const Project&, Plan&);      // sounds/sounds.cpp
void planMaps(const Project&, Plan&);        // maps/maps.cpp
void planDictionary(const Project&, Plan&);  // dictionary/dictionary.cpp

const std::vector<PlannerEntry>& planners() {
    // A new kind of job is one line here and a planner of its own (see core/job.h).
    static const std::vector<PlannerEntry> all = {
        {"texts", planTexts},   {"copies", planCopies}, {"pictures", planPictures},
        {"music", planMusic},   {"speech", planSpeech}, {"strokes", planStrokes},
        {"sounds", planSounds}, {"maps", planMaps},     {"dictionary", planDictionary},
    };
    return all;
}

}  // namespace assets

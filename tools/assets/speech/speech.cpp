// Spoken sounds: content/voice/mandarin*.tsv lists each file with its pinyin (and, where 一 or 不 may change
// its tone, the same text in characters); content/voice/english*.tsv lists each file with its English words;
// every row of the primer texts in content/classics is recited as game615_<book>_<row>.mp3.
#include <filesystem>
#include <mutex>

#include "classics/classics.h"
#include "core/job.h"
#include "core/tsv.h"
#include "english.h"
#include "mandarin.h"
#include "voice_config.h"

namespace assets {

namespace {

namespace fs = std::filesystem;

// Collects the .tsv files directly in the folder whose names begin with the prefix. A missing
// folder gives an empty list, so it adds nothing to the plan instead of stopping it.
std::vector<fs::path> tables(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    if (!fs::is_directory(folder)) return found;
    for (const auto& f : fs::directory_iterator(folder)) {
        std::string name = f.path().filename().string();
        // Searching backwards from position 0 can match only at the very start, so "mandarin"
        // takes mandarin_extra.tsv but not old_mandarin.tsv.
        if (name.rfind(prefix, 0) == 0 && f.path().extension() == ".tsv") found.push_back(f.path());
    }
    // A directory is listed in no fixed order; sorting adds the jobs in the same order on every
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

quillpad::voice::VoiceConfig configFor(const Project& project) {
    auto config = quillpad::voice::defaultVoiceConfig();
    config.content = project.content / "voice";
    config.cache = project.work / "voice";
    return config;
}

// Speech is made by many workers at once, all through one voice (it caches each syllable it has made).
const quillpad::voice::MandarinVoice& mandarin(const Project& project) {
    // The first successful call builds the voice from its project, and every later call gets that
    // same voice. If building throws, the flag stays unset and the next caller tries again.
    static std::once_flag once;
    static std::unique_ptr<quillpad::voice::MandarinVoice> voice;
    std::call_once(once, [&] { voice = std::make_unique<quillpad::voice::MandarinVoice>(configFor(project)); });
    return *voice;
}

// The row's strings are copied into the job, but the project is held by reference, so it must stay
// alive until the job has run.
void addMandarin(const Project& project, Plan& plan, const std::string& file, const std::string& pinyin,
                 const std::string& hanzi, const Where& where) {
    fs::path voice = project.content / "voice";
    Job job;
    job.output = file;
    job.inputs = {voice / "tones.tsv", voice / "sources.tsv"};
    // Tabs keep the fields apart. Without characters the last field is empty: "ma1" gives
    // "mandarin 1", tab, "ma1", tab.
    job.recipe = "mandarin 1\t" + pinyin + "\t" + hanzi;
    job.origin = where;
    job.cost = 20;
    job.make = [&project, pinyin, hanzi, where](const JobContext& ctx) {
        try {
            // The voice is fetched inside the try, so a failure to build it is also reported
            // against the row whose job asked for it.
            mandarin(project).sayToMp3(pinyin, hanzi, ctx.temp);
        } catch (const std::exception& e) {
            throw BuildError(where, e.what());
        }
    };
    plan.add(std::move(job));
}

}  // namespace

void planSpeech(const Project& project, Plan& plan) {
    fs::path voice = project.content / "voice";
    for (const fs::path& file : tables(voice, "mandarin")) {
        Table table = Table::read(file, {"file", "pinyin"});
        for (const Row& row : table.rows())
            addMandarin(project, plan, row.at("file"), row.at("pinyin"), row.optional("hanzi").value_or(""),
                        row.where());
    }
    for (const ClassicBook& book : readClassics(project.content)) {
        for (const ClassicRow& row : book.rows) {
            Recitation said = recitationOf(row);
            addMandarin(project, plan, "game615_" + book.code + "_" + std::to_string(row.number) + ".mp3", said.pinyin,
                        said.hanzi, row.where);
        }
    }
    for (const fs::path& file : tables(voice, "english")) {
        Table table = Table::read(file, {"file", "text"});
        for (const Row& row : table.rows()) {
            std::string text = row.at("text");
            Job job;
            job.output = row.at("file");
            job.recipe = "english 1\t" + text;
            job.origin = row.where();
            job.cost = 5;
            // Capturing this reference by value copies the Where itself, so the job can still name
            // its row after the table has gone.
            const Where& where = row.where();
            job.make = [text, where](const JobContext& ctx) {
                try {
                    quillpad::voice::sayEnglishToMp3(text, ctx.scratch, ctx.temp);
                } catch (const std::exception& e) {
                    throw BuildError(where, e.what());
                }
            };
            plan.add(std::move(job));
        }
    }
}

}  // namespace assets

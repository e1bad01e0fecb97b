// The dictionary database "zidian_v3.db3": a row for every character of U+3400 to U+9FFF that has a stroke
// animation or is in the standard list of 8,105. content/dictionary/ holds
//   common-NNNN.tsv, second-NNNN.tsv  our entries for the 3,500 common characters and the 3,000 of the list's
//                           second level (see entries.h)
//   radicals.tsv            the 201 radicals and their attached shapes
//   kangxi-radicals.tsv     Unihan's 214 radicals mapped onto the 201
//   radical-exceptions.tsv  the characters whose radical the rules of today assign otherwise (see radicals.h)
//   radical-forms.tsv       the side forms of radicals (氵 for 水) and where in a character each stands
//   unfit-words.txt         words whose English senses are left out of the other characters' entries
// The character module's radicals, readings and strokes (content/texts/characters.tsv) must be the
// dictionary's. The Unihan tables and the stroke data are read by jobs of their own, side by side, into small
// extracts; the database is made again only when an extract or one of our tables changed. Beside it the work
// folder gets dictionary-dropped.txt: every English sense the entries leave out, and why.
#include <algorithm>
#include <memory>

#include "core/files.h"
#include "core/job.h"
#include "dictionary/database.h"
#include "dictionary/entries.h"
#include "dictionary/stroke_facts.h"
#include "dictionary/unihan.h"
#include "engine/text/utf8.h"

namespace assets {

namespace {

using namespace dictionary;

constexpr size_t kStrokeParts = 8;  // the stroke data is read in this many jobs

struct UnihanPart {
    const char* package;
    std::set<std::string> fields;
};

const UnihanPart kUnihanParts[] = {
    {"unihan-readings", {"kDefinition", "kHanyuPinlu", "kHanyuPinyin", "kMandarin", "kTGHZ2013", "kXHC1983"}},
    {"unihan-sources", {"kRSUnicode", "kTotalStrokes"}},
    {"unihan-mappings", {"kBigFive", "kTGH"}},
    {"unihan-variants",
     {"kSemanticVariant", "kSimplifiedVariant", "kSpecializedSemanticVariant", "kTraditionalVariant", "kZVariant"}},
};

std::string recipeOf(const std::set<std::string>& fields) {
    std::string r = "unihan 1|";
    for (const auto& f : fields) r += f + ",";
    return r;
}

std::filesystem::path addUnihanJob(const Project& project, Plan& plan, const UnihanPart& part, const Where& asker) {
    const Packaged& source = project.packaged(part.package, asker);
    Job job;
    job.output = std::string("dictionary/") + part.package + ".tsv";
    job.intermediate = true;
    job.inputs = {source.path};
    job.recipe = recipeOf(part.fields);
    job.origin = source.where;
    job.cost = 20;
    job.make = [path = source.path, fields = part.fields](const JobContext& ctx) {
        Unihan found;
        collect(readMaybeCompressed(path), fields, found);
        writeFile(ctx.temp, format(found));
    };
    std::filesystem::path out = plan.pathOf(job);
    plan.add(std::move(job));
    return out;
}

// The stroke data's files of characters in range, in code order.
std::vector<std::filesystem::path> strokeFiles(const Packaged& data) {
    std::vector<std::pair<char32_t, std::filesystem::path>> found;
    for (const auto& entry : std::filesystem::directory_iterator(data.path)) {
        if (entry.path().extension() != ".json") continue;
        auto c = engine::utf8::decodeStrict(entry.path().stem().string());
        if (c && c->size() == 1 && (*c)[0] >= kFirstHan && (*c)[0] <= kLastHan)
            found.emplace_back((*c)[0], entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> files;
    for (auto& f : found) files.push_back(std::move(f.second));
    return files;
}

std::vector<std::filesystem::path> addStrokeJobs(const Project& project, Plan& plan, const Where& asker) {
    const Packaged& data = project.packaged("stroke-data", asker);
    auto files = std::make_shared<const std::vector<std::filesystem::path>>(strokeFiles(data));
    std::vector<std::filesystem::path> outputs;
    size_t per = std::max<size_t>(1, (files->size() + kStrokeParts - 1) / kStrokeParts);
    for (size_t from = 0, part = 1; from < files->size(); from += per, ++part) {
        size_t to = std::min(files->size(), from + per);
        Job job;
        job.output = "dictionary/strokes-" + std::to_string(part) + ".txt";
        job.intermediate = true;
        job.inputs.assign(files->begin() + long(from), files->begin() + long(to));
        job.recipe = "stroke facts 4";
        job.origin = data.where;
        job.cost = 10;
        job.make = [files, from, to](const JobContext& ctx) {
            StrokeTable table;
            for (size_t k = from; k < to; ++k) {
                const auto& file = (*files)[k];
                try {
                    table[engine::utf8::decode(file.stem().string())[0]] = strokeFacts(readFile(file));
                } catch (const std::exception& e) {
                    throw BuildError({file, 0}, e.what());
                }
            }
            writeFile(ctx.temp, format(table));
        };
        outputs.push_back(plan.pathOf(job));
        plan.add(std::move(job));
    }
    return outputs;
}

}  // namespace

void planDictionary(const Project& project, Plan& plan) {
    std::filesystem::path folder = project.content / "dictionary";
    Where asker{folder / "radical-forms.tsv", 0};
    Sources sources;
    for (const auto& part : kUnihanParts) sources.unihan.push_back(addUnihanJob(project, plan, part, asker));
    sources.strokeTables = addStrokeJobs(project, plan, asker);
    sources.entryTables = commonTables(folder);
    sources.radicals = folder / "radicals.tsv";
    sources.kangxiRadicals = folder / "kangxi-radicals.tsv";
    sources.radicalForms = folder / "radical-forms.tsv";
    sources.radicalExceptions = folder / "radical-exceptions.tsv";
    sources.unfitWords = folder / "unfit-words.txt";
    if (std::filesystem::path module = project.content / "texts" / "characters.tsv"; std::filesystem::exists(module))
        sources.characterModule = module;
    sources.cjkRadicals = project.packaged("cjk-radicals", asker).path;
    sources.wubi = project.packaged("wubi-codes", asker).path;

    Job job;
    job.output = "zidian_v3.db3";
    job.inputs = sources.unihan;
    job.inputs.insert(job.inputs.end(), sources.strokeTables.begin(), sources.strokeTables.end());
    job.inputs.insert(job.inputs.end(), sources.entryTables.begin(), sources.entryTables.end());
    job.inputs.insert(job.inputs.end(),
                      {sources.radicals, sources.kangxiRadicals, sources.radicalForms, sources.radicalExceptions,
                       sources.unfitWords, sources.cjkRadicals, sources.wubi});
    if (!sources.characterModule.empty()) job.inputs.push_back(sources.characterModule);
    job.recipe = "dictionary 14";
    job.origin = {folder, 0};
    job.cost = 30;
    job.make = [sources](const JobContext& ctx) {
        Dropped dropped;
        writeDatabase(entries(sources, &dropped), ctx.temp);
        std::string report =
            "# The English senses of Unihan that the dictionary leaves out, one a line: character, why, sense.\n";
        for (const auto& line : dropped.lines) report += line + "\n";
        writeFile(ctx.project.work / "dictionary-dropped.txt", report);
    };
    plan.add(std::move(job));
}

}  // namespace assets

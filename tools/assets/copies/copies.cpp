// Files shipped as they are: the two fonts and the licence texts. content/copies.tsv lists them; `from` is
// the name of packaged data (content/packages.tsv) or a path inside content/.
#include <filesystem>

#include "core/files.h"
#include "core/job.h"
#include "core/tsv.h"

namespace assets {

void planCopies(const Project& project, Plan& plan) {
    Table table = Table::read(project.content / "copies.tsv", {"file", "from"});
    for (const Row& row : table.rows()) {
        const std::string& from = row.at("from");
        std::filesystem::path source = project.content / from;
        if (!std::filesystem::exists(source)) source = project.packaged(from, row.where()).path;
        Job job;
        job.output = row.at("file");
        job.inputs = {source};
        job.recipe = "copy 1";
        job.origin = row.where();
        job.make = [source](const JobContext& ctx) { std::filesystem::copy_file(source, ctx.temp); };
        plan.add(std::move(job));
    }
}

}  // namespace assets

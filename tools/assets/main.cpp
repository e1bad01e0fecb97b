// quillpad-assets: turns content/ and packaged data into the asset folder the app loads.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <thread>

#include "core/scheduler.h"
#include "planners.h"

namespace {

// Plans the whole build, runs it and returns the process's exit code: 1 when planning throws
// BuildError or a job fails, else 0. Planning comes before the folders are created and the
// manifest is loaded, so a BuildError there returns before either step.
int build(assets::Project& project) {
    using namespace assets;
    auto start = std::chrono::steady_clock::now();
    Plan plan(project);
    try {
        project.loadPackages();
        for (const auto& p : planners()) p.plan(project, plan);
    } catch (const BuildError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::filesystem::create_directories(project.out);
    std::filesystem::create_directories(project.work);
    std::filesystem::path manifestFile = project.work / "manifest.tsv";
    HashCache cache;
    Manifest manifest = Manifest::load(manifestFile, cache);
    // Sized by the number of jobs, so the planners must have filled the plan by now; isatty(2)
    // asks whether stderr is a terminal.
    Progress progress(stderr, isatty(2) == 1, plan.jobs().size());
    RunSummary s = runPlan(plan, manifest, cache, progress);
    progress.close();
    // Saved before the failures are looked at, so a run with failed jobs writes its manifest too.
    manifest.save(manifestFile, cache);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "assets: %zu made, %zu current, %zu removed, %zu failed, %zu not tried in %.2f s\n", s.built,
                 s.current, s.removed, s.failed, s.skipped, seconds);
    return s.failed ? 1 : 0;
}

}  // namespace

// A bad path or a failed build ends with its message, never with an uncaught exception.
int main(int argc, char** argv) try {
    CLI::App app{"Makes the asset folder from content/ and packaged data"};
    assets::Project project;
    std::string content, out, work, npm;
    // hardware_concurrency may return 0 when the count is unknown; the default is then one thread.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("--content", content, "the content folder")->required();
    app.add_option("--out", out, "the asset folder to write")->required();
    app.add_option("--work", work, "intermediates and the manifest (default: OUT.work)");
    app.add_option("--npm", npm, "node_modules with the npm data (default: CONTENT/../build/npm/node_modules)");
    app.add_option("-j,--jobs", jobs, "worker threads")->check(CLI::PositiveNumber);
    app.add_option("--density", project.density, "picture pixels per layout pixel")->check(CLI::PositiveNumber);
    // Returns from main on a parse error or --help, so the lines below run only with both required
    // folders given.
    CLI11_PARSE(app, argc, argv);
    project.content = std::filesystem::absolute(content);
    project.out = std::filesystem::absolute(out);
    // The suffix joins the string, not the path: /a/assets gives its sibling /a/assets.work, not a
    // folder inside it.
    project.work =
        work.empty() ? std::filesystem::path(project.out.string() + ".work") : std::filesystem::absolute(work);
    project.npm =
        npm.empty() ? project.content.parent_path() / "build/npm/node_modules" : std::filesystem::absolute(npm);
    project.jobs = jobs;
    return build(project);
} catch (const std::exception& e) {
    std::fprintf(stderr, "quillpad-assets: %s\n", e.what());
    return 1;
}

/*
 * Turns command-line words into an Options through CLI11 and locates the default asset folder. The
 * folders and the game name are written straight into the caller's Options during parsing, while
 * size and clock pass through locals and are copied only once the size has been checked. A
 * returned status tells the caller to stop with it; an empty result means the run goes on.
 */
#include "host/options.h"

#include <dlfcn.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <regex>

#include "app/games.h"

namespace host {

namespace {
constexpr int kMinSide = 16, kMaxSide = 8192;  // pixels
}  // namespace

std::optional<int> parseOptions(const std::string& program, const std::vector<std::string>& args, bool driver,
                                Options& out) {
    CLI::App cli(driver ? "Quillpad without a window, on a virtual clock: reads one command a line from stdin."
                        : "Quillpad: learn to write Chinese characters.",
                 program);
    std::string size = "480x800";
    cli.add_option("--size", size, "the surface the scenes see, WxH pixels")->capture_default_str();
    cli.add_option("--data-dir", out.dataDir, "the writable folder (created with mode 0700)");
    cli.add_option("--assets", out.assets, "the asset folder");
    cli.add_option("--game", out.game, "open this game's level select once the main menu is up")
        ->check(CLI::IsMember(app::gameNames()));
    double clock = 0;
    if (driver) cli.add_option("--clock", clock, "the wall clock at the start, in seconds since the epoch");
    // CLI11 takes a vector of arguments last first, so "--size 480x800" has to arrive as
    // "480x800", "--size".
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler must come first or --help would end
        // with status 2.
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return 2;
    }
    std::smatch m;
    // The whole text must match, so "480x800px" is refused. Five digits at most keep std::stoi
    // within int: "99999x800" converts and is then turned down by the upper limit.
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    if (!std::regex_match(size, m, pattern) || std::stoi(m[1]) < kMinSide || std::stoi(m[2]) < kMinSide ||
        std::stoi(m[1]) > kMaxSide || std::stoi(m[2]) > kMaxSide) {
        std::cerr << program << ": --size: expected WxH with sides from " << kMinSide << " to " << kMaxSide << ", got '"
                  << size << "'\n";
        return 2;
    }
    out.size = {float(std::stoi(m[1])), float(std::stoi(m[2]))};
    // Copied only when the option was given, so "--clock 0" stays distinct from no clock at all.
    if (driver && cli.count("--clock")) out.clock = clock;
    if (out.assets.empty()) out.assets = defaultAssetFolder();
    return std::nullopt;
}

std::string defaultAssetFolder() {
    Dl_info info{};
    // The function's own address makes dladdr name the binary that holds it: /opt/q/libq.so gives
    // /opt/q/assets. If the path cannot be resolved, it comes back empty and the result is the
    // relative "assets".
    if (dladdr(reinterpret_cast<void*>(&defaultAssetFolder), &info) && info.dli_fname) {
        std::error_code ec;
        auto here = std::filesystem::weakly_canonical(info.dli_fname, ec).parent_path();
        return (here / "assets").string();
    }
    return "assets";
}

}  // namespace host

// quillpad-say: speaks one text into an MP3, for the asset builder.
//   quillpad-say "xiao3 niao3" out.mp3
//   quillpad-say --hanzi 一个 "yi1 ge4" out.mp3
//   quillpad-say --english "apple" out.mp3
//   quillpad-say --ipa "apple"          prints a draft transcription: ˈæpl
#include <CLI/CLI.hpp>
#include <iostream>

#include "english.h"
#include "error.h"
#include "mandarin.h"
#include "transcription.h"
#include "voice_config.h"

// The function try block also covers option setup and the speech calls, so a failure from any of
// them ends as one line on stderr and exit code 1.
int main(int argc, char** argv) try {
    using namespace quillpad::voice;
    // The options below are bound to these fields, so a folder that is not given on the command
    // line keeps its default.
    VoiceConfig config = defaultVoiceConfig();
    std::string text;
    std::string hanzi;
    std::string out;
    bool english = false;
    bool ipa = false;

    CLI::App app{"Speaks pinyin (or English) text into an MP3 file."};
    app.add_option("text", text, "pinyin with tone numbers or marks, or English with --english")->required();
    app.add_option("out", out, "the MP3 file to write");
    app.add_option("--hanzi", hanzi, "the same text in Chinese characters, to mark 一 and 不");
    app.add_flag("--english", english, "speak English with the English voice");
    app.add_flag("--ipa", ipa, "print a draft transcription of English text instead");
    app.add_option("--clips", config.clips, "folder of the recorded Mandarin clips");
    app.add_option("--content", config.content, "folder with tones.tsv and sources.tsv");
    app.add_option("--cache", config.cache, "folder for cleaned clips and syllables");
    // This macro returns from main itself on a parse error or --help, with the exit code CLI11
    // chooses.
    CLI11_PARSE(app, argc, argv);

    // The parser leaves `out` optional because --ipa writes no file; the other modes need it, so
    // it is checked here.
    if (out.empty() && !ipa) {
        std::cerr << "quillpad-say: no MP3 file to write\n";
        return 1;
    }
    std::filesystem::create_directories(config.cache);
    // --ipa is tested first and wins when --english is given too; hanzi matters only to the
    // Mandarin branch.
    if (ipa) {
        std::cout << draftTranscription(text) << "\n";
    } else if (english) {
        sayEnglishToMp3(text, config.cache, out);
    } else {
        MandarinVoice(config).sayToMp3(text, hanzi, out);
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << "quillpad-say: " << error.what() << "\n";
    return 1;
}

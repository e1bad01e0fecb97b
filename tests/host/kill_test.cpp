// The app ended by the system at random moments of its writes: saving a drawing, deleting a saved one,
// storing a setting and copying the dictionary. After each end the next start works, the databases pass
// SQLite's integrity check, the settings read back, and every drawing that was shown as saved (its success
// sound played) and was not being deleted is listed with a picture that decodes.
//
// A short round by default; QUILLPAD_KILLS sets the number of ends and QUILLPAD_KILL_SEED the seed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "host/data_checks.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

long long fromEnvironment(const char* name, long long byDefault) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoll(v) : byDefault;
}

const char* kNext = "tap 88 86";  // stores the character in the settings
const char* kSuccess = "ef_success.mp3";
constexpr int kDictionaryRows = 6000;  // of 2 KiB each: a copy that takes a while
const char* kDictionary = "zidian_v3.db3";

enum class Moment { save, remove, settings, dictionary };
const char* nameOf(Moment m) {
    switch (m) {
        case Moment::save: return "saving a drawing";
        case Moment::remove: return "deleting a drawing";
        case Moment::settings: return "storing a setting";
        case Moment::dictionary: return "copying the dictionary";
    }
    return "";
}

void sendLines(DriveProcess& d, const std::string& lines) {
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) d.send(line);
}

bool playedSuccess(const json& state) {
    if (!state.contains("events")) return false;
    for (const auto& e : state["events"])
        if (e.value("effect", "") == kSuccess) return true;
    return false;
}

// The saved picture that flies off the board: the shown node whose picture is in the data folder.
std::string flyingPicture(const json& state, const std::string& dataDir) {
    if (state.contains("nodes"))
        for (const auto& n : state["nodes"])
            if (n.value("picture", "").rfind(dataDir, 0) == 0) return n["picture"];
    return "";
}

// A dictionary of some size in an asset folder that otherwise links to the real one.
std::string assetsWithDictionary(const TempDir& folder) {
    std::string assets = linkedAssets(folder, {kDictionary});
    sqlite3* db = nullptr;
    sqlite3_open((assets + "/" + kDictionary).c_str(), &db);
    std::string sql = "create table t(x); with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                      std::to_string(kDictionaryRows) + ") insert into t select randomblob(2048) from n;";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return assets;
}

class KillRound {
public:
    explicit KillRound(std::uint64_t seed) : rng_(seed) {
        signal(SIGPIPE, SIG_IGN);
        assets_ = assetsWithDictionary(work_);
        data_ = work_.file("data");
        fs::create_directory(data_);
        std::ofstream(data_ + "/settings.json") << kConsentGivenFirstItem;
    }

    void end(Moment m) {
        ++ends_[m];
        centreTheFirstItem();
        if (m == Moment::dictionary) {
            fs::remove(data_ + "/" + kDictionary);
            DriveProcess d(args(), work_.file("errors"));
            return endDuringStart(d);
        }
        DriveProcess d(args(), work_.file("errors"));
        sendLines(d, kToCharacters);
        if (m == Moment::save) sendLines(d, kToBoard);
        if (m == Moment::remove) sendLines(d, kToSavedList);
        json before = d.state();
        ASSERT_TRUE(before.is_object()) << "the start before " << nameOf(m) << " failed";
        const char* expected = m == Moment::save     ? "Game625WriteSence"
                               : m == Moment::remove ? "Game625RecordSence"
                                                     : "Game625GameSence";
        ASSERT_EQ(before["scene"], expected) << "the way to the scene before " << nameOf(m) << " has changed";
        if (m == Moment::remove) being_deleted_ = deleteOne(d, before);
        if (m == Moment::save) sendLines(d, kSave);
        if (m == Moment::settings) d.send(kNext);
        endAfterRandomDelay(d, m);
    }

    // The next start works and nothing shown as saved is lost.
    void check(Moment m) {
        SCOPED_TRACE(std::string("after an end while ") + nameOf(m));
        DriveProcess d(args(), work_.file("errors"));
        d.send("wait 1.5");
        json s = d.state();
        if (!s.is_object() || !s["scene"].is_string()) {
            int status = d.finish();
            std::ostringstream errors;
            errors << std::ifstream(work_.file("errors")).rdbuf();
            FAIL() << "the next start failed, exit status " << status << ", its errors: " << errors.str();
        }
        EXPECT_EQ(d.finish(), 0);
        std::string records = data_ + "/user_record.db3";
        if (fs::exists(records)) {
            EXPECT_EQ(integrityOf(records), "ok");
        }
        EXPECT_EQ(integrityOf(data_ + "/" + kDictionary), "ok");
        std::ifstream settings(data_ + "/settings.json");
        EXPECT_TRUE(json::parse(settings, nullptr, false).is_object());
        checkPictures(records);
        for (const auto& f : fs::directory_iterator(data_))
            EXPECT_TRUE(known(f.path().filename().string())) << "left behind: " << f.path();
    }

    // What the data folder may hold: the databases (with the journal of a transaction cut off, which the next
    // open rolls back), the settings and the saved pictures.
    static bool known(const std::string& name) {
        return name == "user_record.db3" || name == "user_record.db3-journal" || name == kDictionary ||
               name == "settings.json" ||
               (name.rfind("image_", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".png");
    }

    int saved() const { return int(shownSaved_.size()); }
    const std::map<Moment, int>& ends() const { return ends_; }

private:
    std::vector<std::string> args() const { return {"--data-dir", data_, "--assets", assets_, "--clock", clock()}; }
    // Each start later than the last, so that pictures' names differ as they would.
    std::string clock() const { return std::to_string(1700000000 + 100 * (++starts_)); }

    std::string deleteOne(DriveProcess& d, const json& state) {
        std::vector<const json*> buttons;
        for (const auto& n : state["nodes"])
            if (n.value("picture", "").find("list_btn_del") != std::string::npos) buttons.push_back(&n);
        if (buttons.empty()) return "";
        const json& b = (*buttons[rng_() % buttons.size()])["box"];
        // The picture of the row on the same card: the data folder's node above the button.
        std::string picture;
        for (const auto& n : state["nodes"])
            if (n.value("picture", "").rfind(data_, 0) == 0 && n["box"][1] <= b[3] && n["box"][3] >= b[1])
                picture = n["picture"];
        double x = (b[0].get<double>() + b[2].get<double>()) / 2, y = (b[1].get<double>() + b[3].get<double>()) / 2;
        d.send("tap " + std::to_string(x) + " " + std::to_string(y));
        return picture;
    }

    // The item list remembers the last item opened; the way in taps the card beside the first.
    void centreTheFirstItem() {
        std::string path = data_ + "/settings.json";
        std::ifstream in(path);
        json settings = json::parse(in, nullptr, false);
        if (!settings.is_object()) settings = json::object();
        settings["savedItemNo"] = 0;
        std::ofstream(path) << settings.dump();
    }

    using Micros = std::chrono::microseconds;
    Micros randomUpTo(Micros window) { return Micros(rng_() % std::uint64_t(2 * window.count() + 1)); }
    static Micros since(Clock::time_point t) { return std::chrono::duration_cast<Micros>(Clock::now() - t); }

    // The end comes at a random moment within twice the time the operation took the first time, when it ran
    // to its state.
    void endAfterRandomDelay(DriveProcess& d, Moment m) {
        d.send("state");
        auto start = Clock::now();
        if (!took_.contains(m)) {
            json after = d.state();
            took_[m] = since(start);
            d.kill();
            return confirm(after);
        }
        std::this_thread::sleep_for(randomUpTo(took_[m]));
        d.kill();
        confirm(d.state());  // the state, when it was written before the end
    }

    bool copying() const {
        for (const auto& f : fs::directory_iterator(data_))
            if (f.path().filename().string().rfind(std::string(kDictionary) + ".", 0) == 0) return true;
        return false;
    }

    // From the moment the copy's temporary file appears.
    void endDuringStart(DriveProcess& d) {
        auto start = Clock::now();
        while (!copying() && !fs::exists(data_ + "/" + kDictionary) && since(start) < kPatience) wait();
        auto copyStart = Clock::now();
        if (!took_.contains(Moment::dictionary)) {
            while (!fs::exists(data_ + "/" + kDictionary) && since(start) < kPatience) wait();
            took_[Moment::dictionary] = since(copyStart);
        }
        std::this_thread::sleep_for(randomUpTo(took_[Moment::dictionary]));
        d.kill();
    }
    static void wait() { std::this_thread::sleep_for(Micros(100)); }
    static constexpr Micros kPatience = std::chrono::seconds(30);

    // A drawing being deleted may be gone whether or not the state after the tap came before the end.
    void confirm(const json& state) {
        if (!being_deleted_.empty()) shownSaved_.erase(being_deleted_), being_deleted_.clear();
        if (!state.is_object()) return;
        std::string picture = flyingPicture(state, data_);
        if (playedSuccess(state) && !picture.empty()) shownSaved_.insert(picture);
    }

    void checkPictures(const std::string& records) {
        auto listed = listedPictures(records, kSavedPictures);
        std::set<std::string> shown(listed.begin(), listed.end());
        for (const auto& p : listed) EXPECT_TRUE(pngDecodes(p)) << "a listed drawing's picture does not decode: " << p;
        for (const auto& p : shownSaved_) EXPECT_TRUE(shown.count(p)) << "a saved drawing is not listed: " << p;
    }

    TempDir work_;
    std::string assets_, data_;
    std::mt19937_64 rng_;
    mutable int starts_ = 0;
    std::map<Moment, std::chrono::microseconds> took_;
    std::map<Moment, int> ends_;
    std::set<std::string> shownSaved_;
    std::string being_deleted_;
};

}  // namespace

TEST(Kill, EndsAtRandomMomentsOfWritingLoseNothingSaved) {
    auto kills = fromEnvironment("QUILLPAD_KILLS", 16);
    auto seed = std::uint64_t(fromEnvironment("QUILLPAD_KILL_SEED", 1));
    KillRound round(seed);
    std::mt19937_64 pick(seed);
    for (long long i = 0; i < kills && !HasFatalFailure(); ++i) {
        auto m = Moment(pick() % 4);
        round.end(m);
        round.check(m);
    }
    std::cout << "kills: seed " << seed;
    for (const auto& [m, n] : round.ends()) std::cout << ", " << n << " while " << nameOf(m);
    std::cout << "; drawings shown as saved and kept: " << round.saved() << std::endl;
}

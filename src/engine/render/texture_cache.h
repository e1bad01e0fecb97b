#pragma once
// Pictures by file name, loaded once. A picture that nothing holds any more stays for the next screen that asks
// for it, until the pictures kept pass a budget: then those that nothing holds are let go, the least recently
// drawn or asked for first; of the ones the app keeps for good only the pixels go, and the picture stays under
// its name and size. A picture let go is loaded again when it is asked for, as the first time, and a kept one
// decoded again. Asynchronous loads decode on worker threads and report on the main thread, every request
// exactly once, also for a cached or an unreadable picture.
// A picture loaded for use at once has its size from its file's header and its pixels decoded on a worker
// too, ahead of every asynchronous load: a scene that places many pictures has them decoded side by side
// while it is built, and the first frame that draws one waits for it (or decodes it itself when no worker
// has begun). Either way a picture's pixels go to video memory when it is first drawn.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer;
class FileUtils;

// Pictures a host knows the app asks for first, decoded on threads of their own from before there is a
// texture cache, while the window opens (70 ms or so under Xvfb, which the loading screen's pictures would
// otherwise wait out before they began). The cache it is handed to takes each picture's pixels from here when
// the picture is asked for.
class DecodeAhead {
public:
    // `surface` and `density` decide which copies of each picture are kept, as the cache will.
    DecodeAhead(std::function<std::string(const std::string&)> resolve, const std::vector<std::string>& names,
                Size surface, float density, int workers);
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    struct Result {
        std::optional<Image> image;  // none when it could not be read
        std::string error;
    };
    // The pixels of `name` with its `dropFinest` largest copies let go, once: waited for when `wait`, else
    // only if they are in. None for a picture not decoded ahead, or ahead with other copies.
    std::optional<Result> take(const std::string& name, int dropFinest, bool wait);
    bool empty() const;  // every picture taken

private:
    struct Slot {
        int dropFinest = 0;
        std::optional<Result> result;
    };
    void work();
    std::function<std::string(const std::string&)> resolve_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::map<std::string, Slot> slots_;
    std::deque<std::string> queue_;
    std::vector<std::thread> threads_;
};

class TextureCache {
public:
    using Done = std::function<void(std::shared_ptr<Texture>)>;
    // Bytes of pixels, in video memory or decoded and waiting for it, that the cache may keep: a phone's share
    // for pictures. Android gives an app on a phone of 2 GiB a memory class of 192 MiB; pictures take a quarter
    // of it, so that fonts, sound, the databases, the drawing surface and the graphics driver's own share fit
    // beside them. A screen's pictures at 480 x 800 are 2 to 20 MiB, so this holds the screen shown and the
    // last few before it.
    static constexpr std::size_t kPictureBudget = std::size_t(48) << 20;
    // `post` queues work for the main thread.
    TextureCache(Renderer& renderer, std::function<std::string(const std::string&)> resolve,
                 std::function<void(std::function<void()>)> post, int workers = defaultWorkers(),
                 std::size_t budget = kPictureBudget);
    // Decoding keeps a core busy: one worker for each core but the main thread's, two to eight.
    static int defaultWorkers();
    ~TextureCache();

    // Cached only. A picture kept for good whose pixels went back to its file is decoded again on a worker.
    std::shared_ptr<Texture> get(const std::string& name);
    // Null if unreadable. A picture whose header reads but whose pixels do not is reported when that is found
    // and draws nothing.
    std::shared_ptr<Texture> load(const std::string& name);
    void loadAsync(const std::string& name, Done done);
    // The same for a picture that is only ever shown shrunk: the copy uploaded is the smallest that still
    // covers `shown` pixels, so a window-sized drawing shown at a third takes a ninth of the memory.
    void loadAsync(const std::string& name, Size shown, Done done);
    std::shared_ptr<Texture> add(const std::string& name, const Image& image);
    // The same with the pixels per layout pixel given: pictures made from an asset's content (a GIF's
    // frames, named by its full path) have the asset folder's density.
    std::shared_ptr<Texture> add(const std::string& name, const Image& image, float density);
    float assetDensity() const { return assetDensity_; }
    // Pictures of the asset folder (names that are not absolute paths) have this many pixels per layout
    // pixel; others, such as saved drawings, have one.
    void setAssetDensity(float density) { assetDensity_ = density > 0 ? density : 1; }
    void remove(const std::string& name);
    // The picture of this name is never let go, loaded yet or not: scenes take it by name without loading it.
    void keep(const std::string& name);
    // On the main thread, between frames: lets go of pictures that nothing holds while the pictures kept are
    // over the budget. Of a picture kept for good only its pixels go, back to its file; those of one that
    // nothing holds or has drawn go once no load is still to report.
    void trim();
    std::size_t bytes() const;  // of the pictures kept
    // Asynchronous loads of the pictures decoded ahead take their pixels from there, at once if they are in.
    void useDecodedAhead(std::shared_ptr<DecodeAhead> ahead);
    // Blocks until every load has been decoded and its completion queued (the driver's frames).
    void waitIdle();
    std::size_t pending() const;

private:
    friend class DecodeAhead;
    using Resolve = std::function<std::string(const std::string&)>;
    class Pending;
    struct Job {
        std::string name;
        Done done;
        std::uint64_t order = 0;
        Size shown;  // empty: the whole picture
        int dropFinest = 0;
    };
    // Completions are handed to the main thread in the order they were asked for, whichever worker
    // finishes first, so a run is the same every time.
    void finish(std::uint64_t order, std::function<void()> completion);
    void work();
    std::shared_ptr<Texture> loadPending(const std::string& name, const std::string& path, int width, int height);
    // Caches the picture whose pixels `pending` brings, and with `toDecode` asks for them first.
    std::shared_ptr<Texture> addPending(std::shared_ptr<Pending> pending, bool toDecode);
    // On the main thread, once: uploads a pending picture's pixels, or forgets and reports the picture.
    PendingPixels::Copies settle(Pending& pending);
    static std::optional<Image> decode(const std::string& path, Size shown = {}, int dropFinest = 0);
    // The same for the picture `name` at `path`, from the asset folder's half-size copy where that will do;
    // `full` is the picture's size when its header has been read already.
    std::optional<Image> decodeAsset(const std::string& name, const std::string& path, Size shown, int dropFinest,
                                     std::optional<Size> full = std::nullopt) const;
    static std::optional<Image> decodeAsset(const Resolve& resolve, const std::string& name, const std::string& path,
                                            Size shown, int dropFinest, std::optional<Size> full = std::nullopt);
    // How many of an asset's largest copies the surface never needs at the picture's own size.
    int finerThanSurface(const std::string& name) const;
    static int finerThan(const std::string& name, float density, Size surface);
    // The pixels decoded ahead for a picture, if any: see DecodeAhead::take.
    std::optional<DecodeAhead::Result> decodedAhead(const std::string& name, int dropFinest, bool wait);
    // Hands an asynchronous load's completion to the main thread, in the order it was asked for.
    void complete(Job job, std::optional<Image> decoded, const std::string& error);

    struct Entry {
        std::shared_ptr<Texture> texture;
        std::size_t bytes = 0;  // as decoded, or as its header and the surface let us expect
        bool again = false;     // its file decodes to its pixels again (not a part of it, nor pixels made here)
        std::shared_ptr<Pending> dormant;  // a kept picture's pixels, gone back to its file until asked for
    };
    // What pictures at rest gave back: the copies let go on the main thread once the lock is given back, the
    // decoded pixels by a worker.
    struct Rested {
        std::vector<Image> images;
        std::vector<TextureHandle> copies;
    };
    // Caches a picture in place of any of its name; under the lock.
    void put(const std::string& name, std::shared_ptr<Texture> texture, std::size_t bytes, bool again);
    std::shared_ptr<Texture> find(const std::string& name);            // under the lock
    void rest(const std::string& name, Entry& entry, Rested& rested);  // under the lock, for a kept picture
    void letGoElsewhere(std::vector<Image> images);                    // not under the lock
    // Forgets the pixels still on their way for a picture that is let go.
    void forgetPending(const Texture& texture);

    Renderer& renderer_;
    std::function<std::string(const std::string&)> resolve_;
    std::function<void(std::function<void()>)> post_;
    std::map<std::string, Entry> cache_;
    std::set<std::string> keep_;
    // Kept pictures whose pixels are on their way or decoded and not drawn yet: the ones trim looks at for
    // pixels that nothing will draw soon.
    std::set<std::string> undrawnKept_;
    void awaitDrawing(const std::string& name);  // under the lock
    std::size_t budget_, bytes_ = 0;
    std::shared_ptr<DecodeAhead> ahead_;
    // Assets that could not be read: the folder does not change while the app runs, so each is reported
    // once and not tried again.
    std::set<std::string> unreadable_;
    bool knownUnreadable(const std::string& name) const;
    void markUnreadable(const std::string& name, const std::string& why);
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::deque<std::shared_ptr<Pending>> urgent_;  // decoded before any job
    std::vector<Image> unwanted_;                  // freed by a worker with nothing to decode
    std::vector<std::weak_ptr<Pending>> issued_;   // told when the cache goes
    int busy_ = 0;
    float assetDensity_ = 1;
    std::uint64_t asked_ = 0, handed_ = 0;
    std::uint64_t completed_ = 0;  // completions run, on the main thread
    std::map<std::uint64_t, std::function<void()>> ready_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine

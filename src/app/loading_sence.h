#pragma once
// The first scene: loads the pictures later scenes take from the texture cache by name, shows how far it
// has got, then hands over to the main menu and copies the dictionary into the writable folder.
#include <memory>
#include <string>

#include "common/scene_base.h"
#include "engine/platform/file_utils.h"
#include "engine/text/label.h"

class LoadingSence : public SceneBase {
public:
    static int objNum;  // item pictures, and entries of the item list: 10
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<LoadingSence> create();
    bool init() override;

    void loadingCallBack(const std::shared_ptr<engine::Texture>& texture);
    // The worker gets its own copy of the folders, so an app that ends during the copy frees nothing it uses.
    static void preDBThread(const engine::FileUtils& files);
    static bool isFileExistInWritablePath(const engine::FileUtils& files, const char* name);
    static bool copyFileToWritablePath(const engine::FileUtils& files, const std::string& name);

    // The pictures asked for, in order: 58 fixed ones and one per item.
    static std::vector<std::string> preloadList();

private:
    std::shared_ptr<engine::Label> caption_, percentLabel_;
    int total_ = 0, loaded_ = 0;
};

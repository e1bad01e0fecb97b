#pragma once
// The list of the personal information the app keeps and sends: the user id, the package id, the last
// feedback and the last complaint, each with its category, purpose, when it is collected, whether it has been,
// and the value itself. It reads the stored settings of the moment it is built and changes nothing.
#include <memory>
#include <string>

#include "engine/ui/list_view.h"
#include "services/service_screen.h"

class MyCollectInfoSence : public ServiceScreen {
public:
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<MyCollectInfoSence> create();
    bool init() override;
    void keyback() override;

protected:
    bool onTouchBegan(const engine::Touch& t) override;

private:
    struct Entry {
        const char* suffix;  // of the entry's UI-text keys
        bool collected;
        std::string value;
    };
    void addHeading();
    void addList();
    void addEntry(const Entry& entry);

    std::shared_ptr<engine::Sprite> back_;
    std::shared_ptr<engine::ListView> list_;
};

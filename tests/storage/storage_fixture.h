#pragma once
// A fresh writable folder for every test, installed as the engine's, with helpers for the database files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/services.h"
#include "engine/platform/file_utils.h"

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("quillpad-storage-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets");
        std::filesystem::create_directories(dir_ / "data");
        files_ = std::make_unique<engine::FileUtils>((dir_ / "assets").string(), (dir_ / "data").string());
        engine::Services services;
        services.files = files_.get();
        engine::install(services);
    }
    void TearDown() override {
        engine::install({});
        files_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::filesystem::path record() const { return dir_ / "data/user_record.db3"; }
    std::filesystem::path dictionary() const { return dir_ / "data/zidian_v3.db3"; }

    static std::string bytesOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Runs statements on a file of our own, outside the managers; fails the test on an SQL error.
    static void run(const std::filesystem::path& file, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    // A small dictionary with the columns the app reads, as the loading scene's copy would leave it.
    void makeDictionary() const {
        run(dictionary(),
            "create table WordDictionary(Word text,PinYin_2 text,BuShou text,BiHua integer,WuBi text,Content text);"
            "insert into WordDictionary values('中','zhōng','丨',4,'KHK','中间。<br>中心。');"
            "insert into WordDictionary values('一','yī','一',1,'GGLL','数目。');"
            "insert into WordDictionary values('口','kǒu','口',3,'KKKK',null);");
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::FileUtils> files_;
};

/*
 * Writes a small tree of JSON tables, models and templates for tests, and ties the game's
 * preferences to a temporary save folder. WriteMinimalContent is the entry point: it writes the
 * tables, calls the model writer, and calls the object tree and gift writers when asked. The
 * writers all end in WriteJson and WriteFile, which create folders as needed. Rows in different
 * tables refer to each other by ID, name and layer, so a change in one writer often needs its
 * match in another. GameDataFixture owns the folders and a preference store that can be opened
 * again over the same saves.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "data/CuttingState.h"
#include "data/TemplateContentCheck.h"
#include "engine/Mesh.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "support/TempFolder.h"

namespace testsupport {

// Opening a stream does not create folders, so the parents are made first. Binary mode keeps the
// bytes as given, without newline translation, and an existing file is replaced. The temporary
// stream closes at the end of its statement, so the text can be read back as soon as the function
// returns.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// An ordered_json keeps its keys in insertion order, so the file lists them as the calling code
// does.
inline void WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& json) {
    WriteFile(file, json.dump(2));
}

// Bare object trees with exactly the children the game looks up in its templates and scenes.
inline void WriteMinimalObjectTrees(const std::filesystem::path& root) {
    using J = nlohmann::ordered_json;
    // Several requirements may name the same file, so their trees are merged here and each file is
    // written once at the end.
    std::map<std::string, J> files;
    for (const auto& requirement : TemplateContentCheck::GameRequirements()) {
        J& file = files[requirement.file];
        J* top = nullptr;
        // An empty root means that the file is a single object, named after the file without
        // folder and extension. Otherwise the file is an array of root objects, and this
        // requirement appends its own. The first requirement for a file fixes which form it has.
        if (requirement.root.empty()) {
            if (file.is_null()) file = {{"name", std::filesystem::path(requirement.file).stem().string()}};
            top = &file;
        } else {
            if (file.is_null()) file = J::array();
            file.push_back({{"name", requirement.root}});
            top = &file.back();
        }
        // Walks each path from the top, one name per step, and creates just the nodes that are
        // missing. The paths a/b and a/c therefore share one node a with two children.
        for (const auto& path : requirement.children) {
            J* at = top;
            std::stringstream steps(path);
            std::string step;
            while (std::getline(steps, step, '/')) {
                J& children = (*at)["children"];
                if (children.is_null()) children = J::array();
                J* found = nullptr;
                for (J& child : children) {
                    if (child["name"] == step) found = &child;
                }
                if (found == nullptr) {
                    children.push_back({{"name", step}});
                    // The pointer is taken after the push, because growing the array can move its
                    // elements and leave earlier pointers dangling.
                    found = &children.back();
                }
                at = found;
            }
        }
    }
    for (const auto& [file, tree] : files) WriteJson(root / file, tree);
}

// The assets of the one cuttable model of WriteMinimalContent: a layout of layers
// 0 to 2 with `cubesPerLayer` cubes in each, one mesh per cube and the material.
inline void WriteMinimalModelAssets(const std::filesystem::path& root, int cubesPerLayer = 3) {
    using J = nlohmann::ordered_json;
    J cubes = J::array();
    for (int layer = 0; layer <= 2; ++layer) {
        for (int i = 0; i < cubesPerLayer; ++i) {
            // The ID is the cube's index in the list, so IDs run on across layers and each has its
            // own mesh file. With three cubes per layer, cube 1 of layer 1 gets ID 4, x 0.25 and y
            // 0.375.
            const int meshID = static_cast<int>(cubes.size());
            cubes.push_back({{"meshID", meshID},
                             {"layer", layer},
                             {"brickPos", {{"x", 0.25 * i}, {"y", 0.25 * layer + 0.125}, {"z", 0.0}}},
                             {"brickQua", {{"x", 0}, {"y", 0}, {"z", 0}}},
                             {"brickScale", {{"x", 0.25}, {"y", 0.25}, {"z", 0.25}}}});
            WriteJson(root / "Prefabs/SpliteController/SpliteModelMesh/Splite_0" /
                          ("mesh" + std::to_string(meshID) + ".json"),
                      engine::Mesh::Cube()->ToJson());
        }
    }
    WriteJson(root / "Configs/SpliteModelPositionJson/Splite_0.json", J{{"data", cubes}});
    WriteJson(root / "Prefabs/SpliteController/SpliteModelMaterials/Materials/Splite_0.json",
              J{{"shader", "Standard"}, {"color", "FF0000"}});
}

// The gift models of WriteMinimalContent: one template per award model, named by
// file in table order, each with an animation player and its reveal clip.
inline void WriteMinimalGiftModels(const std::filesystem::path& root) {
    using J = nlohmann::ordered_json;
    // Both keys hold 1, so the clip has a length of 3 but leaves the scale unchanged.
    WriteJson(root / "Animations/Gifts/Reveal.json",
              J{{"name", "Reveal"},
                {"length", 3.0},
                {"curves", J::array({{{"path", ""}, {"property", "localScale.y"}, {"keys", {{0, 1}, {3, 1}}}}})}});
    // The clip is named by its path under the root without the .json extension, so moving the file
    // above means changing this text too.
    const J animation = {{"type", "Animation"}, {"clips", J::array({"Animations/Gifts/Reveal"})}};
    const char* names[] = {"TeddyBear", "MusicBox"};
    for (int i = 0; i < 2; ++i) {
        // Gives 00_TeddyBear.json and 01_MusicBox.json. Sorting by file name matches the index
        // only for indexes 0 to 9, since 010_ would sort before 01_.
        const std::string file = "0" + std::to_string(i) + "_" + names[i] + ".json";
        WriteJson(root / "Prefabs/SpliteController/SpliteAward" / file,
                  J{{"name", names[i]}, {"components", J::array({animation})}});
    }
}

// The smallest set of tables the game accepts: two gift kinds, two gift
// models, one cuttable model with two layers, and so on.
// With `withObjectTrees` it also writes bare templates, gift models and scenes that the content check accepts.
inline void WriteMinimalContent(const std::filesystem::path& root, bool withObjectTrees = true) {
    using J = nlohmann::ordered_json;
    const auto configs = root / "Configs";
    // The values are text even where they are numbers, because EconomySettings parses them from
    // strings. The names are the lookup keys, one for each of the eight that
    // EconomySettings::Names lists.
    WriteJson(configs / "Config.json", J::array({
                                           {{"ID", "1"}, {"Name", "基础增益数"}, {"Value", "1"}},
                                           {{"ID", "2"}, {"Name", "基础展位数"}, {"Value", "3"}},
                                           {{"ID", "3"}, {"Name", "展位基础消耗"}, {"Value", "500"}},
                                           {{"ID", "4"}, {"Name", "展位消耗指数"}, {"Value", "2"}},
                                           {{"ID", "5"}, {"Name", "增益基础消耗"}, {"Value", "1000"}},
                                           {{"ID", "6"}, {"Name", "增益消耗指数"}, {"Value", "1.5"}},
                                           {{"ID", "7"}, {"Name", "增益增加"}, {"Value", "0.1"}},
                                           {{"ID", "8"}, {"Name", "每秒收益价值比例"}, {"Value", "0.01"}},
                                       }));
    // Economy::GiftPrice draws a whole number from Value_Min up to but not including Value_Max and
    // multiplies it by 1000 to the power of Value_Index. Kind 0 thus costs 100000 to 199000, and
    // kind 1 costs 5 to 8 billion.
    WriteJson(configs / "AwardGiftJson.json", J::array({
                                                  {{"ID", 0},
                                                   {"Weight", 80},
                                                   {"Value_Min", 100},
                                                   {"Value_Max", 200},
                                                   {"Value_Index", 1},
                                                   {"Quality", "普通"},
                                                   {"Color", "FFFFFF"}},
                                                  {{"ID", 1},
                                                   {"Weight", 20},
                                                   {"Value_Min", 5},
                                                   {"Value_Max", 9},
                                                   {"Value_Index", 3},
                                                   {"Quality", "传说"},
                                                   {"Color", "FFB000"}},
                                              }));
    // Two rows, to go with the two templates of WriteMinimalGiftModels and the two entries of
    // _giftTest.json. A further model belongs in all three places.
    WriteJson(configs / "AwardModelJson.json", J::array({
                                                   {{"ID", 0}, {"Weight", 50}, {"Name", "泰迪熊"}},
                                                   {{"ID", 1}, {"Weight", 50}, {"Name", "音乐盒"}},
                                               }));
    // ID 0 goes with the Splite_0 files, and TotalLayer 2 with the layers 0 to 2 that
    // WriteMinimalModelAssets writes, so these change together.
    WriteJson(configs / "SpliteModelJson.json", J::array({
                                                    {{"ID", 0}, {"TotalLayer", 2}, {"Scale", 1.0}, {"ScaleDir", 0}},
                                                }));
    WriteJson(configs / "Encourage.json", J::array({
                                              {{"ID", "0"}, {"Text", "好"}},
                                              {{"ID", "1"}, {"Text", "很好"}},
                                              {{"ID", "2"}, {"Text", "太棒了"}},
                                          }));
    WriteJson(configs / "VibratorConfig.json",
              J::array({{{"ID", 1}, {"Vib_Time", 20}}, {{"ID", 2}, {"Vib_Time", 30}}}));
    // The second row has no Type key, so this table holds a row of either shape.
    WriteJson(configs / "StatisticsData.json", J::array({
                                                   {{"Key_Name", "Cut"}, {"Key_Value", "cut_done"}, {"Type", "design"}},
                                                   {{"Key_Name", "Sell"}, {"Key_Value", "sell_done"}},
                                               }));
    WriteJson(configs / "BigIntergaeIndex.json",
              J::array({{{"company", "K"}}, {{"company", "M"}}, {{"company", "B"}}, {{"company", "T"}}}));
    J languageRow = {{"ID", "hello"}};
    // Each text ends in its language code, such as hello-JP, so a test can tell from the text
    // which language was used.
    for (const char* code : {"EN", "CN", "JP", "DE", "KR", "FR", "NED", "AR", "RU"}) {
        languageRow[code] = std::string("hello-") + code;
    }
    WriteJson(configs / "Language.json", J{{"unti", J::array({languageRow})}});
    const J vector = {{"x", 0.0}, {"y", 0.5}, {"z", 0.0}};
    // The four vector fields share one value, so a test that must tell them apart needs its own
    // data.
    auto gift = [&](const char* name) {
        return J{{"name", name},         {"giftEularAngle", vector},
                 {"cuttingPos", vector}, {"afterCuttingShowPos", vector},
                 {"lastAngle", vector},  {"showCanvasRotateAngle", "0"}};
    };
    WriteJson(configs / "_giftTest.json", J{{"allGiftInfo", J::array({gift("TeddyBear"), gift("MusicBox")})}});
    WriteJson(configs / "RemoteControl.json",
              J{{"adControlAddress", ""}, {"signingKey", ""}, {"pinnedSerial", ""}, {"networkTimeAddress", ""}});
    J levelCosts = J::array();
    for (int id = 0; id < 10; ++id) {
        J row = J::object();
        for (int level : {1,   2,    3,    4,    5,    6,    7,    8,    9,    10,   20,    30,   40,
                          50,  60,   70,   80,   90,   100,  200,  300,  400,  500,  600,   700,  800,
                          900, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000}) {
            // The cost is one million plus the level times the row number counted from 1, kept as
            // text. The row with id 2 holds 1000000 + 40 x 3 = 1000120 at level 40. The levels
            // have gaps, so there is no key for level 11, for example.
            row["Power_" + std::to_string(level)] = std::to_string(1000000 + level * (id + 1));
        }
        levelCosts.push_back(row);
    }
    WriteJson(configs / "ProductionNewMathf.json", levelCosts);
    WriteMinimalModelAssets(root);
    // Without object trees the tables and the cuttable model's assets are still written.
    if (withObjectTrees) {
        WriteMinimalObjectTrees(root);
        WriteMinimalGiftModels(root);
    }
}

// Resets the game's static data and points resources and preferences at temporary folders.
// (Built once in tests/support/GameDataFixture.cpp, so that this header needs no GameDataUtils.)
class GameDataFixture {
public:
    GameDataFixture();
    ~GameDataFixture();

    // Can be called again to get a new store object over the same save folder.
    void OpenStore() {
        // The order matters. PlayerPrefs was given a plain pointer, so it lets go before the store
        // is destroyed. The old store is then destroyed before Open runs, since assigning the new
        // one directly would have both alive over the same file for a moment.
        engine::PlayerPrefs::Use(nullptr);
        store_.reset();
        store_ = engine::PreferenceStore::Open(engine::PreferenceFileIn(saves_.Path()));
        engine::PlayerPrefs::Use(store_.get());
    }
    // A clean game start over the same store, as after quitting and starting again.
    void Restart();

    [[nodiscard]] const std::filesystem::path& ContentRoot() const { return content_.Path(); }
    [[nodiscard]] std::filesystem::path Configs() const { return content_.Path() / "Configs"; }
    // Needs an open store. The reference ends with the next OpenStore, which destroys the object
    // behind it.
    [[nodiscard]] engine::PreferenceStore& Store() { return *store_; }
    [[nodiscard]] const std::filesystem::path& SaveFolder() const { return saves_.Path(); }

private:
    // Members are destroyed in reverse order, so the store goes first, while the folder object it
    // saves into still exists.
    TempFolder content_;
    TempFolder saves_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace testsupport

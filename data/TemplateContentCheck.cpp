/*
 * Compares a fixed table of object paths with the JSON files under a content root and reports what
 * is absent. Run hands each row of the table to Check, which reads and parses the file, picks the
 * top object (the whole document, or a named scene root) and walks each child path down from it.
 * The walk goes by object names alone, and findings are appended to the caller's list.
 */
#include "data/TemplateContentCheck.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "data/GamePanels.h"
#include "engine/JsonText.h"
#include "engine/TextFile.h"

namespace {

using Json = nlohmann::ordered_json;

// The direct child of `node` with that name, or nullptr.
const Json* ChildNamed(const Json& node, const std::string& name) {
    // A node that is not an object also ends here, since find gives end() for it; a leaf without
    // "children" has no match either.
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (const Json& child : *children) {
        const auto childName = child.find("name");
        if (child.is_object() && childName != child.end() && childName->is_string() && *childName == name) {
            return &child;
        }
    }
    return nullptr;
}

// Goes down one name per step: "Top/goldText" looks for Top in node, then for goldText in Top. An
// empty path takes no step and gives node itself. Among siblings of one name only the first is
// followed, so a child under the second counts as missing.
const Json* FollowPath(const Json& node, const std::string& path) {
    const Json* at = &node;
    std::stringstream steps(path);
    std::string step;
    while (at != nullptr && std::getline(steps, step, '/')) at = ChildNamed(*at, step);
    return at;
}

// A scene file is a list of root trees (or an object holding them under "objects" or "roots").
const Json* SceneRoot(const Json& scene, const std::string& name) {
    const Json* roots = &scene;
    if (scene.is_object()) {
        // When both keys are present the later one, "roots", is used; with neither, roots stays
        // the object itself and the array test below returns nullptr.
        for (const char* key : {"objects", "roots"}) {
            if (scene.contains(key)) roots = &scene[key];
        }
    }
    if (!roots->is_array()) return nullptr;
    for (const Json& root : *roots) {
        const auto rootName = root.find("name");
        if (root.is_object() && rootName != root.end() && rootName->is_string() && *rootName == name) return &root;
    }
    return nullptr;
}

std::string TemplateFile(const PanelAddress& panel) { return std::string(panel.path) + ".json"; }

}  // namespace

TemplateContentCheck::TemplateContentCheck(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

// Built on the first call and shared afterwards. A row without children still demands that its
// file can be read, parses and holds the object.
const std::vector<TemplateContentCheck::Requirement>& TemplateContentCheck::GameRequirements() {
    static const std::vector<Requirement> requirements = {
        {TemplateFile(GamePanels::Canvas), "", {"UI"}},
        {TemplateFile(GamePanels::MainHud),
         "",
         {"Top", "Down", "Top/goldText", "Top/goldSpeed", "Top/gold", "Down/cutting", "Down/cutting/Image",
          "Down/cutting/Text", "Down/giftValue", "Down/giftValue/Image", "Down/giftValue/Text_Num",
          "Down/giftValue/Text_Num/Coin", "Down/giftValue/Text", "Down/giftCapacity", "Down/giftCapacity/Image",
          "Down/giftCapacity/Text_Num", "Down/giftCapacity/Text_Num/Coin", "Down/giftCapacity/Text", "MoneyTrial"}},
        {TemplateFile(GamePanels::CuttingHud), "", {"Title", "Slider", "particle"}},
        {TemplateFile(GamePanels::GiftReveal), "", {"BG/putAway", "BG/giftName", "BG/rarity", "BG/giftValue"}},
        {TemplateFile(GamePanels::NewPlayerGuide), "", {"Mask", "FingerParent", "FingerParent/Finger"}},
        {TemplateFile(GamePanels::OfflineEarnings), "", {}},
        {TemplateFile(GamePanels::Settings), "", {}},
        {TemplateFile(GamePanels::GiftDetail), "", {}},
        {TemplateFile(GamePanels::SaleConfirmation), "", {}},
        {TemplateFile(GamePanels::GiftAlbum), "", {}},
        {"Prefabs/3DGameObject/MainPlane.json", "", {"plane"}},
        {"Prefabs/3DGameObject/ticket.json", "", {"price"}},
        {"Prefabs/3DGameObject/Prticle_boom.json", "", {}},
        {"Prefabs/SpliteController/Cube.json", "", {}},
        {"Scenes/Main.json",
         "ShowToEarnMoney",
         {"AllPlane", "AllPlane/plane1", "AllPlane/plane2", "shadow", "desk/Money"}},
        {"Scenes/Main.json", "allCamera", {"giftCamera"}},
        {"Scenes/Main.json", "GameController", {"UICanvasPerLoadPool"}},
        {"Scenes/Main.json", "MapRoot", {}},
        {"Scenes/Main.json", "finger", {}},
    };
    return requirements;
}

void TemplateContentCheck::Run(std::vector<ContentProblem>& problems) const {
    for (const auto& requirement : GameRequirements()) Check(requirement, problems);
}

void TemplateContentCheck::Check(const Requirement& requirement, std::vector<ContentProblem>& problems) const {
    // Each row reads its file anew, so an unreadable Scenes/Main.json is reported five times, once
    // for each of its rows.
    const engine::TextFile text = engine::TextFile::Read(root_ / requirement.file);
    if (!text.ok()) {
        problems.push_back({requirement.file, -1, "", "the file " + text.problem(), true});
        return;
    }
    std::string problem;
    const std::optional<Json> parsed = engine::ParseJson(text.text(), &problem);
    if (!parsed) {
        problems.push_back({requirement.file, -1, "", "the file is " + problem, true});
        return;
    }
    const Json& tree = *parsed;
    // For a template the whole document is the top, so one that is an array gets past the null
    // test and fails is_object.
    const Json* top = requirement.root.empty() ? &tree : SceneRoot(tree, requirement.root);
    if (top == nullptr || !top->is_object()) {
        problems.push_back({requirement.file, -1, "name",
                            requirement.root.empty() ? "the template must be one object tree"
                                                     : "the root object \"" + requirement.root + "\" is missing",
                            true});
        return;
    }
    for (const auto& path : requirement.children) {
        // A missing parent does not end the loop: without Top in the main HUD, "Top" and its three
        // listed children each add a line, four in all.
        if (FollowPath(*top, path) == nullptr) {
            const std::string where = requirement.root.empty() ? path : requirement.root + "/" + path;
            problems.push_back({requirement.file, -1, "children", "the object \"" + where + "\" is missing", true});
        }
    }
}

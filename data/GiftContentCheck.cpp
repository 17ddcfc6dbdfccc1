/*
 * Walks the gift templates in sorted order and appends a problem for each mismatch with the two
 * gift tables, the reveal clip or the named resources. A run first clears what the last one
 * remembered, then reads the tables, then checks the templates, because the name check compares
 * against the table rows. A table that cannot be read switches off the comparisons that need it.
 * Problems block the start unless the check passes false to Report.
 */
#include "data/GiftContentCheck.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "engine/AnimationClip.h"
#include "engine/Material.h"

namespace {

using Json = GiftContentCheck::Json;

const std::string kAwardModelFile = "Configs/AwardModelJson.json";
const std::string kGiftFile = "Configs/_giftTest.json";
constexpr const char* kBuiltInMesh = "Cube";

// Null for a missing key and also for a value that is not an object, so callers can look into
// malformed content without testing its kind first.
const Json* Find(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

GiftContentCheck::GiftContentCheck(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

void GiftContentCheck::Run(std::vector<ContentProblem>& problems) {
    // The caller's list is borrowed for the length of the run only. Report writes through this
    // pointer, so the checks must not be called outside Run.
    problems_ = &problems;
    // Without this, a second run would report each name as a duplicate of itself and skip the
    // resources it had already looked at.
    templateOfName_.clear();
    checkedResources_.clear();
    ReadTables();
    const auto files = TemplateFiles();
    if (awardModelRows_ >= 0 && static_cast<int>(files.size()) != awardModelRows_) {
        Report(kTemplateFolder, "",
               "holds " + std::to_string(files.size()) + " gift templates but " + kAwardModelFile + " has " +
                   std::to_string(awardModelRows_) +
                   " rows; the templates, by file name, are the award models in row order");
    }
    for (std::size_t i = 0; i < files.size(); ++i) CheckTemplate(static_cast<int>(i), files[i]);
    problems_ = nullptr;
}

void GiftContentCheck::Report(const std::string& file, std::string key, std::string message, bool blocksStart) {
    problems_->push_back({file, -1, std::move(key), std::move(message), blocksStart});
}

ContentJsonFile GiftContentCheck::Parse(const std::string& file) const { return ContentJsonFile::Read(root_ / file); }

// Both results start out as unknown (-1 and none), so a failed read cannot leave the rows of an
// earlier run in place. `list` points into `gifts`, which therefore has to stay alive until the
// loop ends.
void GiftContentCheck::ReadTables() {
    // The tables' own problems are the table check's; only what they say of the gifts matters here.
    awardModelRows_ = -1;
    giftNames_.reset();
    if (const auto models = Parse(kAwardModelFile).json(); models && models->is_array()) {
        awardModelRows_ = static_cast<int>(models->size());
    }
    const auto gifts = Parse(kGiftFile).json();
    const Json* list = gifts ? Find(*gifts, "allGiftInfo") : nullptr;
    if (list == nullptr || !list->is_array()) return;
    giftNames_.emplace();
    for (const Json& gift : *list) {
        const Json* name = Find(gift, "name");
        // A row without a usable name still takes a place, as empty text, so that later rows keep
        // their positions. It can match no template, since CheckRootName turns away empty names
        // before searching.
        giftNames_->push_back(name != nullptr && name->is_string() ? name->get<std::string>() : std::string());
    }
}

// The error-code overloads keep a missing folder from throwing: the list is then empty, and Run
// reports the count mismatch if the award table has rows. Subfolders are not searched.
std::vector<std::string> GiftContentCheck::TemplateFiles() const {
    std::vector<std::string> stems;
    std::error_code error;
    for (std::filesystem::directory_iterator it(root_ / kTemplateFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            stems.push_back(it->path().stem().string());
    }
    // Directory order is unspecified, so sorting is what gives each template its index. The stems
    // are sorted without the extension, which matters: "Bear" comes before "Bear-2", but
    // "Bear-2.json" would come before "Bear.json", because '-' sorts below '.'.
    std::sort(stems.begin(), stems.end());
    std::vector<std::string> files;
    for (const auto& stem : stems) files.push_back(std::string(kTemplateFolder) + "/" + stem + ".json");
    return files;
}

// A file that is not one readable object ends here with a single problem. Otherwise the three
// checks all run, whatever the others find.
void GiftContentCheck::CheckTemplate(int index, const std::string& file) {
    const ContentJsonFile read = Parse(file);
    const auto& tree = read.json();
    if (!tree) {
        Report(file, "", "the file " + read.problem());
        return;
    }
    if (!tree->is_object()) {
        Report(file, "", "the template must be one object tree");
        return;
    }
    CheckRootName(index, file, *tree);
    CheckAnimation(file, *tree);
    CheckRenderers(file, *tree);
}

void GiftContentCheck::CheckRootName(int index, const std::string& file, const Json& tree) {
    const Json* nameValue = Find(tree, "name");
    if (nameValue == nullptr || !nameValue->is_string() || nameValue->get<std::string>().empty()) {
        Report(file, "name", "the gift model needs a name: its placement in " + kGiftFile + " is found by it");
        return;
    }
    const std::string name = nameValue->get<std::string>();
    // emplace keeps the first file under a name, so each later duplicate is reported against that
    // first one. A duplicate still goes on to the placement check below.
    if (const auto [first, added] = templateOfName_.emplace(name, file); !added) {
        Report(file, "name",
               Quoted(name) + " is also the gift model of " + first->second + "; each award model is a gift of its own",
               false);
    }
    // With no gift list to compare against, stop here; otherwise every template would be reported
    // as having no placement.
    if (!giftNames_) return;
    const auto& names = *giftNames_;
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        Report(file, "name", "the gift model " + Quoted(name) + " has no placement in " + kGiftFile);
        return;
    }
    const auto position = static_cast<int>(found - names.begin());
    // Example: template 3 whose name stands at gift 5 is reported along with the name of gift 3.
    // The list may be shorter than the folder, so the index is tested before it is used, and
    // "missing" stands in past the end.
    if (position != index) {
        // The draw weighs template i with award model row i, the reveal names it after its own placement's row.
        Report(file, "name",
               "template " + std::to_string(index) + " is " + Quoted(name) + " but gift " + std::to_string(index) +
                   " of " + kGiftFile + " is " +
                   (index < static_cast<int>(names.size()) ? Quoted(names[static_cast<std::size_t>(index)])
                                                           : std::string("missing")) +
                   "; the template of award model i must be gift i",
               false);
    }
}

// Only the root's own components are searched; an Animation on a child does not count.
void GiftContentCheck::CheckAnimation(const std::string& file, const Json& tree) {
    const Json* components = Find(tree, "components");
    const Json* animation = nullptr;
    if (components != nullptr && components->is_array()) {
        for (const Json& component : *components) {
            const Json* type = Find(component, "type");
            if (type != nullptr && type->is_string() && *type == "Animation") animation = &component;
        }
    }
    if (animation == nullptr) {
        Report(file, "components",
               "the gift's root needs an Animation: the cutting game shows the gift with it and times the reveal by "
               "its clip");
        return;
    }
    const Json* clips = Find(*animation, "clips");
    // The order matters: front() may be called only once the list is known to be a non-empty
    // array. Clips after the first are not looked at.
    if (clips == nullptr || !clips->is_array() || clips->empty() || !clips->front().is_string()) {
        Report(file, "clips", "the gift's Animation has no clip: the reveal is timed by its first clip");
        return;
    }
    CheckClip(file, clips->front().get<std::string>());
}

// The steps run from missing file to unreadable file to unusable clip, so the message names the
// first thing that went wrong.
void GiftContentCheck::CheckClip(const std::string& file, const std::string& clip) {
    const std::string clipFile = clip + ".json";
    const ContentJsonFile clipRead = Parse(clipFile);
    if (clipRead.missing()) {
        Report(file, "clips", "the reveal clip " + Quoted(clip) + " is missing");
        return;
    }
    if (!clipRead.readable()) {
        Report(file, "clips", "the reveal clip " + Quoted(clip) + " cannot be read: its file " + clipRead.problem());
        return;
    }
    const auto& json = clipRead.json();
    const auto read = json ? engine::AnimationClip::FromJson(*json, clipFile) : std::nullopt;
    // Written as a negated comparison so that a length of NaN fails too.
    if (!read || !(read->length() > 0.0f)) {
        Report(file, "clips", "the reveal clip " + Quoted(clip) + " cannot be read or lasts no time");
        return;
    }
    // The limit is 2.0 + 0.5 = 2.5 s. A clip of 2.2 s would open the panel at 1.7 s, before the
    // second turn ends; that is reported but does not block the start.
    if (read->length() < kRevealTurns + kHandOverLead) {
        std::ostringstream seconds;
        seconds << read->length();
        Report(file, "clips",
               "the reveal clip " + Quoted(clip) + " lasts " + seconds.str() +
                   " s: the reveal panel opens at its length - 0.5 s, before the gift has turned twice (2 s)",
               false);
    }
}

// Visits the node and then its children, depth first, so renderers at any level of the tree are
// covered.
void GiftContentCheck::CheckRenderers(const std::string& file, const Json& node) {
    if (const Json* components = Find(node, "components"); components != nullptr && components->is_array()) {
        for (const Json& component : *components) {
            const Json* type = Find(component, "type");
            if (type == nullptr || !type->is_string() || *type != "MeshRenderer") continue;
            // A missing mesh or material only leaves a part undrawn (the engine logs it).
            const Json* mesh = Find(component, "mesh");
            // The built-in mesh needs no file. The insert succeeds only the first time a path is
            // seen, so a shared mesh costs one disk lookup and is reported once, under the first
            // template that names it.
            if (mesh != nullptr && mesh->is_string() && *mesh != kBuiltInMesh &&
                checkedResources_.insert(mesh->get<std::string>()).second &&
                !std::filesystem::is_regular_file(root_ / (mesh->get<std::string>() + ".json"))) {
                Report(file, "mesh", "the mesh " + Quoted(mesh->get<std::string>()) + " is missing", false);
            }
            const Json* material = Find(component, "material");
            if (material != nullptr && material->is_string() &&
                checkedResources_.insert(material->get<std::string>()).second) {
                const std::string materialFile = material->get<std::string>() + ".json";
                const ContentJsonFile read = Parse(materialFile);
                const auto& json = read.json();
                // The material is parsed in full, while a mesh is only looked for on disk. The
                // file's own problem is added to the message only when the file exists but could
                // not be read.
                if (!json || !engine::Material::FromJson(*json, materialFile)) {
                    Report(file, "material",
                           "the material " + Quoted(material->get<std::string>()) + " is missing or cannot be read" +
                               (read.readable() || read.missing() ? "" : " (its file " + read.problem() + ")"),
                           false);
                }
            }
        }
    }
    if (const Json* children = Find(node, "children"); children != nullptr && children->is_array()) {
        for (const Json& child : *children) CheckRenderers(file, child);
    }
}

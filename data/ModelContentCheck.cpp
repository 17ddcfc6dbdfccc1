/*
 * Reads the model table, the shared voxel layout and the mesh and material files from disk, and
 * turns each mismatch between them into a content problem. Run drives it in a fixed order: the
 * table gives the model count and the highest TotalLayer, the layout pass compares itself with
 * that and collects mesh ids, and the last two passes look for the files which those ids and the
 * model count call for. The passes share their results through member fields, and Report writes to
 * the caller's list, which is set only while Run is working.
 */
#include "data/ModelContentCheck.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>

#include "data/ContentJsonFile.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace {

using Json = ModelContentCheck::Json;

const std::string kLayoutFile = "Configs/SpliteModelPositionJson/Splite_0.json";
const std::string kModelTableFile = "Configs/SpliteModelJson.json";
const std::string kMeshFolder = "Prefabs/SpliteController/SpliteModelMesh/Splite_0/";
const std::string kMaterialFolder = "Prefabs/SpliteController/SpliteModelMaterials/Materials/";

// Why a file that is there was not read, for the end of a problem line; empty when its text was read.
std::string Why(const ContentJsonFile& read) {
    return read.readable() ? std::string() : ": the file " + read.problem();
}

// None for a missing key, for a number with a fraction part in the text (5.0 counts as a float)
// and for one beyond 32 bits. The value is read wide first, so that 3000000000 is refused here and
// not narrowed to another number.
std::optional<int> WholeNumber(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    const auto wide = it->get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX) return std::nullopt;
    return static_cast<int>(wide);
}

// The vector's axes, or none when one is missing or not a number.
std::optional<std::array<double, 3>> Axes(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object()) return std::nullopt;
    std::array<double, 3> axes{};
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const auto axis = it->find(names[i]);
        if (axis == it->end() || !axis->is_number()) return std::nullopt;
        axes[static_cast<std::size_t>(i)] = axis->get<double>();
    }
    return axes;
}

}  // namespace

ModelContentCheck::ModelContentCheck(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

void ModelContentCheck::Run(std::vector<ContentProblem>& problems) {
    problems_ = &problems;
    // Pairs left from an earlier run would be reported as repeated mesh ids.
    meshIDs_.clear();
    // Must come first: CheckLayout compares with cuttableLayers_ and CheckMaterials counts up to
    // modelRows_. CheckLayout in turn must come before CheckMeshes, which walks the meshIDs_ it
    // fills.
    ReadModelTable();
    CheckLayout();
    CheckMeshes();
    CheckMaterials();
    problems_ = nullptr;
}

// Works only during Run, while problems_ points at the caller's list. Row -1 marks a problem of
// the whole file.
void ModelContentCheck::Report(const std::string& file, int row, std::string key, std::string message,
                               bool blocksStart) {
    problems_->push_back({file, row, std::move(key), std::move(message), blocksStart});
}

std::optional<Json> ModelContentCheck::ReadObject(const std::string& file) {
    const ContentJsonFile read = ContentJsonFile::Read(root_ / file);
    const auto& json = read.json();
    if (!json) {
        Report(file, -1, "", "the file " + read.problem());
        return std::nullopt;
    }
    if (!json->is_object()) {
        Report(file, -1, "", "the file must hold a JSON object");
        return std::nullopt;
    }
    return json;
}

void ModelContentCheck::ReadModelTable() {
    // The table's own problems are the table check's; only its shape matters here.
    const auto table = ContentJsonFile::Read(root_ / kModelTableFile).json();
    if (!table || !table->is_array()) return;
    // Rows that are not objects count too, because a material belongs to a row's position in the
    // table.
    modelRows_ = static_cast<int>(table->size());
    for (const Json& row : *table) {
        if (!row.is_object()) continue;
        // Stays -1 when no row has a whole-number TotalLayer, and CheckLayerCount then has nothing
        // to compare.
        if (const auto layers = WholeNumber(row, "TotalLayer")) cuttableLayers_ = std::max(cuttableLayers_, *layers);
    }
}

void ModelContentCheck::CheckLayout() {
    const auto layout = ReadObject(kLayoutFile);
    if (!layout) return;
    const auto cubes = layout->find("data");
    if (cubes == layout->end() || !cubes->is_array()) {
        Report(kLayoutFile, -1, "data", "the cubes must be an array under \"data\"");
        return;
    }
    // Without this an empty array would go unnoticed: the loop below would report nothing, and
    // CheckLayerCount skips a highest layer of -1.
    if (cubes->empty()) {
        Report(kLayoutFile, -1, "data", "the layout has no cubes");
        return;
    }
    // The highest layer met so far, -1 until a cube gives one. CheckCube updates it, so the cubes
    // must be visited in file order.
    int previousLayer = -1;
    for (std::size_t i = 0; i < cubes->size(); ++i) CheckCube(static_cast<int>(i), (*cubes)[i], previousLayer);
    CheckLayerCount(previousLayer);
    if (static_cast<int>(cubes->size()) > kPooledCubes) {
        // The pool then makes the missing cubes during play, which stalls the first cutting game.
        Report(kLayoutFile, -1, "data",
               "holds " + std::to_string(cubes->size()) + " cubes; the cube pool holds " + std::to_string(kPooledCubes),
               false);
    }
}

void ModelContentCheck::CheckCube(int row, const Json& cube, int& previousLayer) {
    if (!cube.is_object()) {
        Report(kLayoutFile, row, "", "the cube is not an object");
        return;
    }
    // A cube without a usable id is reported here and left out of meshIDs_, so CheckMeshes does
    // not look for its file. The cube's other fields are still checked, and one cube can give
    // several problems.
    if (const auto meshID = WholeNumber(cube, "meshID")) {
        meshIDs_.emplace_back(*meshID, row);
    } else {
        Report(kLayoutFile, row, "meshID", "a whole number is needed");
    }
    const auto layer = WholeNumber(cube, "layer");
    // The first layer must be 0, and each later one must equal the layer before it or be one
    // higher: 0, 0, 1, 2 passes. A cube with no readable layer leaves previousLayer as it was.
    if (!layer) {
        Report(kLayoutFile, row, "layer", "a whole number is needed");
    } else if (previousLayer == -1 ? *layer != 0 : (*layer != previousLayer && *layer != previousLayer + 1)) {
        // The cutting game forms its layer lists by counting layer changes.
        Report(kLayoutFile, row, "layer",
               "layer " + std::to_string(*layer) +
                   (previousLayer == -1 ? " comes first" : " follows layer " + std::to_string(previousLayer)) +
                   "; the cubes must run in ascending layer order from 0, without gaps");
        // Going on from the higher of the two keeps one mistake from being reported again for
        // every later cube. In 0, 1, 3, 3 only the first 3 is reported; in 0, 1, 2, 1, 2 only the
        // second 1 is.
        previousLayer = std::max(previousLayer, *layer);
    } else {
        previousLayer = *layer;
    }
    // All three vectors need their axes, but only the scale has a range: an axis of 0 or below is
    // refused.
    for (const char* key : {"brickPos", "brickQua", "brickScale"}) {
        const auto axes = Axes(cube, key);
        if (!axes) {
            Report(kLayoutFile, row, key, "a vector {\"x\", \"y\", \"z\"} of numbers is needed");
        } else if (std::string(key) == "brickScale" &&
                   std::any_of(axes->begin(), axes->end(), [](double axis) { return !(axis > 0); })) {
            Report(kLayoutFile, row, key, "every axis of the scale must be above 0");
        }
    }
}

void ModelContentCheck::CheckLayerCount(int highestLayer) {
    // A value of -1 on either side means there is nothing to compare. The highest layer itself
    // must equal TotalLayer, so a TotalLayer of 5 fits layers 0 to 5, which are six layers.
    if (cuttableLayers_ < 0 || highestLayer < 0 || highestLayer == cuttableLayers_) return;
    Report(kLayoutFile, -1, "layer",
           "the layout has layers 0 to " + std::to_string(highestLayer) + " but " + kModelTableFile + " gives " +
               std::to_string(cuttableLayers_) + " cuttable layers (TotalLayer)");
}

void ModelContentCheck::CheckMeshes() {
    std::map<int, int> firstRow;
    for (const auto& [meshID, row] : meshIDs_) {
        // emplace leaves an existing entry alone and returns it, so `first` names the row that
        // used the id first, also for a third or fourth repeat.
        if (const auto [first, added] = firstRow.emplace(meshID, row); !added) {
            Report(kLayoutFile, row, "meshID",
                   "meshID " + std::to_string(meshID) + " already appears in row " + std::to_string(first->second) +
                       "; the game keeps the first mesh",
                   false);
            // The file was already checked for the first row.
            continue;
        }
        const std::string file = kMeshFolder + "mesh" + std::to_string(meshID) + ".json";
        const ContentJsonFile read = ContentJsonFile::Read(root_ / file);
        if (read.missing()) {
            Report(file, -1, "", "the mesh of layout row " + std::to_string(row) + " is missing");
        } else if (!read.json() || !engine::Mesh::FromJson(*read.json(), file)) {
            Report(file, -1, "", "the mesh of layout row " + std::to_string(row) + " cannot be read" + Why(read));
        }
    }
}

void ModelContentCheck::CheckMaterials() {
    // When the model table could not be read, modelRows_ is -1 and the loop does not run. With 4
    // rows it looks for Splite_0 to Splite_3.
    for (int model = 0; model < modelRows_; ++model) {
        const std::string file = kMaterialFolder + "Splite_" + std::to_string(model) + ".json";
        const ContentJsonFile read = ContentJsonFile::Read(root_ / file);
        if (read.missing()) {
            Report(file, -1, "", "the material of model " + std::to_string(model) + " is missing");
        } else if (!read.json() || !engine::Material::FromJson(*read.json(), file)) {
            Report(file, -1, "", "the material of model " + std::to_string(model) + " cannot be read" + Why(read));
        }
    }
}

/*
 * Writes the scene's path to a JSON file and reads such files back through the resources. Saving
 * copies the curve's points into `finger`, formats them with the mesh number as the part number,
 * and moves a finished temporary file into place. Loading goes through ReadFingerPath, which needs
 * no instance and can be used on its own.
 */
#include "tools/PathPlacer.h"

#include <fstream>
#include <system_error>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "tools/FingerPathFile.h"
#include "tools/PathCreator.h"

std::string PathPlacer::ResourcePath(std::string_view item, int meshId) {
    return std::string(kResourceFolder) + std::string(item) + "/" + std::string(item) + std::to_string(meshId);
}

void PathPlacer::Awake() {
    if (auto* own = GetComponent<PathCreator>()) _pathCreator = own->WeakAs<PathCreator>();
}

bool PathPlacer::SaveFingerPath(const std::string& item, int meshId) {
    if (item.empty()) return false;
    PathCreator* creator = nullptr;
    // Stops at the first object that has a PathCreator, so with several in the scene the order of
    // the world's objects decides.
    for (const auto& object : gameObject().world().objects()) {
        if ((creator = object->GetComponent<PathCreator>()) != nullptr) break;
    }
    if (creator == nullptr) {
        engine::Log::Error("PathPlacer: no path in the scene to save for \"" + item + "\"");
        return false;
    }
    finger.clear();
    for (const engine::Vector2 point : creator->Path()._points()) finger.push_back(FingerPath{point});
    // The two strings are joined as they are, so a non-empty `path` must end with its own
    // separator: "out/" and "rose" give out/rose.
    const std::filesystem::path folder = std::filesystem::path(path + item);
    const std::filesystem::path file = folder / (item + std::to_string(meshId) + ".json");
    std::error_code error;
    // A failure here isn't tested at once: without the folder the stream below can't open, and the
    // flush check reports it.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The inner block closes the stream before the rename, so the file is complete when it
        // takes its final name and an earlier save stays intact until then.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << FingerPathFile::Format(TotalFingerPath{finger, meshId}) << "\n";
        if (!out.flush()) {
            engine::Log::Error("PathPlacer: cannot write \"" + partial.string() + "\"");
            return false;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        engine::Log::Error("PathPlacer: cannot write \"" + file.string() + "\": " + error.message());
        return false;
    }
    return true;
}

std::optional<TotalFingerPath> PathPlacer::ReadFingerPath(std::string_view item, int meshId) {
    const std::string resource = ResourcePath(item, meshId);
    const std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) return std::nullopt;
    std::string problem;
    std::optional<TotalFingerPath> read = FingerPathFile::Parse(*text, problem);
    if (!read) engine::Log::Error("PathPlacer: finger path \"" + resource + "\": " + problem + "; nothing loaded");
    return read;
}

bool PathPlacer::LoadFingerPath(const std::string& item, int meshId) {
    // Read into a local first, so a failed load keeps the earlier _fingerData.
    std::optional<TotalFingerPath> read = ReadFingerPath(item, meshId);
    if (!read) return false;
    _fingerData = std::move(read);
    return true;
}

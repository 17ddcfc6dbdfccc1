// The raw bytes of the preference file: whatever is on the device is opened
// as the store, read, and written to when it opened.
#include <cstdlib>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

fuzzsupport::ScratchFolder& Saves() {
    static fuzzsupport::ScratchFolder folder("prefs");
    return folder;
}

void RemoveStoreFiles(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(file.string() + suffix, ignored);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = engine::PreferenceFileIn(Saves().Path());
    RemoveStoreFiles(file);
    fuzzsupport::WriteFile(file, fuzzsupport::AsText(data, size));
    {
        std::string error;
        auto store = engine::PreferenceStore::Open(file, &error);
        if (!store) {
            // A file that is not a store is left exactly as it was.
            if (fuzzsupport::ReadFile(file) != fuzzsupport::AsText(data, size)) std::abort();
        } else {
            for (const char* key : {"UserData", "planeAndAwardDic", "mLanguage", "volume", ""}) {
                (void)store->HasKey(key);
                (void)store->GetString(key, "none");
                (void)store->GetFloat(key, 1.5f);
            }
            store->SetBusyTimeout(std::chrono::milliseconds(0));
            {
                engine::PreferenceStore::Transaction group(*store);
                (void)store->SetString("UserData", "{}");
                (void)store->SetString("planeAndAwardDic", "[]");
                (void)group.Commit();
            }
            (void)store->SetFloat("volume", 0.5f);
            (void)store->DeleteKey("mLanguage");
            (void)store->GetString("UserData");
        }
    }
    RemoveStoreFiles(file);
    return 0;
}

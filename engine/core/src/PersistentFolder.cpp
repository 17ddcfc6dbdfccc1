#include "engine/PersistentFolder.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page's side: one record on Module holds whether the stored files are in
// and whether a copy out is running or wanted again.
// clang-format off
EM_JS(void, GiftcarverMountPersistentFolder, (const char* path), {
    var folder = UTF8ToString(path);
    var state = Module.giftcarverSaves = {ready: false, syncing: false, again: false, copiesOut: 0, failure: ""};
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (error) {
        state.failure = "the save folder cannot be mounted: " + error;
        console.error("PersistentFolder: " + state.failure);
        state.ready = true;
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) {
            state.failure = "the saved progress cannot be read from the browser: " + error;
            console.error("PersistentFolder: " + state.failure);
        }
        state.ready = true;
    });
});

EM_JS(int, GiftcarverPersistentFolderReady, (), {
    return Module.giftcarverSaves && Module.giftcarverSaves.ready ? 1 : 0;
});

EM_JS(void, GiftcarverFlushPersistentFolder, (), {
    var state = Module.giftcarverSaves;
    if (!state || !state.ready) return;
    if (state.syncing) {
        state.again = true;
        return;
    }
    var copyOut = function() {
        state.syncing = true;
        FS.syncfs(false, function(error) {
            state.syncing = false;
            if (error) {
                state.failure = "the progress cannot be stored in the browser: " + error;
                console.error("PersistentFolder: " + state.failure);
            } else {
                state.copiesOut++;
            }
            if (state.again) {
                state.again = false;
                copyOut();
            }
        });
    };
    copyOut();
});
// clang-format on
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
void PersistentFolder::Mount(const std::string& path) { GiftcarverMountPersistentFolder(path.c_str()); }
bool PersistentFolder::Ready() { return GiftcarverPersistentFolderReady() != 0; }
void PersistentFolder::Flush() { GiftcarverFlushPersistentFolder(); }
#else
void PersistentFolder::Mount(const std::string& /*path*/) {}
bool PersistentFolder::Ready() { return true; }
void PersistentFolder::Flush() {}
#endif

}  // namespace engine

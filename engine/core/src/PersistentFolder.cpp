#include "engine/PersistentFolder.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page's side: one record on Module holds whether the stored files are in
// and whether a copy out is running or wanted again.
// clang-format off
// A failure is told to the player too (Module.showNotice, the page's notice line): the
// game goes on, but what it stores is lost with the page.
EM_JS(void, GiftcarverMountPersistentFolder, (const char* path), {
    var folder = UTF8ToString(path);
    var tell = function(failure) {
        console.error("PersistentFolder: " + failure);
        if (Module.showNotice) Module.showNotice("这个浏览器无法保存游戏进度，关闭页面后进度会丢失。");
    };
    var state = Module.giftcarverSaves = {ready: false, syncing: false, again: false, copiesOut: 0, failure: "", tell: tell, mounted: false};
    try {
        FS.mkdirTree(folder);
        // IDBFS aborts the whole program where there is no IndexedDB (some private modes): the
        // folder then stays in memory only.
        if (typeof indexedDB === "undefined" || !indexedDB) throw "this browser has no IndexedDB";
        FS.mount(IDBFS, {}, folder);
        state.mounted = true;
    } catch (error) {
        state.failure = "the save folder cannot be mounted: " + error;
        tell(state.failure);
        state.ready = true;
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) {
            state.failure = "the saved progress cannot be read from the browser: " + error;
            tell(state.failure);
        }
        state.ready = true;
    });
});

EM_JS(int, GiftcarverPersistentFolderReady, (), {
    return Module.giftcarverSaves && Module.giftcarverSaves.ready ? 1 : 0;
});

EM_JS(void, GiftcarverFlushPersistentFolder, (), {
    var state = Module.giftcarverSaves;
    if (!state || !state.ready || !state.mounted) return;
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
                state.tell(state.failure);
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

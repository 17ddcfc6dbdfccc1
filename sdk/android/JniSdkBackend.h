#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JavaBridge.h"
#include "sdk/ISdkBackend.h"

namespace Zentrik::SDKManager {

// The Android SDK object reached through the Java bridge: the host activity is
// the static "currentActivity" of the engine's player class, and the SDK object
// the answer of the static "aa" of "com.f.a.b.c.abc" to it, obtained afresh for
// every call. The Android shell only hands over its JNIEnv. Main thread only.
class JniSdkBackend final : public ISdkBackend {
public:
    // The engine's Android player class, which keeps the host activity.
    static constexpr std::string_view kPlayerClass = "org/giftcarver/engine/GamePlayer";
    static constexpr std::string_view kActivityField = "currentActivity";
    static constexpr std::string_view kActivityClass = "android/app/Activity";
    static constexpr std::string_view kSdkClass = "com/f/a/b/c/abc";
    static constexpr std::string_view kSdkFactory = "aa";
    static constexpr std::string_view kEnvironmentClass = "android/os/Environment";
    static constexpr std::string_view kFileClass = "java/io/File";
    static constexpr std::string_view kMessageMethod = "nativeReceiveMessage";

    explicit JniSdkBackend(JNIEnv_* env);
    ~JniSdkBackend() override;

    // Calls `method` of the SDK object; the signature follows the arguments (a text is a String, a number an int).
    void Call(std::string_view method, const SdkArguments& args) override;
    // "nh" and the like: ()I; 0 when the call fails.
    [[nodiscard]] std::int32_t CallInt(std::string_view method) override;
    // "de" and the like: ()Ljava/lang/String;; empty when the call fails.
    [[nodiscard]] std::string CallString(std::string_view method) override;
    // "params": a String field of the SDK object; empty when it is missing.
    [[nodiscard]] std::string ReadStringField(std::string_view field) override;
    // `path` directly under Environment.getExternalStorageDirectory(), as java.io.File sees it.
    [[nodiscard]] bool ExternalStorageHas(std::string_view path) override;
    void SendDesignEvent(std::string_view event) override;

    // The SDK object as of now; empty when the activity or the SDK class is missing (logged by the bridge).
    [[nodiscard]] engine::JavaObject SdkObject();

    // The SDK's messages: the Java side hands each JSON text to the static native
    // kMessageMethod(String) of the player class, on any Java thread; they wait in
    // a queue and reach `receiver` in Update, on the main thread, each once.
    // LATER(sdk): these two become overrides of ISdkBackend once its message receiver has landed.
    void SetMessageReceiver(std::function<void(std::string_view json)> receiver);
    void Update(float deltaSeconds);

private:
    struct MessageQueue {
        std::mutex mutex;
        std::vector<std::string> messages;
    };

    engine::JavaBridge bridge_;
    // Shared with the bridge's sink, which a Java thread may be running while we go away.
    std::shared_ptr<MessageQueue> queue_ = std::make_shared<MessageQueue>();
    std::function<void(std::string_view json)> receiver_;
    std::vector<std::string> delivering_;
};

}  // namespace Zentrik::SDKManager

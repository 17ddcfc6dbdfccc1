/*
 * Carries calls to the platform's SDK over a Java bridge and brings the SDK's messages back.
 * Methods that need the SDK object fetch it anew through the current activity, and a missing
 * object or failed call ends as nothing, 0, empty text or false. Incoming messages wait in a
 * locked queue until Update hands them on, so the receiver runs on the thread that calls Update.
 */
#include "sdk/android/JniSdkBackend.h"

#include "engine/Log.h"

namespace Zentrik::SDKManager {
namespace {

engine::JavaArguments JavaArgs(const SdkArguments& args) {
    engine::JavaArguments java;
    java.reserve(args.size());
    for (const SdkArgument& arg : args) {
        std::visit([&java](const auto& value) { java.emplace_back(value); }, arg);
    }
    return java;
}

}  // namespace

JniSdkBackend::JniSdkBackend(JNIEnv_* env) : bridge_(env) {
    // Classes are found now, on the shell's thread, whose class loader knows the app's classes.
    for (std::string_view name : {kPlayerClass, kSdkClass, kEnvironmentClass, kFileClass}) {
        // A missing class is logged and construction goes on.
        if (!bridge_.LoadClass(name))
            engine::Log::Error("JniSdkBackend: the class " + std::string(name) + " is missing");
    }
    // The sink captures the queue pointer instead of `this`, so a message arriving on another
    // thread touches no other member of the backend.
    bridge_.RegisterTextSink(kPlayerClass, kMessageMethod, [queue = queue_](std::string json) {
        std::lock_guard lock(queue->mutex);
        queue->messages.push_back(std::move(json));
    });
}

// Takes the sink away before the members are destroyed.
JniSdkBackend::~JniSdkBackend() { bridge_.RegisterTextSink(kPlayerClass, kMessageMethod, nullptr); }

void JniSdkBackend::SetMessageReceiver(std::function<void(std::string_view json)> receiver) {
    receiver_ = std::move(receiver);
}

void JniSdkBackend::Update(float /*deltaSeconds*/) {
    {
        std::lock_guard lock(queue_->mutex);
        // Swapping keeps the lock short and lets the receivers run without it, so a message that
        // arrives during delivery can be queued; it waits for the next Update.
        delivering_.swap(queue_->messages);
    }
    for (const std::string& json : delivering_) {
        // Messages that come up while no receiver is set are dropped, not kept for later.
        if (receiver_) receiver_(json);
    }
    // The next swap hands this list to the queue, so leftovers would be delivered again.
    delivering_.clear();
}

engine::JavaObject JniSdkBackend::SdkObject() {
    const engine::JavaObject activity = bridge_.GetStaticObjectField(kPlayerClass, kActivityField, kActivityClass);
    if (!activity) return {};
    return bridge_.CallStaticObjectMethod(kSdkClass, kSdkFactory, kSdkClass,
                                          {engine::JavaTypedObject{activity, std::string(kActivityClass)}});
}

void JniSdkBackend::Call(std::string_view method, const SdkArguments& args) {
    if (const engine::JavaObject sdk = SdkObject()) (void)bridge_.CallVoidMethod(sdk, method, JavaArgs(args));
}

std::int32_t JniSdkBackend::CallInt(std::string_view method) {
    const engine::JavaObject sdk = SdkObject();
    return sdk ? bridge_.CallIntMethod(sdk, method).value_or(0) : 0;
}

std::string JniSdkBackend::CallString(std::string_view method) {
    const engine::JavaObject sdk = SdkObject();
    return sdk ? bridge_.CallStringMethod(sdk, method).value_or("") : "";
}

std::string JniSdkBackend::ReadStringField(std::string_view field) {
    const engine::JavaObject sdk = SdkObject();
    return sdk ? bridge_.GetStringField(sdk, field).value_or("") : "";
}

bool JniSdkBackend::ExternalStorageHas(std::string_view path) {
    const engine::JavaObject storage =
        bridge_.CallStaticObjectMethod(kEnvironmentClass, "getExternalStorageDirectory", kFileClass, {});
    if (!storage) return false;
    // Java's File resolves a child path under its parent, so "/kq_bt" lies inside the storage
    // directory despite its leading slash.
    const engine::JavaObject marker =
        bridge_.NewObject(kFileClass, {engine::JavaTypedObject{storage, std::string(kFileClass)}, std::string(path)});
    return marker && bridge_.CallBooleanMethod(marker, "exists").value_or(false);
}

void JniSdkBackend::SendDesignEvent(std::string_view /*event*/) {
    // LATER(sdk): design events go to the event analytics service, which the analytics interfaces bring.
}

}  // namespace Zentrik::SDKManager

/*
 * Lets native code reach Java through JNI by class, method and field name, and lets Java hand
 * texts back. An outgoing call gets the env of the current thread, builds the signature and the
 * jvalues from one argument list, runs, frees its local references and then turns a pending
 * exception into a log line and an empty answer. State holds the VM and the class cache of one
 * bridge, while the text sinks and their slots belong to the process and are shared by every
 * bridge. References that outlive a call are global ones, because local references and a JNIEnv
 * are valid on one thread only.
 */
#include "engine/JavaBridge.h"

#include <jni.h>

#include <array>
#include <map>
#include <mutex>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Wraps a slashed class name as a JNI type: "java/io/File" (12 characters) becomes
// "Ljava/io/File;" (14), which is why two extra characters are reserved.
std::string ClassSignature(std::string_view className) {
    std::string signature;
    signature.reserve(className.size() + 2);
    signature += 'L';
    signature += className;
    signature += ';';
    return signature;
}

// The sinks of the Java side's texts, by "class.method". A native function gets no
// pointer of ours, so the one table of the process is reached from here.
struct TextSinks {
    // Guards byMethod and slotKeys together, since a slot's key and the sink under that key have
    // to be read as a pair.
    std::mutex mutex;
    // Entries are replaced but not erased; an empty sink stays in the table as an entry that drops
    // its texts.
    std::map<std::string, JavaBridge::TextSink, std::less<>> byMethod;
};
TextSinks& Sinks() {
    // Built on first use, which C++ makes thread-safe, so a Java thread and a registering thread
    // may both be the first to get here.
    static TextSinks sinks;
    return sinks;
}

}  // namespace

// The working part of a bridge. A null `vm` marks a bridge that can do nothing, and Env()
// dereferences `vm` unchecked, so the public methods test it first.
struct JavaBridge::State {
    JavaVM* vm = nullptr;
    // Guards `classes` only, and is not held while JNI looks a class up.
    std::mutex mutex;
    std::map<std::string, jclass, std::less<>> classes;  // global references

    // The env of this thread, attaching it when the JVM does not know it yet.
    JNIEnv* Env() const {
        void* env = nullptr;
        // A thread that is already attached gets its existing env here, so attaching happens only
        // on a thread's first use.
        if (vm->GetEnv(&env, kJniVersion) == JNI_OK) return static_cast<JNIEnv*>(env);
        if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
        return static_cast<JNIEnv*>(env);
    }

    // False (and the exception logged and cleared) when the last call threw.
    bool Succeeded(JNIEnv* env, std::string_view what) const {
        if (!env->ExceptionCheck()) return true;
        jthrowable thrown = env->ExceptionOccurred();
        // Clearing has to come before the lookups below: with an exception pending, JNI allows
        // only a few calls, and FindClass is not one of them. `thrown` keeps the exception
        // reachable for its description.
        env->ExceptionClear();
        std::string description = "a Java exception";
        if (thrown != nullptr) {
            jclass throwable = env->FindClass("java/lang/Throwable");
            jmethodID toString =
                throwable != nullptr ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
            auto text = toString != nullptr ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
            if (text != nullptr && !env->ExceptionCheck()) {
                const char* chars = env->GetStringUTFChars(text, nullptr);
                if (chars != nullptr) description = chars;
                env->ReleaseStringUTFChars(text, chars);
            }
            // Asking for the description can itself throw. That second exception is dropped too,
            // and the log then keeps the general wording set above.
            env->ExceptionClear();
            // The game's thread may never return to Java, so local references are given back at once.
            if (text != nullptr) env->DeleteLocalRef(text);
            if (throwable != nullptr) env->DeleteLocalRef(throwable);
            env->DeleteLocalRef(thrown);
        }
        Log::Error("JavaBridge: " + std::string(what) + " threw " + description);
        return false;
    }

    // Gives the cached class, or finds it and promotes it to a global reference. The cache owns
    // the result, so callers must not delete it. On a natively attached thread FindClass searches
    // with the system class loader and misses an app's own classes, so those need to be cached
    // earlier from a thread that came from Java.
    jclass Class(JNIEnv* env, std::string_view name) {
        {
            std::lock_guard lock(mutex);
            if (const auto found = classes.find(name); found != classes.end()) return found->second;
        }
        jclass local = env->FindClass(std::string(name).c_str());
        if (!Succeeded(env, "finding class " + std::string(name)) || local == nullptr) return nullptr;
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        std::lock_guard lock(mutex);
        // If another thread stored the same name in the meantime, emplace leaves that entry alone
        // and its class is returned, so callers share one reference per name.
        return classes.emplace(std::string(name), global).first->second;
    }

    // Takes over `local`: it is deleted here and must not be used afterwards. A null reference
    // gives an empty JavaObject, so a Java null and a failed call look alike to the caller.
    JavaObject Keep(JNIEnv* env, jobject local) const {
        JavaObject object;
        if (local == nullptr) return object;
        jobject global = env->NewGlobalRef(local);
        env->DeleteLocalRef(local);
        // The deleter captures the VM pointer and not this State, so a JavaObject may outlive the
        // bridge that made it.
        JavaVM* owner = vm;
        object.reference_ = std::shared_ptr<void>(global, [owner](void* reference) {
            // The last copy may be dropped on a different thread from the one that made it, so the
            // env is asked for at that moment and not captured.
            void* env = nullptr;
            if (owner->GetEnv(&env, kJniVersion) == JNI_OK)
                static_cast<JNIEnv*>(env)->DeleteGlobalRef(static_cast<jobject>(reference));
        });
        return object;
    }

    // The arguments as JNI values; the local strings they made are freed by `Release`.
    std::vector<jvalue> Values(JNIEnv* env, const JavaArguments& args, std::vector<jobject>& made) {
        // One value per argument in the same order. jvalue is an untagged union, so the member
        // filled in must agree with the signature; both follow from the same argument kinds.
        std::vector<jvalue> values(args.size());
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (const auto* text = std::get_if<std::string>(&args[i])) {
                jstring string = ToJava(env, *text);
                made.push_back(string);
                values[i].l = string;
            } else if (const auto* number = std::get_if<std::int32_t>(&args[i])) {
                values[i].i = *number;
            } else {
                // This is the global reference owned by the JavaObject, so it is not added to
                // `made` and Release leaves it alone. An empty JavaObject is passed as Java null.
                values[i].l = static_cast<jobject>(std::get<JavaTypedObject>(args[i]).object.reference_.get());
            }
        }
        return values;
    }
    static void Release(JNIEnv* env, std::vector<jobject>& made) {
        // DeleteLocalRef is permitted while an exception is pending, so callers can free the
        // arguments before they check whether the call threw.
        for (jobject local : made) env->DeleteLocalRef(local);
    }

    // JNI's own string functions speak "modified UTF-8", which writes a character
    // beyond the first 65,536 (an emoji) differently: texts cross as UTF-8 bytes instead.
    jstring ToJava(JNIEnv* env, const std::string& text) {
        jclass string = Class(env, "java/lang/String");
        // Picks the constructor String(byte[] bytes, String charsetName), which does the decoding
        // on the Java side.
        jmethodID make = string != nullptr ? env->GetMethodID(string, "<init>", "([BLjava/lang/String;)V") : nullptr;
        // The length counts bytes, not characters: "é" needs an array of 2, an emoji such as
        // U+1F600 one of 4.
        jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
        if (make == nullptr || bytes == nullptr) return nullptr;
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
        jstring charset = env->NewStringUTF("UTF-8");
        auto made = static_cast<jstring>(env->NewObject(string, make, bytes, charset));
        env->DeleteLocalRef(charset);
        env->DeleteLocalRef(bytes);
        return made;
    }

    // The UTF-8 text of a Java string (which the call hands over); none when it cannot be read.
    std::optional<std::string> Text(JNIEnv* env, jstring string) {
        // A Java null reads as an empty text, not as none; none is kept for a string that could
        // not be converted.
        if (string == nullptr) return std::string();
        jclass type = Class(env, "java/lang/String");
        jmethodID getBytes = type != nullptr ? env->GetMethodID(type, "getBytes", "(Ljava/lang/String;)[B") : nullptr;
        std::optional<std::string> text;
        if (getBytes != nullptr) {
            jstring charset = env->NewStringUTF("UTF-8");
            auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(string, getBytes, charset));
            env->DeleteLocalRef(charset);
            if (Succeeded(env, "reading a Java string") && bytes != nullptr) {
                text.emplace(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
                env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text->size()),
                                        reinterpret_cast<jbyte*>(text->data()));
                env->DeleteLocalRef(bytes);
            }
        }
        env->DeleteLocalRef(string);
        return text;
    }

    // The method of `object` named so, or none (logged) when it has no such method.
    jmethodID Method(JNIEnv* env, jobject object, std::string_view name, const std::string& signature) const {
        // The lookup starts at the object's runtime class and includes inherited methods. The
        // method ID stays valid after this local reference is gone, because the object itself
        // keeps its class loaded.
        jclass type = env->GetObjectClass(object);
        jmethodID method = env->GetMethodID(type, std::string(name).c_str(), signature.c_str());
        env->DeleteLocalRef(type);
        if (!Succeeded(env, "looking up " + std::string(name) + signature) || method == nullptr) return nullptr;
        return method;
    }

    // Runs `call(env, object, method, values)` for the method named so; none when any step fails.
    template <typename Call>
    auto Invoke(const JavaObject& target, std::string_view name, const JavaArguments& args, std::string_view result,
                Call&& call) -> std::optional<decltype(call(nullptr, nullptr, nullptr, nullptr))> {
        // The shared path of the instance calls: env, signature, method lookup, values, call,
        // clean-up, exception check. The callback decides the answer type, which must not be void
        // because it is wrapped in an optional.
        JNIEnv* env = Env();
        auto* object = static_cast<jobject>(target.reference_.get());
        if (env == nullptr || object == nullptr) return std::nullopt;
        // JNI matches signatures exactly, so an object argument must name the parameter's declared
        // class; naming a subclass finds no method.
        const std::string signature = JavaBridge::Signature(args, result);
        jmethodID method = Method(env, object, name, signature);
        if (method == nullptr) return std::nullopt;
        std::vector<jobject> made;
        std::vector<jvalue> values = Values(env, args, made);
        auto answer = call(env, object, method, values.data());
        Release(env, made);
        // After a throw `answer` holds no meaningful value, so it is discarded here and none is
        // returned.
        if (!Succeeded(env, std::string(name) + signature)) return std::nullopt;
        return answer;
    }
};

namespace {

// A native function receives only the env, the class and the Java arguments, so nothing tells it
// which method it serves. Each bound method therefore needs a function of its own, and this many
// are compiled in for the whole process.
constexpr std::size_t kTextSinkSlots = 4;
std::string slotKeys[kTextSinkSlots];  // guarded by Sinks().mutex: which "class.method" each slot serves

// Does the work of State::Text for a native callback, which has no bridge and so no class cache.
// `text` belongs to the Java caller and is not deleted here.
std::optional<std::string> Utf8Of(JNIEnv* env, jstring text) {
    if (text == nullptr) return std::string();
    jclass type = env->FindClass("java/lang/String");
    jmethodID getBytes = type != nullptr ? env->GetMethodID(type, "getBytes", "(Ljava/lang/String;)[B") : nullptr;
    if (getBytes == nullptr) return std::nullopt;
    jstring charset = env->NewStringUTF("UTF-8");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(type);
    if (env->ExceptionCheck() || bytes == nullptr) {
        // An exception left pending would be thrown in the Java caller as soon as the native
        // method returns.
        env->ExceptionClear();
        return std::nullopt;
    }
    std::string utf8(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(utf8.size()), reinterpret_cast<jbyte*>(utf8.data()));
    env->DeleteLocalRef(bytes);
    return utf8;
}

// The native function behind one slot: the slot number leads to a "class.method" key, and the key
// to the sink currently registered.
template <std::size_t Slot>
void JNICALL ReceiveText(JNIEnv* env, jclass, jstring text) {
    std::optional<std::string> utf8 = Utf8Of(env, text);
    JavaBridge::TextSink sink;
    {
        std::lock_guard lock(Sinks().mutex);
        if (const auto found = Sinks().byMethod.find(slotKeys[Slot]); found != Sinks().byMethod.end()) {
            // The sink is copied so that it can run after the lock is released. The mutex is not
            // recursive, so a sink that registers another sink would otherwise deadlock. A sink
            // replaced at this moment may still receive one more text.
            sink = found->second;
        }
    }
    if (!utf8) {
        Log::Error("JavaBridge: a text from Java could not be read");
    } else if (sink) {
        sink(std::move(*utf8));
    }
}

// Expands the indices 0 to 3 into the addresses of ReceiveText<0> to ReceiveText<3>, so that a
// slot chosen at run time can select a compiled function.
template <std::size_t... Slots>
constexpr std::array<void*, kTextSinkSlots> SlotFunctions(std::index_sequence<Slots...>) {
    return {reinterpret_cast<void*>(&ReceiveText<Slots>)...};
}

}  // namespace

bool JavaBridge::RegisterTextSink(std::string_view className, std::string_view method, TextSink sink) {
    JNIEnv* env = state_->vm != nullptr ? state_->Env() : nullptr;
    jclass type = env != nullptr ? state_->Class(env, className) : nullptr;
    // Checked before a slot is chosen, so a class that cannot be found uses up none of them.
    if (type == nullptr) return false;
    const std::string key = std::string(className) + "." + std::string(method);
    std::size_t slot = kTextSinkSlots;
    {
        std::lock_guard lock(Sinks().mutex);
        for (std::size_t i = 0; i < kTextSinkSlots && slot == kTextSinkSlots; ++i) {
            // Slots fill from the front and are not emptied, so a key's own slot comes before any
            // free one. With "A.x" and "B.y" registered, "B.y" again gives slot 1 and "C.z" gives
            // slot 2; a fifth different key finds no room.
            if (slotKeys[i] == key || slotKeys[i].empty()) slot = i;
        }
        if (slot == kTextSinkSlots) {
            Log::Error("JavaBridge: no room for another text sink (" + key + ")");
            return false;
        }
        // Has to be read before the next line writes the key, after which the comparison would
        // hold for a new slot too.
        const bool bound = slotKeys[slot] == key;
        slotKeys[slot] = key;
        // Stored before the native method is bound, so a text that arrives right after binding
        // already finds its sink.
        Sinks().byMethod[key] = std::move(sink);
        // The method keeps the function of its slot, so replacing the sink is all a repeated
        // registration has to do.
        if (bound) return true;
    }
    static const std::array<void*, kTextSinkSlots> functions =
        SlotFunctions(std::make_index_sequence<kTextSinkSlots>());
    // JNI wants a zero-terminated name, which a string_view does not promise; this copy must live
    // until RegisterNatives returns.
    const std::string name(method);
    JNINativeMethod native{const_cast<char*>(name.c_str()), const_cast<char*>("(Ljava/lang/String;)V"),
                           functions[slot]};
    env->RegisterNatives(type, &native, 1);
    return state_->Succeeded(env, "binding the native " + key);
}

JavaBridge::JavaBridge(JNIEnv_* env) : state_(std::make_unique<State>()) {
    // Only the VM is kept. The env belongs to the constructing thread, and each later call asks
    // for that of its own thread.
    if (env == nullptr || env->GetJavaVM(&state_->vm) != JNI_OK) state_->vm = nullptr;
    if (state_->vm == nullptr)
        Log::Error("JavaBridge: no Java VM behind the given JNIEnv; every Java call does nothing");
}

JavaBridge::~JavaBridge() {
    if (state_->vm == nullptr) return;
    void* env = nullptr;
    // Asks for an existing env and attaches nothing, so the class references are released when the
    // destroying thread is known to the JVM.
    if (state_->vm->GetEnv(&env, kJniVersion) != JNI_OK) return;
    for (auto& [name, type] : state_->classes) static_cast<JNIEnv*>(env)->DeleteGlobalRef(type);
}

bool JavaBridge::LoadClass(std::string_view className) {
    JNIEnv* env = state_->vm != nullptr ? state_->Env() : nullptr;
    return env != nullptr && state_->Class(env, className) != nullptr;
}

// Needs neither an env nor a VM. The arguments 5, "a" and a java/io/File object with the result
// "V" give "(ILjava/lang/String;Ljava/io/File;)V".
std::string JavaBridge::Signature(const JavaArguments& args, std::string_view result) {
    std::string signature = "(";
    for (const JavaArgument& arg : args) {
        if (std::holds_alternative<std::string>(arg)) {
            signature += "Ljava/lang/String;";
        } else if (std::holds_alternative<std::int32_t>(arg)) {
            signature += "I";
        } else {
            signature += ClassSignature(std::get<JavaTypedObject>(arg).className);
        }
    }
    return signature + ")" + std::string(result);
}

JavaObject JavaBridge::GetStaticObjectField(std::string_view className, std::string_view field,
                                            std::string_view fieldClass) {
    JNIEnv* env = state_->vm != nullptr ? state_->Env() : nullptr;
    jclass type = env != nullptr ? state_->Class(env, className) : nullptr;
    if (type == nullptr) return {};
    // `fieldClass` is the plain slashed name and must be the field's declared type, not that of
    // the object it happens to hold.
    jfieldID id = env->GetStaticFieldID(type, std::string(field).c_str(), ClassSignature(fieldClass).c_str());
    if (!state_->Succeeded(env, "the field " + std::string(field)) || id == nullptr) return {};
    return state_->Keep(env, env->GetStaticObjectField(type, id));
}

std::optional<std::string> JavaBridge::GetStringField(const JavaObject& object, std::string_view field) {
    JNIEnv* env = state_->vm != nullptr ? state_->Env() : nullptr;
    auto* target = static_cast<jobject>(object.reference_.get());
    if (env == nullptr || target == nullptr) return std::nullopt;
    jclass type = env->GetObjectClass(target);
    jfieldID id = env->GetFieldID(type, std::string(field).c_str(), "Ljava/lang/String;");
    env->DeleteLocalRef(type);
    if (!state_->Succeeded(env, "the field " + std::string(field)) || id == nullptr) return std::nullopt;
    // A field holding null gives an empty text, whereas a missing field or an empty object gives
    // none.
    return state_->Text(env, static_cast<jstring>(env->GetObjectField(target, id)));
}

JavaObject JavaBridge::CallStaticObjectMethod(std::string_view className, std::string_view method,
                                              std::string_view resultClass, const JavaArguments& args) {
    JNIEnv* env = state_->vm != nullptr ? state_->Env() : nullptr;
    jclass type = env != nullptr ? state_->Class(env, className) : nullptr;
    if (type == nullptr) return {};
    const std::string signature = Signature(args, ClassSignature(resultClass));
    jmethodID id = env->GetStaticMethodID(type, std::string(method).c_str(), signature.c_str());
    if (!state_->Succeeded(env, "looking up " + std::string(method) + signature) || id == nullptr) return {};
    std::vector<jobject> made;
    std::vector<jvalue> values = state_->Values(env, args, made);
    jobject result = env->CallStaticObjectMethodA(type, id, values.data());
    State::Release(env, made);
    // The check has to precede Keep, which creates a global reference, something JNI does not
    // allow while an exception is pending.
    if (!state_->Succeeded(env, std::string(method) + signature)) return {};
    return state_->Keep(env, result);
}

JavaObject JavaBridge::NewObject(std::string_view className, const JavaArguments& args) {
    JNIEnv* env = state_->vm != nullptr ? state_->Env() : nullptr;
    jclass type = env != nullptr ? state_->Class(env, className) : nullptr;
    if (type == nullptr) return {};
    const std::string signature = Signature(args, "V");
    // JNI names every constructor "<init>" and gives it a void result, hence the "V" above; the
    // new object comes from NewObjectA itself.
    jmethodID id = env->GetMethodID(type, "<init>", signature.c_str());
    if (!state_->Succeeded(env, "the constructor " + signature) || id == nullptr) return {};
    std::vector<jobject> made;
    std::vector<jvalue> values = state_->Values(env, args, made);
    jobject result = env->NewObjectA(type, id, values.data());
    State::Release(env, made);
    if (!state_->Succeeded(env, std::string(className) + signature)) return {};
    return state_->Keep(env, result);
}

bool JavaBridge::CallVoidMethod(const JavaObject& object, std::string_view method, const JavaArguments& args) {
    if (state_->vm == nullptr) return false;
    return state_
        ->Invoke(object, method, args, "V",
                 [](JNIEnv* env, jobject target, jmethodID id, const jvalue* values) {
                     env->CallVoidMethodA(target, id, values);
                     // Invoke needs a value to wrap, so the callback returns true, and has_value()
                     // then means that the method was found and did not throw.
                     return true;
                 })
        .has_value();
}

std::optional<std::int32_t> JavaBridge::CallIntMethod(const JavaObject& object, std::string_view method,
                                                      const JavaArguments& args) {
    if (state_->vm == nullptr) return std::nullopt;
    return state_->Invoke(object, method, args, "I",
                          [](JNIEnv* env, jobject target, jmethodID id, const jvalue* values) {
                              // An answer of 0 from Java arrives as an optional holding 0,
                              // distinct from the empty one that stands for a failed call.
                              return static_cast<std::int32_t>(env->CallIntMethodA(target, id, values));
                          });
}

std::optional<std::string> JavaBridge::CallStringMethod(const JavaObject& object, std::string_view method,
                                                        const JavaArguments& args) {
    if (state_->vm == nullptr) return std::nullopt;
    auto answer = state_->Invoke(object, method, args, "Ljava/lang/String;",
                                 [](JNIEnv* env, jobject target, jmethodID id, const jvalue* values) {
                                     return static_cast<jstring>(env->CallObjectMethodA(target, id, values));
                                 });
    if (!answer) return std::nullopt;
    // Invoke has already succeeded on this thread, so Env() finds it attached. Text takes over the
    // local reference, and a Java null comes out as an empty text.
    return state_->Text(state_->Env(), *answer);
}

std::optional<bool> JavaBridge::CallBooleanMethod(const JavaObject& object, std::string_view method,
                                                  const JavaArguments& args) {
    if (state_->vm == nullptr) return std::nullopt;
    return state_->Invoke(object, method, args, "Z",
                          [](JNIEnv* env, jobject target, jmethodID id, const jvalue* values) {
                              // Converts the jboolean to a C++ bool, so an optional holding false
                              // means that Java answered false, while a failed call leaves it
                              // empty.
                              return env->CallBooleanMethodA(target, id, values) == JNI_TRUE;
                          });
}

}  // namespace engine

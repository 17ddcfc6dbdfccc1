#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct JNIEnv_;  // the JNIEnv of <jni.h>, which stays out of this header

namespace engine {

class JavaBridge;

// A Java object the bridge holds on to (a global reference, released with the last copy).
class JavaObject {
public:
    JavaObject() = default;
    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(reference_); }

private:
    friend class JavaBridge;
    std::shared_ptr<void> reference_;
};

// One argument of a Java call; its kind decides its part of the method signature:
// a text is a java.lang.String, a number an int, an object of the class named with it.
struct JavaTypedObject {
    JavaObject object;
    std::string className;  // "java/io/File"
};
using JavaArgument = std::variant<std::string, std::int32_t, JavaTypedObject>;
using JavaArguments = std::vector<JavaArgument>;

// The game's way into the Java side of an Android shell: classes, fields and
// methods by name, the signature made from the arguments. A Java exception of a
// call is logged with the call's name and cleared, and the call answers nothing.
// Made on the thread that owns the JNIEnv (the shell's, or a test's JVM); calls on
// any thread the JVM knows or can attach.
class JavaBridge {
public:
    explicit JavaBridge(JNIEnv_* env);
    ~JavaBridge();
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    // "com/f/a/b/c/abc": loaded once and kept, so that later threads find it too.
    [[nodiscard]] bool LoadClass(std::string_view className);

    [[nodiscard]] JavaObject GetStaticObjectField(std::string_view className, std::string_view field,
                                                  std::string_view fieldClass);
    [[nodiscard]] std::optional<std::string> GetStringField(const JavaObject& object, std::string_view field);
    // A static method answering an object of `resultClass`.
    [[nodiscard]] JavaObject CallStaticObjectMethod(std::string_view className, std::string_view method,
                                                    std::string_view resultClass, const JavaArguments& args);
    [[nodiscard]] JavaObject NewObject(std::string_view className, const JavaArguments& args);

    // Methods of an object by name, answering nothing, an int, a String or a boolean.
    bool CallVoidMethod(const JavaObject& object, std::string_view method, const JavaArguments& args);
    [[nodiscard]] std::optional<std::int32_t> CallIntMethod(const JavaObject& object, std::string_view method,
                                                            const JavaArguments& args = {});
    [[nodiscard]] std::optional<std::string> CallStringMethod(const JavaObject& object, std::string_view method,
                                                              const JavaArguments& args = {});
    [[nodiscard]] std::optional<bool> CallBooleanMethod(const JavaObject& object, std::string_view method,
                                                        const JavaArguments& args = {});

    // What the Java side tells the game: `sink` gets the text of every call of the static
    // native method `method`(String) of `className`, on the Java thread that made it.
    // One sink per method for the process (the JVM binds one native function to it);
    // a later registration replaces the sink, and an empty sink drops the texts.
    using TextSink = std::function<void(std::string text)>;
    bool RegisterTextSink(std::string_view className, std::string_view method, TextSink sink);

    // The method signature of `args` and a result type ("V", "I", "Ljava/lang/String;"): "(ILjava/lang/String;)V".
    [[nodiscard]] static std::string Signature(const JavaArguments& args, std::string_view result);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine

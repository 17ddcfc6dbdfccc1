/*
 * Runs the JNI backend against a real JVM embedded in the test program, where Java doubles take
 * the place of the SDK and the Android classes. The tests call the backend from C++, and SdkDouble
 * reads or sets the Java side's static fields through plain JNI, apart from the bridge under test.
 * Since the JVM and those static fields last for the whole program, SetUp clears what an earlier
 * test left. Messages go the other way: Java hands them over, and they wait until Update passes
 * them to the receiver.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/JavaBridge.h"
#include "engine/LogCapture.h"
#include "sdk/android/JniSdkBackend.h"
#include "support/TempFolder.h"

namespace {

using engine::LogLevel;
using Zentrik::SDKManager::JniSdkBackend;

// One JVM for the whole program (a process gets one), with the test doubles of
// the SDK, the player class and android.os.Environment on its class path.
JNIEnv* TestJvm() {
    // The static initialiser runs once, so a failed start is remembered as null and not tried
    // again. The JNIEnv belongs to the thread that made the first call, and the tests must stay on
    // that thread.
    static JNIEnv* env = [] {
        // The option takes a writable char pointer, hence data() on a string that stays alive.
        // -Xrs makes the JVM use fewer signals, leaving those to the host program.
        static std::string classPath = std::string("-Djava.class.path=") + GIFTCARVER_TEST_JAVA_CLASSES;
        JavaVMOption options[2] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* vm = nullptr;
        void* created = nullptr;
        return JNI_CreateJavaVM(&vm, &created, &args) == JNI_OK ? static_cast<JNIEnv*>(created) : nullptr;
    }();
    return env;
}

// Texts cross as UTF-8 bytes: JNI's own string functions speak modified UTF-8.
jstring JavaString(JNIEnv* env, const std::string& text) {
    // Builds the string with Java's String(byte[], String) constructor. 🎁 is four bytes in UTF-8,
    // but modified UTF-8 writes it as two surrogates of three bytes each, so NewStringUTF is kept
    // for plain ASCII such as the charset name.
    jclass type = env->FindClass("java/lang/String");
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    return static_cast<jstring>(env->NewObject(type, env->GetMethodID(type, "<init>", "([BLjava/lang/String;)V"), bytes,
                                               env->NewStringUTF("UTF-8")));
}

// The way back: getBytes with the charset named, so the JVM's default encoding plays no part. The
// string is sized from the array before the copy, and the text must not be null.
std::string Utf8(JNIEnv* env, jstring text) {
    jclass type = env->FindClass("java/lang/String");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(
        text, env->GetMethodID(type, "getBytes", "(Ljava/lang/String;)[B"), env->NewStringUTF("UTF-8")));
    std::string utf8(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(utf8.size()), reinterpret_cast<jbyte*>(utf8.data()));
    return utf8;
}

// The test double's static state, reached with plain JNI.
class SdkDouble {
public:
    // type_ is a local reference, valid only on the thread that created it, so the double has to
    // be used there too.
    explicit SdkDouble(JNIEnv* env) : env_(env), type_(env->FindClass("com/f/a/b/c/abc")) {}

    std::string TakeCalls() {
        jmethodID take = env_->GetStaticMethodID(type_, "takeCalls", "()Ljava/lang/String;");
        return Utf8(env_, static_cast<jstring>(env_->CallStaticObjectMethod(type_, take)));
    }
    void SetString(const char* field, const std::string& value) {
        env_->SetStaticObjectField(type_, env_->GetStaticFieldID(type_, field, "Ljava/lang/String;"),
                                   JavaString(env_, value));
    }
    void SetInt(const char* field, int value) {
        env_->SetStaticIntField(type_, env_->GetStaticFieldID(type_, field, "I"), value);
    }
    // Arms one failure; the next SDK call made through the backend is the one that throws.
    void FailNextCall() {
        env_->SetStaticBooleanField(type_, env_->GetStaticFieldID(type_, "failNext", "Z"), JNI_TRUE);
    }
    // The storage folder is passed as a system property, which belongs to the whole JVM and stays
    // set after the test.
    void SetStorage(const std::filesystem::path& folder) {
        jclass system = env_->FindClass("java/lang/System");
        jmethodID set =
            env_->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
        env_->CallStaticObjectMethod(system, set, env_->NewStringUTF("giftcarver.test.storage"),
                                     env_->NewStringUTF(folder.c_str()));
    }

private:
    JNIEnv* env_;
    jclass type_;
};

class JniSdkBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the JVM
        // without checking it again.
        ASSERT_NE(TestJvm(), nullptr) << "the embedded JVM did not start";
        sdk_.emplace(TestJvm());
        sdk_->SetString("nextParams", "");
        sdk_->TakeCalls();
    }

    // Optional because it can be built only once the JVM is known to run, which is after the
    // fixture's constructor.
    std::optional<SdkDouble> sdk_;
};

TEST_F(JniSdkBackendTest, CallsByNameWithTheSignatureOfTheirArguments) {
    JniSdkBackend backend(TestJvm());
    // The argument types choose the Java overload: {50} looks up vibrator(I)V and an empty list
    // vibrator()V. In the record below each call leaves two lines, one for fetching the SDK object
    // and one for the method itself.
    backend.Call("vibrator", {50});
    backend.Call("vibrator", {});
    backend.Call("jj", {});
    backend.Call("cc", {std::string(R"({"adType":2,"adPlace":0})")});
    backend.Call("ff", {std::string("🎁礼品")});
    backend.Call("AdRequestEvent", {std::string("load"), std::string("{}")});
    EXPECT_EQ(sdk_->TakeCalls(),
              "aa test-activity\nvibrator 50\n"
              "aa test-activity\nvibrator\n"
              "aa test-activity\njj\n"
              "aa test-activity\ncc {\"adType\":2,\"adPlace\":0}\n"
              "aa test-activity\nff 🎁礼品\n"
              "aa test-activity\nAdRequestEvent load {}")
        << "every call obtains the SDK object afresh from the activity";
}

TEST_F(JniSdkBackendTest, AnswersTheNumberTheTextAndTheParamsField) {
    sdk_->SetInt("notchHeight", 44);
    sdk_->SetString("deviceId", "android-device-礼品🎁");
    sdk_->SetString("nextParams", R"({"bannerHeight":120})");
    JniSdkBackend backend(TestJvm());
    EXPECT_EQ(backend.CallInt("nh"), 44);
    EXPECT_EQ(backend.CallString("de"), "android-device-礼品🎁") << "a character beyond 16 bits crosses whole";
    EXPECT_EQ(backend.ReadStringField("params"), R"({"bannerHeight":120})");
    // Changed behind the same backend: the second read must give the new text, so the field may
    // not be cached.
    sdk_->SetString("nextParams", "");
    EXPECT_EQ(backend.ReadStringField("params"), "");
}

TEST_F(JniSdkBackendTest, AMissingMethodOrAThrowingCallIsLoggedAndAnswersNothing) {
    JniSdkBackend backend(TestJvm());
    engine::LogCapture log;
    // Three lookups that fail for different reasons: no such name, no overload taking a String,
    // and a wrong return type, which is part of a JNI signature as well. An int call that fails
    // answers 0.
    backend.Call("noSuchMethod", {});
    backend.Call("vibrator", {std::string("not a number")});
    EXPECT_EQ(backend.CallInt("de"), 0) << "de answers a String, not an int";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "JavaBridge: looking up noSuchMethod()V threw"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "vibrator(Ljava/lang/String;)V"));

    // Here the method exists but throws. JNI forbids most calls while an exception is pending, so
    // the later ii can be recorded only if the backend cleared it.
    sdk_->FailNextCall();
    backend.Call("jj", {});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the SDK failed jj"));
    backend.Call("ii", {});
    EXPECT_NE(sdk_->TakeCalls().find("ii"), std::string::npos) << "the cleared exception leaves the JVM usable";
}

TEST_F(JniSdkBackendTest, TheMarkerDirectoryIsLookedUpUnderExternalStorage) {
    testsupport::TempFolder storage;
    sdk_->SetStorage(storage.Path());
    JniSdkBackend backend(TestJvm());
    EXPECT_FALSE(backend.ExternalStorageHas("/kq_bt"));
    // Created after the first question; the same backend must then answer true, so a negative
    // answer is not remembered.
    std::filesystem::create_directory(storage.Path() / "kq_bt");
    EXPECT_TRUE(backend.ExternalStorageHas("/kq_bt"));
}

TEST_F(JniSdkBackendTest, TheSdksMessagesArriveInUpdateOnceEach) {
    JniSdkBackend backend(TestJvm());
    std::vector<std::string> received;
    // The view is copied into a string, because it need not stay valid after the callback. The
    // vector has no lock; it is safe to fill only because delivery happens inside Update, on the
    // test's own thread.
    backend.SetMessageReceiver([&](std::string_view json) { received.emplace_back(json); });
    const std::string reward = R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1,"note":"🎁"})";
    backend.Call("deliver", {reward});
    // Sent from a different Java thread, yet it must still wait in the same queue, behind the
    // reward message.
    backend.Call("deliverFromThread", {std::string(R"({"function":"receivedAdMsg","msgType":2})")});
    EXPECT_TRUE(received.empty()) << "messages wait for the main thread's Update";
    backend.Update(1.0f / 60.0f);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], reward);
    // A second Update finds the queue empty, so no message is delivered twice.
    backend.Update(1.0f / 60.0f);
    EXPECT_EQ(received.size(), 2u);
}

TEST(JavaBridgeTest, SignaturesFollowTheArguments) {
    using engine::JavaBridge;
    // Needs no JVM, since a signature is only text: an int32 becomes I, a string
    // Ljava/lang/String; and the return type follows the bracket. For a typed object the class
    // name alone counts, so the object itself can stay empty.
    EXPECT_EQ(JavaBridge::Signature({}, "V"), "()V");
    EXPECT_EQ(JavaBridge::Signature({std::int32_t{5}}, "V"), "(I)V");
    EXPECT_EQ(JavaBridge::Signature({std::string("a"), std::string("b")}, "I"),
              "(Ljava/lang/String;Ljava/lang/String;)I");
    EXPECT_EQ(JavaBridge::Signature({engine::JavaTypedObject{{}, "java/io/File"}, std::string("x")}, "V"),
              "(Ljava/io/File;Ljava/lang/String;)V");
}

}  // namespace

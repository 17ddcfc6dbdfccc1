/*
 * Checks how a JSON table of four remote-control values becomes RemoteControlSettings and which
 * problems are collected on the way. Most tests pass tables straight to FromJson and look at the
 * returned settings and at the list of key and problem pairs. The last one spoils a value inside a
 * content folder on disk and runs ContentCheck over that folder, so the refusal is also seen
 * through the check that covers the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentProblemAssertions.h"
#include "data/ContentCheck.h"
#include "data/RemoteControlSettings.h"

namespace {

using J = nlohmann::ordered_json;

// The letters must be lower case: the same digits with upper-case letters are one of the refused
// tables below.
constexpr const char* kKey = "00112233445566778899aabbccddeeff";
// Unlike the key, the serial is accepted with upper-case letters.
constexpr const char* kSerial = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";

// All four parameters are strings, so swapped arguments still compile; keep to the order address,
// key, serial, time.
J Table(std::string address, std::string key, std::string serial, std::string time) {
    return J{
        {"adControlAddress", address}, {"signingKey", key}, {"pinnedSerial", serial}, {"networkTimeAddress", time}};
}

TEST(RemoteControlSettingsTest, ReadsAWholeTable) {
    std::vector<RemoteControlSettings::Problem> problems;
    const auto settings = RemoteControlSettings::FromJson(
        Table("https://ads.example.com:8443/ctrlInterface", kKey, kSerial, "https://time.example.com/"), &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(settings.HasAdControl());
    EXPECT_EQ(settings.signingKey, kKey);
    // HostOf drops the scheme, the port 8443 and the path.
    EXPECT_EQ(RemoteControlSettings::HostOf(settings.adControlAddress), "ads.example.com");
    EXPECT_EQ(settings.networkTimeAddress, "https://time.example.com/");
}

TEST(RemoteControlSettingsTest, EmptyValuesMeanNoRequests) {
    std::vector<RemoteControlSettings::Problem> problems;
    const auto settings = RemoteControlSettings::FromJson(Table("", "", "", ""), &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(settings.HasAdControl());
    EXPECT_TRUE(settings.networkTimeAddress.empty());
}

// A table with a fault, the key under which the fault must be reported, and how the report begins.
struct BadCase {
    J table;
    const char* key;
    const char* problem;  // the start of the problem's words
};

TEST(RemoteControlSettingsTest, RefusesValuesOfTheWrongShapeAndNeverRepeatsThem) {
    // A fault may be reported under a key other than the one left empty: an address without a
    // signing key is a problem of adControlAddress. The last two tables are written out because
    // Table() can neither hold a number nor leave a key out.
    const BadCase cases[] = {
        {Table("http://ads.example.com/ctrlInterface", kKey, kSerial, ""), "adControlAddress", "must be an https://"},
        {Table("https://ads.example.com/other", kKey, kSerial, ""), "adControlAddress", "must end in the path"},
        {Table("https://user@ads.example.com/ctrlInterface", kKey, kSerial, ""), "adControlAddress", "must be"},
        {Table("https://ads.example.com/ctrlInterface", "00112233445566778899AABBCCDDEEFF", kSerial, ""), "signingKey",
         "must be 32 lower-case"},
        {Table("https://ads.example.com/ctrlInterface", "0011", kSerial, ""), "signingKey", "must be 32"},
        {Table("https://ads.example.com/ctrlInterface", kKey, "XYZ", ""), "pinnedSerial", "must be 32 hexadecimal"},
        {Table("https://ads.example.com/ctrlInterface", "", kSerial, ""), "adControlAddress", "needs a signing key"},
        {Table("", "", "", "ftp://time.example.com"), "networkTimeAddress", "must be an https://"},
        {J{{"adControlAddress", 5}, {"signingKey", ""}, {"pinnedSerial", ""}, {"networkTimeAddress", ""}},
         "adControlAddress", "must be a JSON string"},
        {J{{"signingKey", ""}, {"pinnedSerial", ""}, {"networkTimeAddress", ""}}, "adControlAddress", "is missing"},
    };
    for (const BadCase& c : cases) {
        std::vector<RemoteControlSettings::Problem> problems;
        (void)RemoteControlSettings::FromJson(c.table, &problems);
        bool found = false;
        // One matching problem is enough, so a table may give rise to others as well.
        for (const auto& [key, problem] : problems) {
            found = found || (key == c.key && problem.starts_with(c.problem));
            // These eight digits begin kKey and also its upper-case copy, so one search covers the
            // accepted and the refused spelling.
            EXPECT_EQ(problem.find("00112233"), std::string::npos) << "the key went into the problem's words";
        }
        EXPECT_TRUE(found) << c.table.dump() << ": " << ::testing::PrintToString(problems);
    }
}

TEST(RemoteControlSettingsTest, TheContentCheckReportsWithoutBlockingTheStart) {
    testsupport::TempFolder content;
    testsupport::WriteMinimalContent(content.Path());
    // The minimal content has to be on disk before this edit of one of its values.
    testsupport::EditJson(content.Path() / "Configs/RemoteControl.json",
                          [](J& table) { table["pinnedSerial"] = "not a serial"; });
    const auto problems = ContentCheck(content.Path()).Run();
    EXPECT_TRUE(testsupport::HasProblemStartingWith(problems, "Configs/RemoteControl.json", false))
        << ::testing::PrintToString(testsupport::ProblemLines(problems));
}

}  // namespace

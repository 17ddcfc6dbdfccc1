/*
 * Prints what each level costs and brings as CSV, for the loaded tables or for a designer's
 * changed settings. Run reads its arguments, loads the money tables, lets OverrideSettings write
 * the rows of a settings file into the shared GameDataUtils::otherConfigDic, checks the result and
 * only then calls PrintTable. That order matters, because the settings are built from the
 * configuration as it stands at that moment.
 */
#include "app/EconomyCommand.h"

#include <ostream>

#include "app/GameStartup.h"
#include "data/Economy.h"
#include "data/EconomySettings.h"
#include "data/GameDataUtils.h"
#include "data/JsonReader.h"
#include "engine/JsonText.h"
#include "engine/TextFile.h"

// Stops at the first bad row, but the rows before it stay in the dictionary, so after false the
// caller should not go on with the settings. `command` only names the subcommand in the messages.
bool EconomyCommand::OverrideSettings(const std::filesystem::path& file, std::ostream& err, std::string_view command) {
    const std::string prefix = "giftcarver " + std::string(command) + ": ";
    const engine::TextFile text = engine::TextFile::Read(file);
    if (!text.ok()) {
        err << prefix << "cannot read \"" << file.string() << "\": the file " << text.problem() << "\n";
        return false;
    }
    std::string problem;
    // Text that does not parse becomes a JSON null, so it fails the array test below, and that
    // message adds the parser's reason.
    const auto rows = engine::ParseJson(text.text(), &problem).value_or(JsonReader::Json());
    if (!rows.is_array()) {
        err << prefix << "\"" << file.string() << "\" must be a JSON array of {\"Name\", \"Value\"} rows"
            << (problem.empty() ? "" : " (it is " + problem + ")") << "\n";
        return false;
    }
    for (const auto& row : rows) {
        // A row that is no object, such as a bare number, is reported like one without a name.
        const auto name = row.is_object() ? JsonReader::GetString(row, "Name") : std::nullopt;
        if (!name || name->empty()) {
            err << prefix << "a row of \"" << file.string() << "\" has no \"Name\" text\n";
            return false;
        }
        const auto value = JsonReader::GetString(row, "Value");
        if (!value) {
            err << prefix << "the setting \"" << *name << "\" in \"" << file.string() << "\" has no \"Value\" text\n";
            return false;
        }
        if (const auto problem = EconomySettings::ValueProblem(*name, *value)) {
            err << prefix << "the setting \"" << *name << "\" in \"" << file.string() << "\": " << *problem << "\n";
            return false;
        }
        // The ID is optional. The whole entry is replaced, not just its value, and of two rows
        // with the same name the later one wins.
        const auto id = JsonReader::Has(row, "ID") ? JsonReader::GetString(row, "ID") : std::nullopt;
        GameDataUtils::otherConfigDic[*name] = {id, name, value};
    }
    return true;
}

void EconomyCommand::PrintTable(int levels, std::ostream& out) {
    std::vector<std::string> problems;
    // Prints nothing, not even the header, when the settings do not hold; the problems are dropped
    // here, so a caller that wants them shown has to check first, as Run does.
    const auto settings = EconomySettings::FromConfig(&problems);
    if (!settings) return;
    out << "level,gift_upgrade_cost,gift_upgrade_cost_text,gift_value_percent,booth_upgrade_cost,"
           "booth_upgrade_cost_text,booths\n";
    for (int level = 1; level <= levels; ++level) {
        // Level 1 is a first run: the gift upgrade is free and the value is the starting one.
        const BigInteger giftCost = Economy::GiftUpgradeCostAt(level, *settings);
        const int giftValue = level == 1 ? settings->baseGiftBuff * 100 : Economy::GiftBuffAt(level, *settings);
        const BigInteger boothCost = Economy::BoothUpgradeCostAt(level, *settings);
        // Each cost appears twice, as plain digits for calculating and as the game's money text.
        // Level 1 has the base number of booths and each level adds one: with a base of 3, level 5
        // shows 3 + 5 - 1 = 7.
        out << level << "," << giftCost.get_str() << "," << GameDataUtils::getUnitOnePointString(giftCost) << ","
            << giftValue << "," << boothCost.get_str() << "," << GameDataUtils::getUnitOnePointString(boothCost) << ","
            << settings->baseBoothCount + level - 1 << "\n";
    }
}

int EconomyCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    int levels = kDefaultLevels;
    std::optional<std::filesystem::path> settingsFile;
    for (std::size_t i = 0; i < options.arguments.size(); ++i) {
        const std::string& argument = options.arguments[i];
        const bool hasValue = i + 1 < options.arguments.size();
        if (argument == "--levels") {
            // Steps on to the value only if there is one; a missing value and an unreadable one
            // get the same message.
            const auto parsed = hasValue ? JsonReader::ParseInt(options.arguments[++i]) : std::nullopt;
            if (!parsed || *parsed < 1 || *parsed > kMaxLevels) {
                err << "giftcarver economy: --levels needs a whole number from 1 to " << kMaxLevels << "\n";
                return 2;
            }
            levels = *parsed;
        } else if (argument == "--settings") {
            if (!hasValue || options.arguments[i + 1].empty()) {
                err << "giftcarver economy: --settings needs a file\n";
                return 2;
            }
            settingsFile = options.arguments[++i];
        } else {
            err << "giftcarver economy: unexpected \"" << argument << "\"\n";
            return 2;
        }
    }
    GameStartup startup(options);
    std::string error;
    if (!startup.LoadMoneyTables(error)) {
        err << "giftcarver economy: " << error << "\n";
        return 1;
    }
    if (settingsFile && !OverrideSettings(*settingsFile, err, "economy")) return 1;
    std::vector<std::string> problems;
    // Checked after the override, so that the changed values are tested together with the rest,
    // and before printing, so that a failure leaves no half-made table in the output.
    if (!EconomySettings::FromConfig(&problems)) {
        for (const auto& problem : problems) err << "giftcarver economy: " << problem << "\n";
        return 1;
    }
    PrintTable(levels, out);
    return 0;
}

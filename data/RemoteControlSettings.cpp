/*
 * Reads the addresses and secrets for the ad-control server and the network time from a JSON
 * table, and keeps only the entries that have the right form. Load fetches and parses the table
 * and logs what is wrong; FromJson does the checking and can also be used without a problem list.
 * A bad entry does not stop the others from being taken.
 */
#include "data/RemoteControlSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kAdControlPath = "/ctrlInterface";
constexpr std::size_t kSecretDigits = 32;

// True for an empty text too, so the caller has to check the length itself. The cast is needed
// because std::isdigit is undefined for a negative char.
bool IsHexDigits(std::string_view text, bool lowerOnly) {
    return std::ranges::all_of(text, [lowerOnly](char c) {
        const auto digit = static_cast<unsigned char>(c);
        return std::isdigit(digit) || (c >= 'a' && c <= 'f') || (!lowerOnly && c >= 'A' && c <= 'F');
    });
}

// The part after "https://" up to the path: the host and maybe a port.
std::string_view Authority(std::string_view address) {
    if (!address.starts_with(kHttps)) return {};
    address.remove_prefix(kHttps.size());
    // Without a path, query or fragment the search gives npos and substr keeps everything:
    // "host:8443/a?b" and "host:8443" both give "host:8443".
    return address.substr(0, address.find_first_of("/?#"));
}

std::string AddressProblem(std::string_view address, bool wantsControlPath) {
    if (RemoteControlSettings::HostOf(address).empty()) return "must be an https:// address with a host, or empty";
    // A host was found, so the https prefix is there and the offset lies within the address.
    const std::string_view rest = std::string_view(address).substr(kHttps.size() + Authority(address).size());
    // The match is exact: a trailing slash or a query after the path is refused.
    if (wantsControlPath && rest != kAdControlPath) return "must end in the path \"/ctrlInterface\"";
    return {};
}

std::string SecretProblem(std::string_view value, bool lowerOnly, const char* what) {
    if (value.size() != kSecretDigits || !IsHexDigits(value, lowerOnly)) {
        return std::string("must be ") + what + ", or empty";
    }
    return {};
}

}  // namespace

std::string RemoteControlSettings::HostOf(std::string_view address) {
    std::string_view authority = Authority(address);
    if (authority.find('@') != std::string_view::npos) return {};  // no user names in our addresses
    // Cuts at the last colon, so "host:8443" gives "host"; without a colon the whole authority
    // stays.
    authority =
        authority.substr(0, authority.rfind(':') == std::string_view::npos ? authority.size() : authority.rfind(':'));
    return std::string(authority);
}

RemoteControlSettings RemoteControlSettings::FromJson(const nlohmann::ordered_json& table,
                                                      std::vector<Problem>* problems) {
    RemoteControlSettings settings;
    // Stores a value only when it passes its check; otherwise the field keeps its default. An
    // empty string is allowed and passes without a problem, while a missing key is reported.
    auto take = [&](std::string_view key, std::string& into, auto&& problemOf) {
        const auto it = table.find(key);
        if (it == table.end()) {
            if (problems != nullptr) problems->emplace_back(key, "is missing");
            return;
        }
        if (!it->is_string()) {
            if (problems != nullptr) problems->emplace_back(key, "must be a JSON string");
            return;
        }
        const std::string value = it->get<std::string>();
        if (value.empty()) return;
        if (std::string problem = problemOf(value); !problem.empty()) {
            if (problems != nullptr) problems->emplace_back(key, problem);
            return;
        }
        into = value;
    };
    take(kAdControlAddress, settings.adControlAddress, [](std::string_view v) { return AddressProblem(v, true); });
    take(kSigningKey, settings.signingKey,
         [](std::string_view v) { return SecretProblem(v, true, "32 lower-case hexadecimal digits"); });
    take(kPinnedSerial, settings.pinnedSerial,
         [](std::string_view v) { return SecretProblem(v, false, "32 hexadecimal digits"); });
    take(kNetworkTimeAddress, settings.networkTimeAddress, [](std::string_view v) { return AddressProblem(v, false); });
    // Has to follow all the takes: a secret refused above was not stored, so it counts here as not
    // set.
    if (!settings.adControlAddress.empty() && (settings.signingKey.empty() || settings.pinnedSerial.empty()) &&
        problems != nullptr) {
        problems->emplace_back(kAdControlAddress, "needs a signing key and a pinned serial beside it");
    }
    return settings;
}

RemoteControlSettings RemoteControlSettings::Load() {
    const std::string where = std::string(kTable);
    const auto text = engine::Resources::LoadText(kTable);
    if (!text) {
        engine::Log::Warning(where + ": no such table; the ad-control server and the network time are not asked");
        return {};
    }
    std::string parseProblem;
    const auto table = engine::ParseJson(*text, &parseProblem);
    if (!table || !table->is_object()) {
        engine::Log::Error(where + ": not a JSON object (" + parseProblem +
                           "); the ad-control server and the network time are not asked");
        return {};
    }
    std::vector<Problem> problems;
    RemoteControlSettings settings = FromJson(*table, &problems);
    // The messages name the key and the expected form but not the value, so no secret reaches the
    // log.
    for (const auto& [key, problem] : problems) engine::Log::Error(where + ": \"" + key + "\" " + problem);
    return settings;
}

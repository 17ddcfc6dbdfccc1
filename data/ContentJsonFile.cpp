#include "data/ContentJsonFile.h"

#include "engine/JsonText.h"
#include "engine/TextFile.h"

ContentJsonFile ContentJsonFile::Read(const std::filesystem::path& file) {
    ContentJsonFile read;
    const engine::TextFile text = engine::TextFile::Read(file);
    read.missing_ = text.missing();
    read.readable_ = text.ok();
    if (!text.ok()) {
        read.problem_ = text.problem();
        return read;
    }
    read.json_ = engine::ParseJson(text.text());
    if (!read.json_) read.problem_ = "is not valid JSON";
    return read;
}

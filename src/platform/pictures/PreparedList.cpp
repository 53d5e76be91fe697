/*
 * Parses the build's JSON list once into scales, picture entries and masks, then answers lookups
 * from memory. A lookup picks one set of strips by the scale wanted, and may add a smaller size to
 * decode them at. Entries are checked only when looked up, so a malformed one costs that picture
 * alone and the rest stay usable.
 */
#include "platform/pictures/PreparedList.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/pictures/PictureScale.h"

namespace pr {
namespace {

std::optional<PictureMask> maskOf(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("mask") || !entry.contains("size")) return std::nullopt;
    const nlohmann::json& size = entry.at("size");
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer())
        return std::nullopt;
    return PictureMask::parse(entry.at("mask"), {size[0].get<int>(), size[1].get<int>()});
}

}  // namespace

PreparedList PreparedList::read(const std::string& path) {
    PreparedList list;
    std::error_code ec;
    FileText file;
    if (!path.empty() && std::filesystem::exists(path, ec)) file = readFileText(path, limits::kPictureList);
    if (file.status == FileText::Status::TooLarge) {
        Log::error(path + ": the list of prepared pictures is " + file.error + ", not read");
        return list;
    }
    if (file.status == FileText::Status::Missing) return list;
    nlohmann::json j = nlohmann::json::parse(file.text, nullptr, false);
    // Text that does not parse gives a discarded value, which is no object, so the first test also
    // covers broken JSON and guards the lookups after it. A missing key reads as null and fails
    // its test.
    if (!j.is_object() || !j["scales"].is_array() || !j["pictures"].is_object()) {
        Log::error(path + " is not a list of prepared pictures");
        return list;
    }
    // Two levels up from the list is the asset root, which strip paths are relative to.
    list.root_ = std::filesystem::path(path).parent_path().parent_path();
    for (const auto& k : j["scales"]) list.scales_.push_back(k.get<float>());
    list.pictures_ = std::move(j["pictures"]);
    // The masks are kept as cells alone: their text would double what they take.
    for (auto& [name, entry] : list.pictures_.items()) {
        if (auto m = maskOf(entry)) list.masks_.emplace(name, std::move(*m));
        if (entry.is_object()) entry.erase("mask");
    }
    return list;
}

std::optional<Prepared> PreparedList::find(const std::string& name, const PictureScale& scale) const {
    if (!pictures_.is_object()) return std::nullopt;
    auto it = pictures_.find(name);
    if (it == pictures_.end() || !it->is_object()) return std::nullopt;
    const nlohmann::json files = it->value("files", nlohmann::json()),
                         size = it->value("size", nlohmann::json());
    if (!files.is_array() || files.empty() || !size.is_array() || size.size() != 2) return std::nullopt;
    // The smallest scale at least as large as the window wants, else the largest.
    size_t pick = files.size() - 1;
    // The first match is the smallest only because the scales are listed in ascending order;
    // `files` runs parallel to them.
    for (size_t i = 0; i < files.size() && i < scales_.size(); ++i)
        if (scales_[i] >= scale.wanted()) {
            pick = i;
            break;
        }
    try {
        Prepared p{{}, {size[0].get<int>(), size[1].get<int>()}, {}};
        for (const auto& strip : files[pick]) p.strips.push_back((root_ / strip.get<std::string>()).string());
        if (p.strips.empty()) return std::nullopt;
        // An emoji has one set of strips for every scale: the font's own bitmap, kept whole.
        const float k = scale.decoded();
        // With scales 1 and 2 and a window at 1.125, `wanted` is 1.25, so the strips for 2 are
        // picked; a 200x80 picture is then decoded at 225x90. The floor of 1 keeps a thin picture
        // from rounding to a zero side.
        if (files.size() > 1 && pick < scales_.size() && k < scales_[pick])
            p.pixels = {std::max(1, int(std::lround(p.size.width * k))),
                        std::max(1, int(std::lround(p.size.height * k)))};
        return p;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // not the build's list: the picture is drawn from its source
    }
}

}  // namespace pr

/*
 * Reads the project settings from JSON and answers lookups on them by index or name. Loading has
 * an order to keep: the scenes are read before the read-ahead table, whose length and values are
 * checked against them, and the layers before the collision matrix, which names its pairs by
 * layer. Problems are reported under the JSON path of the value at fault. The index lookups accept
 * an index out of range and answer with a fallback.
 */
#include "platform/scene/Project.h"

#include <nlohmann/json.hpp>

#include "platform/core/FileText.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/LoadContext.h"

namespace pr {

namespace {

void readScenesAhead(Project& p, const json& j, LoadContext& ctx) {
    const int n = static_cast<int>(p.scenes.size());
    p.scenesAhead.resize(n);
    // Each scene leads to the next by default: three scenes give 1, 2, -1.
    for (int i = 0; i < n; ++i) p.scenesAhead[i] = i + 1 < n ? i + 1 : -1;
    if (j.is_null()) return;
    // The loop below indexes n entries, so it relies on fail() not returning.
    if (!j.is_array() || static_cast<int>(j.size()) != n)
        ctx.fail("/scenesAhead", "expected one build index (or -1) for each scene of the build list");
    for (int i = 0; i < n; ++i) {
        // The value is compared as a long long before it is narrowed, so 3000000000 is refused
        // instead of wrapping into an int.
        if (!j[i].is_number_integer() || j[i].get<long long>() < -1 || j[i].get<long long>() >= n)
            ctx.fail("/scenesAhead/" + std::to_string(i), "expected a build index of the list, or -1");
        p.scenesAhead[i] = j[i].get<int>();
    }
}

void readMatrix(Project& p, const json& j, LoadContext& ctx) {
    size_t n = p.layers.size();
    // Layers meet unless the file says otherwise; the matrix is square, one row and column per
    // layer.
    p.collides.assign(n, std::vector<bool>(n, true));
    if (j.is_null()) return;
    if (!j.is_object() || !j.contains("ignore") || !j["ignore"].is_array())
        ctx.fail("/collisionMatrix", "expected {\"ignore\": [[layerA, layerB], ...]}");
    const json& pairs = j["ignore"];
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::string at = "/collisionMatrix/ignore/" + std::to_string(i);
        const json& pr = pairs[i];
        if (!pr.is_array() || pr.size() != 2 || !pr[0].is_string() || !pr[1].is_string())
            ctx.fail(at, "expected a pair of layer names");
        int a = p.layerIndex(pr[0]), b = p.layerIndex(pr[1]);
        if (a < 0 || b < 0) ctx.fail(at, "unknown layer");
        // Both halves are cleared, so the order of the arguments to layersCollide() does not
        // matter. A pair naming one layer twice stops that layer meeting itself.
        p.collides[a][b] = p.collides[b][a] = false;
    }
}

}  // namespace

Project Project::load(const std::string& path) {
    LoadContext ctx;
    ctx.file = path;
    json j = readJsonFile(path, limits::kProjectFile, [&](const std::string& problem) { return LoadError(path + ": " + problem); });
    checkKeys(j, ctx, "", {"scenes", "scenesAhead", "tags", "layers", "collisionMatrix", "referenceResolution"});
    Project p;
    Codec<std::vector<std::string>>::read(p.scenes, j.value("scenes", json::array()), ctx, "/scenes");
    Codec<std::vector<std::string>>::read(p.tags, j.value("tags", json::array()), ctx, "/tags");
    Codec<std::vector<std::string>>::read(p.layers, j.value("layers", json::array({"Default"})), ctx, "/layers");
    if (p.scenes.empty()) ctx.fail("/scenes", "the build list is empty");
    readScenesAhead(p, j.value("scenesAhead", json()), ctx);
    // Added at the front, which moves the file's own tags up by one: Player alone becomes
    // Untagged, Player. A file that lists it keeps its order.
    if (!p.hasTag("Untagged")) p.tags.insert(p.tags.begin(), "Untagged");
    if (j.contains("referenceResolution")) {
        Vec2 r;
        Codec<Vec2>::read(r, j["referenceResolution"], ctx, "/referenceResolution");
        if (r.x <= 0 || r.y <= 0) ctx.fail("/referenceResolution", "must be positive");
        p.referenceWidth = r.x;
        p.referenceHeight = r.y;
    }
    readMatrix(p, j.value("collisionMatrix", json()), ctx);
    return p;
}

// The first match wins, so a repeated name gives the lower index.
int Project::layerIndex(const std::string& name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Project::layerName(int index) const {
    // The method returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return index >= 0 && index < static_cast<int>(layers.size()) ? layers[index] : none;
}

bool Project::hasTag(const std::string& tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

int Project::sceneAhead(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < static_cast<int>(scenesAhead.size()) ? scenesAhead[buildIndex] : -1;
}

// A layer outside the matrix, such as the -1 of an unknown name, meets everything.
bool Project::layersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= static_cast<int>(collides.size()) || b >= static_cast<int>(collides.size()))
        return true;
    return collides[a][b];
}

}  // namespace pr

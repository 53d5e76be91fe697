/*
 * Turns a scene's JSON into a tree of objects in two passes. Builder first walks the JSON
 * recursively, creating objects and components, reading their fields and collecting ids; then the
 * deferred work runs, once findObject can look up objects by id or path. One Builder and one
 * LoadContext serve a single load and hold its ids, nesting counters and file name. A failed check
 * leaves through ctx_.fail, and the code after each check relies on it not returning.
 */
#include "platform/scene/SceneLoader.h"

#include <map>

#include "platform/core/FileText.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Project.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneFiles.h"

namespace pr {

namespace {

// Objects nested deeper than this (prefab contents counted) are a load error:
// the deepest scene of the game is a handful of levels, and building, drawing
// and destroying a tree all recurse once a level.
constexpr int kMaxObjectDepth = 256;
constexpr size_t kMaxShownPath = 160;

// Keeps the end of a long location, which names the deepest place: 200 characters become "..." and
// the last 160.
std::string shortened(const std::string& at) {
    return at.size() <= kMaxShownPath ? at : "..." + at.substr(at.size() - kMaxShownPath);
}

class Builder {
public:
    Builder(const Project& p, const Assets& a, LoadContext& ctx, const ParsedSceneFiles* parsed)
        : project_(p), assets_(a), ctx_(ctx), parsed_(parsed) {}

    std::shared_ptr<GameObject> object(const json& j, const std::string& at) {
        if (!j.is_object()) ctx_.fail(at, "expected an object");
        // A root is built at nesting_ 0, so 256 levels pass and the next one fails. A placed
        // prefab takes two levels, one for the placement and one for the object in its file.
        if (nesting_ >= kMaxObjectDepth)
            ctx_.fail(shortened(at), "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        ++nesting_;
        auto o = j.contains("prefab") ? prefab(j, at) : plainObject(j, at);
        --nesting_;
        return o;
    }

private:
    std::shared_ptr<GameObject> plainObject(const json& j, const std::string& at) {
        checkKeys(j, ctx_, at, {"name", "tag", "layer", "active", "id", "rect", "components", "children"});
        if (!j.contains("name") || !j["name"].is_string()) ctx_.fail(at + "/name", "an object needs a name");
        auto o = GameObject::create(ctx_.classes(), j["name"].get<std::string>());
        if (j.contains("tag")) tag(*o, j["tag"], at + "/tag");
        if (j.contains("layer")) layer(*o, j["layer"], at + "/layer");
        if (j.contains("active")) {
            bool on = true;
            Codec<bool>::read(on, j["active"], ctx_, at + "/active");
            o->setActive(on);
        }
        if (j.contains("id")) {
            std::string id;
            Codec<std::string>::read(id, j["id"], ctx_, at + "/id");
            // Ids are shared by the whole load, prefab contents included, so a prefab with an id
            // inside can be placed only once per scene.
            if (!ids_.emplace(id, o).second) ctx_.fail(at + "/id", "id \"" + id + "\" is used twice");
        }
        if (j.contains("rect")) fields(o->transform(), j["rect"], at + "/rect", {});
        if (j.contains("components")) components(*o, j["components"], at + "/components");
        if (j.contains("children")) {
            const json& kids = j["children"];
            if (!kids.is_array()) ctx_.fail(at + "/children", "expected an array");
            // Each child is complete, with its own children, before it is attached, in array
            // order.
            for (size_t i = 0; i < kids.size(); ++i)
                object(kids[i], at + "/children/" + std::to_string(i))->setParent(o.get(), false);
        }
        return o;
    }

public:
    /// {"prefab": "prefabs/X.json"} builds the object that file holds, so that
    /// an object several scenes share is written once.
    std::shared_ptr<GameObject> prefab(const json& j, const std::string& at) {
        // A placement takes no other key: name, rect and the rest come from the prefab's file.
        checkKeys(j, ctx_, at, {"prefab"});
        std::string name;
        Codec<std::string>::read(name, j["prefab"], ctx_, at + "/prefab");
        std::string path = assets_.resolve(name);
        // Placements may nest eight deep; a prefab that places itself, directly or through
        // another, is stopped here at the ninth instead of recursing on.
        if (path.empty() || ++depth_ > 8) ctx_.fail(at + "/prefab", "cannot use the prefab \"" + name + "\"");
        const json* ahead = parsed_ ? parsed_->prefab(path) : nullptr;
        // Declared out here because object() below walks this tree, which has to live until that
        // call returns.
        json read;
        if (!ahead) {
            read = readJsonFile(path, limits::kSceneFile, [&](const std::string& problem) {
                return LoadError(ctx_.file + ": at " + at + "/prefab: prefab \"" + name + "\": " + problem);
            });
        }
        // The name goes into the location, as in "/objects/2(prefabs/X.json)/children/0", so an
        // error tells which file the rest of the path is in.
        auto o = object(ahead ? *ahead : read, at + "(" + name + ")");
        --depth_;
        return o;
    }

    std::shared_ptr<GameObject> byId(const std::string& id) const {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    }

private:
    void tag(GameObject& o, const json& j, const std::string& at) {
        std::string t;
        Codec<std::string>::read(t, j, ctx_, at);
        if (!project_.hasTag(t)) ctx_.fail(at, "unknown tag \"" + t + "\"");
        o.setTag(t);
    }

    void layer(GameObject& o, const json& j, const std::string& at) {
        std::string l;
        Codec<std::string>::read(l, j, ctx_, at);
        int index = project_.layerIndex(l);
        if (index < 0) ctx_.fail(at, "unknown layer \"" + l + "\"");
        o.setLayer(index);
    }

    void components(GameObject& o, const json& list, const std::string& at) {
        if (!list.is_array()) ctx_.fail(at, "expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string here = at + "/" + std::to_string(i);
            const json& cj = list[i];
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                ctx_.fail(here, "a component needs a \"type\"");
            std::string type = cj["type"].get<std::string>();
            const ClassInfo* info = ctx_.classes().find(type);
            if (!info) ctx_.fail(here + "/type", "unknown class \"" + type + "\"");
            // GameObject::create already supplies the transform that plainObject() fills from
            // "rect", so a second one is refused.
            if (info->type == typeid(RectTransform)) ctx_.fail(here + "/type", "the rect is given under \"rect\"");
            Component& c = o.addComponent(type);
            // Skips the two keys this method handles itself; "enabled" is applied after the fields
            // hold their scene values.
            fields(c, cj, here, {"type", "enabled"});
            if (cj.contains("enabled")) {
                bool on = true;
                Codec<bool>::read(on, cj["enabled"], ctx_, here + "/enabled");
                c.setEnabled(on);
            }
        }
    }

    // Fields are set in sorted key order, as nlohmann::json iterates an object, and not in the
    // order written in the file, so a setter cannot count on another field having been set first.
    void fields(Component& c, const json& j, const std::string& at, std::initializer_list<const char*> reserved) {
        if (!j.is_object()) ctx_.fail(at, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool skip = false;
            for (const char* r : reserved) skip = skip || it.key() == r;
            if (skip) continue;
            const FieldT<Component>* f = c.classInfo().field(it.key());
            std::string here = at + "/" + it.key();
            if (!f) ctx_.fail(here, "unknown field \"" + it.key() + "\" of " + c.className());
            // Entries bound with state() have sceneSet false, and those bound with inspect() have
            // no read function either; both exist for the dump.
            if (!f->sceneSet || !f->read) ctx_.fail(here, "field \"" + it.key() + "\" of " + c.className() + " is not set by scenes");
            f->read(c, it.value(), ctx_, here);
        }
    }

    const Project& project_;
    const Assets& assets_;
    LoadContext& ctx_;
    const ParsedSceneFiles* parsed_;
    std::map<std::string, std::shared_ptr<GameObject>> ids_;
    int depth_ = 0;
    int nesting_ = 0;  // objects being built, outermost first
};

}  // namespace

LoadedScene SceneLoader::loadFile(const std::string& path) const {
    json j = readJsonFile(path, limits::kSceneFile, [&](const std::string& problem) { return LoadError(path + ": " + problem); });
    return loadJson(j, path);
}

LoadedScene SceneLoader::loadJson(const json& j, const std::string& file, const ParsedSceneFiles* parsed) const {
    LoadContext ctx;
    ctx.file = file;
    ctx.assetPath = [this](const std::string& a) { return assets_.resolve(a); };
    ctx.registry = &registry_;
    ctx.clips = clips_;
    checkKeys(j, ctx, "", {"name", "objects"});
    if (!j.contains("name") || !j["name"].is_string()) ctx.fail("/name", "a scene needs a name");
    if (!j.contains("objects") || !j["objects"].is_array()) ctx.fail("/objects", "a scene needs an array of objects");

    LoadedScene scene;
    scene.name = j["name"].get<std::string>();
    Builder b(project_, assets_, ctx, parsed);
    const json& objects = j["objects"];
    for (size_t i = 0; i < objects.size(); ++i) scene.roots.push_back(b.object(objects[i], "/objects/" + std::to_string(i)));

    // Captures the Builder and the roots by reference, so it is valid only within this call.
    // "#door" looks up the id "door"; anything else is a path searched from the roots.
    ctx.findObject = [&](const std::string& ref) -> std::shared_ptr<GameObject> {
        if (!ref.empty() && ref[0] == '#') return b.byId(ref.substr(1));
        GameObject* f = GameObject::findPathIn(scene.roots, ref);
        return f ? f->shared_from_this() : nullptr;
    };
    // Runs last because a reference may name an object that comes later in the file.
    ctx.runDeferred();
    return scene;
}

}  // namespace pr

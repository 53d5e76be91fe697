/*
 * Parses the fuzz input into a JSON tree, applies one to three random edits to it and writes the
 * serialised result back into the same buffer. Each edit picks a node from a flat list of pointers
 * into the tree, which is rebuilt after every round. New values come from other parts of the
 * document, the two edge tables, or a pool of strings that includes the words given to the
 * constructor. The seed drives all random choices, so the same input, words and seed repeat the
 * same edits. The word list itself is gathered from a headless engine's registry and project.
 */
#include "JsonMutator.h"

#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Project.h"
#include "platform/scene/Registry.h"

namespace pr::fuzz {

namespace {

using json = nlohmann::json;

/// A value of the document and where it hangs, so that it can be removed.
struct Node {
    json* value;
    json* parent;  // null for the root
    // Set only for a member of an object; empty for the root and for array elements.
    std::string key;
    // Meaningful only when the parent is an array; 0 otherwise.
    size_t index;
};

// Walks parents before children, so the root is always the first entry and the list is never
// empty. {"a":[1,2]} gives four nodes: the root, the array, 1 and 2. The pointers hold only until
// the tree is next changed.
void collect(json& v, json* parent, const std::string& key, size_t index, std::vector<Node>& out) {
    out.push_back({&v, parent, key, index});
    if (v.is_object())
        for (auto it = v.begin(); it != v.end(); ++it) collect(it.value(), &v, it.key(), 0, out);
    else if (v.is_array())
        for (size_t i = 0; i < v.size(); ++i) collect(v[i], &v, "", i, out);
}

// Takes string values but not object keys, and keeps duplicates, so a string that occurs often is
// picked more often.
void collectStrings(const json& v, std::vector<std::string>& out) {
    if (v.is_string()) out.push_back(v.get<std::string>());
    if (v.is_structured())
        for (const auto& c : v) collectStrings(c, out);
}

/// Numbers at the edges of the ranges the readers convert to (all finite:
/// a number beyond the double range is a fault of its own).
const double kEdges[] = {0, 1, -1, 2, 0.5, -0.5, 16, 255, 256, 65535, 65536, 2147483647.0, 2147483648.0,
                         -2147483648.0, -2147483649.0, 4294967296.0, 9.2233720368547758e18, 1e9, 1e15, 1e38,
                         3.5e38, -3.5e38, 1e300, -1e300, 1e-300, 1e-45};
// Kept apart from kEdges so that these reach the document as JSON integers; the largest long long
// has no exact double.
const long long kIntegerEdges[] = {0, 1, -1, 2, 7, 8, 9, 100, 255, 256, 2147483647LL, 2147483648LL,
                                   -2147483648LL, -2147483649LL, 4294967296LL, std::numeric_limits<long long>::max(),
                                   std::numeric_limits<long long>::min()};

}  // namespace

// The buffer is written only by the final copy, so a return of 0 leaves the input intact for the
// byte mutator that the caller then falls back on.
size_t JsonMutator::mutate(uint8_t* data, size_t size, size_t maxSize, unsigned seed) const {
    json doc = json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return 0;
    std::mt19937 rng(seed);
    // n must be at least 1, since n - 1 would wrap round at 0; the callers test for empty or add
    // one first.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };

    std::vector<std::string> strings = words_;
    collectStrings(doc, strings);
    strings.insert(strings.end(), {"", "#", "#1", "/", "Canvas", "Canvas/front", "emoji:", "emoji:💎",
                                   "pictures/door.svg", "prefabs/AudioManager.json", "../project.json", "Class.",
                                   std::string(300, 'x')});
    auto word = [&] { return strings[pick(strings.size())]; };

    std::vector<Node> nodes;
    collect(doc, nullptr, "", 0, nodes);
    const int rounds = 1 + static_cast<int>(pick(3));
    for (int r = 0; r < rounds; ++r) {
        Node n = nodes[pick(nodes.size())];
        json& v = *n.value;
        json other = *nodes[pick(nodes.size())].value;  // a copy, taken before v changes
        // Values 0 to 8 are equally likely, 8 being the default case. A case that does not suit
        // the type of v leaves the tree as it is.
        switch (pick(9)) {
            case 0: v = other; break;
            case 1: {
                const json kinds[] = {nullptr, true, false, 0, -1, 1.5, "", json::array(), json::object()};
                v = kinds[pick(std::size(kinds))];
                break;
            }
            case 2: v = word(); break;
            // Both branches are wrapped in json because a plain conditional would turn the integer
            // into a double.
            case 3: v = pick(2) ? json(kIntegerEdges[pick(std::size(kIntegerEdges))]) : json(kEdges[pick(std::size(kEdges))]); break;
            case 4:
                // An object's existing key is overwritten, an array can also grow at its end
                // (hence size + 1), and anything else becomes a one-element array holding itself.
                if (v.is_object()) v[word()] = other;
                else if (v.is_array()) v.insert(v.begin() + static_cast<long>(pick(v.size() + 1)), other);
                else v = json::array({v});
                break;
            case 5:
                // An array repeats one of its elements, a boolean flips, and a number changes sign
                // and shifts: 5 becomes -6.0, stored as a double even if it was an integer.
                if (v.is_array() && !v.empty()) v.push_back(v[pick(v.size())]);
                else if (v.is_boolean()) v = !v.get<bool>();
                else if (v.is_number()) v = v.get<double>() * -1 - 1;
                break;
            case 6:
                if (v.is_string()) {
                    std::string s = v.get<std::string>();
                    // An empty string has nothing to erase, so it always gains a character.
                    if (!s.empty() && pick(2)) s.erase(pick(s.size()), 1);
                    else s.insert(pick(s.size() + 1), 1, "/#.:x0 "[pick(7)]);
                    v = s;
                }
                break;
            case 7:  // rename a key to one of the format's words
                if (n.parent && n.parent->is_object()) {
                    // The copy must come first: erasing the key destroys the value v refers to.
                    json moved = v;
                    n.parent->erase(n.key);
                    (*n.parent)[word()] = moved;
                }
                break;
            default:  // remove the value from where it hangs
                // The root has no parent and so is never removed.
                if (n.parent && n.parent->is_object()) n.parent->erase(n.key);
                else if (n.parent && n.parent->is_array() && n.index < n.parent->size())
                    n.parent->erase(n.parent->begin() + static_cast<long>(n.index));
                break;
        }
        nodes.clear();  // the tree changed: pointers into it are stale
        collect(doc, nullptr, "", 0, nodes);
    }
    // A byte taken out of a string may split a UTF-8 sequence: write U+FFFD there.
    std::string out = doc.dump(pick(2) ? -1 : 1, ' ', false, json::error_handler_t::replace);
    // An oversized result is dropped whole, because a cut one would no longer parse.
    if (out.size() > maxSize) return 0;
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

std::vector<std::string> JsonMutator::sceneWords() {
    std::vector<std::string> words = {"name", "tag", "layer", "active", "id", "rect", "components", "children",
                                      "prefab", "type", "enabled", "objects", "scenes", "tags", "layers",
                                      "collisionMatrix", "ignore", "referenceResolution"};
    // The classes and the project as a headless engine of the game knows them.
    std::error_code ec;
    std::filesystem::path prefs = std::filesystem::temp_directory_path(ec) / "playroom-fuzz-words";
    try {
        EngineOptions o;
        o.headless = true;
        o.builtInAssets = {PLAYROOM_GENERATED_ASSETS, PLAYROOM_SOURCE_ASSETS};
        o.prefsFolder = prefs.string();
        o.types = {registerGameTypes};
        // Lives only inside the try block, so the engine is gone before its preferences folder is
        // removed below.
        Engine engine(o);
        const Registry& reg = engine.registry();
        for (const std::string& c : reg.classNames()) {
            words.push_back(c);
            const ClassInfo* info = reg.find(c);
            for (const auto& f : info->fields) words.push_back(f.name);
            for (const auto& m : info->methods) words.push_back(c + "." + m.name);
        }
        const Project& p = engine.project();
        words.insert(words.end(), p.tags.begin(), p.tags.end());
        words.insert(words.end(), p.layers.begin(), p.layers.end());
    } catch (const std::exception&) {
        // Without the engine the words are the files' alone.
    }
    std::filesystem::remove_all(prefs, ec);
    return words;
}

}  // namespace pr::fuzz

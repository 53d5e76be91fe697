#pragma once
// What reading scene data needs besides the JSON itself: the file being read,
// a way to resolve object references once the whole tree exists, and the
// error format "FILE: at /json/pointer: problem".
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pr {

class GameObject;
class Component;
struct Registry;
class ClipCache;  // the audio engine's; only the audio library's clip fields look inside

class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& what) : std::runtime_error(what) {}
};

/// The JSON in the file at `path`, of at most `limit` bytes (a limit of
/// FileText.h). A file that cannot be opened or parsed, or a larger one,
/// throws the LoadError that `error` makes of the problem ("cannot open the
/// file", "the file is larger than 16 MiB, not read", "not valid JSON: ...").
nlohmann::json readJsonFile(const std::string& path, size_t limit,
                            const std::function<LoadError(const std::string&)>& error);

class LoadContext {
public:
    std::string file;
    /// Finds the object a reference names (a path "Canvas/Door" from the scene
    /// root, or "#id"); null when there is none.
    std::function<std::shared_ptr<GameObject>(const std::string& ref)> findObject;
    /// Resolves a file name found in scene data to a path on disk.
    std::function<std::string(const std::string& asset)> assetPath;
    /// The component classes scene data may name.
    const Registry* registry = nullptr;
    const Registry& classes() const;
    /// Where clip fields get their sounds (the audio engine's); null outside an engine.
    ClipCache* clips = nullptr;

    /// References are resolved after every object of the scene exists.
    void defer(std::function<void()> step) { deferred_.push_back(std::move(step)); }
    void runDeferred();

    [[noreturn]] void fail(const std::string& where, const std::string& problem) const;

private:
    std::vector<std::function<void()>> deferred_;
};

/// Maps originals to copies while a subtree is spawned, so references inside
/// the copied subtree point at the copies.
class CloneMap {
public:
    std::map<const GameObject*, std::shared_ptr<GameObject>> objects;
    std::map<const Component*, std::shared_ptr<Component>> components;
};

}  // namespace pr

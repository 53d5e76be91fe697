#include "platform/scene/LoadContext.h"

#include <utility>

#include "platform/core/FileText.h"

namespace pr {

namespace {

using json = nlohmann::json;

// Files nested deeper than this are refused at reading: nothing the game
// writes comes near it, and everything that walks a JSON value afterwards
// (copies, comparisons, the scene builder) recurses once a level.
constexpr size_t kMaxJsonDepth = 1000;
// A location longer than this is cut at the front in messages.
constexpr size_t kMaxShownPointer = 160;

std::string pointerToken(const std::string& key) {
    std::string out;
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

/// Builds the value while the parser reads it, without recursion, and knows
/// the JSON pointer of the place being read, so that a number beyond the
/// range of a double or nesting beyond the limit is reported where it is.
class DomBuilder : public nlohmann::json_sax<json> {
public:
    json root;
    std::string problem;  // set when reading stopped

    bool null() override { return put(json(nullptr)); }
    bool boolean(bool v) override { return put(json(v)); }
    bool number_integer(number_integer_t v) override { return put(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(json(v)); }
    bool string(string_t& v) override { return put(json(std::move(v))); }
    bool binary(binary_t& v) override { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool key(string_t& k) override {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
        if (e.id == 406)  // out_of_range: a number beyond the range of a double
            problem = "at " + location() + ": the number " + token + " is out of range";
        else
            problem = std::string("not valid JSON: ") + e.what();
        return false;
    }

private:
    struct Open {
        json* node;
        std::string token;  // how its parent reaches it
        std::string key;    // the key being read, in an object
    };

    /// Where the next value goes, as a JSON pointer ("/objects/0/rect").
    std::string location() const {
        std::string at;
        for (size_t i = 1; i < open_.size(); ++i) at += "/" + open_[i].token;
        if (!open_.empty()) at += "/" + nextToken();
        if (at.empty()) at = "/";
        if (at.size() > kMaxShownPointer) at = "..." + at.substr(at.size() - kMaxShownPointer);
        return at;
    }

    std::string nextToken() const {
        const Open& top = open_.back();
        return top.node->is_object() ? pointerToken(top.key) : std::to_string(top.node->size());
    }

    json* place(json&& v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& parent = *open_.back().node;
        if (parent.is_object()) return &(parent[open_.back().key] = std::move(v));
        parent.push_back(std::move(v));
        return &parent.back();
    }

    bool put(json&& v) {
        place(std::move(v));
        return true;
    }

    bool open(json&& container) {
        if (open_.size() >= kMaxJsonDepth) {
            problem = "at " + location() + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        std::string token = open_.empty() ? std::string() : nextToken();
        open_.push_back({place(std::move(container)), std::move(token), {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<Open> open_;
};

}  // namespace

nlohmann::json readJsonFile(const std::string& path, size_t limit,
                            const std::function<LoadError(const std::string&)>& error) {
    FileText file = readFileText(path, limit);
    if (file.status == FileText::Status::TooLarge) throw error("the file is " + file.error + ", not read");
    if (file.status != FileText::Status::Ok) throw error("cannot open the file");
    DomBuilder dom;
    if (!json::sax_parse(file.text, &dom)) throw error(dom.problem.empty() ? "not valid JSON" : dom.problem);
    return std::move(dom.root);
}

void LoadContext::runDeferred() {
    // Steps may defer more steps; take them in batches.
    while (!deferred_.empty()) {
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& step : batch) step();
    }
}

void LoadContext::fail(const std::string& where, const std::string& problem) const {
    throw LoadError(file + ": at " + (where.empty() ? std::string("/") : where) + ": " + problem);
}

const Registry& LoadContext::classes() const {
    if (!registry) throw std::logic_error("scene data read without a registry");
    return *registry;
}

}  // namespace pr

#pragma once
// A mutation of a JSON document as a tree rather than as bytes: a value is
// replaced, retyped, copied from elsewhere in the document, or given one of
// the format's own words (class, field and method names, tags, layers) or a
// number at the edge of a range. Byte mutations mostly break the syntax of a
// scene file; these keep it, so the fuzzing reaches what reads the values.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pr::fuzz {

class JsonMutator {
public:
    explicit JsonMutator(std::vector<std::string> words) : words_(std::move(words)) {}

    /// Mutates the document in `data` in place; returns its new size, or 0
    /// when `data` is not JSON or the result would not fit in `maxSize`.
    size_t mutate(uint8_t* data, size_t size, size_t maxSize, unsigned seed) const;

    /// The words of the scene format: every class with its fields and methods
    /// ("Button", "onClick", "Button.Press"), and the project's tags and layers.
    static std::vector<std::string> sceneWords();

private:
    std::vector<std::string> words_;
};

}  // namespace pr::fuzz

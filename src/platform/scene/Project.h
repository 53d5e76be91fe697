#pragma once
// The project settings in assets/project.json: the build list of scenes, the
// tags and layers, the layer collision matrix and the canvas reference
// resolution.
#include <string>
#include <vector>

namespace pr {

struct Project {
    std::vector<std::string> scenes;  // scene files by build index
    /// By build index, the scene read ahead while that one is shown (where its
    /// buttons most often lead; -1 for none): the next in the build list
    /// unless the file says otherwise.
    std::vector<int> scenesAhead;
    std::vector<std::string> tags;
    std::vector<std::string> layers;  // index = layer number
    /// collides[a][b]: whether layers a and b meet in physics.
    std::vector<std::vector<bool>> collides;
    float referenceWidth = 1920, referenceHeight = 1080;

    /// Reads the file; throws LoadError naming file, location and problem.
    static Project load(const std::string& path);

    int layerIndex(const std::string& name) const;  // -1 when unknown
    const std::string& layerName(int index) const;
    bool hasTag(const std::string& tag) const;
    bool layersCollide(int a, int b) const;
    /// The scene read ahead while `buildIndex` is shown; -1 for none.
    int sceneAhead(int buildIndex) const;
};

}  // namespace pr

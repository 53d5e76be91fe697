#pragma once
// An ad request: keywords and extras the game adds, built once and used for a
// load. Building stamps the SDK's request configuration on it: the family-safe
// policy's child-directed tag and general-audience rating, whatever the game added.
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/FamilyPolicy.h"

namespace pr::ads {

class AdRequest {
public:
    class Builder {
    public:
        Builder& AddKeyword(const std::string& keyword) {
            keywords_.push_back(keyword);
            return *this;
        }
        /// A key/value the ad network reads ("npa" = "1": non-personalised ads).
        Builder& AddExtra(const std::string& key, const std::string& value) {
            extras_.emplace_back(key, value);
            return *this;
        }
        AdRequest Build() const { return AdRequest(keywords_, extras_); }

    private:
        std::vector<std::string> keywords_;
        std::vector<std::pair<std::string, std::string>> extras_;
    };

    AdRequest() = default;
    const std::vector<std::string>& keywords() const { return keywords_; }
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    bool childDirected() const { return childDirected_; }
    const std::string& contentRating() const { return contentRating_; }

private:
    AdRequest(std::vector<std::string> k, std::vector<std::pair<std::string, std::string>> e)
        : keywords_(std::move(k)), extras_(std::move(e)) {}
    std::vector<std::string> keywords_;
    std::vector<std::pair<std::string, std::string>> extras_;
    bool childDirected_ = FamilyPolicy::kChildDirected;
    std::string contentRating_ = FamilyPolicy::kContentRating;
};

}  // namespace pr::ads

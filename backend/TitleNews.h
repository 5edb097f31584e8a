#pragma once

#include <string>
#include <vector>

// The title news the built-in service publishes: each item once, by its fixed id, in the order listed, so
// the last one listed is the newest.
struct TitleNews {
    static constexpr const char* kAssetType = "TitleNews";
    static constexpr const char* kResourcePath = "ScriptableObjects/Online/TitleNews";

    struct Item {
        std::string id;
        std::string title;
        std::string body;

        template <class V>
        void VisitFields(V& v) {
            v("id", id);
            v("title", title);
            v("body", body);
        }
    };

    std::vector<Item> news;

    template <class V>
    void VisitFields(V& v) {
        v("news", news);
    }
};

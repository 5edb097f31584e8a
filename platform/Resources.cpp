/*
 * Finds files under a root folder, turns them into templates, text or JSON, and caches the results
 * in the current engine's ResourceCache. A load asks the cache first, then resolves the path
 * through FileOf, and stores only a success, so a failed load is tried afresh next time. The typed
 * loads in the header go through ReadJson, Cached and Store in the same way.
 */
#include "platform/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Template.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The order is the priority in LoadText: with both intro.txt and intro.json present, "intro" gives
// the .txt file.
constexpr std::string_view kTextExtensions[] = {".txt", ".json", ".csv", ".xml", ".bytes"};

ResourceCache& Cache() {
    return Engine::Current().resources();
}

// /proc/self/exe is the Linux link to the running binary; if it cannot be read, the working
// directory stands in.
fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

}  // namespace

// DefaultRoot must not use Cache(), because it runs while this cache is still being constructed.
ResourceCache::ResourceCache() : root(Resources::DefaultRoot()) {}

fs::path Resources::DefaultRoot() {
    // A variable set to an empty string counts as unset. Its folder is not checked for existence.
    if (const char* env = std::getenv("JUNCTION_ASSETS_DIR"); env && *env) return fs::path(env);
    const fs::path exe = ExecutableFolder();
    // For a binary in /app/bin this tries /app/bin/assets/resources, then /app/assets/resources.
    for (const fs::path& candidate :
         {exe / "assets" / "resources", exe.parent_path() / "assets" / "resources"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return exe / "assets" / "resources";
}

// Cache entries are keyed by path below the root, so entries from the old root would otherwise
// answer for the new one.
void Resources::SetRoot(fs::path root) {
    UnloadAll();
    Cache().root = std::move(root);
}

fs::path Resources::Root() {
    return Cache().root;
}

// Destroys the templates, so raw pointers from LoadTemplate end here; text and typed assets live
// on while a caller holds their shared_ptr.
void Resources::UnloadAll() {
    ResourceCache& cache = Cache();
    cache.assets.clear();
    cache.templates.clear();
}

std::optional<fs::path> Resources::FileOf(std::string_view path, std::string_view extension) {
    auto file = Files::SafeJoin(Root(), std::string(path) + std::string(extension));
    if (!file) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*file, ec)) return std::nullopt;
    return file;
}

// A missing file gives none silently, while malformed JSON is also logged.
std::optional<nlohmann::json> Resources::ReadJson(std::string_view path) {
    auto file = FileOf(path, ".json");
    if (!file) return std::nullopt;
    auto text = Files::ReadAllText(*file);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        Debug::LogError("Resources: '" + std::string(path) + "' is not valid JSON: " + error.what());
        return std::nullopt;
    }
}

std::string Resources::AssetTypeOf(std::string_view path) {
    auto json = ReadJson(path);
    if (!json || !json->is_object()) return {};
    auto it = json->find("assetType");
    return it != json->end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> Resources::List(std::string_view folder, bool jsonOnly) {
    std::vector<std::string> paths;
    const fs::path root = Root();
    std::optional<fs::path> start =
        folder.empty() ? std::optional<fs::path>(root) : Files::SafeJoin(root, folder);
    std::error_code ec;
    if (!start || !fs::is_directory(*start, ec)) return paths;
    // Errors arrive in ec instead of being thrown; a failed step ends the walk and keeps the paths
    // found so far.
    for (fs::recursive_directory_iterator it(*start, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        const bool wanted = jsonOnly ? ext == ".json"
                                     : std::find(std::begin(kTextExtensions), std::end(kTextExtensions),
                                                 ext) != std::end(kTextExtensions);
        if (!wanted) continue;
        // Relative to the root, not to the folder asked for, so that the result can be passed to
        // Load: <root>/levels/a.json becomes "levels/a".
        fs::path relative = it->path().lexically_relative(root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    // Files such as a.txt and a.json share the path "a". unique drops only neighbours, so the sort
    // must come first.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// The type is part of the key, so one path can be cached both as text and as a typed asset, and
// the caller's cast back from void matches what was stored.
std::shared_ptr<const void> Resources::Cached(std::type_index type, std::string_view path) {
    auto& assets = Cache().assets;
    auto it = assets.find({type, std::string(path)});
    return it == assets.end() ? nullptr : it->second;
}

void Resources::Store(std::type_index type, std::string_view path, std::shared_ptr<const void> asset) {
    Cache().assets[{type, std::string(path)}] = std::move(asset);
}

// Resolves {"asset": "path"} for LoadTyped's FieldReader. It throws instead of returning null, so
// that LoadTyped reports the whole asset as broken.
Object* Resources::AssetReference(const nlohmann::json& reference) {
    if (reference.is_object() && reference.contains("asset")) {
        GameObject* asset = LoadTemplate(reference.at("asset").get<std::string>());
        if (!asset) throw AssetError("template " + reference.dump() + " is missing");
        return asset;
    }
    throw AssetError("a configuration asset can only reference templates, not " + reference.dump());
}

// The cache owns the returned template; the pointer is good until UnloadAll.
GameObject* Resources::LoadTemplate(std::string_view path) {
    ResourceCache& cache = Cache();
    if (auto it = cache.templates.find(path); it != cache.templates.end()) return it->second.get();
    // Building a template can load others. If A needs B and B needs A, the second request for A
    // stops here instead of recursing without end.
    if (cache.loading.contains(path)) {
        Debug::LogError("Resources: template '" + std::string(path) + "' refers to itself");
        return nullptr;
    }
    auto json = ReadJson(path);
    if (!json) return nullptr;
    if (!json->is_object() || json->value("assetType", std::string()) != "Template" ||
        !json->contains("root")) {
        Debug::LogError("Resources: '" + std::string(path) + "' is not a template");
        return nullptr;
    }
    const std::string key(path);
    cache.loading.insert(key);
    std::unique_ptr<GameObject> root;
    try {
        root = BuildTemplate(json->at("root"), key);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Resources: ") + error.what());
    }
    // Reached after a failed build too, because the exception is caught above; a path left in the
    // set would be reported as self-referring on every later load.
    cache.loading.erase(key);
    if (!root) return nullptr;
    GameObject* raw = root.get();
    cache.templates.emplace(key, std::move(root));
    return raw;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    const std::type_index type = typeid(TextAsset);
    if (auto hit = Cached(type, path)) return std::static_pointer_cast<const TextAsset>(hit);
    for (std::string_view extension : kTextExtensions) {
        auto file = FileOf(path, extension);
        if (!file) continue;
        auto text = Files::ReadAllText(*file);
        // An unreadable file does not end the search; the next extension gets its turn.
        if (!text) continue;
        auto asset = std::make_shared<TextAsset>(TextAsset{file->stem().string(), std::move(*text)});
        Store(type, path, asset);
        return asset;
    }
    return nullptr;
}

}  // namespace platform

/*
 * Holds the parsed layout files and makes widgets from their components. AddText parses a file
 * against the theme and indexes its components and pictures by URL. Create and CreateFromUrl look
 * up a component's node and pass it to LayoutBuilder, while NewInstance picks the class for a
 * node. All of this shares one registry, and a LayoutError raised while parsing or building is
 * logged here and turned into false or null.
 */
#include "runtime/widgets/Packages.h"

#include <list>
#include <set>

#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/render/Texture.h"
#include "runtime/widgets/LayoutBuilder.h"

namespace Runtime {
namespace {

constexpr std::string_view kFolder = "UI/";

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

// A missing key gives a value-initialized T, which is null for the pointers and factories kept in
// these tables.
template <class T>
T Lookup(const ByName<T>& table, std::string_view key) {
    const auto found = table.find(key);
    return found == table.end() ? T() : found->second;
}

// The lookup tables hold pointers into `files`. A std::list leaves its elements in place as it
// grows, so those pointers stay valid.
struct Registry {
    std::list<LayoutFile> files;  // Never dropped: live widgets read them when a page turns.
    const LayoutFile* theme = nullptr;
    bool hasSoughtTheme = false;
    ByName<const LayoutFile*> packages;
    ByName<const LayoutNode*> components, pictures;  // By URL.
    ByName<Packages::Factory> classes;
    std::set<std::string, std::less<>> missingPictures;
};

Registry& TheRegistry() {
    return Static<Registry>();
}

void Report(const std::string& problem) {
    Log::Error("[Widgets]" + problem);
}

bool AddResource(const std::string& path) {
    const auto asset = Resources::Load<TextAsset>(path);
    return asset && Packages::AddText(asset->text, path + ".xml");
}

const LayoutFile* Theme() {
    // The flag is set before loading, because AddResource comes back here through AddText and
    // would otherwise recurse without end. It also means that the theme is sought once, even if it
    // is missing, and that the theme file itself is parsed without a theme.
    if (!std::exchange(TheRegistry().hasSoughtTheme, true)) AddResource(std::string(kFolder) + "theme");
    return TheRegistry().theme;
}

WidgetPtr<Container> Build(const LayoutNode& component) {
    try {
        return LayoutBuilder::Build(component);
    } catch (const LayoutError& error) {
        Report(error.what());
        return nullptr;
    }
}

}  // namespace

bool Packages::Add(std::string_view path) {
    // Compares the last part of the path, so "UI/G004_shop" is looked up as "G004_shop". Without a
    // slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole path.
    if (Has(path.substr(path.rfind('/') + 1))) return true;
    // Tested first so that only a missing resource is reported as "No package"; a malformed one is
    // reported by AddText.
    if (Resources::Load<TextAsset>(path)) return AddResource(std::string(path));
    Report(Format("No package {0}", path));
    return false;
}

// Loads the package from the UI folder at first need. The result is null when that fails.
const LayoutFile* Packages::Require(std::string_view package) {
    if (!Has(package)) AddResource(Format("{0}{1}", kFolder, package));
    return Lookup(TheRegistry().packages, package);
}

bool Packages::AddText(std::string_view xml, std::string_view fileName) {
    Registry& registry = TheRegistry();
    // The file goes into the list before parsing because its nodes point back to it. If parsing
    // fails it stays there, but no table refers to it.
    LayoutFile& file = registry.files.emplace_back();
    file.fileName = fileName;
    // This may add the theme's file to the same list; the reference to this one remains valid.
    file.theme = Theme();
    try {
        file.Parse(xml);
    } catch (const LayoutError& error) {
        Report(error.what());
        return false;
    }

    (file.name == "theme" ? registry.theme : registry.packages[file.name]) = &file;
    // An entry with the same URL as an earlier one takes its place in the lookup.
    for (const auto& [name, component] : file.components) registry.components[file.UrlOf(component)] = &component;
    for (const auto& [name, picture] : file.pictures) registry.pictures[file.UrlOf(picture)] = &picture;
    return true;
}

bool Packages::Has(std::string_view package) {
    return TheRegistry().packages.contains(package);
}

// The files, the theme, the pictures and the registered classes remain, so pictures can still be
// found by URL.
void Packages::RemoveAll() {
    TheRegistry().packages.clear();
    TheRegistry().components.clear();
}

WidgetPtr<Container> Packages::Create(std::string_view package, std::string_view component) {
    const LayoutFile* file = Lookup(TheRegistry().packages, package);
    // LayoutFile::Find goes on to the theme, so a component of the theme can be made through any
    // package that was parsed with it.
    if (const LayoutNode* node = file ? file->Find(&LayoutFile::components, component) : nullptr) return Build(*node);
    Report(Format("No component {0}/{1}", package, component));
    return nullptr;
}

WidgetPtr<Container> Packages::CreateFromUrl(std::string_view url) {
    if (const LayoutNode* node = Lookup(TheRegistry().components, url)) return Build(*node);
    Report(Format("No component at \"{0}\"", url));
    return nullptr;
}

// A registered class comes before the tag. Expansion admits only box, button and bar as tags, so
// the last case is the box.
WidgetPtr<Container> Packages::NewInstance(const LayoutNode& component) {
    const Factory factory = Lookup(TheRegistry().classes, component.place.file->UrlOf(component));
    if (factory) return WidgetPtr<Container>(factory());
    if (component.tag == "button") return MakeWidget<Button>();
    if (component.tag == "bar") return MakeWidget<ProgressBar>();
    return MakeWidget<Container>();
}

std::string Packages::ItemUrl(std::string_view package, std::string_view item) {
    const LayoutFile* file = Lookup(TheRegistry().packages, package);
    if (!file) return {};
    // Looks in the package alone, without the theme, and prefers a component to a picture of the
    // same name.
    for (const auto* table : {&file->components, &file->pictures}) {
        if (const auto found = table->find(item); found != table->end()) return file->UrlOf(found->second);
    }
    return {};
}

std::vector<std::string> Packages::ComponentNames(std::string_view package) {
    std::vector<std::string> names;
    if (const LayoutFile* file = Lookup(TheRegistry().packages, package)) {
        for (const auto& [name, component] : file->components) names.push_back(name);
    }
    return names;
}

Picture Packages::FindPicture(std::string_view source) {
    Registry& registry = TheRegistry();
    const LayoutFile* theme = Theme();
    // The source is tried as a picture's URL, then as the name of a picture in the theme, and
    // failing both it is taken as a resource path.
    const LayoutNode* item = Lookup(registry.pictures, source);
    if (!item && theme) item = theme->Find(&LayoutFile::pictures, source);

    const std::string path(item ? item->Get("src") : source);
    Picture picture{Resources::Load<Texture>(path), theme ? theme->density : 1};
    if (item) {
        picture.density = LayoutValue(*item, "density").Number(item->place.file->density);
        picture.slice = LayoutValue(*item, "slice").Sides();
    }
    // insert reports true only for a new path, so a missing picture is logged once however often
    // it is asked for.
    if (!picture.texture && registry.missingPictures.insert(path).second) Report("No picture " + path);
    return picture;
}

void Packages::Register(std::string_view url, Factory factory) {
    TheRegistry().classes[std::string(url)] = factory;
}

std::vector<std::string> Packages::RegisteredUrls() {
    std::vector<std::string> urls;
    for (const auto& [url, factory] : TheRegistry().classes) urls.push_back(url);
    return urls;
}

WidgetPtr<Container> WidgetPool::Take(std::string_view url) {
    const auto found = idle_.find(url);
    // extract takes the entry out of the map together with its ownership, so the same widget
    // cannot be handed out twice.
    return found == idle_.end() ? Packages::CreateFromUrl(url) : std::move(idle_.extract(found).mapped());
}

void WidgetPool::Return(WidgetPtr<> widget) {
    if (!widget || widget->IsDisposed() || !widget->As<Container>()) return;
    // The URL is read while the pointer still owns the widget, since release leaves it null.
    const std::string url = widget->Url();
    idle_.emplace(url, static_cast<Container*>(widget.release()));
}

}  // namespace Runtime

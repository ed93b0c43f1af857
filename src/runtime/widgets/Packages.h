// The layouts that widgets are made from, and the class that each component is made as.
#pragma once

#include <map>
#include <string_view>
#include <typeinfo>

#include "runtime/widgets/Container.h"
#include "runtime/widgets/Pieces.h"

namespace Runtime {

// Whatever is missing or malformed logs one error that names it and gives null or false.
namespace Packages {

// From a resource path such as "UI/G004_shop". Adding a package again does nothing.
bool Add(std::string_view path);
// From the text of a layout, or of a theme for the packages added after it.
bool AddText(std::string_view xml, std::string_view fileName);
bool Has(std::string_view package);
// Widgets that were made from them live on.
void RemoveAll();

WidgetPtr<Container> Create(std::string_view package, std::string_view component);
WidgetPtr<Container> CreateFromUrl(std::string_view url);
// Throws std::bad_cast when the component is made as another class.
template <class T>
WidgetPtr<T> CreateAs(std::string_view package, std::string_view component) {
    WidgetPtr<Container> made = Create(package, component);
    if (made && !made->As<T>()) throw std::bad_cast();
    return WidgetPtr<T>(static_cast<T*>(made.release()));
}

// Of a component or picture. Empty, and not an error, when the package is not added or has no such item.
std::string ItemUrl(std::string_view package, std::string_view item);
std::vector<std::string> ComponentNames(std::string_view package);
// By "ui://" URL or resource path; without a texture when it is missing.
Picture FindPicture(std::string_view source);

// A later class for the same URL replaces the earlier one.
using Factory = Container* (*)();
void Register(std::string_view url, Factory factory);
template <class T>
void Register(std::string_view url) {
    Register(url, []() -> Container* { return new T; });
}
// Every URL that has a class.
std::vector<std::string> RegisteredUrls();

}  // namespace Packages

// Keeps components that are not in use, by URL.
class WidgetPool {
public:
    WidgetPtr<Container> Take(std::string_view url);
    void Return(WidgetPtr<> widget);

private:
    std::multimap<std::string, WidgetPtr<Container>, std::less<>> idle_;
};

}  // namespace Runtime

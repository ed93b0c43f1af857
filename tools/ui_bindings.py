#!/usr/bin/env python3
"""Checks the structure of the UI layouts and writes their C++ binding classes (see docs/layouts.md).

    ui_bindings.py LAYOUT_DIR OUTPUT_DIR

A file is rewritten only when its text changes, so restyling a window recompiles nothing.
"""

import re
import sys
from dataclasses import dataclass, field
from pathlib import Path
from xml.parsers import expat

WIDGET_CLASSES = {
    "graph": "Graph",
    "image": "Image",
    "loader": "Loader",
    "text": "TextField",
    "richtext": "RichText",
    "input": "TextInput",
    "group": "Group",
    "box": "Container",
    "button": "Button",
    "bar": "ProgressBar",
    "list": "List",
}
COMPONENT_KINDS = ("box", "button", "bar")
OWNING_KINDS = COMPONENT_KINDS + ("list",)
DECLARATIONS = ("color", "style", "picture", "template", "transition", "component")
BANNER = "// Generated from {} by tools/ui_bindings.py. Do not edit.\n"


class LayoutError(Exception):
    pass


@dataclass
class Element:
    tag: str
    attributes: dict
    location: str
    children: list = field(default_factory=list)

    def get(self, name, default=None):
        return self.attributes.get(name, default)

    def fail(self, message):
        raise LayoutError(f"{self.location}: error: {message}")

    def require(self, name, pattern=r"[A-Za-z_]\w*"):
        value = self.get(name)
        if value is None:
            self.fail(f"<{self.tag}> needs the attribute '{name}'")
        if not re.fullmatch(pattern, value, re.ASCII):
            self.fail(f"'{value}' is not a valid {name}")
        return value

    def declared(self, tag):
        """The children with this tag, by name."""
        found = {}
        for child in self.children:
            if child.tag == tag and found.setdefault(child.require("name", r"\S+"), child) is not child:
                child.fail(f"a second {tag} is named '{child.get('name')}'")
        return found


def parse(path):
    parser = expat.ParserCreate()
    stack = [Element("", {}, "")]

    def start(tag, attributes):
        element = Element(tag, attributes, f"{path}:{parser.CurrentLineNumber}")
        stack[-1].children.append(element)
        stack.append(element)

    parser.StartElementHandler = start
    parser.EndElementHandler = lambda tag: stack.pop()
    try:
        parser.Parse(path.read_bytes(), True)
    except expat.ExpatError as error:
        raise LayoutError(f"{path}:{error.lineno}: error: {expat.ErrorString(error.code)}") from None
    root = stack[0].children[0]
    for child in root.children:
        if child.tag not in DECLARATIONS:
            child.fail(f"<{child.tag}> cannot stand at the top of a file")
    return root


@dataclass
class Member:
    """One bound field. `role` is "controller", "child" or "transition"."""

    role: str
    index: int
    name: str
    type: str


@dataclass
class Binding:
    """One generated class. Without a URL it only holds page constants."""

    name: str
    url: str
    base: str
    members: list = field(default_factory=list)
    constants: list = field(default_factory=list)


class Package:
    def __init__(self, path, theme, packages):
        self.root = parse(path)
        self.name = path.stem
        if self.root.tag != "package" or self.root.require("name") != self.name:
            self.root.fail(f'the root must be <package name="{self.name}">')
        self.id = self.root.require("id", r"[a-z0-9]{8}")
        self.has_binder = self.root.get("bind-binder") != "false"
        self.page_copies = self.root.get("bind-copies")
        if self.page_copies:
            self.root.require("bind-copies", "fields|getters")
        self.templates = theme.declared("template") | self.root.declared("template")
        self.components = self.root.declared("component")
        self.packages = packages
        self.bindings = []

    @property
    def registered(self):
        return [binding for binding in self.bindings if binding.url]

    def read_bindings(self):
        for component in self.components.values():
            binding = self.read_component(component)
            if binding.url and any(other.url == binding.url for other in self.bindings):
                component.fail(f"the id '{component.get('id')}' is already taken")
            if binding.url or binding.constants:
                self.bindings.append(binding)

    def read_component(self, component):
        url = "ui://" + self.id + component.require("id", r"[a-z0-9]+") if component.get("id") else ""
        binding = Binding(component.require("name"), url, WIDGET_CLASSES[self.base_kind(component)])
        self.read_children(component, binding, owner=None)
        roles = ("controller", "child", "transition")
        binding.members.sort(key=lambda member: (roles.index(member.role), member.index))
        return binding

    def read_children(self, parent, binding, owner):
        """`owner` is the inline container that would own a child here; None while that is the component."""
        for element in parent.children:
            if element.tag in ("controller", "bind-controller"):
                self.add_member(binding, element, "controller", "Runtime::Controller", owner)
                self.add_constants(binding, element)
            elif element.tag == "transition":
                self.add_member(binding, element, "transition", "Runtime::Transition", owner)
            elif element.tag != "when":
                kind = self.kind(element, element.tag)
                self.add_member(binding, element, "child", self.field_type(element, kind), owner)
                self.read_children(element, binding, element if kind in OWNING_KINDS else owner)

    def add_member(self, binding, element, role, cpp_type, owner):
        if element.get("index") is None:
            return
        member = Member(role, int(element.require("index", r"\d+")), element.require("name"), cpp_type)
        if owner:
            element.fail(f"'{member.name}' cannot be bound: it belongs to the <{owner.tag}> around it")
        for other in binding.members:
            if other.name == member.name:
                element.fail(f"a second field is named '{member.name}'")
            if (other.role, other.index) == (role, member.index):
                element.fail(f"{role} index {member.index} is already taken by '{other.name}'")
        binding.members.append(member)

    def add_constants(self, binding, controller):
        by_default = controller.get("index") is not None or controller.tag == "bind-controller"
        if controller.get("bind-constants", "true" if by_default else "false") != "true":
            return
        name = controller.require("name").removeprefix("cont_")
        prefix = name[0].upper() + name[1:] if self.page_copies == "fields" else name.capitalize()
        for value, page in enumerate(controller.require("pages", r"[\w, ]*").split(",")):
            constant = f"{prefix}_{page.strip()}"
            if constant in dict(binding.constants):
                controller.fail(f"a second page is named '{page}'")
            binding.constants.append((constant, value))

    def kind(self, element, tag, depth=0):
        """The built-in element that `tag` comes down to, through templates and `use`."""
        if depth > 32:
            element.fail(f"<{tag}> is made of itself")
        if tag == "list" and element.get("item"):
            self.find_component(element, "item")
        if tag in WIDGET_CLASSES:
            return tag
        if tag == "use":
            package, component = self.find_component(element, "src")
            return package.base_kind(component, depth + 1)
        template = self.templates.get(tag) or element.fail(f"<{tag}> is neither a widget nor a template")
        if len(template.children) != 1:
            template.fail("a template has exactly one root")
        root = template.children[0]
        return self.kind(root, root.tag, depth + 1)

    def base_kind(self, component, depth=0):
        kind = self.kind(component, component.get("base", "box"), depth)
        if kind not in COMPONENT_KINDS:
            component.fail(f"a component cannot be based on a {kind}")
        return kind

    def find_component(self, element, attribute):
        source = element.require(attribute, r"(\w+/)?\w+")
        package_name, _, name = source.rpartition("/")
        package = self.packages.get(package_name or self.name)
        if not package or name not in package.components:
            element.fail(f"there is no component '{source}'")
        return package, package.components[name]

    def field_type(self, element, kind):
        if element.tag == "use":
            package, component = self.find_component(element, "src")
            if package is self and component.get("id"):
                # Qualified, because a field is often named like its class.
                return f"UI::{self.name}::{component.get('name')}"
        return "Runtime::" + WIDGET_CLASSES[kind]


def read_packages(folder):
    theme = parse(folder / "theme.xml")
    packages = {}
    for path in sorted(folder.glob("*.xml")):
        if path.stem == "theme":
            continue
        package = Package(path, theme, packages)
        if any(other.id == package.id for other in packages.values()):
            package.root.fail(f"the package id '{package.id}' is already taken")
        packages[package.name] = package
    for package in packages.values():
        package.read_bindings()
    return list(packages.values())


def class_declaration(package, binding):
    base = f" : public Runtime::{binding.base}" if binding.url else ""
    lines = [f"class {binding.name}{base} {{", "public:"]
    if binding.url:
        lines.append(f'    static constexpr const char* URL = "{binding.url}";')
        lines.append(f'    static constexpr const char* kPackage = "{package.name}";')
        lines.append(f'    static constexpr const char* kComponent = "{binding.name}";')
        lines.append(f"    static Runtime::WidgetPtr<{binding.name}> CreateInstance();")
    lines += [f"    Runtime::Handle<{member.type}> {member.name};" for member in binding.members]
    for name, value in binding.constants:
        lines.append(f"    static constexpr int {name} = {value};")
        if package.page_copies == "fields":
            lines.append(f"    int {name}_ = {name};")
        elif package.page_copies == "getters":
            lines.append(f"    int {name}_() const {{ return {name}; }}")
    if binding.url:
        lines += ["", "protected:", "    void OnConstruct() override;"]
    return "\n".join(lines + ["};\n"])


def package_header(package):
    blocks = [
        BANNER.format(f"content/ui/{package.name}.xml") + '#pragma once\n\n#include "runtime/widgets/Widgets.h"\n',
        f"namespace UI::{package.name} {{\n",
    ]
    # By name, so that moving a component within its layout changes nothing here.
    bindings = sorted(package.bindings, key=lambda binding: binding.name)
    blocks.append("".join(f"class {binding.name};\n" for binding in bindings))
    blocks += [class_declaration(package, binding) for binding in bindings]
    if package.has_binder:
        blocks.append(f"class {package.name}Binder {{\npublic:\n    static void BindAll();\n}};\n")
    return "\n".join(blocks + [f"}}  // namespace UI::{package.name}\n"])


def package_definitions(package):
    registered = sorted(package.registered, key=lambda binding: binding.url)
    lines = [f"namespace UI::{package.name} {{"]
    for binding in registered:
        name = binding.name
        lines.append(f"WidgetPtr<{name}> {name}::CreateInstance() {{")
        lines.append(f'    return Packages::CreateAs<{name}>("{package.name}", "{name}");')
        lines += ["}", f"void {name}::OnConstruct() {{", f"    {binding.base}::OnConstruct();"]
        for member in binding.members:
            getter = f"BoundChild<{member.type}>" if member.role == "child" else "Bound" + member.role.title()
            lines.append(f"    {member.name} = {getter}({member.index});")
        lines.append("}")
    if package.has_binder:
        lines.append(f"void {package.name}Binder::BindAll() {{")
        lines += [f"    Packages::Register<{binding.name}>({binding.name}::URL);" for binding in registered]
        lines.append("}")
    return "\n".join(lines + ["}\n"])


def includes(packages):
    return "".join(f'#include "ui_bindings/{package.name}.h"\n' for package in packages)


def binders_header():
    return BANNER.format("content/ui") + (
        "#pragma once\n\nnamespace UI {\n\n"
        "/// Runs the binder of every package. Running them again changes nothing.\n"
        "void BindAllPackages();\n\n}  // namespace UI\n"
    )


def source(packages):
    calls = "".join(f"    {p.name}::{p.name}Binder::BindAll();\n" for p in packages if p.has_binder)
    return "\n".join(
        [BANNER.format("content/ui") + '#include "ui_bindings/Binders.h"\n', includes(packages)]
        + ["using namespace Runtime;\n"]
        + [package_definitions(package) for package in packages]
        + [f"void UI::BindAllPackages() {{\n{calls}}}\n"]
    )


def catalogue_header(packages):
    lines = [
        BANNER.format("content/ui") + "#pragma once\n",
        includes(packages),
        "namespace UI {\n",
        "/// Calls `visitor.Visit<Class>(package, component, pointers to its fields...)` for each registered class.",
        "template <class Visitor>\nvoid VisitBindings(Visitor& visitor) {",
    ]
    for package in packages:
        for binding in sorted(package.registered, key=lambda binding: binding.name):
            cls = f"{package.name}::{binding.name}"
            fields = "".join(f", &{cls}::{member.name}" for member in binding.members)
            lines.append(f'    visitor.template Visit<{cls}>("{package.name}", "{binding.name}"{fields});')
    return "\n".join(lines + ["}\n", "}  // namespace UI\n"])


def write_if_changed(path, text):
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        packages = read_packages(Path(sys.argv[1]))
    except (LayoutError, OSError) as error:
        sys.exit(str(error))

    output = Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    for package in packages:
        write_if_changed(output / f"{package.name}.h", package_header(package))
    write_if_changed(output / "Binders.h", binders_header())
    write_if_changed(output / "Bindings.cpp", source(packages))
    write_if_changed(output / "Catalogue.h", catalogue_header(packages))


if __name__ == "__main__":
    main()

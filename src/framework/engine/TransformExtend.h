// Per-axis setters, walks and searches over the scene tree.
#pragma once

#include <deque>

#include "framework/Corvel.h"
#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/base/Payload.h"
#include "runtime/scene/SceneObject.h"

namespace Corvel::TransformExtend {

namespace Detail {

// Takes the vector by value, so the caller's own stays as it was and the changed copy is returned.
inline Vec3 With(Vec3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

// Into 0 to 360, where a whole number of turns forward counts as 360.
inline float Wrapped(float degrees) {
    // fmod keeps the sign of its input: 370 gives 10, -90 gives -90 and so 270, 720 gives 0 and so
    // 360, while 0 itself stays 0.
    const float rest = std::fmod(degrees, 360.f);
    return rest < 0 || (rest == 0 && degrees > 0) ? rest + 360 : rest;
}

// Returns null when the node has no T; `reportError` only decides whether that is logged.
template <class T>
T* ComponentOf(SceneObject& node, bool reportError) {
    T* component = node.GetComponent<T>();
    if (!component && reportError) Log::Error("Component is null, type = " + ShortTypeName(typeid(T)));
    return component;
}

// Turns the outcome of a search into a component. A search without a match and a match without a T
// both return null, but log different errors.
template <class T>
T* ComponentOfMatch(SceneObject* match, const SceneObject& root, std::string_view name) {
    if (match) return ComponentOf<T>(*match, true);
    Log::Error(Format("cann't find child transform {0} in {1}", name, root.Name()));
    return nullptr;
}

// A visitor for the walks below: null equals their `failReturnValue` and so means "go on".
inline SceneObject* IfNamed(SceneObject& node, std::string_view name) {
    return node.Name() == name ? &node : nullptr;
}

}  // namespace Detail

// Resets the node relative to its parent, so it ends up where the parent is, not at the world's
// origin.
inline void InitTransformLocal(SceneObject& node) {
    node.SetLocalPosition(Vec3(0));
    node.SetLocalScale(Vec3(1));
    node.SetLocalRotation(kNoRotation);
}

inline void SetPositionAndRotation(SceneObject& node, Vec3 position, Quat rotation) {
    node.SetPosition(position);
    node.SetRotation(rotation);
}

// Each line below declares SetPositionX, SetLocalPositionX, SetLocalScaleX, SetLocalEulerAngleX and SetEulerAngleX.
#define PEXA_AXIS_SETTERS(X, axis)                                                                     \
    inline void SetPosition##X(SceneObject& node, float value) {                                       \
        node.SetPosition(Detail::With(node.Position(), axis, value));                                  \
    }                                                                                                  \
    inline void SetLocalPosition##X(SceneObject& node, float value) {                                  \
        node.SetLocalPosition(Detail::With(node.LocalPosition(), axis, value));                        \
    }                                                                                                  \
    inline void SetLocalScale##X(SceneObject& node, float value) {                                     \
        node.SetLocalScale(Detail::With(node.LocalScale(), axis, value));                              \
    }                                                                                                  \
    inline void SetLocalEulerAngle##X(SceneObject& node, float value) {                                \
        node.SetLocalEulerAngles(Detail::With(node.LocalEulerAngles(), axis, Detail::Wrapped(value))); \
    }                                                                                                  \
    inline void SetEulerAngle##X(SceneObject& node, float value) {                                     \
        node.SetEulerAngles(Detail::With(node.EulerAngles(), axis, value));                            \
    }
// The number is the index into the vector. Each setter reads the whole vector and writes it back
// with one component replaced. Only the local Euler setter wraps its value: 720 is passed on as
// 360 there, but as 720 by SetEulerAngleX.
PEXA_AXIS_SETTERS(X, 0)
PEXA_AXIS_SETTERS(Y, 1)
PEXA_AXIS_SETTERS(Z, 2)
#undef PEXA_AXIS_SETTERS

// Both walks take in the root and inactive nodes, and end at the first result other than `failReturnValue`.
template <class Visit, class Para, class Result>
Result BFSVisit(SceneObject& root, Visit visitFunc, const Para& para, Result failReturnValue) {
    // The front node stays queued while it is visited and its children are appended, and the
    // loop's step then removes it. A root with children A and B, where A has a child A1, is
    // visited as root, A, B, A1.
    for (std::deque<SceneObject*> queue{&root}; !queue.empty(); queue.pop_front()) {
        if (Result result = visitFunc(*queue.front(), para); result != failReturnValue) return result;
        for (SceneObject* child : queue.front()->Children()) queue.push_back(child);
    }
    return failReturnValue;
}

template <class Visit, class Para, class Result>
Result DFSVisit(SceneObject& root, Visit visitFunc, const Para& para, Result failReturnValue) {
    // A node comes before its children, and a child's whole subtree before the next child: root,
    // A, A1, B for the tree that the other walk takes as root, A, B, A1.
    if (Result result = visitFunc(root, para); result != failReturnValue) return result;
    for (SceneObject* child : root.Children()) {
        // A result found deeper down is handed straight up through every level, so no further
        // sibling is visited.
        if (Result result = DFSVisit(*child, visitFunc, para, failReturnValue); result != failReturnValue)
            return result;
    }
    return failReturnValue;
}

// Typed, so that the walks deduce SceneObject* as their Result. A bare nullptr would make it
// nullptr_t, which cannot hold the node a visitor returns.
inline constexpr SceneObject* kNoNode = nullptr;

// The node itself counts as a candidate. Of several tagged nodes the one nearest to the root wins,
// and null means there is none.
inline SceneObject* FindChild_ByTag(SceneObject& node, std::string_view tagName) {
    const auto ifTagged = [](SceneObject& each, std::string_view tag) { return each.Tag() == tag ? &each : nullptr; };
    return BFSVisit(node, ifTagged, tagName, kNoNode);
}

// Without `recursive` only the direct children count; without `includeInactive`, nothing at or below an inactive one.
inline SceneObject* GetChildByName(const SceneObject& node, std::string_view name, bool recursive,
                                   bool includeInactive) {
    // The node itself is not compared. Each child is followed by its own subtree, so with
    // `recursive` a deep match under the first child is found before a direct child that comes
    // second.
    for (SceneObject* child : node.Children()) {
        if (!includeInactive && !child->IsActiveSelf()) continue;
        if (child->Name() == name) return child;
        if (SceneObject* found = recursive ? GetChildByName(*child, name, true, includeInactive) : nullptr)
            return found;
    }
    return nullptr;
}

// `name` is a path below the node.
template <class T>
T* FindComponent(const SceneObject& node, std::string_view name, bool reportError = true) {
    // `reportError` covers both failures, a path that leads nowhere and a node without a T.
    if (SceneObject* found = node.Find(name)) return Detail::ComponentOf<T>(*found, reportError);
    if (reportError) Log::Error(Format("Transform is null, name = {0}", name));
    return nullptr;
}

// The search ends at the first node of that name, the root included. If that node has no T the
// result is null, even when a later node of the same name has one.
template <class T>
T* FindComponent_BFS(SceneObject& node, std::string_view childName) {
    return Detail::ComponentOfMatch<T>(BFSVisit(node, Detail::IfNamed, childName, kNoNode), node, childName);
}

// As with the breadth-first form, only the first match is asked for a T; where names repeat, the
// two may settle on different nodes.
template <class T>
T* FindComponent_DFS(SceneObject& node, std::string_view childName) {
    return Detail::ComponentOfMatch<T>(DFSVisit(node, Detail::IfNamed, childName, kNoNode), node, childName);
}

// Adds each node's first T, after those of its descendants.
template <class T>
void GetChildren(const SceneObject& node, bool includeInactive, std::vector<T*>& list) {
    // An inactive node ends the descent here, so active nodes below it are left out as well. This
    // holds for the starting node too.
    if (!includeInactive && !node.IsActiveSelf()) return;
    // Passing the same list down gives one flat result: a node P with children C and D adds C, D,
    // P. Whatever the list held before stays in front.
    for (SceneObject* child : node.Children()) GetChildren(*child, includeInactive, list);
    if (T* component = node.GetComponent<T>()) list.push_back(component);
}

// The whole tree either way: `recursive` asks for the order of GetChildren instead of parents first.
template <class T>
std::vector<T*> FindComponentsInChildren(const SceneObject& node, bool recursive, bool includeInactive) {
    if (!recursive) return node.GetComponentsInChildren<T>(includeInactive);
    std::vector<T*> list;
    GetChildren(node, includeInactive, list);
    return list;
}

// Accepts null and returns null for it. Despite the plural name the result is a single component.
template <class T>
T* GetComponentsInParent(const SceneObject* node) {
    return node ? node->GetComponentInParent<T>() : nullptr;
}

}  // namespace Corvel::TransformExtend

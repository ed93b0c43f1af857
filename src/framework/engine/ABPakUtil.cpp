/*
 * Turns an asset path into the name of the bundle that holds it. The top folder selects a packing
 * kind from one table, and the kind selects the function that builds the name, to which the bundle
 * extension is added. Both tables start empty and are filled by ABPakConst::Init, so a name asked
 * for before that throws std::invalid_argument.
 */
#include "framework/engine/ABPakUtil.h"

#include <stdexcept>

#include "framework/core/app/AppConst.h"

namespace Corvel {
namespace {

[[noreturn]] void ThrowNoBundle(const std::string& path) {
    throw std::invalid_argument("No bundle is named for \"" + path + "\"");
}

}  // namespace

void ABPakConst::Init() {
    PakTypeDic = GetABAssetDic();
    OneSharedPakDic = GetOneSharedPakDic();
}

OrderedMap<std::string, ABBuildPakType> ABPakConst::GetABAssetDic() {
    using enum ABBuildPakType;
    return {
        {"Anim/", Multi_Group},           {"Atlas/", Multi_Group},
        {"Audio/", Alone_ObjPath},        {"Data/", Multi_Group},
        {"Effect/", Alone_SecFolderPath}, {"Frames/", Alone_SecFolderPath},
        {"DynamicFont/", Single_Group},   {"Module/", Multi_Group},
        {"Prefab/", Multi_Group},         {"Skeleton/", Alone_SecFolderPath},
        {"Sprite/", Alone_ObjPath},       {"Texture/", Alone_ObjPath},
        {"Video/", Alone_ObjPath},        {"Shader/", OneShared},
        {"Material/", OneShared},         {"StaticFont/", OneShared},
        {"EffectLib/", OneShared},
    };
}

OrderedMap<std::string, std::string> ABPakConst::GetOneSharedPakDic() {
    // A folder marked OneShared in GetABAssetDic needs an entry here too, or GetABOneSharedPak
    // throws for its assets.
    return {
        {"Shader/", "shared/staticshared"},
        {"Material/", "shared/staticshared"},
        {"StaticFont/", "shared/staticshared"},
        {"EffectLib/", "shared/effectlibshared"},
    };
}

std::string ABPakUtil::GetABPak(const std::string& assetPath) {
    // In the order of ABBuildPakType.
    constexpr decltype(&GetABOneSharedPak) kRules[] = {GetABOneSharedPak, GetABSingleGroupPak, GetABMultiGroupPak,
                                                       GetABAloneObjPathPak, GetABAloneSecFolderPathPak};
    const std::string folder = GetAssetConstPath(assetPath);
    // The enum value is the index into kRules. "Atlas/Main/a.png" has the folder "Atlas/", which
    // is Multi_Group or 2, so the third rule gives "Atlas/Main".
    return kRules[static_cast<int>(GetABBuildPakType(folder))](folder, assetPath) + AppConst::ABExtName;
}

std::string ABPakUtil::GetAssetConstPath(const std::string& assetPath) {
    // Without a slash, npos + 1 wraps to 0 and the result is empty, which no table key matches.
    return assetPath.substr(0, assetPath.find('/') + 1);
}

ABBuildPakType ABPakUtil::GetABBuildPakType(const std::string& assetConstPath) {
    const ABBuildPakType* type = ABPakConst::PakTypeDic.Find(assetConstPath);
    if (!type) ThrowNoBundle(assetConstPath);
    return *type;
}

std::string ABPakUtil::GetABOneSharedPak(const std::string& assetConstPath, const std::string& assetPath) {
    const std::string* name = ABPakConst::OneSharedPakDic.Find(assetConstPath);
    if (!name) ThrowNoBundle(assetPath);
    return *name;
}

std::string ABPakUtil::GetABSingleGroupPak(const std::string& assetConstPath, const std::string& /*assetPath*/) {
    // "DynamicFont/" becomes "DynamicFont/DynamicFont", whatever the asset below it.
    return assetConstPath + assetConstPath.substr(0, assetConstPath.find('/'));
}

std::string ABPakUtil::GetABMultiGroupPak(const std::string& assetConstPath, const std::string& assetPath) {
    // The search starts behind the top folder, so it finds the end of the second one. A file
    // directly in the top folder, such as "Data/a.json", has none and throws.
    const size_t slash = assetPath.find('/', assetConstPath.size());
    if (slash == std::string::npos) ThrowNoBundle(assetPath);
    return assetPath.substr(0, slash);
}

std::string ABPakUtil::GetABAloneObjPathPak(const std::string& /*assetConstPath*/, const std::string& assetPath) {
    // The header's alias uses this for Alone_SecFolderPath as well, so a change here alters both
    // kinds.
    return assetPath;
}

}  // namespace Corvel

// The rule that names the bundle which holds an asset path.
#pragma once

#include <string>

#include "framework/Corvel.h"
#include "runtime/base/OrderedMap.h"

namespace Corvel {

// How the assets of one top folder are packed.
enum class ABBuildPakType { OneShared, Single_Group, Multi_Group, Alone_ObjPath, Alone_SecFolderPath };

// Top folders are written with their closing "/".
struct ABPakConst {
    static inline OrderedMap<std::string, ABBuildPakType> PakTypeDic;
    static inline OrderedMap<std::string, std::string> OneSharedPakDic;

    static void Init();
    static OrderedMap<std::string, ABBuildPakType> GetABAssetDic();
    static OrderedMap<std::string, std::string> GetOneSharedPakDic();
};

// A path that the rule has no answer for throws std::invalid_argument.
namespace ABPakUtil {

// With its extension, and in the path's own letter case.
std::string GetABPak(const std::string& assetPath);

std::string GetAssetConstPath(const std::string& assetPath);
ABBuildPakType GetABBuildPakType(const std::string& assetConstPath);

std::string GetABOneSharedPak(const std::string& assetConstPath, const std::string& assetPath);
std::string GetABSingleGroupPak(const std::string& assetConstPath, const std::string& assetPath);
std::string GetABMultiGroupPak(const std::string& assetConstPath, const std::string& assetPath);
std::string GetABAloneObjPathPak(const std::string& assetConstPath, const std::string& assetPath);
inline constexpr auto& GetABAloneSecFolderPathPak = GetABAloneObjPathPak;

}  // namespace ABPakUtil
}  // namespace Corvel

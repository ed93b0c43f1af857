// The bases of all managers, and the ordered registry that starts and stops them.
#pragma once

#include <vector>

#include "framework/core/app/AppObjConst.h"
#include "framework/core/managers/Singleton.h"

namespace Corvel {

class IMgr {
public:
    virtual ~IMgr() = default;

    // Every manager's Init runs before any StartUp, and every DisposeBefore before any Dispose.
    virtual void Init() {}
    virtual void StartUp() {}
    virtual void DisposeBefore() {}
    virtual void Dispose() = 0;
};

// An override of Dispose calls this one, which forgets the instance.
template <class T>
class BaseMgr : public Singleton<T>, public IMgr {
public:
    void Dispose() override { Singleton<T>::Dispose(); }
};

// A manager with per-frame hooks. It lives until "[Manager]" is destroyed.
template <class T>
class BaseComponentMgr : public SceneSingleton<T>, public IMgr {
public:
    void Dispose() override {}

protected:
    std::string_view ParentRootName() const override { return AppObjConst::ManagerGoName; }
};

// Registration order is start-up and shutdown order. An exception from a manager ends the pass.
class GlobalMgr : public Singleton<GlobalMgr> {
public:
    // Does nothing for a manager that is already there.
    template <class T>
    void AddMgr(T& mgr) {
        Add({&mgr, mgr.Life()});
    }
    template <class... T>
    void AddMgrs() {
        (AddMgr(T::Instance()), ...);
    }

    void StartUp();
    void DisposeAllMgr();
    void Dispose() override;

private:
    struct Entry {
        IMgr* mgr;
        LifeToken life;
        bool operator==(const Entry&) const = default;
    };

    void Add(Entry entry);
    void RunPass(void (IMgr::*hook)());

    std::vector<Entry> allMgr_;
};

}  // namespace Corvel

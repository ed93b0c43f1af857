// Controllers of one repeated piece of a window, such as a list row. Make them with MakeInitialised<Row>(widget).
#pragma once

#include "framework/core/modules/Module.h"
#include "runtime/widgets/Container.h"

namespace Corvel {

// T is the piece's generated binding class.
template <class T>
class ItemCtrl : public Tracked, public Subscriber {
public:
    Handle<Container> gComponent;
    Handle<T> ui;  // Empty when the component is of another class.

    virtual void AddListener() {}
    virtual void RemoveListener() {}
    virtual void Dispose() {
        RemoveListener();
        StopListening();
    }

protected:
    void Bind(Widget* component) {
        gComponent = dynamic_cast<Container*>(component);
        ui = dynamic_cast<T*>(component);
    }
};

// Shows one record of type W. A subclass that listens calls AddListener from its own Init.
template <class T, class W = void>
class BaseGCtrl : public ItemCtrl<T> {
public:
    W data{};
    int index = -1;  // Its place in its list, for those that set it.

    // Without a component it stays empty, and Init does not run.
    void Construct(Handle<Widget> component) {
        if (!component) return;
        this->Bind(component.Get());
        Init();
    }

    virtual void SetData(W newData) {
        data = std::move(newData);
        OnRefreshUI();
    }
    virtual void OnRefreshUI() {}

protected:
    virtual void Init() {}
};

// Shows data of any type, and listens from the start.
template <class T>
class BaseGCtrl<T, void> : public BaseGCtrl<T, Payload> {
protected:
    void Init() override { this->AddListener(); }
};

// The same for pieces that pick their children in a step of their own.
template <class T>
class GCtrl : public ItemCtrl<T> {
public:
    Payload mData;

    void Construct(Handle<Widget> component) {
        this->Bind(component.Get());
        uiCtrlDispatcher = UICtrlDispatcher::Instance();
        ctrlDispatcher = CtrlDispatcher::Instance();
        OnBind();
        InitUI();
    }

    virtual void SetData(const Payload& data) {
        mData = data;
        OnFreshView();
    }
    virtual void OnFreshView() {}

protected:
    virtual void OnBind() {}
    virtual void InitUI() { this->AddListener(); }

    Handle<UICtrlDispatcher> uiCtrlDispatcher;
    Handle<CtrlDispatcher> ctrlDispatcher;
};

}  // namespace Corvel

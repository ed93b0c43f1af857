// Process-wide objects that are created on first use and freed together at shutdown. Main thread only.
#pragma once

namespace Runtime {

namespace Detail {
template <class T>
inline T* staticInstance = nullptr;

void OnFreeStatics(void (*free)());
}  // namespace Detail

template <class T>
T& Static() {
    if (!Detail::staticInstance<T>) {
        Detail::staticInstance<T> = new T();
        Detail::OnFreeStatics([] {
            delete Detail::staticInstance<T>;
            Detail::staticInstance<T> = nullptr;
        });
    }
    return *Detail::staticInstance<T>;
}

// The object if it exists; never creates it.
template <class T>
T* ExistingStatic() {
    return Detail::staticInstance<T>;
}

// Frees them all, newest first. A later use starts afresh.
void FreeStatics();

}  // namespace Runtime

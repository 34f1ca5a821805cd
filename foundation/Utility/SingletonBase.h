#pragma once

#include <memory>

namespace MyLib::Utility {

/// Base of a plain object with one shared instance, made on the first use of Instance. Other instances may
/// still be constructed directly; only the one in Instance is shared. Holders keep the object alive after
/// ReleaseInstance, as a handle to it is shared.
template <class T>
class SingletonBase {
public:
    SingletonBase() = default;
    virtual ~SingletonBase() = default;

    /// The shared instance; empty for the rest of the process after ReleaseInstance.
    static std::shared_ptr<T> Instance() { return Holder(); }

    /// Forgets the shared instance; it is not made again.
    void ReleaseInstance() { Holder().reset(); }

private:
    static std::shared_ptr<T>& Holder() {
        static std::shared_ptr<T> instance = std::make_shared<T>();
        return instance;
    }
};

}  // namespace MyLib::Utility

// Which framework object stands for a handle of the window or drawing system. A permanent
// object is one the program made and attached; for any other handle the map makes a
// temporary object of type `Temporary` once and keeps it until it is forgotten. A temporary
// object's handle is cleared before it is deleted, so its destructor leaves the handle alone.
// Allocation failures are CMemoryException.
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/afx_core/exception.h"

namespace afx {

template <typename Handle, typename Wrapper, typename Temporary, Handle Wrapper::*kHandle>
class HandleMap {
public:
    Wrapper* Permanent(Handle handle) const {
        const auto found = permanent_.find(handle);
        return found == permanent_.end() ? nullptr : found->second;
    }

    // Makes `wrapper` the handle's permanent object and gives it the handle. False when the
    // handle is null, the wrapper holds one already, or the handle has another permanent object.
    [[nodiscard]] bool Attach(Wrapper& wrapper, Handle handle) {
        if (handle == nullptr || wrapper.*kHandle != nullptr) {
            return false;
        }
        const auto [found, added] =
            MapOutOfMemory([&] { return permanent_.try_emplace(handle, &wrapper); });
        if (!added && found->second != &wrapper) {
            return false;
        }
        wrapper.*kHandle = handle;
        return true;
    }

    // Takes the wrapper's handle from it and returns it (null when it had none); the map
    // forgets the handle only for its own permanent object.
    Handle Detach(Wrapper& wrapper) {
        const Handle handle = std::exchange(wrapper.*kHandle, nullptr);
        const auto found = permanent_.find(handle);
        if (handle != nullptr && found != permanent_.end() && found->second == &wrapper) {
            permanent_.erase(found);
        }
        return handle;
    }

    Temporary* TemporaryFor(Handle handle) {
        auto& slot = MapOutOfMemory([&]() -> auto& { return temporaries_[handle]; });
        if (slot == nullptr) {
            slot.reset(MapOutOfMemory([] { return new Temporary; }));
            (*slot).*kHandle = handle;
        }
        return slot.get();
    }

    // The permanent object, or else the temporary one; null for a null handle.
    Wrapper* FromHandle(Handle handle) {
        if (handle == nullptr) {
            return nullptr;
        }
        Wrapper* permanent = Permanent(handle);
        return permanent != nullptr ? permanent : TemporaryFor(handle);
    }

    // Detaches the permanent objects and deletes the temporary ones of every handle that
    // `forget` picks.
    template <typename Forget>
    void ForgetIf(Forget forget) {
        std::erase_if(permanent_, [&](auto& entry) {
            if (!forget(entry.first)) {
                return false;
            }
            entry.second->*kHandle = nullptr;
            return true;
        });
        std::erase_if(temporaries_, [&](const auto& entry) { return forget(entry.first); });
    }

private:
    struct ReleaseTemporary {
        void operator()(Temporary* temporary) const {
            temporary->*kHandle = nullptr;
            delete temporary;
        }
    };

    std::unordered_map<Handle, Wrapper*> permanent_;
    std::unordered_map<Handle, std::unique_ptr<Temporary, ReleaseTemporary>> temporaries_;
};

}  // namespace afx

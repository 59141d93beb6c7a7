// Base of everything a Weak<T> handle can point at (nodes and components).
// Each live object owns a slot of the registry, identified by an index and a
// generation; a handle resolves to nothing once its object has died, even if
// the slot has been reused since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cubefly {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Resolve(ObjectId id);
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeSlots();
};

class Object {
public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    virtual ~Object() { Unregister(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetObjectId() const { return id_; }

    // False once the object has died (its memory may still be around until the
    // end of the frame, but nothing may use it any more).
    bool IsAlive() const { return registered_; }

protected:
    // Ends the object's life for every handle; the memory stays valid.
    void Unregister() {
        if (registered_) {
            ObjectRegistry::Unregister(id_);
            registered_ = false;
        }
    }

private:
    ObjectId id_;
    bool registered_ = true;
};

}  // namespace cubefly

/*
 * Hands out slots of one process-wide table to live objects and turns ids back into pointers.
 * Ending an object moves its slot's generation on before the index joins the free list, so an old
 * id stops matching even after the slot is reused.
 */
#include "engine/Object.h"

#include <cassert>

namespace cubefly {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty: index 0 is never handed out
    return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    auto& slots = Slots();
    // An id can be ended only once: afterwards the slot's generation has moved on and this check
    // fails for it.
    assert(id.index < slots.size() && slots[id.index].generation == id.generation);
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    // Skip generation 0 on wrap-around: it marks a null handle.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    FreeSlots().push_back(id.index);
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    const auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) {
        return nullptr;
    }
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectRegistry::LiveCount() {
    // With 5 slots and 1 free index, 5 - 1 - 1 = 3 objects live; the constant 1 is the empty slot
    // 0.
    return Slots().size() - 1 - FreeSlots().size();
}

}  // namespace cubefly

/*
 * Hands out ids that stop resolving once their object is gone. The constructor registers the
 * object in a slot of one process-wide table and the destructor releases it; an id resolves only
 * while its generation equals the slot's.
 */
#include "platform/Object.h"

#include <vector>

namespace platform {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // index 0 stays empty so that a zero id never resolves
    std::vector<uint32_t> free;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

ObjectTable::Id ObjectTable::Register(Object* object) {
    Table& t = TheTable();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = object;
    return Id{index, t.slots[index].generation};
}

void ObjectTable::Release(Id id) {
    Table& t = TheTable();
    if (id.index == 0 || id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) return;
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    // Slot 5 released at generation 1 moves to 2, so the old id {5, 1} finds nothing and the next
    // object there gets {5, 2}. On wrap-around 0 is skipped.
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(id.index);
}

Object* ObjectTable::Lookup(Id id) {
    Table& t = TheTable();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

Object::Object() : id_(ObjectTable::Register(this)) {}

Object::~Object() {
    ObjectTable::Release(id_);
}

}  // namespace platform

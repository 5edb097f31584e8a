#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Resources.h"

namespace platform {

// Component types by the name templates use. Each type's VisitFields (see Fields.h) is instantiated here
// for loading and for copying. Register every type at start-up, before the first template loads.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(Component&, FieldReader&)> read;
        std::function<void(Component&, FieldCollector&)> collect;
        std::function<void(Component&, FieldApplier&)> apply;
    };

    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry entry;
        entry.name = std::move(name);
        entry.type = typeid(T);
        entry.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (fields::VisitsFields<T, FieldReader>) {
            entry.read = [](Component& c, FieldReader& v) { static_cast<T&>(c).VisitFields(v); };
            entry.collect = [](Component& c, FieldCollector& v) { static_cast<T&>(c).VisitFields(v); };
            entry.apply = [](Component& c, FieldApplier& v) { static_cast<T&>(c).VisitFields(v); };
        } else {
            entry.read = [](Component&, FieldReader&) {};
            entry.collect = [](Component&, FieldCollector&) {};
            entry.apply = [](Component&, FieldApplier&) {};
        }
        Add(std::move(entry));
    }

    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);

private:
    static void Add(Entry entry);  // throws std::logic_error when the name is taken by another type
};

}  // namespace platform

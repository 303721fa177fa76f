/*
 * Implements run-time class queries by walking linked class descriptions, and finds serialisable
 * classes by name in one mutex-guarded list. Registration objects fill that list, usually during
 * static initialisation, and lookups scan it in order. The list holds pointers, not copies, so a
 * registered description must live as long as lookups can happen.
 */
#include "fw/core/CObject.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {
struct Registry {
    std::mutex lock;
    std::vector<const CRuntimeClass*> classes;
};

// Function-local so that static initialisers of other files can register
// classes before this file's own statics are constructed.
Registry& TheRegistry() {
    static Registry r;
    return r;
}
} // namespace

// The null base ends every walk up the class chain that reaches this root.
const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                             nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* cls) const {
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // Starts at the class itself, so a class counts as derived from itself. A null base gives
    // false, because the loop stops before comparing null.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
    if (!className) return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    for (const CRuntimeClass* c : r.classes)
        if (std::strcmp(c->m_lpszClassName, className) == 0) return c;
    return nullptr;
}

fw::ClassRegistration::ClassRegistration(const CRuntimeClass* cls) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    // The first registration of a name wins, so names in the list stay unique.
    for (const CRuntimeClass* c : r.classes)
        if (std::strcmp(c->m_lpszClassName, cls->m_lpszClassName) == 0) return;
    r.classes.push_back(cls);
}

#pragma once
// The error number an action fails with, 0 when it succeeds.

#include "db/DbError.h"

#include <functional>

inline int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::DbError& e) {
        return e.number();
    }
    return 0;
}

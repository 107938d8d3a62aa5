#pragma once
// The silent abort (EAbort, Abort()) ends an operation after its message; callers catch it without a
// word. The dataset layer raises it from its own handlers, so it is defined there once and screens
// reach it through this header.

#include "DbError.h"

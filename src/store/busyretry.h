#pragma once

#include "platform/db/dberror.h"

#include <QThread>

#include <utility>

// Writes to the shared meet tables of a networked meet: when another computer holds the file past
// the layer's busy time-out (DbError::isBusy), the write waits a short time and is tried again, a
// bounded number of times; then the last error goes to the caller. Any other error goes at once.
// A write inside an open Transaction should be retried as a whole by wrapping the transaction.
inline constexpr int SharedWriteAttempts = 3;
inline constexpr unsigned long SharedWriteWaitMs = 250;

template <typename F>
auto retryWhenBusy(F&& write, int attempts = SharedWriteAttempts, unsigned long waitMs = SharedWriteWaitMs)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return write();
        } catch (const DbError& e) {
            if (!e.isBusy() || attempt >= attempts)
                throw;
        }
        QThread::msleep(waitMs);
    }
}

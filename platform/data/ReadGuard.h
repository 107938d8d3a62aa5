#pragma once
// The reads of a scope in one read-only transaction of their own: each statement then neither
// starts nor commits a transaction, and all of them see the same committed state. Inside a
// transaction already open, the reads simply run in it.

class TDatabase;

class TReadGuard {
public:
    explicit TReadGuard(TDatabase& database);
    // Ends the transaction it started; a failure is logged, never thrown.
    ~TReadGuard();
    TReadGuard(const TReadGuard&) = delete;
    TReadGuard& operator=(const TReadGuard&) = delete;

private:
    TDatabase* database_ = nullptr; // null when the reads run in a transaction of the caller
};

// A window waiting for the user inside a read guard: the read-only transaction ends for that
// time, so that whatever the user does meanwhile may write, and starts again afterwards.
class TReadPause {
public:
    explicit TReadPause(TDatabase& database);
    ~TReadPause();
    TReadPause(const TReadPause&) = delete;
    TReadPause& operator=(const TReadPause&) = delete;

private:
    TDatabase* database_ = nullptr; // null when no read-only transaction was open
};

// Result of every engine and game operation that can fail. Callers test for
// non-zero and hand the value up unchanged. A result is never dropped silently:
// a caller that has nothing to do on failure says so with QRIgnore and a reason.
#pragma once

enum [[nodiscard]] QRResultEnum : int
{
    QR_OK = 0,
    QR_ERROR = 1,
};

// Drops a result on purpose; the comment beside the call says why.
inline void QRIgnore(QRResultEnum) {}

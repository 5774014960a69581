// Result of every engine and game operation that can fail. Callers test for
// non-zero and hand the value up unchanged.
#pragma once

enum QRResultEnum : int
{
    QR_OK = 0,
    QR_ERROR = 1,
};

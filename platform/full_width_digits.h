// Digits as Japanese voices read them.
#pragma once

#include <QString>

// The text with its digits full-width, which Japanese voices read as Japanese numbers.
QString fullWidthDigits(QString text);

// Turning ASCII digits into their full-width forms.
#include "platform/full_width_digits.h"

QString fullWidthDigits(QString text) {
    for (QChar& character : text) {
        if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) {
            character = QChar(u'０' + (character.unicode() - u'0'));
        }
    }
    return text;
}

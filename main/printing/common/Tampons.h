#pragma once
// The pictures the sales layouts print: the state stamps (a banner with a thin rule, the word and
// an icon at the right) in colour and in grey, and the scissors of the payment coupon. They are
// drawn here rather than shipped as files.

#include <QImage>

enum class TTampon { Relance1, Relance2, Relance3, Paye, Duplicata };

// The banner of a state, 296 by 70: red reminders, blue "payé", green "duplicata"; in black and
// white every colour is a grey.
QImage ImageTampon(TTampon Tampon, bool NoirEtBlanc);

// The scissors at the coupon's cutting line, 24 by 27, black on white.
QImage ImageCiseaux();

#pragma once
// Captions written the VCL way: "&&" shows one "&", a single "&" before a letter marks the
// shortcut, and any other "&" shows as it is. Qt reads every single "&" as a shortcut mark, so a
// caption goes through here before a control shows it.

#include <QString>

class QObject;

// The caption as Qt's shortcut-aware controls must receive it (buttons, check boxes, group boxes,
// menus, labels with a buddy).
QString LegendeQt(const QString& Legende);

// What the user reads: no shortcut mark left (window titles, labels without a buddy).
QString LegendeAffichee(const QString& Legende);

// Gives the caption to a button, group box, menu, action or label (set a label's buddy first),
// or to a window's title.
void DefinirLegende(QObject* Controle, const QString& Legende);

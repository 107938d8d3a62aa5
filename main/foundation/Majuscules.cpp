/*
 * Upper-cases the field on each user edit; setText emits no textEdited, so the handler isn't
 * re-entered, and the caret it moves is restored.
 */
#include "Majuscules.h"

#include <QLineEdit>

void SaisieMajuscules(QLineEdit* Edit)
{
    QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit](const QString& Texte) {
        const QString majuscules = Texte.toUpper();
        if (majuscules == Texte)
            return;
        const int curseur = Edit->cursorPosition();
        Edit->setText(majuscules);
        Edit->setCursorPosition(curseur);
    });
}

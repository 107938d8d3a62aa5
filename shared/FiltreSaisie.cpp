/*
 * Hands a typed character and a snapshot of the edit's text, caret and selection to the filter,
 * then applies what the filter leaves.
 */
#include "FiltreSaisie.h"

#include <QKeyEvent>
#include <QLineEdit>

bool FiltrerTouche(QLineEdit& Edit, const QKeyEvent& Evenement, TFiltreTouche Filtre)
{
    const QString tape = Evenement.text();
    if (tape.size() != 1 || tape[0].unicode() < 32)
        return false;
    TChampSaisie champ{
        Edit.text(), Edit.cursorPosition(), Edit.hasSelectedText() ? Edit.selectionStart() : Edit.cursorPosition(), Edit.selectionLength()};
    QChar key = tape[0];
    Filtre(key, champ);
    if (key.isNull()) {
        if (champ.Texte != Edit.text()) {
            // setText clears the modified flag, so its earlier value is put back.
            const bool modifie = Edit.isModified();
            Edit.setText(champ.Texte);
            Edit.setModified(modifie);
            Edit.setCursorPosition(int(champ.Curseur));
        }
        return true;
    }
    Edit.insert(QString(key));
    return true;
}

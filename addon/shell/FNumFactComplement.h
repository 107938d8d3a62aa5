#pragma once
// The number of a document typed by hand, when its numbering is manual or could not be computed:
// refused while blank, while a document has it already, or while it holds "/" or "\".

#include "FHSaisieCode.h"

class QLineEdit;

// The main program has dialogs of the same names; these are the add-on's.
namespace Complement {

class TFrmNumFact : public TFrmHSaisieCode {
    Q_OBJECT
public:
    TFrmNumFact(const QString& TypeDF, QWidget* parent = nullptr);

    QLineEdit* EdNumero;

    // SAUVEGARDER: closes confirmed once the number passes every check.
    void Sauvegarder();

private:
    QString typeDF_;
};

// The typed number, as typed, or empty when the user leaves without confirming.
QString SaisieNumFact(const QString& TypeDF);

} // namespace Complement

#pragma once
// The entry of a new document type, from the "+" of the attach and scanner windows.

#include "SaisieReference.h"

class QLineEdit;

class TFrmAjoutModParamDoc : public TSaisieReference {
    Q_OBJECT
public:
    // Mode has no effect: a type is only ever added.
    TFrmAjoutModParamDoc(QWidget* AOwner, int Mode);

    QLineEdit* EdTypeDoc;

protected:
    void showEvent(QShowEvent* event) override;
};

// A data module of its own for the time of one new type, entered and saved; the caller reads its
// own list of types again.
void AjouterTypeDocument(QWidget* Appelant);

/*
 * Enters one new document type: AjouterTypeDocument appends a row in a module of its own, then
 * runs the form over that row.
 */
#include "FAjoutModParamDoc.h"

#include "FieldBinder.h"
#include "MParamDoc.h"

#include <QLineEdit>

TFrmAjoutModParamDoc::TFrmAjoutModParamDoc(QWidget* AOwner, int Mode)
    : TSaisieReference(QStringLiteral("FrmAjoutModParamDoc"), QStringLiteral("Ajout / Modification type de document"), MdParamDoc,
        {QStringLiteral("DIF_LIB")}, Mode, AOwner)
{
    EdTypeDoc = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdTypeDoc"), QStringLiteral("Type de document *"),
        QStringLiteral("DIF_LIB"), 20, QStringLiteral("Saisir le type de document")));
}

void TFrmAjoutModParamDoc::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    EdTypeDoc->setEnabled(true);
    EdTypeDoc->setFocus(Qt::OtherFocusReason);
}

void AjouterTypeDocument(QWidget* Appelant)
{
    TMdParamDoc module(Appelant);
    module.Ouvrir();
    module.TblParamDoc.Append();
    // The form works on the appended row, so it comes after Append. Declared last, it is also
    // destroyed first, while the module still exists.
    TFrmAjoutModParamDoc saisie(Appelant, 1);
    saisie.exec();
}

/*
 * Asks for a replacement date for an existing document: the current date is put in the edit as
 * dd/MM/yyyy, the modal dialog runs, and the date it ends with is returned.
 */
#include "FNewDateFacture.h"

#include "DialoguesDocument.h"
#include "FSelValidationFacture.h"
#include "FSelection.h"

namespace {

TTextesDate Textes(const QString& TypeDF)
{
    const QString obligatoire = QStringLiteral("La saisie de la nouvelle date est obligatoire, veuillez vérifier votre saisie");
    // These kinds take the texts of TextesDateValidation; only the message for a missing date is
    // replaced, so that it speaks of the new date.
    if (TypeDF == QLatin1String("AC") || TypeDF == QLatin1String("AV") || TypeDF == QLatin1String("CF")) {
        TTextesDate validation = TextesDateValidation(TypeDF);
        validation.Obligatoire = obligatoire;
        return validation;
    }
    return TextesDuType(TypeDF,
        {{"FA",
            {QStringLiteral("Sélection <B>de la nouvelle date de la facture</B><P align=\"center\"></P>"),
                QStringLiteral("Nouvelle date de la facture"), obligatoire}}},
        {QStringLiteral("Sélection de la date <B>de la nouvelle date de la facture</B><P align=\"center\"></P>"),
            QStringLiteral("Nouvelle date de facture *"), obligatoire});
}

} // namespace

TFrmNewDateFacture::TFrmNewDateFacture(const QString& TypeDF, const QDate& DateActuelle, QWidget* parent)
    : TFrmDateDocument(QStringLiteral("FrmNewDateFacture"), TypeDF, Textes(TypeDF), TFinDateDocument::FermetureValidee, parent)
{
    EdDateDebut->setText(DateActuelle.toString(QStringLiteral("dd/MM/yyyy")));
}

QDate NouvelleDateFacture(const QString& Type, const QDate& Date)
{
    TFrmNewDateFacture fiche(Type, Date);
    // The result is not tested: in the FermetureValidee mode there is no cancelled outcome to tell
    // apart.
    fiche.exec();
    return fiche.Date();
}

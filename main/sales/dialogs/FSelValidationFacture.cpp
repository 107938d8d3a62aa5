/*
 * Asks for a validation date in a modal form whose texts follow the kind of document and which
 * starts on today's date. TextesDateValidation chooses the texts, the constructor hands them to
 * the base form, and SelectDateValidation runs the form and turns the outcome into a date and
 * time.
 */
#include "FSelValidationFacture.h"

#include "DialoguesDocument.h"
#include "FSelection.h"
#include "Horloge.h"

TTextesDate TextesDateValidation(const QString& TypeDF)
{
    const QString obligatoire = QStringLiteral("La saisie de la date de validation est obligatoire, veuillez vérifier votre saisie");
    return TextesDuType(TypeDF,
        {
            {"AC",
                {QStringLiteral("Sélection de la date <B>de validation de l'acompte</B><P align=\"center\"></P>"),
                    QStringLiteral("Date de validation de l'acompte"), obligatoire}},
            {"AV",
                {QStringLiteral("Sélection de la date <B>de validation de l'avoir</B><P align=\"center\"></P>"),
                    QStringLiteral("Date de validation de l'avoir"), obligatoire}},
            {"FA",
                {QStringLiteral("Sélection de la date <B>de la date de validation de la facture</B><P align=\"center\"></P>"),
                    QStringLiteral("Date de validation de la facture"), obligatoire}},
            {"CF",
                {QStringLiteral("Sélection de la date <B>de validation du bon de commande fournisseur</B><P align=\"center\"></P>"),
                    QStringLiteral("Date de validation du BdC fournisseur"), obligatoire}},
        },
        {QStringLiteral("Sélection de la date <B>de validation de la fature</B><P align=\"center\"></P>"),
            QStringLiteral("Date de validation de la facture *"), obligatoire});
}

TFrmSelValidationFacture::TFrmSelValidationFacture(const QString& TypeDF, QWidget* parent)
    : TFrmDateDocument(QStringLiteral("FrmSelValidationFacture"), TypeDF, TextesDateValidation(TypeDF), TFinDateDocument::SansAnnulation, parent)
{
    setWindowTitle(QStringLiteral("Sélectionnez la date de validation de la facture"));
    // The base form is already built here, so this puts today's date in its field, as day, month
    // and four-digit year.
    EdDateDebut->setText(Aujourdhui().toString(QStringLiteral("dd/MM/yyyy")));
}

QDateTime SelectDateValidation(const QString& Type)
{
    // Taken before the form opens: for a form opened at 14:05 and left unconfirmed at 14:20, the
    // result is 14:05.
    const QDateTime appel = Maintenant();
    TFrmSelValidationFacture fiche(Type);
    QDate date;
    // A confirmed date carries no time and becomes the start of that day; without one, the moment
    // of the call is returned.
    return DateConfirmee(fiche, date) ? date.startOfDay() : appel;
}
